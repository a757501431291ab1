#include "common/SquadNode.h"

bool SquadNode::Read(std::istream& in, const WeaponTable&, const VehicleTable&) {
    std::int32_t id = 0, strength = 0, quality = 0, picture = 0;
    String name;
    if ((in >> id >> strength >> quality >> picture).fail() || !ReadNameTail(in, name) ||
        !IsStrength(strength) || !IsQuality(quality))
        return false;
    id_ = id;
    strength_ = strength;
    quality_ = quality;
    picture_ = picture;
    name_ = name;
    return true;
}

bool SquadNode::Write(std::ostream& out, int indent) const {
    return WriteUnitLine(out, indent, "S", {id_, strength_, quality_, picture_});
}
