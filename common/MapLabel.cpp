/*
 * Parses map label records and compares their positions.
 */
#include "common/MapLabel.h"

#include <cmath>

#include "common/TextInput.h"

std::istream& MapLabel::Read(std::istream& in) {
    // On failure the text stays unread, but fields already parsed keep their new values.
    if (!(in >> x >> y >> font >> alignment >> colour))
        return in;
    return ReadNameTail(in, text);
}

bool LabelPositionsMatch(const MapLabel& a, const MapLabel& b) {
    return std::fabs(a.x - b.x) <= 0.00001 && std::fabs(a.y - b.y) <= 0.00001;
}
