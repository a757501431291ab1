#include "common/HexsideSet.h"

#include "common/HexGeometry.h"

namespace {

// Doubling in unsigned arithmetic: an odd value above the direction bits must not
// overflow a signed integer.
std::int32_t Doubled(std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 1);
}

} // namespace

HexsideSet& HexsideSet::Next() {
    value_ = Doubled(value_);
    return *this;
}

HexsideSet HexsideSet::Opposite() const {
    switch (value_) {
    case N:
        return S;
    case NE:
        return SW;
    case SE:
        return NW;
    case S:
        return N;
    case SW:
        return NE;
    case NW:
        return SE;
    default:
        return NoDirection;
    }
}

HexsideSet HexsideSet::Clockwise() const {
    if (value_ == NW)
        return N;
    if (value_ == NoDirection)
        return NoDirection;
    return Doubled(value_);
}

HexsideSet HexsideSet::CounterClockwise() const {
    if (value_ == N)
        return NW;
    if (value_ == NoDirection)
        return NoDirection;
    return value_ / 2;
}

HexsideSet HexsideSet::Rotated(int n) const {
    if (value_ == NoDirection)
        return NoDirection;
    const int steps = ((n % 6) + 6) % 6;
    std::int32_t result = value_ & ~All;
    for (int i = 0; i < 6; ++i)
        if (value_ & (1 << i))
            result |= 1 << ((i + steps) % 6);
    return result;
}

int HexsideSet::IndexOf() const {
    for (int i = 0; i < 6; ++i)
        if (value_ == (1 << i))
            return i;
    return 6;
}

HexsideSet HexsideSet::FromIndex(int index) {
    if (index < 0)
        return N;
    if (index >= 6)
        return NoDirection;
    return 1 << index;
}

HexsideSet HexsideSet::FromAdjacent(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2) {
    // Movement costs ask this many times for every step, so it is worked out directly
    // rather than by trying the six neighbours (AdjacentHex gives the same answers).
    const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    if (dx == 0)
        return dy == -1 ? N : dy == 1 ? S : NoDirection;
    if (dx != 1 && dx != -1)
        return NoDirection;
    // Of the two neighbours in the next column, the upper one is a row up from an odd column.
    const std::int64_t upper = (x1 & 1) != 0 ? -1 : 0;
    if (dy == upper)
        return dx > 0 ? NE : NW;
    if (dy == upper + 1)
        return dx > 0 ? SE : SW;
    return NoDirection;
}

void HexsideSet::Toward(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        HexsideSet& first, HexsideSet& second) {
    auto one = [&](HexsideSet d) { first = second = d; };
    auto pair = [&](HexsideSet a, HexsideSet b) {
        first = a;
        second = b;
    };
    if (x1 == x2) {
        one(y2 > y1 ? S : y2 < y1 ? N : NoDirection);
        return;
    }
    const std::int32_t up = SpineRowsUp(x1, x2);
    const std::int32_t down = SpineRowsDown(x1, x2);
    const bool x1Odd = (x1 & 1) != 0;
    const bool sameParity = ((x1 ^ x2) & 1) == 0;
    const bool east = x2 > x1;
    // On the east the sides run N, NE, SE, S from top to bottom; on the west N, NW, SW, S.
    const HexsideSet upper = east ? NE : NW;
    const HexsideSet lower = east ? SE : SW;
    // Corner pairs in clockwise order.
    auto upperPair = [&] { east ? pair(N, NE) : pair(NW, N); };
    auto lowerPair = [&] { east ? pair(SE, S) : pair(S, SW); };
    const std::int64_t top = static_cast<std::int64_t>(y1) - up;
    const std::int64_t bottom = static_cast<std::int64_t>(y1) + down;
    if (y2 == y1) {
        if (sameParity)
            east ? pair(NE, SE) : pair(SW, NW);
        else
            one(x1Odd ? lower : upper);
    } else if (y2 < top) {
        one(N);
    } else if (y2 == top) {
        upperPair();
    } else if (y2 < y1) {
        one(upper);
    } else if (y2 < bottom) {
        one(lower);
    } else if (y2 == bottom) {
        lowerPair();
    } else {
        one(S);
    }
}
