/*
 * Reads and writes a hex's objective as text, converting older exit records on reading.
 */
#include "common/ObjectiveCell.h"

#include "common/GameTables.h"
#include "common/String.h"

bool ObjectiveCell::Read(std::istream& in, bool withKind) {
    ObjectiveCell c;
    c.kind = ObjectiveKind::kNormal;
    in >> c.value;
    if (withKind)
        in >> c.kind;
    String keyword;
    if (in.fail() || keyword.ReadWord(in).fail())
        return false;
    c.owner = NationIndex(keyword);
    if (c.value < 0 && c.kind == ObjectiveKind::kNormal) {
        c.kind = ObjectiveKind::kExit;
        // The complement maps -1 to 0 and -6 to 5, and unlike negation it cannot overflow.
        c.value = ~c.value;
    }
    *this = c;
    return true;
}

bool ObjectiveCell::Write(std::ostream& out) const {
    out << value << ' ' << kind << ' ' << NationKeyword(owner);
    return out.good();
}
