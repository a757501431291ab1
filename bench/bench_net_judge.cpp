// What it costs the network host to judge one caller's order of one move, against the size
// of the battle: the demo, the large battle and the large battle at four times its ground
// (the data generator's, with four times the stacks). Each battle has a host session peer
// with a caller joined as the commander of the side to move; an order is one 'x' that moves
// one of the caller's stacks into an empty neighbour, as the rules make it, and its order
// end; after each order the two hexes are put back, untimed. The battles take turns (demo,
// large, four times the ground), a batch of orders each, for several rounds; each figure is
// the median of its rounds, with the lowest and highest beside it. Goal: an order on the
// largest battle costs at most twice one on the demo. The growth exponent is how the cost
// grows with the hexes from the large battle to four times its ground (0: not at all, 1: as
// the hexes do).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "common/HexGeometry.h"
#include "common/ProgramSettings.h"
#include "net/BattleRollback.h"
#include "net/MessageTexts.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SessionPeer.h"
#include "net/SidePlayerLists.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kCaller = 7;
constexpr int kRounds = 7;
constexpr int kOrdersPerRound = 300;
constexpr double kGoal = 2.0;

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
    HostedBattle(const char* label, const std::string& folder, const std::string& scenario)
        : label_(label) {
        battle_.SetDataFolder(folder);
        battle_.SetScenarioFolder(folder);
        const AiSideControl sides[2] = {};
        if (!battle_.StartScenarioFile(folder + "/" + scenario, sides, 0)) {
            error_ = "cannot read " + folder + "/" + scenario;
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
            error_ = std::string(label) + ": no stack of side 1 can move";
    }

    const std::string& Error() const { return error_; }
    const char* Label() const { return label_; }
    std::int64_t Hexes() const { return std::int64_t(battle_.Width()) * battle_.Height(); }

    // Seconds per order over a batch, the hexes put back after each order.
    double JudgeBatch(int orders) {
        BattleRollback back(battle_);
        Clock::duration spent{};
        for (int i = 0; i < orders; ++i) {
            back.KeepHex(from_);
            back.KeepHex(to_);
            const std::size_t refusals = peer_->Refusals().size();
            link_.inbox.push_back({FrameKind::Message, 0, kCaller, kAllPlayers, order_});
            link_.inbox.push_back({FrameKind::OrderEnd, 0, kCaller, kAllPlayers, ""});
            const Clock::time_point t0 = Clock::now();
            peer_->Drain();
            spent += Clock::now() - t0;
            if (peer_->Refusals().size() != refusals || link_.dropped) {
                error_ = std::string(label_) + ": the order was refused: " +
                         (peer_->Refusals().empty() ? "" : peer_->Refusals().back());
                return 0;
            }
            back.Restore();
        }
        return std::chrono::duration<double>(spent).count() / orders;
    }

private:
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

    const char* label_;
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
    std::string order_;
    HexPos from_, to_;
    std::string error_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    double us[3] = {}; // median cost of an order, microseconds
    double low[3] = {}, high[3] = {};
    double ratio = 0;                   // largest over the demo, of the medians
    double ratioLow = 0, ratioHigh = 0; // of the rounds' own ratios
    double exponent = 0;
    bool done = false;
};
Figures figures;

void BM_JudgeOneMove(benchmark::State& state) {
    const std::string run = KV_BUILD_DIR "/run";
    std::vector<std::unique_ptr<HostedBattle>> battles;
    battles.push_back(std::make_unique<HostedBattle>("demo", run, "demo.scn"));
    battles.push_back(std::make_unique<HostedBattle>("large", run, "valley.scn"));
    battles.push_back(std::make_unique<HostedBattle>(
        "four times the ground", KV_BUILD_DIR "/bench/valley-x4", "valley.scn"));
    for (const auto& b : battles)
        if (!b->Error().empty()) {
            state.SkipWithError(b->Error().c_str());
            return;
        }
    for (auto _ : state) {
        std::vector<double> costs[3], ratios;
        for (auto& b : battles)
            b->JudgeBatch(kOrdersPerRound / 10); // warm
        for (int round = 0; round < kRounds; ++round) {
            double round_cost[3] = {};
            for (std::size_t i = 0; i < battles.size(); ++i) {
                round_cost[i] = battles[i]->JudgeBatch(kOrdersPerRound);
                if (!battles[i]->Error().empty()) {
                    state.SkipWithError(battles[i]->Error().c_str());
                    return;
                }
                costs[i].push_back(round_cost[i] * 1e6);
            }
            ratios.push_back(round_cost[2] / round_cost[0]);
        }
        for (int i = 0; i < 3; ++i) {
            figures.us[i] = Median(costs[i]);
            figures.low[i] = *std::min_element(costs[i].begin(), costs[i].end());
            figures.high[i] = *std::max_element(costs[i].begin(), costs[i].end());
        }
        figures.ratio = figures.us[2] / figures.us[0];
        figures.ratioLow = *std::min_element(ratios.begin(), ratios.end());
        figures.ratioHigh = *std::max_element(ratios.begin(), ratios.end());
        figures.exponent = std::log(figures.us[2] / figures.us[1]) /
                           std::log(double(battles[2]->Hexes()) / double(battles[1]->Hexes()));
        figures.done = true;
        state.SetIterationTime(figures.us[2] * 1e-6);
    }
    state.counters["demo_us"] = figures.us[0];
    state.counters["large_us"] = figures.us[1];
    state.counters["x4_us"] = figures.us[2];
    state.counters["ratio"] = figures.ratio;
    state.counters["exponent"] = figures.exponent;
}
BENCHMARK(BM_JudgeOneMove)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!figures.done)
        return 0;
    const char* names[3] = {"demo", "large battle", "four times the large battle's ground"};
    for (int i = 0; i < 3; ++i)
        std::printf("judging one move, %s: %.1f us (median of %d rounds of %d; %.1f to %.1f)\n",
                    names[i], figures.us[i], kRounds, kOrdersPerRound, figures.low[i],
                    figures.high[i]);
    std::printf("one move on four times the large battle's ground over one on the demo: %.2f "
                "(rounds %.2f to %.2f; goal: at most %.0f)\n",
                figures.ratio, figures.ratioLow, figures.ratioHigh, kGoal);
    std::printf("growth exponent of the cost with the hexes, large battle to four times its "
                "ground: %.2f\n",
                figures.exponent);
    return 0;
}
