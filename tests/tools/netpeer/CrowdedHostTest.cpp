// A host whose waiting places are all held by strangers from many loopback addresses (all of
// 127.0.0.0/8 is this machine): links that never say hello, callers that say hello and never
// join, and callers that say hello, take the battle, leave and do it again. A real caller
// from 127.0.0.1 calls the host over and over meanwhile: it gets in nearly every time, as it
// does with no strangers, and no stranger's address is sent the battle more often than the
// host's hello rate allows.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/NetworkSession.h"
#include "platform/net/NetHello.h"
#include "tests/tools/netpeer/PeerOutput.h"
#include "tools/netpeer/HeadlessPeer.h"

namespace {

using namespace std::chrono_literals;
using netpeer_test::kRunDir;
using Clock = std::chrono::steady_clock;

// Steps the peers until the condition holds or the time is up.
bool StepUntil(const std::function<bool()>& done, std::vector<HeadlessPeer*> peers,
               Clock::duration within) {
    const auto deadline = Clock::now() + within;
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        for (HeadlessPeer* p : peers)
            p->Step(1);
    }
    return true;
}

// Strangers on raw sockets, all driven by one thread of their own. Each reopens its link
// as soon as the host closes it.
class Strangers {
public:
    enum class Kind { kSilent, kWaiting, kChurning };

    Strangers(std::uint16_t port, const std::vector<std::pair<std::string, Kind>>& links)
        : port_(port) {
        for (const auto& [from, kind] : links) {
            auto s = std::make_unique<Stranger>();
            s->from = from;
            s->kind = kind;
            strangers_.push_back(std::move(s));
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~Strangers() { Stop(); }

    void Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        for (auto& s : strangers_)
            Close(*s);
    }

    // Whether every stranger has had its first answer of the host: its link taken, and
    // for one that says hello, the host's hello or the link closed.
    bool Settled() const { return settled_ == static_cast<int>(strangers_.size()); }

    // Battles the churning strangers took, over all, and the most one address took.
    int Battles() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [from, times] : battles_)
            n += static_cast<int>(times.size());
        return n;
    }
    int MostBattlesOfAnAddress() {
        std::lock_guard lock(mutex_);
        std::size_t most = 0;
        for (const auto& [from, times] : battles_)
            most = std::max(most, times.size());
        return static_cast<int>(most);
    }

private:
    struct Stranger {
        std::string from;
        Kind kind = Kind::kSilent;
        int fd = -1;
        bool connecting = false;
        bool helloSeen = false;
        bool settled = false;
        std::string in;
    };

    void Close(Stranger& s) {
        if (s.fd >= 0)
            ::close(s.fd);
        s.fd = -1;
        s.in.clear();
        s.helloSeen = false;
    }

    void Open(Stranger& s) {
        s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (s.fd < 0)
            return;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, s.from.c_str(), &local.sin_addr);
        sockaddr_in host{};
        host.sin_family = AF_INET;
        host.sin_port = htons(port_);
        host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(s.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            (::connect(s.fd, reinterpret_cast<sockaddr*>(&host), sizeof host) != 0 &&
             errno != EINPROGRESS)) {
            Close(s);
            return;
        }
        s.connecting = true;
    }

    void Connected(Stranger& s) {
        s.connecting = false;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            Close(s);
            return;
        }
        if (s.kind == Kind::kSilent) {
            Settle(s);
            return;
        }
        const std::string hello =
            EncodeHello({NetworkSession::Application(), NetworkSession::kVersion, 0, "Stranger"});
        if (::send(s.fd, hello.data(), hello.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(hello.size()))
            Close(s);
    }

    void Settle(Stranger& s) {
        if (!s.settled) {
            s.settled = true;
            ++settled_;
        }
    }

    void Read(Stranger& s) {
        char buf[64 * 1024];
        const ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        Settle(s);
        if (n <= 0) {
            Close(s);
            return;
        }
        if (s.kind != Kind::kChurning)
            return; // a waiting stranger reads what it is sent, so that it is not dropped
        s.in.append(buf, static_cast<std::size_t>(n));
        // Packets: a 32-bit length, then the hello or a frame (kind, sequence, from, to,
        // text).
        while (s.in.size() >= 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(s.in.data());
            const std::size_t length = (std::size_t{b[0]} << 24) | (std::size_t{b[1]} << 16) |
                                       (std::size_t{b[2]} << 8) | b[3];
            if (s.in.size() < 4 + length)
                return;
            const bool battle = s.helloSeen && length > 13 && b[4] == 0 && b[17] == 's';
            s.helloSeen = true;
            s.in.erase(0, 4 + length);
            if (battle) {
                {
                    std::lock_guard lock(mutex_);
                    battles_[s.from].push_back(Clock::now());
                }
                Close(s); // and again
                return;
            }
        }
    }

    void Run() {
        std::vector<pollfd> polls;
        std::vector<Stranger*> polled;
        while (!stop_) {
            polls.clear();
            polled.clear();
            for (auto& s : strangers_) {
                if (s->fd < 0)
                    Open(*s);
                if (s->fd < 0)
                    continue;
                polls.push_back({s->fd, static_cast<short>(s->connecting ? POLLOUT : POLLIN), 0});
                polled.push_back(s.get());
            }
            if (::poll(polls.data(), polls.size(), 10) <= 0)
                continue;
            for (std::size_t i = 0; i < polls.size(); ++i) {
                Stranger& s = *polled[i];
                if (polls[i].revents == 0 || s.fd != polls[i].fd)
                    continue;
                if (s.connecting)
                    Connected(s);
                else
                    Read(s);
            }
        }
    }

    std::uint16_t port_;
    std::vector<std::unique_ptr<Stranger>> strangers_;
    std::atomic<bool> stop_{false};
    std::atomic<int> settled_{0};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Clock::time_point>> battles_;
};

// Strangers of one kind, each of 20 addresses of a subnet of its own holding `each` links:
// more than an address may hold waiting, from more addresses than fill the caps of all.
struct Group {
    int subnet;
    Strangers::Kind kind;
    int each;
};

std::vector<std::pair<std::string, Strangers::Kind>> Crowd(const std::vector<Group>& groups) {
    constexpr int kAddresses = 20;
    std::vector<std::pair<std::string, Strangers::Kind>> links;
    for (const Group& g : groups)
        for (int a = 0; a < kAddresses; ++a)
            for (int i = 0; i < g.each; ++i)
                links.emplace_back(
                    "127.0." + std::to_string(g.subnet) + "." + std::to_string(a + 2), g.kind);
    return links;
}

// A real caller from 127.0.0.1 calls, takes the battle and is a player of the host; then
// it leaves. The tries it got in.
int RealJoins(HeadlessPeer& host, int tries) {
    int joined = 0;
    for (int i = 0; i < tries; ++i) {
        std::ostringstream out;
        HeadlessPeer caller(kRunDir, out);
        if (caller.Join("127.0.0.1", host.Port(), false)) {
            const std::uint32_t id = caller.Session().LocalId();
            const bool in =
                StepUntil([&] { return caller.Loaded() && host.Roster().SideOf(id) == 1; },
                          {&host, &caller}, 5s);
            joined += in ? 1 : 0;
            caller.Session().Close();
            // Gone from the host before the next try.
            StepUntil([&] { return host.Roster().SideOf(id) < 0; }, {&host}, 20s);
        }
    }
    return joined;
}

TEST(CrowdedHostTest, ARealCallerGetsInPastStrangersHoldingEveryWaitingPlace) {
    using K = Strangers::Kind;
    constexpr int kTries = 20;
    const struct {
        const char* what;
        const char* scenario;
        std::vector<Group> crowd;
        int joins; // at least
    } cases[] = {
        {"nobody else", "demo.scn", {}, kTries},
        {"links without a hello", "demo.scn", {{1, K::kSilent, 6}}, kTries - 1},
        {"callers that say hello and never join", "demo.scn", {{2, K::kWaiting, 6}}, kTries - 1},
        {"callers that take the battle and leave, over and over",
         "demo.scn",
         {{3, K::kChurning, 3}},
         kTries - 1},
        {"the same on the large battle", "valley.scn", {{3, K::kChurning, 3}}, kTries - 1},
        {"all of them at once",
         "demo.scn",
         {{1, K::kSilent, 6}, {2, K::kWaiting, 6}, {3, K::kChurning, 2}},
         kTries - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream hostOut;
        HeadlessPeer host(kRunDir, hostOut);
        ASSERT_TRUE(host.Host(c.scenario, "127.0.0.1", 0));
        const auto start = Clock::now();
        Strangers crowd(host.Port(), Crowd(c.crowd));
        // The crowd first takes what it can.
        ASSERT_TRUE(StepUntil([&] { return crowd.Settled(); }, {&host}, 20s));
        const int joined = RealJoins(host, kTries);
        crowd.Stop();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%s: the real caller joined %d of %d; in %.1f s %d battles went to "
                    "strangers, at most %d to one address\n",
                    c.what, joined, kTries, seconds, crowd.Battles(),
                    crowd.MostBattlesOfAnAddress());
        EXPECT_GE(joined, c.joins);
        // No address was answered more hellos than its pace allows.
        EXPECT_LE(crowd.MostBattlesOfAnAddress(),
                  static_cast<int>(NetworkSession::kHelloBurst) +
                      static_cast<int>(seconds * NetworkSession::kHellosPerSecond) + 1);
    }
}

// What the caps must let through: callers of one address, more than it may hold waiting and
// than the host answers at once, each joining while the others play on, and a caller who
// leaves and comes back.
TEST(CrowdedHostTest, SeveralCallersOfOneAddressAndOneWhoComesBackGetIn) {
    std::ostringstream hostOut;
    HeadlessPeer host(kRunDir, hostOut);
    ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
    std::vector<std::unique_ptr<std::ostringstream>> outs;
    std::vector<std::unique_ptr<HeadlessPeer>> callers;
    std::vector<HeadlessPeer*> all{&host};
    const auto join = [&](std::size_t i) {
        callers[i] = std::make_unique<HeadlessPeer>(kRunDir, *outs[i]);
        HeadlessPeer& c = *callers[i];
        all[i + 1] = &c;
        if (!c.Join("127.0.0.1", host.Port(), i % 2 == 0))
            return false;
        const std::uint32_t id = c.Session().LocalId();
        return StepUntil([&] { return c.Loaded() && host.Roster().SideOf(id) >= 0; }, all, 10s);
    };
    constexpr std::size_t kCallers = 7;
    for (std::size_t i = 0; i < kCallers; ++i) {
        outs.push_back(std::make_unique<std::ostringstream>());
        callers.emplace_back();
        all.push_back(nullptr);
        ASSERT_TRUE(join(i)) << "caller " << i << "\n" << hostOut.str();
    }
    for (const auto& c : callers)
        EXPECT_GE(host.Roster().SideOf(c->Session().LocalId()), 0);
    // The last one leaves and calls again, three times.
    for (int again = 0; again < 3; ++again) {
        const std::uint32_t id = callers.back()->Session().LocalId();
        callers.back()->Session().Close();
        ASSERT_TRUE(StepUntil([&] { return host.Roster().SideOf(id) < 0; }, all, 10s));
        ASSERT_TRUE(join(kCallers - 1)) << "again " << again << "\n" << hostOut.str();
    }
    for (const auto& c : callers)
        EXPECT_GE(host.Roster().SideOf(c->Session().LocalId()), 0);
    EXPECT_TRUE(host.Session().Peer()->Refusals().empty()) << hostOut.str();
}

} // namespace
