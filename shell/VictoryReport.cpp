/*
 * Scores a battle from its casualty tallies, objective points and four victory levels. Build turns
 * the tallies into cells and adds the texts of Total and Outcome; Winner takes the same total but
 * holds it only against the two middle levels. The total is seen from the battle's victory side,
 * so the other side's losses add to it and its own take away.
 */
#include "shell/VictoryReport.h"

#include "common/GameTables.h"
#include "rules/PhaseControl.h"

namespace VictoryReport {

namespace {

std::string SideText(std::int32_t side) {
    String name;
    SideName(name, side);
    return name.str();
}

// The point losses of a side over the four kinds; 0 for a side that is neither.
std::int64_t PointLoss(const PhaseControl& battle, std::int32_t side) {
    if (side < 0 || side > 1)
        return 0;
    std::int32_t counts[8], points[8];
    battle.GetCasualtyTallies(counts, points);
    std::int64_t sum = 0;
    // Each kind holds two neighbouring numbers, side 0 first, so side 1's points for kind 2 are
    // points[5].
    for (int kind = 0; kind < kKinds; ++kind)
        sum += points[kind * 2 + side];
    return sum;
}

} // namespace

std::string Cell(std::int64_t value, bool hidden) {
    if (!hidden)
        return std::to_string(value);
    // Division cuts toward zero, so -37 reads "-3?". From -9 to 9 only "?" is left, which hides
    // the sign too.
    if (value > 9 || value < -9)
        return std::to_string(value / 10) + "?";
    return "?";
}

std::int64_t Total(const PhaseControl& battle) {
    const std::int32_t s = battle.victorySide;
    return std::int64_t{battle.VictoryPoints()} + PointLoss(battle, OtherSide(s)) -
           PointLoss(battle, s);
}

std::string Outcome(const PhaseControl& battle, std::int64_t t) {
    const std::string side = SideText(battle.victorySide);
    const std::int32_t* level = battle.victoryLevels;
    // The order of the tests decides at the edges. With levels -100, -50, 50 and 100, a total of
    // -50 is a minor defeat, 0 a draw, 50 a minor victory and 100 a major one.
    if (t <= level[0])
        return side + " Major Defeat";
    if (t <= level[1])
        return side + " Minor Defeat";
    if (t >= level[3])
        return side + " Major Victory";
    if (t < level[2])
        return "Draw";
    return side + " Minor Victory";
}

Report Build(const PhaseControl& battle) {
    Report r;
    std::int32_t counts[8], points[8];
    battle.GetCasualtyTallies(counts, points);
    const bool hidden[2] = {battle.IsHiddenByFog(0), battle.IsHiddenByFog(1)};
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int side = 0; side < 2; ++side) {
            r.count[kind][side] = Cell(counts[kind * 2 + side], hidden[side]);
            r.points[kind][side] = Cell(points[kind * 2 + side], hidden[side]);
        }
    }
    r.firstSide = SideText(battle.victorySide);
    r.objectivePoints = std::to_string(battle.VictoryPoints());
    for (int i = 0; i < 4; ++i)
        r.levels[i] = std::to_string(battle.victoryLevels[i]);
    r.total = Total(battle);
    // The total mixes both sides' losses, so one hidden side is enough to blur it; the outcome is
    // still judged on the exact number.
    r.totalText = Cell(r.total, hidden[0] || hidden[1]);
    r.outcome = Outcome(battle, r.total);
    return r;
}

std::int32_t Winner(const PhaseControl& battle) {
    const std::int32_t s = battle.victorySide;
    const std::int64_t score = Total(battle);
    if (score <= battle.victoryLevels[1])
        return OtherSide(s);
    if (score >= battle.victoryLevels[2])
        return s;
    return -1;
}

std::string PictureName(std::int32_t winner) {
    return winner == 0 ? "avictory.bmp" : winner == 1 ? "xvictory.bmp" : "nvictory.bmp";
}

std::string SoundName(std::int32_t winner) {
    return winner == 0 ? "avictory.wav" : winner == 1 ? "xvictory.wav" : "nvictory.wav";
}

} // namespace VictoryReport
