#pragma once
// A hex position: column x and row y; (-1, -1) means no hex.

#include <cstdint>
#include <istream>
#include <ostream>

#include "common/IntrusiveList.h"

struct HexPos {
    std::int32_t x = -1;
    std::int32_t y = -1;

    constexpr HexPos() = default;
    constexpr HexPos(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    static constexpr HexPos None() { return HexPos(); }
    constexpr bool IsNone() const { return x == -1 && y == -1; }

    // Text form: the two integers separated by one blank.
    std::istream& Read(std::istream& in) { return in >> x >> y; }
    std::ostream& Write(std::ostream& out) const { return out << x << ' ' << y; }

    friend constexpr bool operator==(const HexPos&, const HexPos&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const HexPos& h) { return h.Write(out); }

using HexList = IntrusiveList<HexPos>;
