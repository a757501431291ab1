// How long the game's window goes without handling its events while it is a network host
// on 127.0.0.1, the main frame hosting the demo and the large battle (loaded once the host
// listens, as a host loads its file), against a raw client on a thread of its own. A probe
// timer of 10 ms runs in the window's event loop; the longest gap between two of its runs
// is reported against one display frame of 16 ms.
//  - Floods: the client (a) says hello, never joins and writes 4 MiB of 43-byte frames the
//    host refuses, and (b) joins on the side not to move and sends orders, each refused,
//    reading what the host sends it between two, until the host drops it; probed from the
//    first refused frame until the client is done, half a second at least. Goal: at most 3
//    frames (48 ms).
//  - The largest order: the client joins as the commander of the side to move and sends the
//    largest order the host takes (as many messages as it holds of one order, each a hex of
//    its own as it stands), which the host judges and keeps; probed from its first frame
//    until the host has passed the whole order on. The window's own gaps with nothing sent
//    for as long are measured between the orders, the two taking turns for several rounds;
//    each figure is the median of its rounds, with the lowest and highest beside it. Goal:
//    the longest gap while the order is judged at most 2 frames (32 ms).
// Needs an X display (xvfb-run); without one it says so and measures nothing.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/WindowBench.h"
#include "net/MessageTexts.h"
#include "net/NetworkSession.h"
#include "net/SessionPeer.h"
#include "platform/net/FrameDecoder.h"
#include "shell/game/NetworkPlay.h"
#include "shell/game/TurnBox.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 16.0;
constexpr int kProbeMs = 10;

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
    void Message(const std::string& text) {
        Write(EncodeFrame({FrameKind::Message, sequence_, 0, kAllPlayers, text}));
    }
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

std::map<std::string, double> longestGapMs;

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
// played by hand; null (the state told) when it cannot host.
bench::BenchMainFrame* HostScenario(benchmark::State& state, bench::WindowBenchScope& scope,
                                    const char* scenario) {
    auto* frame = new bench::BenchMainFrame(scope.settings, CommandLine::Parse(scenario), 0);
    frame->ShowOnDisplay();
    RunAnswering(*frame, [&] { return frame->StartUpDone(); });
    if (!frame->Network().StartHost("Host", "127.0.0.1", 0)) {
        state.SkipWithError("cannot host on 127.0.0.1");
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
        state.SkipWithError("the hosted battle holds no units");
        frame->Network().Close();
        frame->CloseNow();
        return nullptr;
    }
    return frame;
}

void RunFlood(benchmark::State& state, const char* label, const char* scenario, bool joined) {
    bench::WindowBenchScope scope; // the boxes are noted, not shown
    for (auto _ : state) {
        auto* frame = HostScenario(state, scope, scenario);
        if (!frame)
            break;
        frame->Battle().turn.side = 0;
        const std::uint16_t port = frame->Network().Session().Port();
        const std::string order = OrderOfSide(frame->Battle(), 1);
        wxGUIEventLoop loop;

        std::atomic<bool> flooding{false}, done{false};
        std::thread client([&] {
            RawCaller c(port);
            c.Hello();
            if (joined) {
                c.Message("e" + std::to_string(c.Id()) + " 1 Raw");
                c.Read(200);
                flooding = true;
                // An order, then what the host sends back, until the host drops it.
                for (int i = 0; i < 100 && c.Open(); ++i) {
                    const int states = c.States();
                    c.Message(order);
                    for (int w = 0; w < 10 && c.Open() && c.States() == states; ++w)
                        c.Read(20);
                }
            } else {
                std::string text = order.substr(0, 43 - 4 - kFrameHeaderBytes);
                text.resize(43 - 4 - kFrameHeaderBytes, ' ');
                const std::string one = EncodeFrame({FrameKind::Message, 0, 0, 0, text});
                std::string flood;
                while (flood.size() < (4u << 20))
                    flood += one;
                flooding = true;
                c.Write(flood);
            }
            done = true;
        });

        Clock::time_point last{}, floodStart{};
        double longest = 0;
        wxTimer probe;
        probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const Clock::time_point now = Clock::now();
            if (last != Clock::time_point{})
                longest = std::max(longest,
                                   std::chrono::duration<double, std::milli>(now - last).count());
            if (flooding && floodStart == Clock::time_point{})
                floodStart = now;
            last = flooding ? now : Clock::time_point{};
            // Half a second at least: the frames queued before the drop are taken too.
            if (done && now - floodStart >= std::chrono::milliseconds(500))
                loop.ScheduleExit();
        });
        probe.Start(kProbeMs);
        wxTimer deadline;
        deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
        deadline.StartOnce(120000);
        const Clock::time_point t0 = Clock::now();
        loop.Run();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        probe.Stop();
        deadline.Stop();
        if (!done)
            state.SkipWithError("the client did not finish");
        client.join();
        longestGapMs[label] = longest;
        state.counters["longest_gap_ms"] = longest;
        frame->Network().Close();
        frame->CloseNow();
    }
}

// The longest gaps of the rounds of one battle: while the largest order was judged, and
// with nothing sent; how many messages the order held and how long the host took over it.
struct OrderRounds {
    std::vector<double> judged, idle, judgeMs;
    std::size_t messages = 0;
};
std::map<std::string, OrderRounds> orderRounds;
constexpr int kOrderRounds = 5;
constexpr int kIdleMs = 500;

void RunLargestOrder(benchmark::State& state, const char* label, const char* scenario) {
    bench::WindowBenchScope scope;
    for (auto _ : state) {
        auto* frame = HostScenario(state, scope, scenario);
        if (!frame)
            break;
        // The caller joins as the commander of side 1, which moves; its order is as many
        // messages as the host holds of one, each a hex of its own as it stands.
        frame->Battle().turn.side = 1;
        const std::uint16_t port = frame->Network().Session().Port();
        const std::string hex =
            MessageTexts::HexState('g', frame->Battle(), HexOfSide(frame->Battle(), 1));
        const std::size_t messages =
            std::min(SessionPeer::kMaxOrderMessages, SessionPeer::kMaxOrderBytes / hex.size());
        OrderRounds& rounds = orderRounds[label];
        rounds.messages = messages;

        std::atomic<int> sendRound{-1}, sentRound{-1};
        std::atomic<bool> quit{false}, joined{false};
        std::thread client([&] {
            RawCaller c(port);
            c.Hello();
            c.Message("e" + std::to_string(c.Id()) + " 1 Raw");
            c.Read(200);
            joined = true;
            std::string order;
            for (std::size_t i = 0; i < messages; ++i)
                order += EncodeFrame({FrameKind::Message, 0, 0, kAllPlayers, hex});
            order += EncodeFrame({FrameKind::OrderEnd, 0, 0, kAllPlayers, ""});
            for (int round = 0; round < kOrderRounds && c.Open() && !quit; ++round) {
                while (sendRound < round && !quit)
                    c.Read(5);
                sentRound = round;
                c.Write(order);
            }
            while (!quit)
                c.Read(20);
        });

        SessionPeer* peer = frame->Network().Session().Peer();
        const Clock::time_point t0 = Clock::now();
        wxGUIEventLoop loop;
        wxTimer deadline;
        deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
        deadline.StartOnce(600000);
        // Runs the window until done holds, the longest gap between two probes meanwhile.
        const auto probeUntil = [&](const std::function<bool()>& done) {
            Clock::time_point last = Clock::now();
            double longest = 0;
            wxTimer probe;
            probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                const Clock::time_point now = Clock::now();
                longest = std::max(longest,
                                   std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                if (done())
                    loop.ScheduleExit();
            });
            probe.Start(kProbeMs);
            loop.Run();
            probe.Stop();
            return longest;
        };
        probeUntil([&] { return joined && frame->Network().Roster().Side(1).size() == 1; });
        bool failed = false;
        for (int round = 0; round < kOrderRounds && !failed; ++round) {
            const Clock::time_point idleStart = Clock::now();
            rounds.idle.push_back(probeUntil(
                [&] { return Clock::now() - idleStart >= std::chrono::milliseconds(kIdleMs); }));
            const std::uint32_t before = peer->Sequence();
            const std::size_t refusals = peer->Refusals().size();
            const Clock::time_point sent = Clock::now();
            sendRound = round;
            rounds.judged.push_back(probeUntil([&] {
                return peer->Sequence() >= before + messages || peer->Refusals().size() != refusals;
            }));
            rounds.judgeMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            if (peer->Refusals().size() != refusals || peer->Sequence() < before + messages) {
                state.SkipWithError(
                    ("the order was not kept: " +
                     (peer->Refusals().empty() ? std::string("no end") : peer->Refusals().back()))
                        .c_str());
                failed = true;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        deadline.Stop();
        quit = true;
        client.join();
        frame->Network().Close();
        frame->CloseNow();
    }
}

void BM_LargestOrderDemo(benchmark::State& s) {
    RunLargestOrder(s, "demo", "demo.scn");
}
void BM_LargestOrderLarge(benchmark::State& s) {
    RunLargestOrder(s, "large battle", "valley.scn");
}
BENCHMARK(BM_LargestOrderDemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestOrderLarge)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StrangerFloodDemo(benchmark::State& s) {
    RunFlood(s, "stranger's flood, demo", "demo.scn", false);
}
void BM_StrangerFloodLarge(benchmark::State& s) {
    RunFlood(s, "stranger's flood, large battle", "valley.scn", false);
}
void BM_RefusedCallerDemo(benchmark::State& s) {
    RunFlood(s, "refused caller, demo", "demo.scn", true);
}
void BM_RefusedCallerLarge(benchmark::State& s) {
    RunFlood(s, "refused caller, large battle", "valley.scn", true);
}
BENCHMARK(BM_StrangerFloodDemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrangerFloodLarge)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedCallerDemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedCallerLarge)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, "bench_net_flood", [] {
        for (const auto& [name, ms] : longestGapMs)
            std::printf("%s: longest time without events over one frame (16 ms): %.2f (goal: "
                        "at most 3)\n",
                        name.c_str(), ms / kFrameMs);
        for (const auto& [name, r] : orderRounds) {
            if (r.judged.empty())
                continue;
            const auto [jl, jh] = std::minmax_element(r.judged.begin(), r.judged.end());
            const auto [il, ih] = std::minmax_element(r.idle.begin(), r.idle.end());
            std::printf("largest order kept, %s (%zu messages, judged in %.0f ms): longest time "
                        "without events %.1f ms (rounds %.1f to %.1f), with nothing sent %.1f ms "
                        "(%.1f to %.1f); over one frame (16 ms): %.2f (goal: at most 2)\n",
                        name.c_str(), r.messages, Median(r.judgeMs), Median(r.judged), *jl, *jh,
                        Median(r.idle), *il, *ih, Median(r.judged) / kFrameMs);
        }
    });
}
