/*
 * Stores the per-side settings as plain numbers and reads them back, stopping at the first bad
 * line, by which time side 0 may already have been changed.
 */
#include "ai/AiControlLines.h"

namespace AiControlLines {

bool Write(std::ostream& out, const AiSideControl sides[2]) {
    for (int side = 0; side < 2; ++side)
        out << sides[side].control << ' ' << (sides[side].fog ? 1 : 0) << '\n';
    return static_cast<bool>(out);
}

bool Read(std::istream& in, AiSideControl sides[2]) {
    for (int side = 0; side < 2; ++side) {
        std::int32_t control = 0, fog = 0;
        if (!(in >> control >> fog))
            return false;
        sides[side].control = control;
        sides[side].fog = fog != 0 ? 1 : 0;
    }
    return true;
}

} // namespace AiControlLines
