#!/usr/bin/env bash
# apt-lock-test.sh SOURCE SCRATCH: the set-up's wait for the package manager's lock, with
# lock files of its own held by another process (fcntl locks, as apt and dpkg take them) and
# commands that stand in for apt-get, so that nothing is installed; then install-deps with
# every package present, which must not need the lock at all.
set -uo pipefail
source=$(cd "$1" && pwd)
scratch=$2
wait_lock="$source/scripts/wait-apt-lock"
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }
holders=()
cleanup() { for p in "${holders[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

# hold FILE SECONDS: another process takes a write lock on FILE (as apt does: fcntl, the
# whole file) and keeps it for SECONDS; returns once the lock is taken, or once it is found
# held by someone else already. Sets holder to the holding process.
hold() {
    local file=$1 seconds=$2 state="$scratch/held.$RANDOM"
    perl -e '
        use Fcntl;
        my ($file, $seconds, $state) = @ARGV;
        open(my $f, ">>", $file) or die "open $file: $!";
        my $lock = pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0);
        my $took = fcntl($f, F_SETLK, $lock);
        open(my $s, ">", $state) or die; print $s ($took ? "held" : "busy"); close $s;
        exit 0 unless $took;
        sleep $seconds;' "$file" "$seconds" "$state" &
    holder=$!
    holders+=("$holder")
    for _ in $(seq 1 200); do
        [ -s "$state" ] && return 0
        sleep 0.05
    done
    fail "the lock holder did not start"
}

# lock-free FILE: succeeds when nobody holds a lock on FILE (it takes and drops the lock).
cat > lock-free <<'EOF'
#!/usr/bin/env perl
use Fcntl;
open(my $f, ">>", $ARGV[0]) or die "open $ARGV[0]: $!";
exit(fcntl($f, F_SETLK, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) ? 0 : 1);
EOF
chmod +x lock-free

lock_a="$scratch/lock-frontend" lock_b="$scratch/lists-lock"
touch "$lock_a" "$lock_b"
export KV_APT_LOCKS="$lock_a:$lock_b"

# 1. Nobody holds the locks: the command runs at once, every time, and nothing is said.
for i in $(seq 1 20); do
    out=$("$wait_lock" 5 sh -c "echo run $i" 2>&1) || fail "free locks: run $i exited $?"
    [ "$out" = "run $i" ] || fail "free locks: run $i said: $out"
done

# 2. The second lock is held for 2 s: a line says whose lock it waits for, then the command
# runs with the lock free.
hold "$lock_b" 2
./lock-free "$lock_b" && fail "short hold: the lock is not held"
out=$("$wait_lock" 30 sh -c "./lock-free '$lock_b' && echo ran free" 2>&1) ||
    fail "short hold: exited $?: $out"
grep -q "^Waiting for the package manager's lock $lock_b, held by process $holder (perl)" <<<"$out" ||
    fail "short hold: no waiting line: $out"
grep -q "^ran free$" <<<"$out" || fail "short hold: the command did not run with the lock free: $out"

# 3. The lock stays held past the wait: exit 1 naming the lock and its holder, and the
# command never runs.
hold "$lock_a" 60
long_holder=$holder
start=$SECONDS
out=$("$wait_lock" 2 touch "$scratch/ran" 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "long hold: exited $code: $out"
(( SECONDS - start < 20 )) || fail "long hold: the wait was not bounded"
[ ! -e "$scratch/ran" ] || fail "long hold: the command ran under a held lock"
grep -q "lock $lock_a is still held by process $long_holder (perl) after 2 s" <<<"$out" ||
    fail "long hold: message: $out"
kill "$long_holder"
wait "$long_holder" 2>/dev/null

# 4. A lock taken in the moment before the command starts: the command fails naming it, as
# apt-get does ("Could not get lock ..."), and runs again until it gets through.
cat > fake-apt <<EOF
#!/bin/sh
n=\$(cat "$scratch/tries" 2>/dev/null || echo 0)
echo \$((n + 1)) > "$scratch/tries"
if [ "\$n" -lt 2 ]; then
    echo "E: Could not get lock $lock_b. It is held by process 1 (apt-get)" >&2
    exit 100
fi
echo installed
EOF
chmod +x fake-apt
out=$("$wait_lock" 30 ./fake-apt 2>&1) || fail "race: exited $?: $out"
[ "$(cat tries)" = 3 ] || fail "race: tried $(cat tries) times"
grep -q "^installed$" <<<"$out" || fail "race: $out"
grep -q "^Waiting for the package manager's lock $lock_b" <<<"$out" || fail "race: no waiting line"
grep -q "Could not get lock" <<<"$out" && fail "race: the retried failures were shown: $out"

# ... and when such failures go on past the wait, exit 1 with apt-get's own message.
echo 0 > tries
sed -i 's/-lt 2/-lt 1000/' fake-apt
out=$("$wait_lock" 3 ./fake-apt 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "endless race: exited $code"
grep -q "Could not get lock $lock_b" <<<"$out" || fail "endless race: apt's message: $out"
grep -q "lock $lock_b did not come free in 3 s" <<<"$out" || fail "endless race: $out"

# 5. Any other failure is the command's own: its code and its message, without a retry.
out=$("$wait_lock" 30 sh -c 'echo "E: Unable to locate package nothing" >&2; exit 100' 2>&1)
code=$?
[ "$code" -eq 100 ] || fail "other failure: exited $code"
[ "$out" = "E: Unable to locate package nothing" ] || fail "other failure: $out"
"$wait_lock" x true 2>/dev/null && fail "a wait that is not a number was taken"

# 6. install-deps with every package present takes no lock: it ends at once, saying
# nothing, even while the real locks are held (by this test when it may take them, else by
# whoever holds them now).
unset KV_APT_LOCKS
if out=$(KV_APT_LOCK_WAIT=1 timeout 60 "$source/scripts/install-deps" 2>&1); then
    for lock in /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock; do
        [ -w "$lock" ] && hold "$lock" 30
    done
    start=$SECONDS
    out=$(KV_APT_LOCK_WAIT=1 timeout 60 "$source/scripts/install-deps" 2>&1) ||
        fail "install-deps under a held lock: $out"
    [ -z "$out" ] || fail "install-deps with every package present said: $out"
    (( SECONDS - start < 10 )) || fail "install-deps waited with every package present"
else
    echo "install-deps: some package is missing here; its lock-free run is not checked"
fi
echo "apt lock test passed"
