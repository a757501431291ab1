/*
 * Streams a zone as four decimal integers in one fixed order.
 */
#include "common/IlluminationZone.h"

bool IlluminationZone::Read(std::istream& in) {
    IlluminationZone z;
    in >> z.side;
    z.centre.Read(in);
    in >> z.radius;
    if (in.fail())
        return false;
    *this = z;
    return true;
}

// Ends without a separator, so the caller supplies one before another number.
bool IlluminationZone::Write(std::ostream& out) const {
    out << side << ' ' << centre.x << ' ' << centre.y << ' ' << radius;
    return out.good();
}
