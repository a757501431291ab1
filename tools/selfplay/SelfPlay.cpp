/*
 * Runs one battle without a window and prints its report. Play seeds the random draws, starts the
 * scenario, then alternates a step of the loop with the recorder's AfterStep until the battle ends
 * or the step limit is reached. It finally works out the points and the winner from the battle's
 * own figures. Print only reads the finished report, so it can be called with or without the lines
 * per turn.
 */
#include "tools/selfplay/SelfPlay.h"

#include <cstdio>

#include "ai/AiStepLoop.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "tools/selfplay/PlayRecorder.h"

namespace {

// One line of the table.
void PrintRow(std::ostream& out, const char* label, std::int32_t side, const SideTally& t) {
    char line[160];
    std::snprintf(line, sizeof line, "%-6s %4d %8d/%-5d %6d %8d %6d %7d %7d\n", label, side,
                  t.moveActions, t.hexes, t.fires, t.assaults, t.unitsLost, t.unloads, t.flights);
    out << line;
}

} // namespace

// The report is cleared first, so a failed start leaves only the scenario and seed in it.
bool SelfPlay::Play(const std::string& scenario, int seed, PlayReport& report, std::string& error) {
    report = PlayReport();
    report.scenario = scenario;
    report.seed = seed;
    ProgramSettings::Current().dataFolder = folder_.c_str();
    SeedRandom(seed);
    // Spaces the starting values of successive battles 1000 apart: seed 3 gives 3000. The command
    // line's limits keep the seed below 2000000, so the product still fits a 32-bit int.
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(seed * 1000));
    AiControl battle;
    battle.SetDataFolder(folder_);
    const AiSideControl sides[2] = {{1, 0}, {1, 0}};
    if (!battle.StartScenarioFile(folder_ + "/" + scenario, sides, 0)) {
        error = "cannot start " + folder_ + "/" + scenario;
        return false;
    }
    // Built only after the scenario has started, since the constructor records the units on the
    // map.
    PlayRecorder recorder(battle, report);
    AiStepLoop loop(battle, recorder);
    loop.Speed().Fastest();
    long steps = 0;
    // Ended turns true through the recorder's AdvancePhase, which the loop calls; the step limit
    // stops a battle that never gets there.
    while (!recorder.Ended() && steps < kMaxSteps) {
        loop.RunAiSteps();
        recorder.AfterStep();
        ++steps;
    }
    // Picks up losses since the last phase advance, which matters when the step limit cuts a
    // battle short. Units already counted are not added again.
    recorder.CountLosses();
    report.ended = recorder.Ended();
    report.lastTurn = battle.turn.turn;
    report.victorySide = battle.victorySide;
    report.objectivePoints = battle.VictoryPoints();
    const std::int32_t s = battle.victorySide == 1 ? 1 : 0;
    std::int32_t total = report.objectivePoints;
    // Each kind holds a pair of values, one per side. With s = 0, kind 1 adds lossPoints[3] and
    // subtracts lossPoints[2], so the other side's losses raise the total.
    for (int kind = 0; kind < 4; ++kind)
        total += battle.lossPoints[kind * 2 + (1 - s)] - battle.lossPoints[kind * 2 + s];
    report.totalPoints = total;
    // The outcome of the victory dialog: at most the minor defeat level the other side
    // wins, from the minor victory level up the victory side wins, a draw between.
    if (total <= battle.victoryLevels[1])
        report.winner = 1 - s;
    else if (total >= battle.victoryLevels[2])
        report.winner = s;
    else
        report.winner = -1;
    // A battle stopped by the step limit also returns true; report.ended tells the two apart.
    return true;
}

void SelfPlay::Print(std::ostream& out, const PlayReport& report, bool perTurn) {
    out << report.scenario << ", seed " << report.seed << '\n';
    out << "turn   side   moves/hexes  fires assaults   lost unloads flights\n";
    if (perTurn) {
        for (std::size_t t = 0; t < report.turns.size(); ++t) {
            const std::string label = std::to_string(t + 1);
            for (std::int32_t side = 0; side < 2; ++side)
                PrintRow(out, label.c_str(), side, report.turns[t][side]);
        }
    }
    // The totals cover every turn, even when the lines per turn are left out.
    for (std::int32_t side = 0; side < 2; ++side)
        PrintRow(out, "all", side, report.Total(side));
    // Formations still waiting after the opening turns: a player watching would call
    // them forgotten.
    int idle = 0;
    std::string names;
    for (const auto& [id, f] : report.formations) {
        // A first move on turn 6 is in time, one on turn 7 is listed with its turn, and 0 is
        // listed as never.
        if (f.firstMoveTurn != 0 && f.firstMoveTurn <= kOpeningTurns)
            continue;
        ++idle;
        names += "; " + f.name + " (side " + std::to_string(f.side) + ", " +
                 (f.firstMoveTurn == 0 ? std::string("never")
                                       : "turn " + std::to_string(f.firstMoveTurn)) +
                 ")";
    }
    out << "formations not moved by turn " << kOpeningTurns << ": " << idle << " of "
        << report.formations.size() << names << '\n';
    out << "victory points " << report.objectivePoints << ", total " << report.totalPoints
        << " for side " << report.victorySide << ", result: "
        << (report.winner < 0 ? std::string("draw") : "side " + std::to_string(report.winner))
        << (report.ended ? "" : " (the battle did not end)") << '\n';
}
