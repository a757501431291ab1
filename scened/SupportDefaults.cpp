/*
 * Reads a unit's kind and record flags to decide whether it can give off-map support, then makes
 * its support entry in two steps: For proposes numbers that a dialog shows as texts, and Entry
 * reads the edited texts back. The entry keeps a pointer to the unit, so the unit must outlive it.
 */
#include "scened/SupportDefaults.h"

#include "common/GameTables.h"
#include "common/UnitNode.h"
#include "common/WeaponNode.h"
#include "scened/EditText.h"

namespace {

bool IndirectFire(const WeaponRecord* w) {
    return w && w->HasFlag(WeaponFlags::kIndirectFire);
}

} // namespace

bool IsSupportCapable(const OobNode* node) {
    const UnitNode* unit = node ? node->AsUnit() : nullptr;
    if (!unit)
        return false;
    switch (unit->Kind()) {
    case OobKind::kWeapon:
        return IndirectFire(unit->WeaponRecord());
    case OobKind::kVehicle: {
        const VehicleRecord* v = unit->VehicleRecord();
        // Either flag is enough, whatever weapons the vehicle carries.
        if (v && v->HasFlag(VehicleFlags::kAircraft | VehicleFlags::kHelicopter))
            return true;
        const MountedWeaponList* mounted = unit->MountedWeapons();
        // Only the first mounted weapon counts: a vehicle with indirect fire on its second weapon
        // alone is refused.
        return mounted && !mounted->IsEmpty() && mounted->Head()->value &&
               IndirectFire(mounted->Head()->value->WeaponRecord());
    }
    default:
        return false;
    }
}

std::string SupportRowText(const SupportEntry& e) {
    std::string text;
    // An entry without a type still gets a row, which then begins at " (x".
    if (e.type)
        text = std::string(NationName(e.type->Nation())) + ", " + e.type->Name().str();
    text += " (x" + std::to_string(e.number) + ") Min Delay = " + std::to_string(e.minimumDelay) +
            ", Max Delay = " + std::to_string(e.maximumDelay) +
            ", Missions = " + std::to_string(e.missions);
    if (e.availableTurn == 1)
        text += ", AVAILABLE";
    return text;
}

SupportDefaults SupportDefaults::For(const UnitNode& unit) {
    SupportDefaults d;
    if (unit.Kind() == OobKind::kVehicle) {
        const VehicleRecord* v = unit.VehicleRecord();
        // Aircraft is tested first, so a record with both flags gets 6 to 9, not 3 to 4.
        if (v && v->HasFlag(VehicleFlags::kAircraft)) {
            d.minimumDelay = 6;
            d.maximumDelay = 9;
        } else if (v && v->HasFlag(VehicleFlags::kHelicopter)) {
            d.minimumDelay = 3;
            d.maximumDelay = 4;
        }
    } else if (unit.Kind() == OobKind::kWeapon) {
        d.number = unit.Strength();
    }
    return d;
}

SupportEntry SupportDefaults::Entry(const UnitNode& unit, const Boxes& b) {
    SupportEntry e;
    e.type = &unit;
    e.number = EditText::ToInt(b.number);
    e.minimumDelay = EditText::ToInt(b.minimumDelay);
    e.maximumDelay = EditText::ToInt(b.maximumDelay);
    e.missions = EditText::ToInt(b.missions);
    // The 1 is what SupportRowText looks for; -1 keeps ", AVAILABLE" off the row.
    e.availableTurn = b.availableFirstTurn ? 1 : -1;
    return e;
}
