/*
 * Parses and writes a leader's line, going through locals so that a rejected line changes only
 * why.
 */
#include "common/LeaderNode.h"

bool LeaderNode::Read(std::istream& in, const WeaponTable&, const VehicleTable&, std::string& why) {
    std::int32_t id = 0, quality = 0, picture = 0;
    String name;
    if ((in >> id >> quality >> picture).fail() || !ReadNameTail(in, name)) {
        why = "a leader line that is not \"L id quality picture name\"";
        return false;
    }
    if (!IsQuality(quality)) {
        why = OutOfRange("leader", 1, quality);
        return false;
    }
    id_ = id;
    quality_ = quality;
    picture_ = picture;
    name_ = name;
    return true;
}

// Passes the numbers in the order Read extracts them; the two must stay in step.
bool LeaderNode::Write(std::ostream& out, int indent) const {
    return WriteUnitLine(out, indent, "L", {id_, quality_, picture_});
}
