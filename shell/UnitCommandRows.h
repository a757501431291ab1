#pragma once
// The rows and choices of the unit-command dialogs, without windows: the weapon-load list,
// the support list with its button, and the targetting dialog's weapon and load lists.
// The dialogs show these texts and hand the player's choice back through these functions.

#include <cstdint>
#include <string>
#include <vector>

struct LoadRecord;
struct SupportEntry;
struct WeaponRecord;
class ScenarioState;
class UnitNode;

// ---- Weapon load -----------------------------------------------------------------------------

// A row of the load list: the name and, by the first flag that applies, "X " in front of
// a smoke or illumination load the side has none left of and " (Smoke)", " (Illumination)",
// " (Indirect Fire)" or " (Vehicle Only)" behind.
std::string LoadRowText(const LoadRecord& load, std::int32_t smokeAvailable,
                        std::int32_t illuminationAvailable);
// The load to keep after the dialog: its chosen row, or the current load when no row was
// chosen (-1) or the row lies outside the weapon's loads.
std::int32_t ChosenLoad(std::int32_t row, std::int32_t currentLoad, std::int32_t loadCount);

// ---- Support ---------------------------------------------------------------------------------

// The support entries the side to move may call, in scenario order.
std::vector<SupportEntry*> SupportEntriesOfSideToMove(ScenarioState& battle);
// A row of the support list.
std::string SupportRowText(const ScenarioState& battle, const SupportEntry& entry);

// What the support button reads and does for the selected entry (null: no row selected).
enum class SupportAction { None, Call, Cancel, Target };
struct SupportButton {
    SupportAction action = SupportAction::None;
    bool enabled = false;
    const char* label = "Call";
};
SupportButton SupportButtonFor(const ScenarioState& battle, const SupportEntry* entry);
// Presses the button for the entry: Target spends a mission, Cancel withdraws the call,
// Call rolls the arrival turn. Returns what was done (None when nothing could be).
SupportAction PressSupportButton(ScenarioState& battle, SupportEntry& entry);

// ---- Targetting ------------------------------------------------------------------------------

// The weapon records a support unit may fire: a vehicle's mounted weapons, else the unit's
// own weapon (none for a unit without one).
std::vector<const WeaponRecord*> SupportWeapons(const UnitNode& unit);
// Helicopter support: both lists are disabled.
bool IsHelicopterSupport(const UnitNode& unit);
// A row of the targetting dialog's load list for a unit of the side whose allowances are
// given: "X " marks smoke or illumination the side has none left of, and any other load
// without indirect fire unless the unit flies (helicopter or aircraft).
std::string TargettingLoadRowText(const UnitNode& unit, const LoadRecord& load,
                                  std::int32_t smokeAvailable, std::int32_t illuminationAvailable);
// The selected row of a list as the rules take it: a list without rows selects nothing,
// which wx gives as -1 and the rules would take for the last entry; that becomes 0.
std::int32_t SupportRow(int selection);
// The backdrop cell (0 to 5) of the targetting picture for a unit type at a hex.
int BackdropCell(const UnitNode& unit, std::int32_t hexX, std::int32_t hexY);
