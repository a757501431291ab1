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

std::map<std::string, PhaseResult>& Results() {
    static std::map<std::string, PhaseResult> results;
    return results;
}

void Phase(benchmark::State& state, const char* scenario, Shown shown) {
    const bool drawn = shown != Shown::kRecorded;
    PhaseResult last;
    for (auto _ : state) {
        state.PauseTiming();
        ScopedSeedProvider seeds(ScopedSeedProvider::Counting(77));
        std::unique_ptr<AiControl> b = LoadBattle(scenario);
        if (!b) {
            state.SkipWithError("battle not found");
            return;
        }
        // The windows are made and dropped outside the timing: only the phase counts.
        auto mapHost = std::make_unique<HeadlessHost>(kWidth, kHeight - kPanelHeight);
        auto panelHost = std::make_unique<HeadlessHost>(kWidth, kPanelHeight);
        auto map = std::make_unique<GameMapView>(*b);
        auto panel = std::make_unique<UnitPanel>(*b);
        map->Create(*mapHost);
        map->SetBlinkHotSpot(false);
        map->SetSmoothScroll(false); // the frame's default options
        map->DisableAnimationDelays();
        panel->Create(*panelHost);
        // Every phase starts with no text shaped, as the first one of a game does.
        TextLayoutCache::ForThisThread().Clear();
        RecordingView recorder;
        DrawingView drawer(*b, *map, *panel);
        RecordingView& view = drawn ? drawer : recorder;
        state.ResumeTiming();
        last = RunPhase(*b, view, drawn ? &drawer : nullptr, shown);
        state.PauseTiming();
        panel.reset();
        map.reset();
        panelHost.reset();
        mapHost.reset();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(last.steps);
    state.counters["worst_ms"] = last.worstMs;
    state.counters["presents"] = static_cast<double>(last.presents);
    const char* label = shown == Shown::kRecorded ? ", recorded"
                        : shown == Shown::kPaced  ? ", drawn, once per display frame"
                                                  : ", drawn, presented after every step";
    Results()[std::string(scenario) + label] = last;
}

void BM_DemoRecorded(benchmark::State& s) {
    Phase(s, "demo.scn", Shown::kRecorded);
}
void BM_DemoDrawn(benchmark::State& s) {
    Phase(s, "demo.scn", Shown::kPaced);
}
void BM_DemoDrawnEveryStep(benchmark::State& s) {
    Phase(s, "demo.scn", Shown::kEveryStep);
}
void BM_LargeRecorded(benchmark::State& s) {
    Phase(s, "valley.scn", Shown::kRecorded);
}
void BM_LargeDrawn(benchmark::State& s) {
    Phase(s, "valley.scn", Shown::kPaced);
}
void BM_LargeDrawnEveryStep(benchmark::State& s) {
    Phase(s, "valley.scn", Shown::kEveryStep);
}
BENCHMARK(BM_DemoRecorded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoDrawnEveryStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargeRecorded)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LargeDrawn)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LargeDrawnEveryStep)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [label, r] : Results())
        std::printf("%s: %lld steps, %lld presents, worst step %.2f ms\n", label.c_str(),
                    static_cast<long long>(r.steps), static_cast<long long>(r.presents), r.worstMs);
    std::printf(
        "demo phase, drawn (presents at most once per display frame at delay 0) / "
        "recorded: %.2f (goal: within 3)\n",
        bench::Ratio(reporter, "BM_DemoDrawn/iterations:3", "BM_DemoRecorded/iterations:3"));
    std::printf(
        "large phase, drawn (presents at most once per display frame at delay 0) / "
        "recorded: %.2f (goal: within 3)\n",
        bench::Ratio(reporter, "BM_LargeDrawn/iterations:2", "BM_LargeRecorded/iterations:2"));
    std::printf("demo phase, drawn presenting after every step / recorded: %.2f (for "
                "information, no goal)\n",
                bench::Ratio(reporter, "BM_DemoDrawnEveryStep/iterations:3",
                             "BM_DemoRecorded/iterations:3"));
    std::printf("large phase, drawn presenting after every step / recorded: %.2f (for "
                "information, no goal)\n",
                bench::Ratio(reporter, "BM_LargeDrawnEveryStep/iterations:2",
                             "BM_LargeRecorded/iterations:2"));
    benchmark::Shutdown();
    return 0;
}
