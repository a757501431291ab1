#pragma once
// The rows of the four reinforcement dialogs, built from the battle without any window:
// scheduled groups, arrived groups waiting to be placed, releases and withdrawals. Every
// list leaves out the entries of a side the fog of war hides, and where the opposing side
// is hidden the chances of the listed entries read "??" (they would tell its plans).

#include <cstdint>
#include <string>
#include <vector>

#include "common/HexPos.h"

class OobNode;
class ScenarioState;
struct ReinforcementEntry;
struct ReleaseEntry;
struct UnitGroup;
struct WithdrawalEntry;

namespace ReinforcementRows {

struct ScheduleRow {
    std::string text;
    HexPos entry;                              // (-1, -1) without an entry hex
    const ReinforcementEntry* group = nullptr; // the scheduled entry the row shows
};

struct ArrivedRow {
    std::string text;
    std::int32_t group = 0; // 1-based position in the side's arrived list, empty groups counted
};

struct FormationRow {
    std::string text;
    const OobNode* formation = nullptr;
};

// The scheduled reinforcements of the sides not hidden, in list order: "* " for a group
// whose date has passed, its date, its chance, entry hex, side, first unit and formation.
std::vector<ScheduleRow> Schedule(const ScenarioState& battle);
// The arrived groups of the side to move that still hold units.
std::vector<ArrivedRow> Arrived(const ScenarioState& battle);
// The releases whose formation's side is not hidden.
std::vector<FormationRow> Releases(const ScenarioState& battle);
// The withdrawals whose formation's side is not hidden.
std::vector<FormationRow> Withdrawals(const ScenarioState& battle);

// The row of one entry as the lists above show it (the scenario editor lists every entry).
std::string ScheduleText(const ScenarioState& battle, const ReinforcementEntry& entry);
// A release without a formation shows its date and chance only.
std::string ReleaseText(const ScenarioState& battle, const ReleaseEntry& release);
std::string WithdrawalText(const WithdrawalEntry& withdrawal);

// The side, the first unit's name, its formation for a non-weapon, ", ..." for more units:
// the part that schedule and arrived rows share. Empty for an empty group.
std::string GroupSummary(const UnitGroup& group);

} // namespace ReinforcementRows
