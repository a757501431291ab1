#pragma once
// A program run by a test as a process of its own: its standard output is read line by line
// with deadlines (never a blocking read), its standard input can be written to, and it may
// run in a folder of its own with environment variables of its own. The process is killed
// when the object goes.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        // "NAME=value" entries that replace or add to the test's environment.
        std::vector<std::string> environment;
        // The working folder; empty: the test's.
        std::string folder;
        // A pipe to the program's standard input (else it reads the test's).
        bool input = false;
    };

    explicit ChildProcess(const std::vector<std::string>& args) : ChildProcess(args, Options()) {}
    ChildProcess(const std::vector<std::string>& args, const Options& options) {
        int out[2];
        if (pipe(out) != 0)
            return;
        int in[2] = {-1, -1};
        if (options.input && pipe(in) != 0) {
            close(out[0]);
            close(out[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (options.input) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        if (!options.folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env = Environment(options.environment);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        fd_ = out[0];
        if (options.input) {
            close(in[0]);
            input_ = in[1];
        }
    }
    ~ChildProcess() {
        Kill();
        if (fd_ >= 0)
            close(fd_);
        if (input_ >= 0)
            close(input_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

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
    // Reads until a line starting with the text came; that line, or empty.
    std::string ReadLineStarting(const std::string& start, std::chrono::seconds within) {
        std::string found;
        ReadUntil(
            [&] {
                for (const std::string& l : lines_)
                    if (l.rfind(start, 0) == 0) {
                        found = l;
                        return true;
                    }
                return false;
            },
            within);
        return found;
    }
    // Takes whatever output is ready now.
    void Poll() { ReadSome(Clock::now()); }
    // One line to the program's standard input; false when it cannot be written.
    bool WriteLine(const std::string& line) {
        if (input_ < 0)
            return false;
        const std::string text = line + "\n";
        return write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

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
    bool Printed(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

private:
    static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            const bool replaced = std::any_of(changes.begin(), changes.end(), [&](const auto& c) {
                return c.compare(0, name.size() + 1, name + "=") == 0;
            });
            if (!replaced)
                env.push_back(entry);
        }
        env.insert(env.end(), changes.begin(), changes.end());
        return env;
    }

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
    int input_ = -1;
    int exit_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
};

} // namespace test_support
