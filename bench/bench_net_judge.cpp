// What it costs the network host to judge one caller's order of one move, against the size
// of the battle: the demo, the large battle at 1, 2 and 4 times its hexes at the same density
// (the data generator's growth battles, their stacks in proportion) and the large battle at
// four times its ground. Each battle has a host session peer with a caller joined as the
// commander of the side to move; an order is one 'x' that moves one of the caller's stacks
// into an empty neighbour, as the rules make it, and its order end; before each order the
// two hexes of the last are put back, untimed. The battles' orders run interleaved (the
// goals' rounds): the growth exponent of an order's cost with the hexes, goal at most 0.25
// (an order that moves one stack costs about the same on any battle), and an order on four
// times the large battle's ground over one on the demo, goal at most 2.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "bench/GrowthBattles.h"
#include "common/HexGeometry.h"
#include "common/ProgramSettings.h"
#include "net/BattleRollback.h"
#include "net/MessageTexts.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SessionPeer.h"
#include "net/SidePlayerLists.h"

namespace {

constexpr std::uint32_t kCaller = 7;

// The host's link: frames come from a queue, what the host sends goes nowhere.
class QuietLink : public FrameLink {
public:
    bool Send(std::uint32_t, FrameKind, std::uint32_t, const std::string&) override { return true; }
    bool Relay(const NetFrame&, std::uint32_t) override { return true; }
    void Drop(std::uint32_t) override { dropped = true; }
    bool Receive(NetFrame& frame) override {
        if (inbox.empty())
            return false;
        frame = std::move(inbox.front());
        inbox.pop_front();
        return true;
    }
    std::uint32_t LocalId() const override { return kHostPlayer; }

    std::deque<NetFrame> inbox;
    bool dropped = false;
};

// One battle hosted, with its order of one move.
class HostedBattle {
public:
    // The scenario file's folder holds its map and order of battle; the unit database and
    // the parameter data come from the run folder.
    HostedBattle(std::string label, const std::string& scenario) : label_(std::move(label)) {
        battle_.SetDataFolder(bench::RunDir());
        battle_.SetScenarioFolder(scenario.substr(0, scenario.rfind('/')));
        const AiSideControl sides[2] = {};
        if (scenario.empty() || !battle_.StartScenarioFile(scenario, sides, 0)) {
            error_ = "cannot read the scenario of " + label_;
            return;
        }
        modes_.mode = GameMode::kHost;
        modes_.hostSide = true;
        modes_.localSide = 0;
        roster_.AddPlayer("Host", 0, kHostPlayer, battle_);
        peer_ = std::make_unique<SessionPeer>(link_, battle_, modes_, roster_, view_);
        // The caller joins on side 1 and commands it; side 1 moves.
        link_.inbox.push_back({FrameKind::Joined, 0, kCaller, kAllPlayers, "Caller"});
        link_.inbox.push_back({FrameKind::Message, 0, kCaller, kAllPlayers,
                               "e" + std::to_string(kCaller) + " 1 Caller"});
        peer_->Drain();
        battle_.turn.side = 1;
        if (!MakeOrder())
            error_ = label_ + ": no stack of side 1 can move";
    }

    const std::string& Error() const { return error_; }
    const std::string& Label() const { return label_; }
    std::int64_t Hexes() const { return std::int64_t(battle_.Width()) * battle_.Height(); }

    // Untimed, before each order: the hexes of the last order put back (it must have been
    // kept), those of the next kept, and the order's frames queued.
    void Prepare() {
        if (pending_) {
            Check();
            back_.Restore();
        }
        back_.KeepHex(from_);
        back_.KeepHex(to_);
        refusals_ = peer_->Refusals().size();
        link_.inbox.push_back({FrameKind::Message, 0, kCaller, kAllPlayers, order_});
        link_.inbox.push_back({FrameKind::OrderEnd, 0, kCaller, kAllPlayers, ""});
        pending_ = true;
    }
    // The order judged.
    void Judge() { peer_->Drain(); }
    // Whether every order so far was kept; the last one is checked and put back.
    bool AllKept() {
        if (pending_) {
            Check();
            back_.Restore();
            pending_ = false;
        }
        return error_.empty();
    }

private:
    void Check() {
        if (error_.empty() && (peer_->Refusals().size() != refusals_ || link_.dropped ||
                               !link_.inbox.empty() || !battle_.HexHasUnits(to_.x, to_.y)))
            error_ = label_ + ": the order was not kept: " +
                     (peer_->Refusals().size() != refusals_ ? peer_->Refusals().back()
                                                            : std::string("no move"));
    }

    // The 'x' of the first stack of side 1 that the rules let move whole into an empty
    // neighbour, the battle then put back.
    bool MakeOrder() {
        for (std::int32_t x = 0; x < battle_.Width(); ++x)
            for (std::int32_t y = 0; y < battle_.Height(); ++y) {
                if (!battle_.HexHasUnits(x, y) || battle_.HexOwnerSide(x, y) != 1)
                    continue;
                for (int d = 0; d < 6; ++d) {
                    HexPos to;
                    if (!AdjacentHex(x, y, HexsideSet::FromIndex(d), to) || !battle_.OnMap(to) ||
                        battle_.HexHasUnits(to.x, to.y))
                        continue;
                    BattleRollback back(battle_);
                    back.KeepHex({x, y});
                    back.KeepHex(to);
                    std::vector<int> positions;
                    for (std::size_t i = 1; i <= battle_.StackAt(x, y).Count(); ++i)
                        positions.push_back(static_cast<int>(i));
                    int count = static_cast<int>(positions.size());
                    String refusal;
                    battle_.MoveUnits(refusal, x, y, to.x, to.y, positions.data(), count);
                    const bool moved = refusal.IsEmpty() && battle_.HexHasUnits(to.x, to.y);
                    if (moved)
                        order_ = MessageTexts::Move(battle_, {x, y}, to);
                    back.Restore();
                    if (moved) {
                        from_ = {x, y};
                        to_ = to;
                        return true;
                    }
                }
            }
        return false;
    }

    std::string label_;
    bool runFolder_ = [] {
        ProgramSettings::Current().dataFolder = KV_BUILD_DIR "/run";
        return true;
    }();
    AiControl battle_;
    ModeState modes_;
    SidePlayerLists roster_;
    RemoteView view_;
    QuietLink link_;
    std::unique_ptr<SessionPeer> peer_;
    BattleRollback back_{battle_};
    bool pending_ = false;
    std::size_t refusals_ = 0;
    std::string order_;
    HexPos from_, to_;
    std::string error_;
};

// The battles: the demo, the growth battles by scale, the large battle at four times its
// ground; each made on first use.
HostedBattle& Demo() {
    static HostedBattle b("demo", bench::RunDir() + "/demo.scn");
    return b;
}
HostedBattle& Growth(int scale) {
    static std::map<int, std::unique_ptr<HostedBattle>> battles;
    auto& b = battles[scale];
    if (!b)
        b = std::make_unique<HostedBattle>("large battle x" + std::to_string(scale),
                                           bench::GrowthFolder::Get().Scenario(scale));
    return *b;
}
HostedBattle& FourTimesGround() {
    static HostedBattle b("four times the large battle's ground",
                          KV_BUILD_DIR "/bench/valley-x4/valley.scn");
    return b;
}

void RunOrders(benchmark::State& state, HostedBattle& b) {
    if (!b.Error().empty()) {
        state.SkipWithError(b.Error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.Prepare();
        state.ResumeTiming();
        b.Judge();
    }
    if (!b.AllKept())
        state.SkipWithError(b.Error().c_str());
    state.counters["hexes"] = static_cast<double>(b.Hexes());
}
void BM_JudgeOneMoveDemo(benchmark::State& state) {
    RunOrders(state, Demo());
}
void BM_JudgeOneMoveGrowth(benchmark::State& state) {
    RunOrders(state, Growth(static_cast<int>(state.range(0))));
}
void BM_JudgeOneMoveFourTimesGround(benchmark::State& state) {
    RunOrders(state, FourTimesGround());
}
BENCHMARK(BM_JudgeOneMoveDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeOneMoveGrowth)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeOneMoveFourTimesGround)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        using bench::Bound;
        std::vector<HostedBattle*> all = {&Demo(), &FourTimesGround()};
        for (int scale : bench::kGrowthScales)
            all.push_back(&Growth(scale));
        for (HostedBattle* b : all)
            if (!b->Error().empty()) {
                std::fprintf(stderr, "%s\n", b->Error().c_str());
                g.Value(
                    "every battle hosted (1 yes, 0 no)", [] { return 0.0; }, Bound::kAtLeast, 1,
                    "");
                return;
            }
        const auto add = [&g](HostedBattle& b) {
            return g.Add(
                "one move judged, " + b.Label(), [&b] { b.Judge(); }, [&b] { b.Prepare(); });
        };
        const int demo = add(Demo());
        std::vector<int> growth;
        std::vector<double> hexes;
        for (int scale : bench::kGrowthScales) {
            growth.push_back(add(Growth(scale)));
            hexes.push_back(bench::GrowthHexes(scale));
        }
        const int ground = add(FourTimesGround());
        g.Growth("one move judged, growth with the hexes", growth, hexes, Bound::kAtMost, 0.25);
        g.Ratio("one move judged, four times the large battle's ground / demo", ground, demo,
                Bound::kAtMost, 2);
        g.Value(
            "every order kept (1 yes, 0 no)",
            [all] {
                bool kept = true;
                for (HostedBattle* b : all)
                    kept = b->AllKept() && kept;
                return kept ? 1.0 : 0.0;
            },
            Bound::kAtLeast, 1, "");
    });
}
