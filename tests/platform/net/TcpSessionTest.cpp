#include "platform/net/TcpSession.h"

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#include <asio.hpp>
#include <gtest/gtest.h>

#include "platform/net/WireBytes.h"

// UndefinedBehaviorSanitizer's check of an object's dynamic type reads the object through a
// pipe, which cannot be made while the process has no descriptor free: it then reports a
// sound object as one of no type, here the network thread's scheduler. Its runtime is
// linked in when its type cache is.
extern "C" __attribute__((weak)) unsigned long __ubsan_vptr_type_cache[];

namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

const ApplicationId kApp = {'k', 'v', ' ', 't', 'e', 's', 't', 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr auto kDeadline = 5s;

TcpOptions Options(const std::string& name) {
    TcpOptions o;
    o.application = kApp;
    o.version = 4;
    o.name = name;
    o.helloTimeout = 300ms;
    return o;
}

// A session whose notices wake a waiting test.
struct Peer {
    explicit Peer(TcpOptions o) : session(std::move(o)) {
        session.SetNotice([this] {
            std::lock_guard lock(mutex);
            ++notices;
            wake.notify_all();
        });
    }

    // The next frame, waiting for notices up to the deadline. The wait is cut into short
    // slices so that a notice that came just before the wait began is not missed.
    std::optional<NetFrame> Next(std::chrono::steady_clock::duration within = kDeadline) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        NetFrame f;
        while (!session.Receive(f)) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return std::nullopt;
            std::unique_lock lock(mutex);
            const int seen = notices;
            wake.wait_until(lock, std::min(deadline, now + 20ms), [&] { return notices != seen; });
        }
        return f;
    }

    // Skips frames until one of that kind comes.
    std::optional<NetFrame> NextOf(FrameKind kind) {
        for (;;) {
            auto f = Next();
            if (!f || f->kind == kind)
                return f;
        }
    }

    int Notices() {
        std::lock_guard lock(mutex);
        return notices;
    }

    // The session goes first: its network thread, which calls the notice, stops before
    // what the notice touches is gone.
    std::mutex mutex;
    std::condition_variable wake;
    int notices = 0;
    TcpSession session;
};

// A peer that speaks raw bytes, to send what a session never would.
struct RawPeer {
    // From: the loopback address the link comes from (all of 127.0.0.0/8 is this machine).
    explicit RawPeer(std::uint16_t port, const char* from = nullptr) : socket(io) {
        if (from) {
            socket.open(tcp::v4());
            socket.bind(tcp::endpoint(asio::ip::make_address(from), 0));
        }
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }
    // Whether the host closed the link, looking without waiting.
    bool ClosedNow() {
        pollfd p{socket.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        char buf[4096];
        asio::error_code ec;
        socket.read_some(asio::buffer(buf), ec);
        return static_cast<bool>(ec);
    }
    // Whether the host answers with bytes (true) or closes the link (false).
    bool Answered(std::chrono::milliseconds within = 5000ms) {
        pollfd p{socket.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(within.count())) <= 0)
            return false;
        char buf[256];
        asio::error_code ec;
        const std::size_t n = socket.read_some(asio::buffer(buf), ec);
        return !ec && n > 0;
    }
    void Write(const std::string& bytes) { asio::write(socket, asio::buffer(bytes)); }
    void Hello(std::uint32_t version = 4, ApplicationId app = kApp) {
        Write(EncodeHello({app, version, 0, "Raw"}));
    }
    // Reads until the host closes the link; false when it stays open past the deadline.
    bool WaitClosed(std::chrono::milliseconds within = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        char buf[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{socket.native_handle(), POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            asio::error_code ec;
            socket.read_some(asio::buffer(buf), ec);
            if (ec)
                return true;
        }
    }
    asio::io_context io;
    tcp::socket socket;
};

class TcpSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.session.Host("127.0.0.1", 0)); }

    std::unique_ptr<Peer> Call(const std::string& name) {
        auto c = std::make_unique<Peer>(Options(name));
        EXPECT_TRUE(c->session.Join("127.0.0.1", host.session.Port()));
        return c;
    }

    // The host sees a caller join and takes its id.
    std::uint32_t Joined() {
        auto f = host.NextOf(FrameKind::Joined);
        EXPECT_TRUE(f);
        return f ? f->from : 0;
    }

    Peer host{Options("Host")};
};

TEST_F(TcpSessionTest, CallersJoinWithFreshIdsAndFramesCarryTheirSender) {
    auto a = Call("Anna");
    EXPECT_EQ(a->session.LocalId(), 2u);
    EXPECT_EQ(a->session.HostName(), "Host");
    auto joined = host.NextOf(FrameKind::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->from, 2u);
    EXPECT_EQ(joined->text, "Anna");

    auto b = Call("Bert");
    EXPECT_EQ(b->session.LocalId(), 3u);
    EXPECT_EQ(Joined(), 3u);
    auto seen = a->NextOf(FrameKind::Joined);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->from, 3u);

    ASSERT_TRUE(b->session.Send(kAllPlayers, FrameKind::Message, 41, "p"));
    auto m = host.NextOf(FrameKind::Message);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->from, 3u);
    EXPECT_EQ(m->sequence, 41u);
    EXPECT_EQ(m->text, "p");
    ASSERT_TRUE(host.session.Relay(*m, kAllPlayers));
    auto relayed = a->NextOf(FrameKind::Message);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->from, 3u);
    EXPECT_EQ(relayed->text, "p");

    // A caller may only address everyone or the host.
    EXPECT_FALSE(b->session.Send(2, FrameKind::Message, 0, "c00hi"));

    // A caller who leaves keeps its id for good; the next one gets a new id.
    b->session.Close();
    auto left = host.NextOf(FrameKind::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->from, 3u);
    auto leftSeen = a->NextOf(FrameKind::Left);
    ASSERT_TRUE(leftSeen);
    EXPECT_EQ(leftSeen->from, 3u);
    EXPECT_FALSE(host.session.Send(3, FrameKind::Message, 0, "g"));
    auto c = Call("Cleo");
    EXPECT_EQ(c->session.LocalId(), 4u);
}

TEST_F(TcpSessionTest, TheHostStampsTheSenderAndDropsFramesToOtherCallers) {
    RawPeer raw(host.session.Port());
    raw.Hello();
    const std::uint32_t id = Joined();
    raw.Write(EncodeFrame({FrameKind::Message, 0, 77, kHostPlayer, "p"}));
    auto m = host.NextOf(FrameKind::Message);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->from, id); // not the 77 it claimed
    raw.Write(EncodeFrame({FrameKind::Message, 0, id, 9, "p"}));
    EXPECT_TRUE(raw.WaitClosed());
    auto left = host.NextOf(FrameKind::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->from, id);
}

// Each bad peer is dropped; the host goes on taking callers.
TEST_F(TcpSessionTest, DropsBadPeers) {
    std::string oversize;
    PutU32(oversize, 0xFFFFFF00u);
    const struct {
        const char* what;
        std::function<void(RawPeer&)> act;
    } cases[] = {
        {"silent", [](RawPeer&) {}},
        {"wrong application id",
         [](RawPeer& p) {
             p.Hello(4, ApplicationId{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
         }},
        {"wrong version", [](RawPeer& p) { p.Hello(5); }},
        {"oversized frame",
         [&](RawPeer& p) {
             p.Hello();
             p.Write(oversize);
         }},
        {"NUL in a frame",
         [](RawPeer& p) {
             p.Hello();
             p.Write(EncodeFrame({FrameKind::Message, 0, 0, 0, std::string("a\0", 2)}));
         }},
        {"garbage instead of a hello", [](RawPeer& p) { p.Write(std::string(64, '\xff')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer raw(host.session.Port());
        c.act(raw);
        EXPECT_TRUE(raw.WaitClosed());
    }
    auto good = Call("Good");
    EXPECT_TRUE(good->session.IsOpen());
}

TEST_F(TcpSessionTest, APeerGoneMidFrameLeavesWithoutAFrame) {
    {
        RawPeer raw(host.session.Port());
        raw.Hello();
        const std::string frame = EncodeFrame({FrameKind::Message, 0, 0, 0, "g3 4 0"});
        raw.Write(frame.substr(0, frame.size() / 2));
    }
    auto joined = host.Next();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->kind, FrameKind::Joined);
    auto left = host.Next();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->kind, FrameKind::Left);
    EXPECT_EQ(left->from, joined->from);
}

TEST(TcpSessionLimits, AFullReceiveQueueStopsReadingAndLosesNothing) {
    TcpOptions o = Options("Host");
    o.receiveQueueFrames = 4;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    RawPeer raw(host.session.Port());
    raw.Hello();
    // The host takes nothing: the flood backs up until the socket's buffers are full.
    raw.socket.non_blocking(true);
    const std::string text(60000, 'f');
    std::uint32_t sent = 0;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    bool blocked = false;
    while (!blocked && std::chrono::steady_clock::now() < deadline) {
        if (pending.empty())
            pending = EncodeFrame({FrameKind::Message, sent++, 0, 0, text});
        asio::error_code ec;
        const std::size_t n = raw.socket.write_some(asio::buffer(pending), ec);
        if (ec == asio::error::would_block) {
            pollfd p{raw.socket.native_handle(), POLLOUT, 0};
            blocked = ::poll(&p, 1, 200) == 0; // still full after a while
            continue;
        }
        ASSERT_FALSE(ec) << ec.message();
        pending.erase(0, n);
    }
    ASSERT_TRUE(blocked);
    // The rest of the last frame goes out while the host takes what is queued.
    raw.socket.non_blocking(false);
    std::thread writer([&] {
        asio::error_code ec;
        asio::write(raw.socket, asio::buffer(pending), asio::transfer_all(), ec);
    });
    // Now every frame comes, whole and in order.
    auto joined = host.NextOf(FrameKind::Joined);
    EXPECT_TRUE(joined);
    for (std::uint32_t i = 0; i < sent; ++i) {
        auto f = host.Next();
        if (!f) {
            ADD_FAILURE() << "frame " << i << " of " << sent << " never came";
            break;
        }
        EXPECT_EQ(f->sequence, i);
        EXPECT_EQ(f->text.size(), text.size());
    }
    asio::error_code ignored;
    raw.socket.shutdown(tcp::socket::shutdown_both, ignored); // frees a writer still blocked
    writer.join();
}

TEST(TcpSessionLimits, TheHostDropsACallerThatDoesNotRead) {
    TcpOptions o = Options("Host");
    o.sendQueueBytes = 1u << 20;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    RawPeer raw(host.session.Port());
    raw.Hello();
    auto joined = host.NextOf(FrameKind::Joined);
    ASSERT_TRUE(joined);
    const std::string text(100000, 's');
    bool refused = false;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!refused && std::chrono::steady_clock::now() < deadline)
        refused = !host.session.Send(joined->from, FrameKind::Message, 0, text);
    EXPECT_TRUE(refused);
    auto left = host.NextOf(FrameKind::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->from, joined->from);
}

TEST(TcpSessionLimits, TheSessionIsFullAtItsPlayerLimit) {
    TcpOptions o = Options("Host");
    o.maxPlayers = 3;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    Peer a(Options("A")), b(Options("B")), c(Options("C"));
    EXPECT_TRUE(a.session.Join("127.0.0.1", host.session.Port()));
    EXPECT_TRUE(b.session.Join("127.0.0.1", host.session.Port()));
    EXPECT_FALSE(c.session.Join("127.0.0.1", host.session.Port()));
}

// The host's limits on what callers send, each case a link that breaks one: the host drops
// that link (its Left frame follows its Joined one) and goes on taking callers.
TEST(TcpSessionLimits, TheHostDropsACallerThatBreaksItsLimits) {
    TcpOptions o = Options("Host");
    o.maxFrameText = 1000;
    o.linkBudgetBytes = 20000;
    o.frameTimeout = 300ms;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    const struct {
        const char* what;
        std::function<void(RawPeer&)> act;
    } cases[] = {
        {"a forged joined notice",
         [](RawPeer& p) {
             p.Write(EncodeFrame({FrameKind::Joined, 0, 0, 0, "Host"}));
         }},
        {"a forged left notice",
         [](RawPeer& p) {
             p.Write(EncodeFrame({FrameKind::Left, 0, 0, 0, "Host"}));
         }},
        {"a frame over the host's limit",
         [](RawPeer& p) {
             p.Write(EncodeFrame({FrameKind::Message, 0, 0, 0, std::string(1001, 'g')}));
         }},
        {"a length claiming gigabytes",
         [](RawPeer& p) {
             std::string bytes;
             PutU32(bytes, 0x7FFFFFF0u);
             p.Write(bytes + "gggg");
         }},
        // Frames the host is not taking: the budget, not the frame count, stops them.
        {"more than its budget while the host takes nothing",
         [](RawPeer& p) {
             for (int i = 0; i < 30; ++i)
                 p.Write(EncodeFrame({FrameKind::Message, 0, 0, 0, std::string(900, 'g')}));
         }},
        {"a frame cut off mid-way with the link held open",
         [](RawPeer& p) {
             const std::string f = EncodeFrame({FrameKind::Message, 0, 0, 0, "g3 4 0"});
             p.Write(f.substr(0, f.size() - 2));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer raw(host.session.Port());
        raw.Hello();
        c.act(raw);
        EXPECT_TRUE(raw.WaitClosed());
        // What it had sent within its limits is all the host holds of it.
        std::optional<NetFrame> f;
        std::uint32_t id = 0;
        while ((f = host.Next()) && f->kind != FrameKind::Left) {
            if (f->kind == FrameKind::Joined)
                id = f->from;
            EXPECT_TRUE(f->kind == FrameKind::Joined || f->text.size() <= 1000);
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->from, id);
        EXPECT_EQ(host.session.PendingBytes(), 0u);
    }
    Peer good(Options("Good"));
    EXPECT_TRUE(good.session.Join("127.0.0.1", host.session.Port()));
}

TEST(TcpSessionLimits, IdleConnectionsWithoutAHelloDoNotKeepCallersOut) {
    TcpOptions o = Options("Host");
    o.maxUnhelloed = 8;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    // 200 connections at once, none saying hello: those past the cap are closed at once.
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 200; ++i)
        idle.push_back(std::make_unique<RawPeer>(host.session.Port()));
    int closed = 0;
    for (auto& p : idle)
        closed += p->WaitClosed(50ms) ? 1 : 0;
    EXPECT_GE(closed, 200 - 8);
    // The ones kept time out as any link without a hello does, and a caller gets in.
    int timedOut = 0;
    for (auto& p : idle)
        timedOut += p->WaitClosed(2000ms) ? 1 : 0;
    EXPECT_EQ(timedOut, 200);
    Peer good(Options("Good"));
    EXPECT_TRUE(good.session.Join("127.0.0.1", host.session.Port()));
}

// With no descriptor left the host cannot accept the callers waiting at its port; it waits
// and tries again rather than spinning, and takes them once descriptors are free.
TEST(TcpSessionLimits, TheAcceptLoopBacksOffWhenDescriptorsRunOut) {
    // (See __ubsan_vptr_type_cache above.)
    if (__ubsan_vptr_type_cache != nullptr)
        GTEST_SKIP() << "the sanitizer's type check needs descriptors the test takes away";
    Peer host(Options("Host"));
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    const std::uint16_t port = host.session.Port();
    // The callers come from another process, which has descriptors of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fds[4];
        for (int& fd : fds) {
            fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        ::sleep(3);
        ::_exit(0);
    }
    rlimit kept{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &kept), 0);
    // No descriptor above the highest one open now.
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd)
        if (::fcntl(fd, F_GETFD) != -1)
            highest = fd;
    rlimit none = kept;
    none.rlim_cur = static_cast<rlim_t>(highest + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // The free numbers below it are taken too.
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) != -1;)
        fillers.push_back(fd);
    timespec a{}, b{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    std::this_thread::sleep_for(800ms);
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    for (int fd : fillers)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &kept), 0);
    const double cpu = (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
    EXPECT_LT(cpu, 0.3) << "the accept loop spun";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Descriptors free again: callers get in, once the host's wait (at most a second) is up.
    TcpOptions patient = Options("Good");
    patient.helloTimeout = 3000ms;
    Peer good(patient);
    EXPECT_TRUE(good.session.Join("127.0.0.1", port));
}

TEST(TcpSessionJoin, RefusedJoins) {
    // A host of another version.
    TcpOptions other = Options("Host");
    other.version = 9;
    Peer host(other);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    Peer caller(Options("A"));
    EXPECT_FALSE(caller.session.Join("127.0.0.1", host.session.Port()));
    EXPECT_FALSE(caller.session.IsOpen());
    EXPECT_FALSE(caller.session.Send(kAllPlayers, FrameKind::Message, 0, "p"));

    // Nobody listening.
    const std::uint16_t port = host.session.Port();
    host.session.Close();
    Peer late(Options("B"));
    EXPECT_FALSE(late.session.Join("127.0.0.1", port));

    // A host that accepts but never answers.
    asio::io_context io;
    tcp::acceptor mute(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    Peer waiting(Options("C"));
    EXPECT_FALSE(waiting.session.Join("127.0.0.1", mute.local_endpoint().port()));
}

TEST_F(TcpSessionTest, ACallerThatLosesTheHostHearsItAndItsSendsFail) {
    auto a = Call("Anna");
    host.session.Close();
    auto left = a->NextOf(FrameKind::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->from, kHostPlayer);
    EXPECT_FALSE(a->session.IsOpen());
    EXPECT_FALSE(a->session.Send(kAllPlayers, FrameKind::Message, 0, "p"));
}

TEST_F(TcpSessionTest, CloseWhileReceiving) {
    auto a = Call("Anna");
    const std::uint32_t id = Joined();
    std::atomic<bool> stop{false};
    std::thread flood([&] {
        while (!stop && a->session.Send(kAllPlayers, FrameKind::Message, 0, std::string(5000, 'a')))
            ;
    });
    std::thread back([&] {
        while (!stop && host.session.Send(id, FrameKind::Message, 0, std::string(5000, 'b')))
            ;
    });
    ASSERT_TRUE(host.NextOf(FrameKind::Message));
    ASSERT_TRUE(a->NextOf(FrameKind::Message));
    host.session.Close(); // while both directions are busy
    a->session.Close();
    stop = true;
    flood.join();
    back.join();
    EXPECT_FALSE(host.session.Send(id, FrameKind::Message, 0, "p"));
    host.session.Close(); // a second time does nothing
}

// ---- Per-address caps, the join time-out, sends that go unread, notices --------------------

// Idle links of one address, with and without a hello, keep no caller of another address
// out, however many there are: each address has its own caps, below the caps of all.
TEST(TcpSessionLimits, IdleLinksOfOneAddressKeepNoOtherAddressOut) {
    TcpOptions o = Options("Host");
    o.helloTimeout = 5000ms;
    o.joinTimeout = 5000ms;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    const std::uint16_t port = host.session.Port();
    // Fifteen that say hello one after another and never join: those past the cap of
    // their address are closed at their hello, the others get the host's hello.
    std::vector<std::unique_ptr<RawPeer>> unjoined;
    int answered = 0;
    for (int i = 0; i < 15; ++i) {
        unjoined.push_back(std::make_unique<RawPeer>(port, "127.0.0.2"));
        unjoined.back()->Hello();
        answered += unjoined.back()->Answered() ? 1 : 0;
    }
    EXPECT_EQ(answered, static_cast<int>(o.maxUnjoinedPerAddress));
    // Eight that say nothing: those past the cap of their address are closed at once.
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (int i = 0; i < 8; ++i)
        silent.push_back(std::make_unique<RawPeer>(port, "127.0.0.2"));
    const auto closed = [&] {
        int n = 0;
        for (auto& p : silent)
            n += p->ClosedNow() ? 1 : 0;
        return n;
    };
    const int expected = 8 - static_cast<int>(o.maxUnhelloedPerAddress);
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    int n = 0;
    while ((n = closed()) < expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(n, expected);
    // A caller of another address gets in at once, and so do the next ones.
    for (const char* name : {"Good", "Fine", "Okay"}) {
        SCOPED_TRACE(name);
        Peer good(Options(name));
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_TRUE(good.session.Join("127.0.0.1", port));
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 1000ms);
    }
    EXPECT_EQ(closed(), expected);
}

// A caller the user does not admit within the join time-out is closed; one admitted stays,
// and so do many admitted from one address, past the time-out.
TEST(TcpSessionLimits, ACallerNotAdmittedInTimeIsClosed) {
    TcpOptions o = Options("Host");
    o.joinTimeout = 300ms;
    o.maxPlayers = 12;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    std::vector<std::unique_ptr<Peer>> admitted;
    for (int i = 0; i < 10; ++i) {
        admitted.push_back(std::make_unique<Peer>(Options("Kept" + std::to_string(i))));
        ASSERT_TRUE(admitted.back()->session.Join("127.0.0.1", host.session.Port()));
        auto joined = host.NextOf(FrameKind::Joined);
        ASSERT_TRUE(joined);
        host.session.Admit(joined->from);
    }
    Peer idle(Options("Idle"));
    ASSERT_TRUE(idle.session.Join("127.0.0.1", host.session.Port()));
    auto left = idle.NextOf(FrameKind::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->from, kHostPlayer);
    auto gone = host.NextOf(FrameKind::Left);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->from, idle.session.LocalId());
    std::this_thread::sleep_for(400ms); // past the time-out of the last admitted
    for (auto& p : admitted) {
        EXPECT_TRUE(p->session.IsOpen());
        EXPECT_TRUE(p->session.Send(kAllPlayers, FrameKind::Message, 0, "c00still here"));
    }
    for (std::size_t i = 0; i < admitted.size(); ++i)
        EXPECT_TRUE(host.NextOf(FrameKind::Message)) << i;
}

// A caller that takes nothing of what is sent to it is dropped after the send time-out,
// long before its queue is full; one that reads slowly is not.
TEST(TcpSessionLimits, ACallerThatReadsNothingIsDroppedAndASlowOneIsNot) {
    TcpOptions o = Options("Host");
    o.sendTimeout = 400ms;
    o.sendQueueBytes = 64u << 20; // the time-out drops it, not the queue
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    RawPeer deaf(host.session.Port());
    deaf.Hello();
    auto joined = host.NextOf(FrameKind::Joined);
    ASSERT_TRUE(joined);
    // More than the socket buffers hold, far less than the queue.
    const std::string text(1u << 20, 's');
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(host.session.Send(joined->from, FrameKind::Message, 0, text));
    auto left = host.NextOf(FrameKind::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->from, joined->from);

    // A slow reader: a piece at a time, with pauses shorter than the time-out.
    RawPeer slow(host.session.Port());
    slow.Hello();
    auto second = host.NextOf(FrameKind::Joined);
    ASSERT_TRUE(second);
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(host.session.Send(second->from, FrameKind::Message, 0, text));
    std::size_t got = 0;
    const std::size_t all = 24 * (4 + kFrameHeaderBytes + text.size());
    std::vector<char> buf(1u << 20);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (got < all && std::chrono::steady_clock::now() < deadline) {
        // Up to 2 MiB, then a pause shorter than the time-out.
        for (std::size_t burst = 0; burst < (2u << 20) && got < all;) {
            asio::error_code ec;
            const std::size_t n = slow.socket.read_some(asio::buffer(buf), ec);
            ASSERT_FALSE(ec) << ec.message() << " after " << got << " bytes";
            got += n;
            burst += n;
        }
        std::this_thread::sleep_for(150ms);
    }
    EXPECT_GE(got, all);
    EXPECT_TRUE(host.session.Send(second->from, FrameKind::Message, 0, "p"));
}

// A flood of frames calls the notice once until the user has taken them all; a frame after
// the user found the queue empty calls it again.
// Only admitted callers are players: callers waiting to join, however many, take no place,
// and the last place goes to the first admitted.
TEST(TcpSessionLimits, CallersWaitingToJoinTakeNoPlayersPlace) {
    TcpOptions o = Options("Host");
    o.maxPlayers = 3;
    o.joinTimeout = 5000ms;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    const std::uint16_t port = host.session.Port();
    std::vector<std::unique_ptr<RawPeer>> waiting;
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 5; ++i) {
        waiting.push_back(
            std::make_unique<RawPeer>(port, ("127.0.0." + std::to_string(i + 2)).c_str()));
        waiting.back()->Hello();
        EXPECT_TRUE(waiting.back()->Answered()) << i;
        auto joined = host.NextOf(FrameKind::Joined);
        ASSERT_TRUE(joined);
        ids.push_back(joined->from);
    }
    EXPECT_TRUE(host.session.Admit(ids[0]));
    EXPECT_TRUE(host.session.Admit(ids[0])); // a player already
    EXPECT_TRUE(host.session.Admit(ids[1]));
    // The host and two callers: the session is full, and the next one admitted goes.
    EXPECT_FALSE(host.session.Admit(ids[2]));
    EXPECT_TRUE(waiting[2]->WaitClosed());
    EXPECT_FALSE(host.session.Admit(9999));
    // A full session answers no hello: there is nothing to wait for.
    RawPeer late(port, "127.0.0.9");
    late.Hello();
    EXPECT_TRUE(late.WaitClosed());
    // A player who leaves makes room for one who waited.
    waiting[0].reset();
    for (std::optional<NetFrame> f; (f = host.NextOf(FrameKind::Left)) && f->from != ids[0];) {
    }
    EXPECT_TRUE(host.session.Admit(ids[3]));
    EXPECT_FALSE(host.session.Admit(ids[4]));
}

// At a cap of all, the address holding the most waiting links gives its oldest up to a new
// one: a newcomer from another address gets in, and waits as any link does.
TEST(TcpSessionLimits, AtACapOfAllTheAddressHoldingTheMostGivesWay) {
    const struct {
        const char* what;
        bool hello;
    } cases[] = {{"links without a hello", false}, {"callers waiting to join", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TcpOptions o = Options("Host");
        o.helloTimeout = 5000ms;
        o.joinTimeout = 5000ms;
        o.maxUnhelloed = o.maxUnjoined = 5;
        o.maxUnhelloedPerAddress = o.maxUnjoinedPerAddress = 3;
        Peer host(o);
        ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
        const std::uint16_t port = host.session.Port();
        // Two addresses hold every place, the second more of them; a fourth link of the
        // second is closed at once, so the host has taken all before it.
        std::vector<std::unique_ptr<RawPeer>> held;
        for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3", "127.0.0.3"}) {
            held.push_back(std::make_unique<RawPeer>(port, from));
            if (c.hello) {
                held.back()->Hello();
                EXPECT_TRUE(held.back()->Answered());
            }
        }
        RawPeer over(port, "127.0.0.3");
        if (c.hello)
            over.Hello();
        EXPECT_TRUE(over.WaitClosed());
        // A newcomer: the oldest link of the second address gives way, not the oldest of all.
        RawPeer fresh(port, "127.0.0.4");
        fresh.Hello();
        EXPECT_TRUE(fresh.Answered());
        EXPECT_TRUE(held[2]->WaitClosed());
        for (std::size_t i : {0, 1, 3, 4})
            EXPECT_FALSE(held[i]->ClosedNow()) << i;
    }
}

// The hellos of one address are answered a few at once and then at the pace: those that come
// sooner wait their turn, none is refused, and another address does not wait behind them.
TEST(TcpSessionLimits, HellosOfOneAddressAreAnsweredInTheirTurn) {
    TcpOptions o = Options("Host");
    o.helloTimeout = 5000ms;
    o.maxUnhelloedPerAddress = 8;
    o.helloBurst = 2;
    o.hellosPerSecond = 4;
    Peer host(o);
    ASSERT_TRUE(host.session.Host("127.0.0.1", 0));
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 5; ++i) {
        peers.push_back(std::make_unique<RawPeer>(host.session.Port(), "127.0.0.2"));
        peers.back()->Hello();
    }
    peers.push_back(std::make_unique<RawPeer>(host.session.Port(), "127.0.0.3"));
    peers.back()->Hello();
    // When each is answered: its first bytes.
    std::vector<std::optional<std::chrono::steady_clock::duration>> answered(peers.size());
    const auto deadline = start + kDeadline;
    while (std::chrono::steady_clock::now() < deadline &&
           std::any_of(answered.begin(), answered.end(), [](const auto& a) { return !a; })) {
        for (std::size_t i = 0; i < peers.size(); ++i)
            if (!answered[i] && peers[i]->Answered(0ms))
                answered[i] = std::chrono::steady_clock::now() - start;
        std::this_thread::sleep_for(2ms);
    }
    std::vector<std::chrono::steady_clock::duration> first;
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(answered[i]) << i;
        first.push_back(*answered[i]);
    }
    ASSERT_TRUE(answered[5]);
    std::sort(first.begin(), first.end());
    // Two at once, then one each quarter of a second.
    for (std::size_t k = 2; k < first.size(); ++k)
        EXPECT_GE(first[k], (k - 1) * 250ms) << k;
    EXPECT_LT(*answered[5], first[4]);
}

TEST_F(TcpSessionTest, AFloodCallsTheNoticeOnceUntilTheQueueIsEmpty) {
    auto a = Call("Anna");
    ASSERT_TRUE(host.NextOf(FrameKind::Joined));
    NetFrame f;
    while (host.session.Receive(f)) {
    }
    const int before = host.Notices();
    constexpr int kFrames = 2000;
    for (int i = 0; i < kFrames; ++i)
        ASSERT_TRUE(a->session.Send(kAllPlayers, FrameKind::Message, static_cast<std::uint32_t>(i),
                                    "c00x"));
    // All queued before the user takes any: one notice for them all.
    const std::size_t all = kFrames * (kFrameHeaderBytes + 4);
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (host.session.PendingBytes() < all && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(host.session.PendingBytes(), all);
    EXPECT_EQ(host.Notices(), before + 1);
    // Taken whole and in order.
    for (int i = 0; i < kFrames; ++i) {
        auto m = host.Next();
        ASSERT_TRUE(m) << i;
        EXPECT_EQ(m->sequence, static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(host.Notices(), before + 1);
    EXPECT_FALSE(host.session.Receive(f));
    const int quiet = host.Notices();
    ASSERT_TRUE(a->session.Send(kAllPlayers, FrameKind::Message, 0, "p"));
    ASSERT_TRUE(host.Next());
    EXPECT_EQ(host.Notices(), quiet + 1);
}

} // namespace
