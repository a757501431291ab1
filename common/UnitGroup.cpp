/*
 * Turns a unit group into text and back, and takes its side from its first unit. Read fills a
 * local group and moves it over the object last, so a failure at any unit leaves the old group
 * intact.
 */
#include "common/UnitGroup.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/UnitNode.h"

bool UnitGroup::Read(std::istream& in, const OrderOfBattle& oob, bool withDisplaySide,
                     std::string* why) {
    UnitGroup g;
    std::int32_t count = 0;
    in >> g.protection >> g.scatter >> g.flags;
    g.entry.Read(in);
    in >> count;
    if (in.fail())
        return false;
    // A count of zero or less reads no units and still succeeds with an empty group.
    for (std::int32_t k = 0; k < count; ++k) {
        PlacedUnit u;
        if (!u.Read(in, oob, withDisplaySide, why))
            return false;
        g.units.Append(u);
    }
    *this = std::move(g);
    return true;
}

bool UnitGroup::Write(std::ostream& out) const {
    out << protection << ' ' << scatter << ' ' << flags << ' ' << entry.x << ' ' << entry.y << ' '
        << units.Count();
    for (const PlacedUnit& u : units) {
        out << "\n    ";
        u.Write(out);
    }
    return out.good();
}

std::int32_t UnitGroup::Side() const {
    // A first unit without a type answers -1 too, as there is no nation to ask.
    if (units.IsEmpty() || !units.Head()->value.type)
        return -1;
    return NationSide(units.Head()->value.type->Nation());
}

bool operator==(const UnitGroup& a, const UnitGroup& b) {
    return a.protection == b.protection && a.scatter == b.scatter && a.flags == b.flags &&
           a.entry == b.entry &&
           std::equal(a.units.begin(), a.units.end(), b.units.begin(), b.units.end());
}
