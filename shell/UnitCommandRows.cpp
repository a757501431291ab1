/*
 * Turns loads, support entries and units into list text, and the player's choice back into a load,
 * a row or a change to a support entry. The state of a support entry lies in its availableTurn,
 * held against the current turn, and its missions: a later turn means called, the current turn
 * with missions left means ready, and otherwise it may be called again. SupportRowText and
 * SupportButtonFor each make these comparisons, and PressSupportButton acts on the button's
 * answer, so row text, button and effect must be changed together.
 */
#include "shell/UnitCommandRows.h"

#include "common/GameTables.h"
#include "common/LoadRecord.h"
#include "common/ScenarioState.h"
#include "common/SupportEntry.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"

namespace {

// "X " in front when nothing is left, the kind behind.
std::string Allowance(const LoadRecord& load, std::int32_t available, const char* kind) {
    return (available <= 0 ? "X " : "") + std::string(load.name.c_str()) + " (" + kind + ")";
}

const VehicleRecord* VehicleOf(const UnitNode& unit) {
    return unit.Kind() == OobKind::kVehicle ? unit.VehicleRecord() : nullptr;
}

} // namespace

std::string LoadRowText(const LoadRecord& load, std::int32_t smokeAvailable,
                        std::int32_t illuminationAvailable) {
    if (load.HasFlag(LoadFlags::kSmoke))
        return Allowance(load, smokeAvailable, "Smoke");
    if (load.HasFlag(LoadFlags::kIllumination))
        return Allowance(load, illuminationAvailable, "Illumination");
    const std::string name = load.name.c_str();
    if (load.HasFlag(LoadFlags::kIndirectFire))
        return name + " (Indirect Fire)";
    if (load.HasFlag(LoadFlags::kVehicleTargetsOnly))
        return name + " (Vehicle Only)";
    return name;
}

std::int32_t ChosenLoad(std::int32_t row, std::int32_t currentLoad, std::int32_t loadCount) {
    return row >= 0 && row < loadCount ? row : currentLoad;
}

// The pointers lead into battle.support itself, so a press on a chosen entry changes the battle;
// they hold only while the entries stay where they are.
std::vector<SupportEntry*> SupportEntriesOfSideToMove(ScenarioState& battle) {
    std::vector<SupportEntry*> out;
    for (SupportEntry& e : battle.support) {
        if (e.type && NationSide(e.type->Nation()) == battle.turn.side)
            out.push_back(&e);
    }
    return out;
}

std::string SupportRowText(const ScenarioState& battle, const SupportEntry& e) {
    std::string row = NationName(e.type ? e.type->Nation() : kNoNation);
    row += " (x" + std::to_string(e.number) + ") ";
    row += e.type ? e.type->Name().c_str() : "";
    row += ", Min Delay = " + std::to_string(e.minimumDelay);
    row += ", Max Delay = " + std::to_string(e.maximumDelay);
    row += ", Missions = " + std::to_string(e.missions);
    // An entry with availableTurn 5 reads CALLED in turn 4, AVAILABLE in turn 5 while missions
    // remain, and neither from turn 6 on.
    if (e.availableTurn > battle.turn.turn)
        row += ", CALLED";
    else if (e.availableTurn == battle.turn.turn && e.missions > 0)
        row += ", AVAILABLE";
    return row;
}

SupportButton SupportButtonFor(const ScenarioState& battle, const SupportEntry* e) {
    SupportButton b;
    if (!e)
        return b;
    if (e->availableTurn == battle.turn.turn && e->missions > 0)
        return {SupportAction::Target, true, "Target"};
    if (e->availableTurn > battle.turn.turn)
        return {SupportAction::Cancel, true, "Cancel"};
    // Reached when the entry's turn is past, or is the current one with no missions left. The
    // label stays "Call" either way; without missions the button is disabled.
    const bool left = e->missions > 0;
    return {left ? SupportAction::Call : SupportAction::None, left, "Call"};
}

SupportAction PressSupportButton(ScenarioState& battle, SupportEntry& e) {
    // Worked out afresh from the entry, so the press does what the entry allows now, whatever the
    // button showed before.
    const SupportAction action = SupportButtonFor(battle, &e).action;
    switch (action) {
    case SupportAction::Target:
        e.UseMission();
        break;
    case SupportAction::Cancel:
        // With turns counted from 0 up, -1 is always past, so the button offers Call again. The
        // missions are not touched.
        e.availableTurn = -1;
        break;
    case SupportAction::Call:
        e.availableTurn = battle.RollSupportDelay(e);
        break;
    case SupportAction::None:
        break;
    }
    return action;
}

std::vector<const WeaponRecord*> SupportWeapons(const UnitNode& unit) {
    std::vector<const WeaponRecord*> out;
    // A vehicle with a record gives its mounted weapons even if there are none; one without a
    // record falls through to the unit's own weapon. The pointers are borrowed from the records.
    if (const VehicleRecord* v = VehicleOf(unit)) {
        for (const WeaponRecord& w : v->weapons)
            out.push_back(&w);
    } else if (const WeaponRecord* w = unit.WeaponRecord()) {
        out.push_back(w);
    }
    return out;
}

bool IsHelicopterSupport(const UnitNode& unit) {
    const VehicleRecord* v = VehicleOf(unit);
    return v && v->HasFlag(VehicleFlags::kHelicopter);
}

std::string TargettingLoadRowText(const UnitNode& unit, const LoadRecord& load,
                                  std::int32_t smokeAvailable, std::int32_t illuminationAvailable) {
    if (load.HasFlag(LoadFlags::kSmoke))
        return Allowance(load, smokeAvailable, "Smoke");
    if (load.HasFlag(LoadFlags::kIllumination))
        return Allowance(load, illuminationAvailable, "Illumination");
    const VehicleRecord* v = VehicleOf(unit);
    const bool flies = v && v->HasFlag(VehicleFlags::kHelicopter | VehicleFlags::kAircraft);
    const bool marked = !load.HasFlag(LoadFlags::kIndirectFire) && !flies;
    return (marked ? "X " : "") + std::string(load.name.c_str());
}

std::int32_t SupportRow(int selection) {
    return selection < 0 ? 0 : selection;
}

int BackdropCell(const UnitNode& unit, std::int32_t hexX, std::int32_t hexY) {
    // Widened to 64 bits before adding, so large hex numbers do not overflow. A negative remainder
    // is lifted into range: a sum of -1 gives -1, then (-1 + 6) % 6 = 5.
    const std::int64_t sum = static_cast<std::int64_t>(unit.Id()) + hexX + hexY;
    return static_cast<int>(((sum % 6) + 6) % 6);
}
