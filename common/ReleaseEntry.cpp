/*
 * Reads and writes one release, packing the triggered flag into the sign of the chance. Write
 * negates the chance of a triggered release and Read turns it back, so -40 in the text is a
 * triggered release of 40 percent.
 */
#include "common/ReleaseEntry.h"

#include "common/OrderOfBattle.h"

namespace {
// Negation that wraps instead of overflowing for the smallest value.
std::int32_t Negated(std::int32_t v) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}
} // namespace

bool ReleaseEntry::Read(std::istream& in, const OrderOfBattle& oob, std::string* why) {
    ReleaseEntry e;
    std::int32_t id = 0;
    if (!e.date.Read(in) || (in >> e.chance >> id).fail())
        return false;
    // A chance of 0 counts as triggered too and stays 0.
    if (e.chance < 1) {
        e.triggered = true;
        e.chance = Negated(e.chance);
    }
    // A node of any kind is accepted, a single unit as well as a formation.
    e.formation = oob.FindNode(id);
    if (!e.formation) {
        if (why)
            *why = "the order of battle has no formation of id " + std::to_string(id);
        return false;
    }
    *this = e;
    return true;
}

bool ReleaseEntry::Write(std::ostream& out) const {
    date.Write(out);
    out << ' ' << (triggered ? Negated(chance) : chance) << ' '
        << (formation ? formation->Id() : -1) << '\n';
    return out.good();
}
