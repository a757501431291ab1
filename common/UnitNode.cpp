#include "common/UnitNode.h"

bool UnitNode::WriteUnitLine(std::ostream& out, int indent, const char* letter,
                             std::initializer_list<std::int32_t> fields) const {
    WriteLead(out, indent, letter);
    for (const std::int32_t v : fields)
        out << ' ' << v;
    return WriteNameTail(out);
}
