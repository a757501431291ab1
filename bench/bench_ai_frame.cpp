// One whole computer phase with no step delay, drawn as the game frame draws it: every
// request of the step loop goes to a map view and a unit panel on headless 1920 x 1080
// windows (redraws, selection and scrolling, floating texts, the panel's refreshes), each
// step's drawing gathered, and what was gathered presented at most once per display frame
// at delay 0, as the frame's A/I layer runs it (PresentPacer on the steady system clock,
// started at the phase's first step, so the first present comes a display frame later; the
// last step and every flush the loop asks for present at once), against the same phase
// with a view that only records the requests. On the demo scenario and the large benchmark
// battle, both sides played by the computer. Goal: the drawn phase within 3 times the
// recorded one. The worst single drawn step is printed; it includes the steps that present.
// The steps follow each other here without the timer's wait between ticks (in the game a
// tick comes at least 1 ms after the one before), so fewer display frames pass in a phase
// than in the game, and the count of presents is printed too. For information, without a
// goal: the same phase presenting after every step, as the frame does at a delay above 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "ai/AiStepLoop.h"
#include "ai/AiStepView.h"
#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "display/DeferredDrawing.h"
#include "display/PresentPacer.h"
#include "display/UnitPanel.h"
#include "platform/HeadlessHost.h"
#include "platform/TextLayoutCache.h"
#include "shell/game/GameMapView.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kPanelHeight = 125;

// Records what the loop asks, as the tests' recorder does.
class RecordingView : public AiStepView {
public:
    bool turnOver = false;
    bool armed = false; // the step armed the next one
    std::vector<AiChange> changes;
    std::vector<HexPos> redrawn;
    void Broadcast(const AiChange& c) override { changes.push_back(c); }
    void RedrawHex(const HexPos& h) override { redrawn.push_back(h); }
    void ShowText(const HexPos& h, const String&) override { redrawn.push_back(h); }
    void AdvancePhase() override { turnOver = true; }
    void ArmTimer(std::int32_t) override { armed = true; }
};

// Draws what the loop asks on a map view and a unit panel as the frame's view does: each
// request as the game frame's operation it goes to (AiFrameView, GameFrame), the steps'
// drawing gathered (DeferredDrawing) and presented when RunPhase says, as AiFrame runs it.
class DrawingView : public RecordingView {
public:
    DrawingView(AiControl& battle, MapView& map, UnitPanel& panel)
        : battle_(battle), map_(map), panel_(panel) {}

    MapView& Map() { return map_; }
    UnitPanel& Panel() { return panel_; }

    void RedrawHex(const HexPos& h) override {
        if (battle_.OnMap(h))
            map_.RedrawHex(h.x, h.y);
    }
    void RedrawHexAround(const HexPos& h) override {
        if (battle_.OnMap(h)) {
            map_.RedrawHex(h.x, h.y);
            map_.RedrawHexesWithin(h.x, h.y, 1); // GameFrame::RepaintAround
        }
    }
    void RedrawHexesWithin(const HexPos& h, std::int32_t r) override {
        if (battle_.OnMap(h))
            map_.RedrawHexesWithin(h.x, h.y, r);
    }
    void RedrawMap() override { map_.RedrawAll(); }
    // GameFrame::SelectAndScrollTo.
    void SelectHex(const HexPos& h) override {
        if (!battle_.OnMap(h))
            return;
        map_.MoveHotSpot(h.x, h.y);
        panel_.ShowHex(h.x, h.y);
        map_.ScrollToHex(h.x, h.y, false);
    }
    // GameFrame::SelectUnitsAndScrollTo.
    void SelectUnits(const HexPos& h, const int* positions, int count) override {
        if (!battle_.OnMap(h))
            return;
        map_.MoveHotSpot(h.x, h.y);
        panel_.ShowHexSelection(h.x, h.y, positions, count);
        map_.ScrollToHex(h.x, h.y, false);
    }
    // GameFrame::CenterOnHex: the selection moves there first, and the frame is updated.
    void CentreOn(const HexPos& h) override {
        if (!battle_.OnMap(h))
            return;
        if (map_.HotSpot() != h) {
            map_.MoveHotSpot(h.x, h.y);
            panel_.ShowHex(h.x, h.y);
        }
        map_.Update();
        panel_.Update();
        map_.ScrollToHex(h.x, h.y, false);
    }
    // The frame's RefreshPanels refreshes its modeless windows (none here), not the unit
    // panel.
    void RefreshPanels() override {}
    void ShowText(const HexPos& h, const String& text) override {
        map_.ShowFloatingText(text.str(), h.x, h.y, false);
    }
    // GameFrame::ShowFireResult (its sounds apart).
    void ShowFireResult(const HexPos& firer, const HexPos& target, std::int32_t r) override {
        if (!battle_.OnMap(target))
            return;
        const HexPos from = battle_.OnMap(firer) ? firer : target;
        panel_.Refresh();
        map_.RedrawHex(from.x, from.y);
        map_.RedrawHexesWithin(target.x, target.y, std::max(r, 0));
    }
    // What was drawn is shown before a pause; the bench does not wait it out.
    void Pause(std::int32_t ms) override {
        if (ms > 0)
            DeferredDrawing::Flush(map_, panel_);
    }
    void AdvancePhase() override {
        DeferredDrawing::Flush(map_, panel_);
        RecordingView::AdvancePhase();
    }

private:
    AiControl& battle_;
    MapView& map_;
    UnitPanel& panel_;
};

struct PhaseResult {
    double worstMs = 0;
    std::int64_t steps = 0;
    std::int64_t presents = 0;
};

// How a phase is shown: not at all (the recorder), as the frame shows it at delay 0 (at
// most once per display frame), or after every step.
enum class Shown { kRecorded, kPaced, kEveryStep };

std::unique_ptr<AiControl> LoadBattle(const char* scenario) {
    ProgramSettings::Current().dataFolder = bench::RunDir().c_str();
    SeedRandom(4242);
    auto b = std::make_unique<AiControl>();
    b->SetDataFolder(bench::RunDir());
    const AiSideControl sides[2] = {{1, 0}, {1, 0}};
    if (!b->StartScenarioFile(bench::RunDir() + "/" + scenario, sides, 0))
        return nullptr;
    return b;
}

// Runs the phase as AiFrame does, its first step as the phase's start runs it, then one
// step a tick. Drawn, the steps draw into a scope held across ticks, and each step's end
// presents it when the pacer says (or always, for kEveryStep), and always when the step
// armed no next one. The run starts at the first step: the screen is up to date then.
PhaseResult RunPhase(AiControl& b, RecordingView& view, DrawingView* drawer, Shown shown) {
    AiStepLoop loop(b, view);
    loop.Speed().Fastest();
    PhaseResult r;
    PresentPacer pacer;
    std::optional<DeferredDrawing> held;
    using Clock = std::chrono::steady_clock;
    pacer.Start();
    while (!view.turnOver && r.steps < 1000000) {
        const auto t0 = Clock::now();
        view.armed = false;
        if (drawer && !held)
            held.emplace(drawer->Map(), drawer->Panel());
        {
            std::optional<DeferredDrawing> step;
            if (drawer)
                step.emplace(drawer->Map(), drawer->Panel());
            loop.RunAiSteps();
        }
        if (held && (shown == Shown::kEveryStep ||
                     pacer.PresentDue(loop.Speed().StepDelay(), view.armed))) {
            held.reset();
            pacer.Presented();
            ++r.presents;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        r.worstMs = std::max(r.worstMs, ms);
        ++r.steps;
    }
    held.reset(); // a phase cut short by the step cap
    return r;
}

// A phase ready to run: the battle loaded and the windows made (outside the timing: only
// the phase counts), and what the last run of it gave.
struct PhaseRun {
    const char* scenario;
    Shown shown;
    std::optional<ScopedSeedProvider> seeds;
    std::unique_ptr<AiControl> battle;
    std::unique_ptr<HeadlessHost> mapHost, panelHost;
    std::unique_ptr<GameMapView> map;
    std::unique_ptr<UnitPanel> panel;
    std::unique_ptr<RecordingView> recorder;
    std::unique_ptr<DrawingView> drawer;
    PhaseResult last;
    std::vector<double> worst; // of each run, in ms

    PhaseRun(const char* s, Shown how) : scenario(s), shown(how) {}

    // Drops the last run's battle and windows and makes them afresh; false when the battle
    // cannot be read.
    bool Prepare() {
        Drop();
        // The seeds of the load and of the phase come from one counting provider, made
        // here and dropped at the end of the run (providers nest: each piece's goes before
        // the next piece makes its own).
        seeds.emplace(ScopedSeedProvider::Counting(77));
        battle = LoadBattle(scenario);
        if (!battle) {
            seeds.reset();
            return false;
        }
        mapHost = std::make_unique<HeadlessHost>(kWidth, kHeight - kPanelHeight);
        panelHost = std::make_unique<HeadlessHost>(kWidth, kPanelHeight);
        map = std::make_unique<GameMapView>(*battle);
        panel = std::make_unique<UnitPanel>(*battle);
        map->Create(*mapHost);
        map->SetBlinkHotSpot(false);
        map->SetSmoothScroll(false); // the frame's default options
        map->DisableAnimationDelays();
        panel->Create(*panelHost);
        // Every phase starts with no text shaped, as the first one of a game does.
        TextLayoutCache::ForThisThread().Clear();
        recorder = std::make_unique<RecordingView>();
        drawer = std::make_unique<DrawingView>(*battle, *map, *panel);
        return true;
    }
    void Run() {
        if (!battle)
            return;
        const bool drawn = shown != Shown::kRecorded;
        RecordingView& view = drawn ? static_cast<RecordingView&>(*drawer) : *recorder;
        last = RunPhase(*battle, view, drawn ? drawer.get() : nullptr, shown);
        seeds.reset();
        worst.push_back(last.worstMs);
    }
    void Drop() {
        drawer.reset();
        recorder.reset();
        panel.reset();
        map.reset();
        panelHost.reset();
        mapHost.reset();
        battle.reset();
    }
    const char* Label() const {
        return shown == Shown::kRecorded ? ", recorded"
               : shown == Shown::kPaced  ? ", drawn, once per display frame"
                                         : ", drawn, presented after every step";
    }
};

PhaseRun demoRecorded{"demo.scn", Shown::kRecorded};
PhaseRun demoDrawn{"demo.scn", Shown::kPaced};
PhaseRun demoEveryStep{"demo.scn", Shown::kEveryStep};
PhaseRun largeRecorded{"valley.scn", Shown::kRecorded};
PhaseRun largeDrawn{"valley.scn", Shown::kPaced};
PhaseRun largeEveryStep{"valley.scn", Shown::kEveryStep};
PhaseRun* const kPhases[] = {&demoRecorded,  &demoDrawn,  &demoEveryStep,
                             &largeRecorded, &largeDrawn, &largeEveryStep};

void Phase(benchmark::State& state, PhaseRun& phase) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = phase.Prepare();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("battle not found");
            return;
        }
        phase.Run();
    }
    phase.Drop(); // the timing has stopped with the loop
    state.counters["steps"] = static_cast<double>(phase.last.steps);
    state.counters["worst_ms"] = phase.last.worstMs;
    state.counters["presents"] = static_cast<double>(phase.last.presents);
}

void BM_DemoRecorded(benchmark::State& s) {
    Phase(s, demoRecorded);
}
void BM_DemoDrawn(benchmark::State& s) {
    Phase(s, demoDrawn);
}
void BM_DemoDrawnEveryStep(benchmark::State& s) {
    Phase(s, demoEveryStep);
}
void BM_LargeRecorded(benchmark::State& s) {
    Phase(s, largeRecorded);
}
void BM_LargeDrawn(benchmark::State& s) {
    Phase(s, largeDrawn);
}
void BM_LargeDrawnEveryStep(benchmark::State& s) {
    Phase(s, largeEveryStep);
}
BENCHMARK(BM_DemoRecorded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoDrawnEveryStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargeRecorded)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LargeDrawn)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LargeDrawnEveryStep)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals(bench::Timing::kCpu, 7, 0);
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        using bench::Bound;
        int piece[6];
        for (int i = 0; i < 6; ++i) {
            PhaseRun& p = *kPhases[i];
            const std::string name = std::string(p.scenario) + " phase" + p.Label();
            piece[i] = g.Add(
                name, [&p] { p.Run(); }, [&p] { p.Prepare(); });
        }
        g.Ratio("demo phase, drawn (presents at most once per display frame at delay 0) / "
                "recorded",
                piece[1], piece[0], Bound::kAtMost, 3);
        g.Ratio("large phase, drawn (presents at most once per display frame at delay 0) / "
                "recorded",
                piece[4], piece[3], Bound::kAtMost, 3);
        g.Ratio("demo phase, drawn presenting after every step / recorded", piece[2], piece[0]);
        g.Ratio("large phase, drawn presenting after every step / recorded", piece[5], piece[3]);
        // The drawn phases must be the recorded ones: the same steps.
        g.Value(
            "drawn and recorded phases take the same steps (1 yes, 0 no)",
            [] {
                const auto same = [](const PhaseRun& a, const PhaseRun& b) {
                    return a.last.steps == b.last.steps;
                };
                return same(demoDrawn, demoRecorded) && same(demoEveryStep, demoRecorded) &&
                               same(largeDrawn, largeRecorded) &&
                               same(largeEveryStep, largeRecorded)
                           ? 1.0
                           : 0.0;
            },
            Bound::kAtLeast, 1, "");
        for (PhaseRun* p : kPhases) {
            const std::string label = std::string(p->scenario) + p->Label();
            g.Value(
                label + ": worst step of a run (wall clock)",
                [p] { return p->worst.empty() ? 0.0 : p->worst.back(); }, Bound::kNone, 0, " ms");
        }
    });
}
