/*
 * Gives the unit nodes a common line writer and a common wording for out-of-range numbers.
 */
#include "common/UnitNode.h"

#include <string>

bool UnitNode::WriteUnitLine(std::ostream& out, int indent, const char* letter,
                             std::initializer_list<std::int32_t> fields) const {
    WriteLead(out, indent, letter);
    for (const std::int32_t v : fields)
        out << ' ' << v;
    return WriteNameTail(out);
}

std::string UnitNode::OutOfRange(const char* kind, std::int32_t strength, std::int32_t quality) {
    // Strength is tested first, so quality is blamed only when strength is in range: ("vehicle",
    // 1, 9) yields "a vehicle of quality 9 (it may be 0 to 7)".
    if (!IsStrength(strength))
        return std::string("a ") + kind + " of strength " + std::to_string(strength) +
               " (it may be 0 to " + std::to_string(kMaxStrength) + ")";
    return std::string("a ") + kind + " of quality " + std::to_string(quality) +
           " (it may be 0 to " + std::to_string(kMaxQuality) + ")";
}
