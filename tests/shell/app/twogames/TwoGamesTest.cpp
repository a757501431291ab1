// Two processes of the game on the loopback address, as two players meet it: one hosts
// (started as `kv -h demo.scn`, or with nothing named, choosing "Direct-Play Host" and the
// demo in the file selection), the other calls (`kv -c`). Each process is the game's own
// application object with the driver of GameDriver.cpp, on a virtual X display of its own,
// with a settings folder of its own that names a free port. The host refuses New while it
// waits; the caller's map is empty until its key has gone to the host, then shows the
// host's battle; a move the host makes by clicks appears on the caller's map. Then each side
// moves and ends its phase with Next in turn: each machine's map and unit panel show the
// other's move, neither machine refuses a message of the other, and both hold the same
// support entries after each phase end.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;
using test_support::ChildProcess;

namespace {

constexpr auto kStep = std::chrono::seconds(150);

// A port no program listens on now: the system's choice for a socket bound to port 0.
std::string FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t size = sizeof a;
    std::string port;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = std::to_string(ntohs(a.sin_port));
    if (fd >= 0)
        close(fd);
    return port;
}

// One player's machine: its X display, its folders and settings, and the game's process.
class Machine {
public:
    Machine(const std::string& name, const std::string& port, bool prompt, bool demoInStart)
        : folder_(fs::temp_directory_path() /
                  ("kv-twogames-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(folder_);
        for (const char* sub : {"home/config/kv", "home/config/gtk-3.0", "home/data", "home/cache",
                                "home/state", "start"})
            fs::create_directories(folder_ / sub);
        // Auto Save off: a phase end asks no file name.
        std::ofstream(folder_ / "home/config/kv/settings.ini")
            << "[Options]\nintro=0\nsave=0\nprompt=" << (prompt ? 1 : 0)
            << "\n[Network]\nhost=127.0.0.1\nport=" << port << "\n";
        // No blinking text cursor nor animations: what the screen shows holds still.
        std::ofstream(folder_ / "home/config/gtk-3.0/settings.ini")
            << "[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n";
        if (demoInStart)
            fs::copy_file(KV_BUILD_DIR "/run/demo.scn", folder_ / "start/demo.scn");
        // The display: the X server picks a free number and tells it.
        server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        const std::string number =
            server_->ReadUntil([&] { return !server_->Lines().empty(); }, std::chrono::seconds(30))
                ? server_->Lines().front()
                : std::string();
        display_ = number.empty() ? std::string() : ":" + number;
    }
    ~Machine() {
        game_.reset();
        server_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    bool HasDisplay() const { return !display_.empty(); }
    // The game with kv's arguments; its driver plays `role`.
    bool Start(const std::string& role, const std::vector<std::string>& arguments) {
        std::vector<std::string> args{KV_GAME_DRIVER, role};
        args.insert(args.end(), arguments.begin(), arguments.end());
        ChildProcess::Options options;
        options.input = true;
        options.folder = (folder_ / "start").string();
        const fs::path home = folder_ / "home";
        options.environment = {
            "DISPLAY=" + display_,
            "HOME=" + home.string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(),
            "XDG_DATA_HOME=" + (home / "data").string(),
            "XDG_CACHE_HOME=" + (home / "cache").string(),
            "XDG_STATE_HOME=" + (home / "state").string(),
            "SDL_AUDIODRIVER=dummy",
            "GDK_BACKEND=x11",
            "GSETTINGS_BACKEND=memory",
            "NO_AT_BRIDGE=1",
            "KV_DRIVER_FAILURE_SHOT=" +
                (fs::temp_directory_path() / ("kv-twogames-" + role + ".png")).string()};
        game_ = std::make_unique<ChildProcess>(args, options);
        return game_->Started();
    }
    // Waits for the driver's next line that starts with the text (after the one the last
    // wait found); it, without "driver: ", or empty when the driver failed, ended or the
    // deadline passed.
    std::string Await(const std::string& start) {
        std::string found;
        game_->ReadUntil(
            [&] {
                const std::vector<std::string>& lines = game_->Lines();
                for (std::size_t i = read_; i < lines.size(); ++i) {
                    const std::string& l = lines[i];
                    if (l.rfind("driver: FAILED", 0) == 0)
                        return true;
                    if (l.rfind("driver: " + start, 0) == 0) {
                        found = l.substr(8);
                        read_ = i + 1;
                        return true;
                    }
                }
                return false;
            },
            kStep);
        return found;
    }
    bool Tell(const std::string& line) { return game_->WriteLine(line); }
    std::string Output() const { return game_ ? game_->Output() : std::string(); }

private:
    fs::path folder_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> game_;
    std::string display_;
    std::size_t read_ = 0; // the output lines the waits have passed
};

// The host waits for the caller's key with New refused, then both machines hold the
// battle and the host's move reaches the caller's map.
void PlayHostAndCaller(const std::vector<std::string>& hostArguments) {
    const std::string port = FreePort();
    ASSERT_FALSE(port.empty());
    const bool selection = hostArguments.empty();
    Machine host("host", port, selection, true);
    Machine caller("caller", port, false, false);
    ASSERT_TRUE(host.HasDisplay() && caller.HasDisplay()) << "no X server";

    ASSERT_TRUE(host.Start("host", hostArguments));
    ASSERT_EQ(host.Await("listening"), "listening " + port) << host.Output();
    ASSERT_TRUE(caller.Start("caller", {"-c"}));
    const std::string shows = caller.Await("shows ");
    ASSERT_FALSE(shows.empty()) << caller.Output() << "--- host\n" << host.Output();
    ASSERT_EQ(host.Await("loaded"), "loaded") << host.Output();
    ASSERT_TRUE(host.Tell("move" + shows.substr(5)));
    const std::string moved = host.Await("moved ");
    ASSERT_FALSE(moved.empty()) << host.Output();
    ASSERT_TRUE(caller.Tell(moved));
    EXPECT_EQ(caller.Await("saw the move"), "saw the move") << caller.Output() << "--- host\n"
                                                            << host.Output();
    if (std::getenv("KV_TWO_GAMES_VERBOSE"))
        std::printf("%s--- host\n%s", caller.Output().c_str(), host.Output().c_str());
}

// What one machine reports of its battle and its session: its support entries, and the
// messages it refused.
struct Report {
    std::string support;
    int refusals = -1;
    int mismatches = -1;
};
Report Ask(Machine& m, const std::string& phase) {
    Report r;
    if (!m.Tell("report " + phase))
        return r;
    r.support = m.Await("support ");
    const std::string refusals = m.Await("refusals ");
    const std::string mismatches = m.Await("mismatches ");
    if (!refusals.empty())
        r.refusals = std::stoi(refusals.substr(9));
    if (!mismatches.empty())
        r.mismatches = std::stoi(mismatches.substr(11));
    return r;
}

// One side's move, by clicks within the hexes the watching machine shows, and what the
// watching machine's map and panel then show.
void MoveWatched(Machine& mover, Machine& watcher) {
    ASSERT_TRUE(watcher.Tell("watch"));
    const std::string watching = watcher.Await("watching ");
    ASSERT_FALSE(watching.empty()) << watcher.Output();
    ASSERT_TRUE(mover.Tell("move" + watching.substr(8)));
    const std::string moved = mover.Await("moved ");
    ASSERT_FALSE(moved.empty()) << mover.Output() << "--- watching\n" << watcher.Output();
    ASSERT_TRUE(watcher.Tell(moved));
    EXPECT_EQ(watcher.Await("saw the move"), "saw the move") << watcher.Output() << "--- moving\n"
                                                             << mover.Output();
}

TEST(TwoGamesTest, HostFromTheCommandLineAndCallerReachTheSameBattle) {
    PlayHostAndCaller({"-h", "demo.scn"});
}

TEST(TwoGamesTest, HostFromTheFileSelectionAndCallerReachTheSameBattle) {
    PlayHostAndCaller({});
}

// A phase end and a move on each side, every order by clicks and keys: each machine's map
// and unit panel show the other's move, and after each phase end neither machine refused
// a message of the other and both hold the same support entries.
TEST(TwoGamesTest, APhaseEndAndAMoveOnEachSideLeaveBothMachinesAgreed) {
    const std::string port = FreePort();
    ASSERT_FALSE(port.empty());
    Machine host("host", port, false, true);
    Machine caller("caller", port, false, false);
    ASSERT_TRUE(host.HasDisplay() && caller.HasDisplay()) << "no X server";
    ASSERT_TRUE(host.Start("host", {"-h", "demo.scn"}));
    ASSERT_EQ(host.Await("listening"), "listening " + port) << host.Output();
    ASSERT_TRUE(caller.Start("caller", {"-c"}));
    ASSERT_FALSE(caller.Await("shows ").empty()) << caller.Output() << "--- host\n"
                                                 << host.Output();
    ASSERT_EQ(host.Await("loaded"), "loaded") << host.Output();
    const auto both = [&] { return caller.Output() + "--- host\n" + host.Output(); };

    // The host's phase: a move, then Next.
    ASSERT_NO_FATAL_FAILURE(MoveWatched(host, caller));
    ASSERT_TRUE(host.Tell("next"));
    const std::string callers = host.Await("ended ");
    ASSERT_FALSE(callers.empty()) << host.Output();
    const std::string callersPhase = callers.substr(6);

    // The caller's phase: its turn box, a move, the phase reported on both, then Next.
    ASSERT_NO_FATAL_FAILURE(MoveWatched(caller, host));
    const Report hostAfterHost = Ask(host, callersPhase);
    const Report callerAfterHost = Ask(caller, callersPhase);
    EXPECT_EQ(hostAfterHost.refusals, 0) << both();
    EXPECT_EQ(callerAfterHost.refusals, 0) << both();
    EXPECT_FALSE(hostAfterHost.support.empty()) << both();
    EXPECT_EQ(hostAfterHost.support, callerAfterHost.support) << both();

    ASSERT_TRUE(caller.Tell("next"));
    const std::string hosts = caller.Await("ended ");
    ASSERT_FALSE(hosts.empty()) << caller.Output();
    const Report hostAfterCaller = Ask(host, hosts.substr(6));
    const Report callerAfterCaller = Ask(caller, hosts.substr(6));
    EXPECT_EQ(hostAfterCaller.refusals, 0) << both();
    EXPECT_EQ(hostAfterCaller.mismatches, 0) << both();
    EXPECT_EQ(callerAfterCaller.refusals, 0) << both();
    EXPECT_EQ(hostAfterCaller.support, callerAfterCaller.support) << both();
    if (std::getenv("KV_TWO_GAMES_VERBOSE"))
        std::printf("%s", both().c_str());
}

} // namespace
