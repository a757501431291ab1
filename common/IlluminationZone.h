#pragma once
// A zone lit by illumination: the side that fired it, its centre and radius in hexes.

#include <cstdint>
#include <istream>
#include <ostream>

#include "common/HexPos.h"
#include "common/IntrusiveList.h"

struct IlluminationZone {
    std::int32_t side = -1;
    HexPos centre;
    std::int32_t radius = 0;

    IlluminationZone() = default;
    IlluminationZone(std::int32_t side_, std::int32_t x, std::int32_t y, std::int32_t radius_)
        : side(side_), centre(x, y), radius(radius_) {}

    // Side, x, y and radius. Changes only when the record is whole.
    bool Read(std::istream& in);
    bool Write(std::ostream& out) const;

    friend bool operator==(const IlluminationZone&, const IlluminationZone&) = default;
};

using ZoneList = IntrusiveList<IlluminationZone>;
