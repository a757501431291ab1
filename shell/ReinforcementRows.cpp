/*
 * Turns the battle's reinforcement, arrival, release and withdrawal lists into display strings,
 * each paired with a pointer, hex or position that leads back to its source. The list functions
 * filter first and pass each surviving entry to a text function, so a text function called
 * directly shows its entry whatever the fog says and masks only the chance. Nothing is cached:
 * rows point into the battle and must be rebuilt when its lists change.
 */
#include "shell/ReinforcementRows.h"

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ScenarioState.h"

namespace ReinforcementRows {

namespace {

std::string SideText(std::int32_t side) {
    String name;
    SideName(name, side);
    return name.str();
}

std::string HexText(const HexPos& h) {
    String text;
    FormatHexPos(text, h.x, h.y);
    return text.str();
}

// The chance of an entry of `side`, unless the side opposing it is hidden.
std::string ChanceText(const ScenarioState& battle, std::int32_t side, std::int32_t chance,
                       bool triggered) {
    if (battle.IsHiddenByFog(OtherSide(side)))
        return "??";
    std::string text = std::to_string(chance) + "%";
    if (triggered)
        text += "T";
    return text;
}

std::string FormationSide(const OobNode* formation) {
    return SideText(NationSide(formation->Nation()));
}

// A missing formation counts as hidden, and testing it first keeps Nation() off a null pointer.
// Releases and Withdrawals therefore drop such entries, although their text functions can show
// them.
bool FormationHidden(const ScenarioState& battle, const OobNode* formation) {
    return !formation || battle.IsHiddenByFog(NationSide(formation->Nation()));
}

} // namespace

std::string GroupSummary(const UnitGroup& group) {
    const auto* first = group.units.Head();
    // Only the first unit is examined: without a type there, the whole group gets an empty
    // summary.
    if (!first || !first->value.type)
        return {};
    const OobNode& node = *first->value.type;
    std::string text = SideText(NationSide(node.Nation())) + " " + node.Name().str();
    // A weapon is named alone; other kinds add their parent's name if they have a parent.
    if (node.Kind() != OobKind::kWeapon && node.Parent())
        text += ", " + node.Parent()->Name().str();
    if (group.units.Count() > 1)
        text += ", ...";
    return text;
}

std::string ScheduleText(const ScenarioState& battle, const ReinforcementEntry& e) {
    // A full row reads like "* date (75%)hex side name, formation", with no space between the
    // chance and the hex.
    std::string text = GameDate::Before(e.arrival, battle.turn.date) ? "* " : "";
    text += e.arrival.Text().str() + " (" +
            ChanceText(battle, e.group.Side(), e.probability, false) + ")" +
            HexText(e.group.entry) + " " + GroupSummary(e.group);
    return text;
}

std::vector<ScheduleRow> Schedule(const ScenarioState& battle) {
    std::vector<ScheduleRow> rows;
    for (const ReinforcementEntry& e : battle.reinforcements) {
        if (battle.IsHiddenByFog(e.group.Side()))
            continue;
        rows.push_back({ScheduleText(battle, e), e.group.entry, &e});
    }
    return rows;
}

std::vector<ArrivedRow> Arrived(const ScenarioState& battle) {
    std::vector<ArrivedRow> rows;
    const std::int32_t side = battle.turn.side;
    // The side indexes battle.arrived below, so any value but 0 or 1 must leave here with an empty
    // list.
    if (side < 0 || side > 1)
        return rows;
    std::int32_t n = 0;
    for (const UnitGroup& g : battle.arrived[side]) {
        // Counting comes before the empty test so that the number stays the position in the full
        // list: with the second of three groups empty, the rows carry 1 and 3.
        ++n;
        if (g.units.IsEmpty())
            continue;
        rows.push_back(
            {GroupSummary(g) + HexText(g.entry) + "  Protection = " + std::to_string(g.protection),
             n});
    }
    return rows;
}

std::string ReleaseText(const ScenarioState& battle, const ReleaseEntry& r) {
    std::string text = GameDate::Before(r.date, battle.turn.date) ? "* " : "";
    const std::int32_t side = r.formation ? NationSide(r.formation->Nation()) : -1;
    text += r.date.Text().str() + " (" + ChanceText(battle, side, r.chance, r.triggered) + ")";
    if (r.formation)
        text += " " + FormationSide(r.formation) + " " + r.formation->Name().str();
    return text;
}

std::string WithdrawalText(const WithdrawalEntry& w) {
    std::string text = "Turn " + std::to_string(w.turn) + ":";
    if (w.formation)
        text += " " + FormationSide(w.formation) + " " + w.formation->Name().str();
    return text;
}

std::vector<FormationRow> Releases(const ScenarioState& battle) {
    std::vector<FormationRow> rows;
    for (const ReleaseEntry& r : battle.releases) {
        if (FormationHidden(battle, r.formation))
            continue;
        rows.push_back({ReleaseText(battle, r), r.formation});
    }
    return rows;
}

std::vector<FormationRow> Withdrawals(const ScenarioState& battle) {
    std::vector<FormationRow> rows;
    for (const WithdrawalEntry& w : battle.withdrawals) {
        if (FormationHidden(battle, w.formation))
            continue;
        rows.push_back({WithdrawalText(w), w.formation});
    }
    return rows;
}

} // namespace ReinforcementRows
