// Network play between processes: kv_netpeer as host and as caller on 127.0.0.1, each
// computer playing its side of the demo for several turns. The caller is killed in the
// middle of the battle and a new one joins and plays on; every phase end's checksum of a
// caller equals the host's; killing the host puts the caller back in mode 0.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

// A child process whose standard output the test reads line by line.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Child() {
        Kill();
        if (fd_ >= 0)
            close(fd_);
    }

    bool Started() const { return pid_ > 0; }

    // Reads lines until the condition holds, the output ends or the deadline passes.
    bool ReadUntil(const std::function<bool()>& done, std::chrono::seconds within) {
        const auto end = Clock::now() + within;
        while (!done()) {
            if (!ReadSome(end))
                return done();
        }
        return true;
    }
    // Takes whatever output is ready now.
    void Poll() { ReadSome(Clock::now()); }

    // The exit status once the process ended (waiting at most `within`), -1 when it did not.
    int Wait(std::chrono::seconds within) {
        const auto end = Clock::now() + within;
        while (pid_ > 0) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (Clock::now() > end)
                return -1;
            ReadSome(Clock::now() + std::chrono::milliseconds(20));
        }
        Poll();
        return exit_;
    }

    void Kill() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Output() const {
        std::string all;
        for (const std::string& l : lines_)
            all += l + "\n";
        return all;
    }
    // "checksum PHASE HEX" lines, by phase.
    std::map<std::string, std::string> Checksums() const {
        std::map<std::string, std::string> sums;
        for (const std::string& line : lines_) {
            std::istringstream in(line);
            std::string word, phase, hex;
            if (in >> word >> phase >> hex && word == "checksum")
                sums[phase] = hex;
        }
        return sums;
    }
    bool Printed(const std::string& line) const {
        for (const std::string& l : lines_)
            if (l == line)
                return true;
        return false;
    }

private:
    // False when the output ended or nothing came by the deadline.
    bool ReadSome(Clock::time_point end) {
        if (fd_ < 0)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0)
            return false;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) {
            close(fd_);
            fd_ = -1;
            return false;
        }
        partial_.append(buf, static_cast<std::size_t>(n));
        std::size_t at;
        while ((at = partial_.find('\n')) != std::string::npos) {
            lines_.push_back(partial_.substr(0, at));
            partial_.erase(0, at + 1);
        }
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int exit_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
};

int CountChecksums(const Child& c) {
    return static_cast<int>(c.Checksums().size());
}

// Every phase a caller checksummed, the host checksummed the same.
void ExpectAgree(Child& host, const Child& caller) {
    host.Poll();
    const auto hostSums = host.Checksums();
    for (const auto& [phase, sum] : caller.Checksums()) {
        // The host takes a caller's phase end when its 'p' arrives.
        host.ReadUntil([&] { return host.Checksums().count(phase) != 0; },
                       std::chrono::seconds(10));
        const auto now = host.Checksums();
        ASSERT_TRUE(now.count(phase)) << "phase " << phase << "\n" << host.Output();
        EXPECT_EQ(now.at(phase), sum) << "phase " << phase;
    }
}

std::vector<std::string> CallerArgs(const std::string& port) {
    return {KV_NETPEER, kRunDir, "call", "127.0.0.1", port, "0"};
}

TEST(TwoProcessSessionTest, CallersKeepTheHostsChecksumsAcrossAKillAndARejoin) {
    Child host({KV_NETPEER, kRunDir, "host", "demo.scn", "0", "0"});
    ASSERT_TRUE(host.Started());
    std::string port;
    ASSERT_TRUE(host.ReadUntil(
        [&] {
            for (const std::string& l : host.Lines())
                if (l.rfind("port ", 0) == 0)
                    port = l.substr(5);
            return !port.empty();
        },
        std::chrono::seconds(30)))
        << host.Output();

    // The first caller plays a turn and a half, then dies in the middle of the battle.
    {
        Child caller(CallerArgs(port));
        ASSERT_TRUE(caller.Started());
        ASSERT_TRUE(caller.ReadUntil([&] { return CountChecksums(caller) >= 3; },
                                     std::chrono::seconds(120)))
            << caller.Output() << "--- host\n"
            << host.Output();
        host.Poll();
        ExpectAgree(host, caller);
        caller.Kill();
    }

    // A new caller joins, takes the state and plays on for two more turns.
    Child second(CallerArgs(port));
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(
        second.ReadUntil([&] { return CountChecksums(second) >= 4; }, std::chrono::seconds(120)))
        << second.Output() << "--- host\n"
        << host.Output();
    EXPECT_TRUE(second.Printed("message You are the Commander for your side")) << second.Output();
    ExpectAgree(host, second);

    // The host dies: the caller loses the session and leaves in mode 0.
    host.Kill();
    EXPECT_EQ(second.Wait(std::chrono::seconds(20)), 0) << second.Output();
    EXPECT_TRUE(second.Printed("mode 0")) << second.Output();
    EXPECT_TRUE(second.Printed("message Connection to other players has been lost"))
        << second.Output();
}

} // namespace
