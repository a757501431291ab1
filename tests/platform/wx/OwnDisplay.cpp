#include "OwnDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// The server reports its display number on this descriptor and is given this long for it.
constexpr int kReportFd = 3;
constexpr auto kStartLimit = std::chrono::seconds(30);

} // namespace

bool OwnDisplay::Wanted() {
    const char* v = std::getenv("KV_TEST_DISPLAY");
    return v && std::strcmp(v, "own") == 0;
}

OwnDisplay::OwnDisplay() {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        failure_ = "no pipe for the X server";
        return;
    }
    const pid_t parent = getpid();
    server_ = fork();
    if (server_ == 0) {
        // The server ends with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        // The copy stays open across exec (dup2 onto itself would not clear the flag).
        if (report[1] == kReportFd)
            fcntl(kReportFd, F_SETFD, 0);
        else
            dup2(report[1], kReportFd);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);
    if (server_ < 0) {
        close(report[0]);
        failure_ = "the X server could not be started";
        return;
    }
    // The number comes as one line; read it with a deadline, never blocking for good.
    std::string line;
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        pollfd p{report[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[32];
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(report[0]);
    const std::size_t digits = line.find_first_not_of("0123456789");
    if (line.empty() || digits == 0 || digits == std::string::npos || line[digits] != '\n') {
        failure_ = "the X server (Xvfb) did not report its display";
        return;
    }
    name_ = ":" + line.substr(0, digits);
    setenv("DISPLAY", name_.c_str(), 1);
}

OwnDisplay::~OwnDisplay() {
    if (server_ <= 0)
        return;
    kill(server_, SIGTERM);
    int status = 0;
    // Xvfb ends at once on SIGTERM; a server that does not is killed after two seconds.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(server_, &status, WNOHANG) == server_)
            return;
        usleep(10000);
    }
    kill(server_, SIGKILL);
    waitpid(server_, &status, 0);
}
