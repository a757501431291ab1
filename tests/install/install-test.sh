#!/usr/bin/env bash
# install-test.sh BUILD SOURCE SCRATCH: see CMakeLists.txt beside this file.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/empty"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config"
export SDL_AUDIODRIVER=dummy GDK_BACKEND=x11
unset KV_DATA_DIR
# The introduction would cover the dialogs: a player who turned it off.
mkdir -p "$XDG_CONFIG_HOME/kv"
printf '[Options]\nintro=0\n' > "$XDG_CONFIG_HOME/kv/settings.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

# Waits up to 60 s for a window of that name on the display.
wait_window() {
    for _ in $(seq 1 600); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# 1. Install, move the whole install, run kv from an empty folder.
cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log"
mv "$scratch/prefix" "$scratch/moved"
[ -x "$scratch/moved/bin/kv" ] || fail "kv not installed"
[ -f "$scratch/moved/share/kv/demo.scn" ] || fail "no demo in share/kv"
[ -f "$scratch/moved/share/kv/help/tsk.hhp" ] || fail "no help books in share/kv"
[ -f "$scratch/moved/share/kv/valley.scn" ] || fail "the large battle was not installed"
[ -f "$scratch/moved/share/icons/hicolor/48x48/apps/kv.png" ] || fail "no icon"
(cd "$scratch/empty" && exec "$scratch/moved/bin/kv") > "$scratch/kv.log" 2>&1 &
pids+=($!)
wait_window "File Selection Dialog" || fail "the file selection dialog did not open"
[ -f "$XDG_DATA_HOME/kv/demo.scn" ] || fail "the demo was not copied into the game folder"
mkdir -p "$build/screenshots"
import -window root "$build/screenshots/install-file-selection.png" 2>/dev/null || true
kill "${pids[0]}"

# 2. The desktop entry names the installed program and validates.
desktop="$scratch/moved/share/applications/org.tessarok.kv.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -q "^Exec=$scratch/prefix/bin/kv %f\$" "$desktop" || fail "Exec: $(grep Exec "$desktop")"

# 2b. The scenario editor: installed beside the game with its entry for *.scn files; run
# from an empty folder it finds the game beside itself and opens its window.
[ -x "$scratch/moved/bin/scened" ] || fail "scened not installed"
[ -f "$scratch/moved/share/icons/hicolor/48x48/apps/scened.png" ] || fail "no scened icon"
[ -f "$scratch/moved/share/mime/packages/scened.xml" ] || fail "no scened file type"
scened_desktop="$scratch/moved/share/applications/org.tessarok.scened.desktop"
desktop-file-validate "$scened_desktop" || fail "desktop-file-validate scened"
grep -q "^Name=Tessarok Scenario Editor\$" "$scened_desktop" || fail "scened Name"
grep -q "^Exec=$scratch/prefix/bin/scened %f\$" "$scened_desktop" || fail "scened Exec"
grep -q "^MimeType=application/x-kv-scn;\$" "$scened_desktop" || fail "scened MimeType"
(cd "$scratch/empty" && exec "$scratch/moved/bin/scened") > "$scratch/scened.log" 2>&1 &
pids+=($!)
wait_window "Tessarok Scenario Editor" || fail "the scenario editor did not open"
kill "${pids[-1]}"

# 2c. Each program's AppStream metainfo: named and identified as its desktop entry, it names
# the program and the file types its entry opens, and it validates.
for program in kv scened obed; do
    id="org.tessarok.$program"
    meta="$scratch/moved/share/metainfo/$id.metainfo.xml"
    entry="$scratch/moved/share/applications/$id.desktop"
    [ -f "$meta" ] || fail "no metainfo for $program"
    [ -f "$entry" ] || fail "no desktop entry $id.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate $program"
    grep -q "<id>$id</id>" "$meta" || fail "$program metainfo id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
        fail "$program metainfo launchable"
    grep -q "<binary>$program</binary>" "$meta" || fail "$program metainfo binary"
    name=$(sed -n 's/^Name=//p' "$entry")
    grep -qF "<name>$name</name>" "$meta" || fail "$program metainfo name is not the entry's ($name)"
    for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
        grep -qF "<mediatype>$type</mediatype>" "$meta" || fail "$program metainfo lacks $type"
    done
    appstreamcli validate --no-net "$meta" > "$scratch/validate-$program.log" 2>&1 ||
        fail "appstreamcli validate $program: $(cat "$scratch/validate-$program.log")"
done
grep -q "^MimeType=application/x-kv-oob;\$" "$scratch/moved/share/applications/org.tessarok.obed.desktop" ||
    fail "obed MimeType"
[ -f "$scratch/moved/share/mime/packages/obed.xml" ] || fail "no obed file type"
[ -z "$(ls "$scratch/moved/share/applications" | grep -v '^org\.tessarok\.')" ] ||
    fail "desktop entries without the application id: $(ls "$scratch/moved/share/applications")"

# 3. make run's script: the demo's A/I Selection Dialog; no display: its message, exit 1.
"$source/scripts/run-game" "$build" > "$scratch/run.log" 2>&1 &
pids+=($!)
wait_window "A/I Selection Dialog" || fail "make run did not reach the A/I Selection Dialog"
set +e
message=$(env -u DISPLAY "$source/scripts/run-game" "$build" 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] || fail "run-game without a display exited $code"
grep -q "xvfb-run -a make run" <<<"$message" || fail "run-game's message: $message"
echo "install test passed"
