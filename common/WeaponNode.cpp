/*
 * Reads and writes a weapon's line and binds the node to its weapon record. Read stores nothing
 * until the line, the strength and the name have all passed, so a refused line leaves the node as
 * it was.
 */
#include "common/WeaponNode.h"

bool WeaponNode::Read(std::istream& in, const WeaponTable& weapons, const VehicleTable&,
                      std::string& why) {
    std::int32_t id = 0, strength = 0;
    String name;
    if ((in >> id >> strength).fail() || !ReadNameTail(in, name)) {
        why = "a weapon line that is not \"W id strength name\"";
        return false;
    }
    if (!IsStrength(strength)) {
        // The 0 only fills the quality argument; the report speaks of strength here.
        why = OutOfRange("weapon", strength, 0);
        return false;
    }
    const ::WeaponRecord* record = FindWeapon(name, weapons);
    if (!record) {
        why = "the weapon \"" + name.str() + "\" is not in the unit database (Weapons.dat)";
        return false;
    }
    id_ = id;
    strength_ = strength;
    SetWeaponRecord(record);
    return true;
}

bool WeaponNode::Write(std::ostream& out, int indent) const {
    return WriteUnitLine(out, indent, "W", {id_, strength_});
}

void WeaponNode::SetWeaponRecord(const ::WeaponRecord* record) {
    record_ = record;
    if (record)
        name_ = record->name;
}
