#include "common/WeaponNode.h"

bool WeaponNode::Read(std::istream& in, const WeaponTable& weapons, const VehicleTable&) {
    std::int32_t id = 0, strength = 0;
    String name;
    if ((in >> id >> strength).fail() || !ReadNameTail(in, name) || !IsStrength(strength))
        return false;
    const ::WeaponRecord* record = FindWeapon(name, weapons);
    if (!record)
        return false;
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
