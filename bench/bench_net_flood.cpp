// How long the game's window goes without handling its events while it is a network host
// on 127.0.0.1, the main frame hosting the demo and then the large battle (loaded once the
// host listens, as a host loads its file), against raw clients on a thread of their own. A
// probe timer of 10 ms runs in the window's event loop; the longest gap between two of its
// runs is taken in display frames of 16 ms, in the processor time of the window's thread
// (the goals) and on the wall clock (beside them). Each battle's window takes these in turn,
// in interleaved rounds, a client of its own for each; each figure is the median of the
// rounds:
//  - nothing sent, for half a second: the window's own gaps;
//  - a stranger's flood: a client says hello, never joins and writes 4 MiB of 43-byte frames
//    the host refuses (it is dropped at the first); probed from the first frame until the
//    client is done, half a second at least. Goal: at most 3 frames;
//  - a refused caller: a client joins on the side not to move and sends orders of one
//    message, each refused (the host sends it its whole battle again, a few times a phase),
//    reading what the host sends it between two, until the host drops it; probed from the
//    first order until it has left, half a second at least. Goal: at most 3 frames;
//  - the largest order: a client joins as the commander of the side to move and sends the
//    largest order the host takes (as many messages as it holds of one order, each a hex of
//    its own as it stands), which the host judges and keeps; probed from its first frame
//    until the host has passed the whole order on. Goal: at most 2 frames.
// Needs an X display (xvfb-run); without one it says so and measures nothing.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bench/Goals.h"
#include "bench/WindowBench.h"
#include "net/MessageTexts.h"
#include "net/NetworkSession.h"
#include "net/SessionPeer.h"
#include "platform/net/FrameDecoder.h"
#include "shell/game/NetworkPlay.h"
#include "shell/game/TurnBox.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;
constexpr auto kAtLeast = std::chrono::milliseconds(500);

// A caller that writes raw frames; everything runs on the thread that owns it.
class RawCaller {
public:
    explicit RawCaller(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawCaller() { ::close(fd_); }
    bool Write(const std::string& bytes) {
        std::size_t at = 0;
        while (ok_ && at < bytes.size()) {
            Read(0);
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                ok_ = false;
            else
                at += static_cast<std::size_t>(n);
        }
        return ok_;
    }
    // Takes what the host sent, waiting up to ms for the first bytes.
    void Read(int ms) {
        char buf[65536];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0)
                return;
            ms = 0;
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                ok_ = false;
                return;
            }
            decoder_.Feed(reinterpret_cast<const std::uint8_t*>(buf), static_cast<std::size_t>(n));
            NetHello hello;
            NetFrame f;
            for (FrameDecoder::Result r;
                 (r = decoder_.Next(hello, f)) != FrameDecoder::Result::NeedMore;) {
                if (r == FrameDecoder::Result::Error)
                    return;
                if (r == FrameDecoder::Result::Hello)
                    id_ = hello.id;
                else if (f.kind == FrameKind::Message) {
                    sequence_ = std::max(sequence_, f.sequence);
                    states_ += !f.text.empty() && f.text[0] == 's';
                }
            }
        }
    }
    void Hello() {
        Write(EncodeHello({NetworkSession::Application(), NetworkSession::kVersion, 0, "Raw"}));
        for (int i = 0; i < 200 && ok_ && id_ == 0; ++i)
            Read(50);
    }
    // Joins side 1 and takes what the host sends back.
    void JoinSide1() {
        Message("e" + std::to_string(id_) + " 1 Raw");
        Read(200);
    }
    void Message(const std::string& text) {
        Write(EncodeFrame({FrameKind::Message, sequence_, 0, kAllPlayers, text}));
    }
    void OrderEnd() { Write(EncodeFrame({FrameKind::OrderEnd, sequence_, 0, kAllPlayers, ""})); }
    bool Open() const { return ok_; }
    std::uint32_t Id() const { return id_; }
    int States() const { return states_; }

private:
    int fd_;
    bool ok_ = false;
    FrameDecoder decoder_;
    std::uint32_t id_ = 0;
    std::uint32_t sequence_ = 0;
    int states_ = 0;
};

// A hex of the side's units as a state message: refused from a player of the other side,
// and from a link that has not joined.
HexPos HexOfSide(const AiControl& b, std::int32_t side) {
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                return {x, y};
    return HexPos::None();
}
std::string OrderOfSide(const AiControl& b, std::int32_t side) {
    const HexPos h = HexOfSide(b, side);
    return h.IsNone() ? "g0 0 0" : MessageTexts::HexState('g', b, h);
}

// Runs the window's events until `done` holds, the turn box answered as soon as it shows.
void RunAnswering(bench::BenchMainFrame& frame, const std::function<bool()>& done) {
    wxGUIEventLoop loop;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (frame.GetTurnBox().IsOpen())
            frame.GetTurnBox().EndWithOk();
        if (done() && !frame.GetTurnBox().IsOpen())
            loop.ScheduleExit();
    });
    answer.Start(50);
    loop.Run();
    answer.Stop();
}

// The main frame as a network host on 127.0.0.1 with the scenario loaded and both sides
// played by hand; null (said on stderr) when it cannot host.
bench::BenchMainFrame* HostScenario(bench::WindowBenchScope& scope, const char* scenario) {
    auto* frame = new bench::BenchMainFrame(scope.settings, CommandLine::Parse(scenario), 0);
    frame->ShowOnDisplay();
    RunAnswering(*frame, [&] { return frame->StartUpDone(); });
    if (!frame->Network().StartHost("Host", "127.0.0.1", 0)) {
        std::fprintf(stderr, "cannot host on 127.0.0.1\n");
        frame->CloseNow();
        return nullptr;
    }
    // Entering the host's mode emptied the battle: the scenario is loaded again.
    bool tried = false;
    frame->CallAfter([&] {
        const AiSideControl sides[2] = {};
        if (frame->Battle().StartScenarioFile(scenario, sides, frame->Battle().options))
            frame->OnBattleLoaded();
        tried = true;
    });
    RunAnswering(*frame, [&] { return tried; });
    if (HexOfSide(frame->Battle(), 0).IsNone() || HexOfSide(frame->Battle(), 1).IsNone()) {
        std::fprintf(stderr, "the hosted %s holds no units\n", scenario);
        frame->Network().Close();
        frame->CloseNow();
        return nullptr;
    }
    return frame;
}

// One battle hosted by the window, and what its pieces of work measured last.
class HostedWindow {
public:
    HostedWindow(bench::WindowBenchScope& scope, const char* scenario)
        : frame_(HostScenario(scope, scenario)) {
        if (!frame_)
            return;
        port_ = frame_->Network().Session().Port();
        refusedOrder_ = OrderOfSide(frame_->Battle(), 1);
        hex_ = MessageTexts::HexState('g', frame_->Battle(), HexOfSide(frame_->Battle(), 1));
        messages_ =
            std::min(SessionPeer::kMaxOrderMessages, SessionPeer::kMaxOrderBytes / hex_.size());
    }
    ~HostedWindow() {
        if (!frame_)
            return;
        frame_->Network().Close();
        frame_->CloseNow();
    }
    HostedWindow(const HostedWindow&) = delete;
    HostedWindow& operator=(const HostedWindow&) = delete;

    bool Hosting() const { return frame_ != nullptr; }
    std::size_t OrderMessages() const { return messages_; }

    bench::Gaps idle, stranger, refused, largest;
    bool strangerDropped = true, refusedDropped = true, largestKept = true;

    // Nothing sent, for half a second.
    void Idle() {
        const Clock::time_point start = Clock::now();
        idle = bench::ProbeUntil([&] { return Clock::now() - start >= kAtLeast; });
    }

    // A stranger writes 4 MiB of frames it has no right to send.
    void StrangerFlood() {
        std::atomic<bool> flooding{false}, done{false}, open{true};
        std::thread client([&] {
            RawCaller c(port_);
            c.Hello();
            std::string text = refusedOrder_.substr(0, 43 - 4 - kFrameHeaderBytes);
            text.resize(43 - 4 - kFrameHeaderBytes, ' ');
            const std::string one = EncodeFrame({FrameKind::Message, 0, 0, 0, text});
            std::string flood;
            while (flood.size() < (4u << 20))
                flood += one;
            flooding = true;
            c.Write(flood);
            // The frames may all fit in the sockets' buffers before the host reads the
            // first: the drop comes when it does.
            for (int i = 0; i < 200 && c.Open(); ++i)
                c.Read(50);
            open = c.Open();
            done = true;
        });
        ProbeFrom(stranger, flooding, [&] { return done.load(); });
        client.join();
        strangerDropped = !open;
    }

    // A caller of the side not to move sends refused orders until it is dropped.
    void RefusedCaller() {
        frame_->Battle().turn.side = 0;
        std::atomic<bool> flooding{false}, done{false}, open{true};
        std::thread client([&] {
            RawCaller c(port_);
            c.Hello();
            c.JoinSide1();
            flooding = true;
            // An order, then what the host sends back, until the host drops it.
            for (int i = 0; i < 100 && c.Open(); ++i) {
                const int states = c.States();
                c.Message(refusedOrder_);
                c.OrderEnd();
                for (int w = 0; w < 10 && c.Open() && c.States() == states; ++w)
                    c.Read(20);
            }
            open = c.Open();
            done = true;
        });
        ProbeFrom(refused, flooding, [&] { return done && Side1Empty(); });
        client.join();
        refusedDropped = !open;
    }

    // The commander of the side to move sends the largest order the host takes.
    void LargestOrder() {
        frame_->Battle().turn.side = 1;
        std::atomic<bool> joined{false}, send{false}, quit{false};
        std::thread client([&] {
            RawCaller c(port_);
            c.Hello();
            c.JoinSide1();
            joined = true;
            std::string order;
            for (std::size_t i = 0; i < messages_; ++i)
                order += EncodeFrame({FrameKind::Message, 0, 0, kAllPlayers, hex_});
            order += EncodeFrame({FrameKind::OrderEnd, 0, 0, kAllPlayers, ""});
            while (!send && !quit)
                c.Read(5);
            if (!quit)
                c.Write(order);
            while (!quit)
                c.Read(20);
        });
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        bench::ProbeUntil([&] {
            return (joined && frame_->Network().Roster().Side(1).size() == 1) ||
                   Clock::now() > deadline;
        });
        SessionPeer* peer = frame_->Network().Session().Peer();
        const std::uint32_t before = peer->Sequence();
        const std::size_t refusals = peer->Refusals().size();
        send = true;
        largest = bench::ProbeUntil([&] {
            return peer->Sequence() >= before + messages_ || peer->Refusals().size() != refusals ||
                   Clock::now() > deadline;
        });
        largestKept = peer->Refusals().size() == refusals && peer->Sequence() >= before + messages_;
        if (!largestKept)
            std::fprintf(stderr, "the largest order was not kept: %s\n",
                         peer->Refusals().size() == refusals ? "no end"
                                                             : peer->Refusals().back().c_str());
        quit = true;
        client.join();
        bench::ProbeUntil([&] { return Side1Empty() || Clock::now() > deadline; });
    }

private:
    bool Side1Empty() const { return frame_->Network().Roster().Side(1).empty(); }

    // Probes from the moment `started` holds until `done` does, half a second at least.
    void ProbeFrom(bench::Gaps& gaps, const std::atomic<bool>& started,
                   const std::function<bool()>& done) {
        bench::GapProbe probe;
        Clock::time_point from{};
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
        bench::ProbeUntil(
            [&] {
                return (from != Clock::time_point{} && done() && Clock::now() - from >= kAtLeast) ||
                       Clock::now() > deadline;
            },
            [&] {
                if (!started)
                    return;
                if (from == Clock::time_point{})
                    from = Clock::now();
                probe.Tick();
            });
        gaps = probe.Longest();
    }

    bench::BenchMainFrame* frame_;
    std::uint16_t port_ = 0;
    std::string refusedOrder_, hex_;
    std::size_t messages_ = 0;
};

// The goals of one battle's window, measured in interleaved rounds; the program's status.
int BattleGoals(bench::WindowBenchScope& scope, const char* label, const char* scenario) {
    std::printf("== %s\n", label);
    HostedWindow w(scope, scenario);
    bench::Goals g(bench::Timing::kWall, kRounds, 0);
    using bench::Bound;
    if (!w.Hosting()) {
        g.Value(
            "the battle hosted (1 yes, 0 no)", [] { return 0.0; }, Bound::kAtLeast, 1, "");
        return g.Run();
    }
    g.Add("nothing sent", [&w] { w.Idle(); });
    g.Add("a stranger's flood", [&w] { w.StrangerFlood(); });
    g.Add("a refused caller", [&w] { w.RefusedCaller(); });
    g.Add("the largest order (" + std::to_string(w.OrderMessages()) + " messages)",
          [&w] { w.LargestOrder(); });
    const auto gap = [&g](const std::string& what, const bench::Gaps& gaps, Bound bound,
                          double limit) {
        g.Value(
            what + ", longest gap, processor time", [&gaps] { return gaps.cpu; }, bound, limit,
            " frames");
        g.Value(
            what + ", longest gap, wall clock", [&gaps] { return gaps.wall; }, Bound::kNone, 0,
            " frames");
    };
    gap("nothing sent", w.idle, Bound::kNone, 0);
    gap("a stranger's flood", w.stranger, Bound::kAtMost, 3);
    gap("a refused caller", w.refused, Bound::kAtMost, 3);
    gap("the largest order judged", w.largest, Bound::kAtMost, 2);
    const auto yes = [&g](const std::string& what, const bool& flag) {
        g.Value(
            what + " (1 yes, 0 no)", [&flag] { return flag ? 1.0 : 0.0; }, Bound::kAtLeast, 1, "");
    };
    yes("the stranger dropped", w.strangerDropped);
    yes("the refused caller dropped", w.refusedDropped);
    yes("the largest order kept", w.largestKept);
    return g.Run();
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowGoals(argc, argv, "bench_net_flood", [] {
        bench::WindowBenchScope scope; // the boxes are noted, not shown
        const int demo = BattleGoals(scope, "demo", "demo.scn");
        const int large = BattleGoals(scope, "large battle", "valley.scn");
        return demo | large;
    });
}
