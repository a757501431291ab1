/*
 * Turns a squad's line of text into its fields and back, with the four numbers in the same order
 * both ways.
 */
#include "common/SquadNode.h"

bool SquadNode::Read(std::istream& in, const WeaponTable&, const VehicleTable&, std::string& why) {
    std::int32_t id = 0, strength = 0, quality = 0, picture = 0;
    String name;
    if ((in >> id >> strength >> quality >> picture).fail() || !ReadNameTail(in, name)) {
        why = "a squad line that is not \"S id strength quality picture name\"";
        return false;
    }
    if (!IsStrength(strength) || !IsQuality(quality)) {
        why = OutOfRange("squad", strength, quality);
        return false;
    }
    // Parsing and checks used locals up to here, so a rejected line leaves the node unchanged.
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
