// How long the game's window goes without handling its events while the computer plays a
// phase: the main frame on the demo, both sides played by the computer at normal speed
// (the step, tracer and explosion delays as shipped), every fire, explosion and pause drawn
// in a window on the X display. A probe timer of 10 ms runs in the window's event loop all
// through the phase; the longest gap between two of its runs is taken in display frames of
// 16 ms, in the processor time of the window's thread (the goal: at most 3 frames) and on
// the wall clock (beside it). The phase, minutes long, is played once. It ends at its first
// phase advance. Needs an X display (xvfb-run); without one it says so and measures
// nothing.
#include <chrono>
#include <cstdio>
#include <functional>

#include "ai/AiControlLines.h"
#include "bench/Goals.h"
#include "bench/WindowBench.h"
#include "shell/game/TurnBox.h"

namespace {

// The main frame with the computer on both sides, telling when the first phase ends.
class PhaseFrame : public bench::BenchMainFrame {
public:
    PhaseFrame(SettingsStore& settings, const CommandLine& start)
        : BenchMainFrame(settings, start, 1) {}
    bool AdvancePhase(bool announce) override {
        ++phaseEnds;
        if (onAdvance)
            onAdvance();
        return MainFrame::AdvancePhase(announce);
    }
    int phaseEnds = 0;
    std::function<void()> onAdvance;
};

// One drawn phase of the demo: the longest gaps from the start-up's end, when the
// computer's steps begin, until the phase's end.
struct PhaseGaps {
    bench::Gaps gaps;
    bool ended = false;
};

PhaseGaps PlayPhase(bench::WindowBenchScope& scope) {
    auto* frame = new PhaseFrame(scope.settings, CommandLine::Parse("demo.scn"));
    frame->ShowOnDisplay();
    bool over = false;
    frame->onAdvance = [&] { over = true; };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    bench::GapProbe probe;
    bool started = false;
    bench::ProbeUntil([&] { return over || std::chrono::steady_clock::now() > deadline; },
                      [&] {
                          // The turn box that opens the phase is answered as soon as it shows.
                          if (frame->GetTurnBox().IsOpen())
                              frame->GetTurnBox().EndWithOk();
                          if (started)
                              probe.Tick();
                          else if (frame->StartUpDone()) {
                              started = true;
                              probe.Tick();
                          }
                      });
    frame->onAdvance = nullptr;
    frame->StopAi();
    PhaseGaps result{probe.Longest(), frame->phaseEnds > 0};
    frame->CloseNow();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowGoals(argc, argv, "bench_event_gaps", [] {
        bench::WindowBenchScope scope; // the phase's reports are noted, not shown
        PhaseGaps last;
        // The phase takes minutes at normal speed; its gaps in processor time are the
        // window's own work, which one phase measures whatever the machine's load.
        bench::Goals g = bench::Goals::Once(bench::Timing::kWall);
        using bench::Bound;
        g.Add("a drawn computer phase of the demo", [&] { last = PlayPhase(scope); });
        g.Value(
            "computer phase, longest gap, processor time", [&] { return last.gaps.cpu; },
            Bound::kAtMost, 3, " frames");
        g.Value(
            "computer phase, longest gap, wall clock", [&] { return last.gaps.wall; }, Bound::kNone,
            0, " frames");
        g.Value(
            "the phase ended (1 yes, 0 no)", [&] { return last.ended ? 1.0 : 0.0; },
            Bound::kAtLeast, 1, "");
        return g.Run();
    });
}
