// How long the game's window goes without handling its events while the computer plays a
// phase: the main frame on the demo, both sides played by the computer at normal speed
// (the step, tracer and explosion delays as shipped), every fire, explosion and pause drawn
// in a window on the X display. A probe timer of 10 ms runs in the window's event loop all
// through the phase; the longest gap between two of its runs is reported against one
// display frame of 16 ms. Goal: at most 3 frames (48 ms). The phase ends at its first
// phase advance. Needs an X display (xvfb-run); without one it says so and measures
// nothing.
#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "ai/AiControlLines.h"
#include "bench/WindowBench.h"
#include "shell/game/TurnBox.h"

namespace {

constexpr double kFrameMs = 16.0;
constexpr int kProbeMs = 10;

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

double longestGapMs = 0;

void BM_ComputerPhaseEventGaps(benchmark::State& state) {
    bench::WindowBenchScope scope; // the phase's reports are noted, not shown
    for (auto _ : state) {
        auto* frame = new PhaseFrame(scope.settings, CommandLine::Parse("demo.scn"));
        frame->ShowOnDisplay();

        using Clock = std::chrono::steady_clock;
        wxGUIEventLoop loop;
        Clock::time_point last{};
        double longest = 0;
        bool started = false;
        wxTimer probe;
        probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const Clock::time_point now = Clock::now();
            // Measured from the start-up's end, when the computer's steps begin.
            if (started && last != Clock::time_point{})
                longest = std::max(longest,
                                   std::chrono::duration<double, std::milli>(now - last).count());
            started = started || frame->StartUpDone();
            last = now;
        });
        probe.Start(kProbeMs);
        // The turn box that opens the phase is answered as soon as it shows.
        wxTimer answer;
        answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (frame->GetTurnBox().IsOpen())
                frame->GetTurnBox().EndWithOk();
        });
        answer.Start(50);
        frame->onAdvance = [&] { loop.ScheduleExit(); };
        wxTimer deadline;
        deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
        deadline.StartOnce(600000);
        const Clock::time_point t0 = Clock::now();
        loop.Run();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        probe.Stop();
        answer.Stop();
        deadline.Stop();
        frame->onAdvance = nullptr;
        frame->StopAi();
        if (frame->phaseEnds == 0)
            state.SkipWithError("the phase did not end");
        longestGapMs = longest;
        state.counters["longest_gap_ms"] = longest;
        frame->CloseNow();
    }
}
BENCHMARK(BM_ComputerPhaseEventGaps)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, "bench_event_gaps", [] {
        std::printf("longest time without events in a computer phase over one frame (16 ms): "
                    "%.2f (goal: at most 3)\n",
                    longestGapMs / kFrameMs);
    });
}
