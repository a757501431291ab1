// The hot spot's repaint on a headless 1920 x 1080 map view of the benchmark battle with
// the scenario editor's A/I mode on and 200 waypoints (routes of 4 for 50 owners, the hot
// spot on one of them), against the same repaint with the waypoints off, in the same run. Goal:
// within 2 times. The arrows of an owner's first waypoint start at the centre of the owner's units,
// which the view keeps between paints; the repaint with those centres dropped before each paint (as
// after an edit) is printed for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "display/MapView.h"
#include "platform/HeadlessHost.h"
#include "rules/PhaseControl.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kOwners = 50, kPerOwner = 4;
// The rows between the waypoint the view is centred on and the hot spot off the routes.
constexpr int kOffRoute = 3;

struct Viewed {
    std::unique_ptr<PhaseControl> battle = bench::LoadBenchBattle<PhaseControl>();
    HeadlessHost host{kWidth, kHeight};
    std::unique_ptr<MapView> view;
    HexPos hotSpot; // it steps to the hex below and back

    Viewed() {
        if (!battle)
            battle = std::make_unique<PhaseControl>();
        view = std::make_unique<MapView>(*battle);
        view->Create(host);
        view->SetBlinkHotSpot(false);
        AddWaypoints();
        // The hot spot on a waypoint, in the middle of the view: arrows and numbers pass
        // through the repainted hexes.
        view->ScrollToHex(hotSpot.x, hotSpot.y, true);
        view->MoveHotSpot(hotSpot.x, hotSpot.y);
    }

    // Scripts of 4 waypoints for 50 owners spread over the order of battle (units and
    // their formations of every level, taken from the units on the map), each a route
    // from the owner's units in steps of three columns, as a designer draws them.
    void AddWaypoints() {
        std::vector<const OobNode*> candidates;
        std::unordered_set<const OobNode*> seen;
        for (const UnitStack& stack : battle->stacks)
            for (const PlacedUnit& u : stack)
                for (const OobNode* p = u.type; p; p = p->Parent())
                    if (seen.insert(p).second)
                        candidates.push_back(p);
        battle->waypoints.Clear(); // the battle's own script makes way for these
        const std::size_t stride = std::max<std::size_t>(candidates.size() / kOwners, 1);
        const int w = battle->map.Width(), h = battle->map.Height();
        for (std::size_t i = 0, owners = 0; i < candidates.size() && owners < kOwners;
             i += stride, ++owners) {
            HexPos centre;
            battle->UnitsCentre(centre, candidates[i]);
            for (int order = 1; order <= kPerOwner; ++order) {
                const HexPos hex(std::clamp(centre.x + 3 * order, 0, w - 1),
                                 std::clamp(centre.y + order % 2, 0, h - 2));
                battle->waypoints.Append(AiWaypoint{candidates[i], order, hex});
                if (owners == 0 && order == 2)
                    hotSpot = hex;
            }
        }
    }
};

Viewed& View() {
    static Viewed v;
    return v;
}

// The hot spot steps between a hex and the one below it: both are repainted each time.
// `rows` moves the pair down from the waypoint the hot spot starts on.
struct Stepper {
    bool waypoints;
    bool dropCentres;
    int rows;
    bool below = false;
    // Shows or hides the waypoints as the stepper has them (a full redraw), and steps once.
    void Enter() {
        Viewed& v = View();
        if (v.view->WaypointsShown() != waypoints)
            v.view->ShowWaypoints(waypoints);
        Step();
    }
    void Step() {
        Viewed& v = View();
        if (dropCentres)
            v.view->DropWaypointCentres();
        below = !below;
        v.view->MoveHotSpot(v.hotSpot.x, v.hotSpot.y + rows + (below ? 1 : 0));
    }
};

// Among the routes, off the waypoints themselves: the common case.
Stepper offRouteOff{false, false, kOffRoute};
Stepper offRouteAiMode{true, false, kOffRoute};
Stepper offRouteDropped{true, true, kOffRoute};
// On a waypoint: its number and arrows are drawn with the hexes.
Stepper onWaypointOff{false, false, 0};
Stepper onWaypointAiMode{true, false, 0};

void Repaint(benchmark::State& state, Stepper& stepper) {
    stepper.Enter();
    for (auto _ : state)
        stepper.Step();
    state.counters["waypoints"] =
        static_cast<double>(stepper.waypoints ? View().battle->waypoints.Count() : 0);
}

void BM_HotSpotWaypointsOff(benchmark::State& s) {
    Repaint(s, offRouteOff);
}
void BM_HotSpotAiMode(benchmark::State& s) {
    Repaint(s, offRouteAiMode);
}
void BM_HotSpotAiModeCentresDropped(benchmark::State& s) {
    Repaint(s, offRouteDropped);
}
void BM_HotSpotOnWaypointOff(benchmark::State& s) {
    Repaint(s, onWaypointOff);
}
void BM_HotSpotOnWaypointAiMode(benchmark::State& s) {
    Repaint(s, onWaypointAiMode);
}

BENCHMARK(BM_HotSpotWaypointsOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HotSpotAiMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HotSpotAiModeCentresDropped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HotSpotOnWaypointOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HotSpotOnWaypointAiMode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        auto add = [&g](const char* name, Stepper& s) {
            return g.Add(
                name, [&s] { s.Step(); }, {}, [&s] { s.Enter(); });
        };
        const int off = add("hot-spot repaint, waypoints off", offRouteOff);
        const int aiMode = add("hot-spot repaint, A/I mode with 200 waypoints", offRouteAiMode);
        const int dropped = add("the same, the centres dropped before each", offRouteDropped);
        const int onOff = add("hot spot on a waypoint, waypoints off", onWaypointOff);
        const int onAiMode = add("hot spot on a waypoint, A/I mode", onWaypointAiMode);
        g.Ratio("hot-spot repaint, A/I mode with 200 waypoints / waypoints off", aiMode, off,
                bench::Bound::kAtMost, 2);
        g.Ratio("the same with the centres dropped before each repaint / waypoints off", dropped,
                off);
        g.Ratio("hot spot on a waypoint, A/I mode / waypoints off", onAiMode, onOff);
    });
}
