#pragma once
// The six hexside directions as bits: 1 N, 2 NE, 4 SE, 8 S, 16 SW, 32 NW. One bit is a
// direction, several bits a set of hexsides; 64 means no direction and 0 is the empty set.
// Clockwise order is N, NE, SE, S, SW, NW.

#include <cstdint>
#include <istream>
#include <ostream>

class HexsideSet {
public:
    static constexpr std::int32_t N = 1;
    static constexpr std::int32_t NE = 2;
    static constexpr std::int32_t SE = 4;
    static constexpr std::int32_t S = 8;
    static constexpr std::int32_t SW = 16;
    static constexpr std::int32_t NW = 32;
    static constexpr std::int32_t All = 63;
    static constexpr std::int32_t NoDirection = 64;

    constexpr HexsideSet() = default;
    constexpr HexsideSet(std::int32_t value) : value_(value) {} // NOLINT: implicit by design

    constexpr std::int32_t Value() const { return value_; }
    void Assign(std::int32_t value) { value_ = value; }

    constexpr bool IsValid() const { return value_ != NoDirection; }
    // True for exactly one of the six direction bits.
    constexpr bool IsSingleDirection() const {
        return value_ > 0 && value_ <= NW && (value_ & (value_ - 1)) == 0;
    }

    // Iteration N, NE, SE, S, SW, NW, ending at 64: doubles the value.
    HexsideSet& Next();
    // 1<->8, 2<->16, 4<->32; anything else gives 64.
    constexpr HexsideSet Opposite() const {
        switch (value_) {
        case N:
        case NE:
        case SE:
            return value_ << 3;
        case S:
        case SW:
        case NW:
            return value_ >> 3;
        default:
            return NoDirection;
        }
    }
    // One side clockwise (32 becomes 1) or counter-clockwise (1 becomes 32); 64 stays 64.
    HexsideSet Clockwise() const;
    HexsideSet CounterClockwise() const;
    // n sides clockwise (n > 0) or -n counter-clockwise (n < 0). Every side of a set
    // turns; 64 stays 64.
    HexsideSet Rotated(int n) const;
    // 1 -> 0 ... 32 -> 5; anything else 6.
    int IndexOf() const;
    // 0 -> 1 ... 5 -> 32; 6 or more -> 64; a negative index -> 1.
    static HexsideSet FromIndex(int index);

    bool Equals(HexsideSet other) const { return value_ == other.value_; }
    bool Differs(HexsideSet other) const { return value_ != other.value_; }
    friend constexpr bool operator==(HexsideSet a, HexsideSet b) { return a.value_ == b.value_; }

    // Set operations.
    void Clear() { value_ = 0; }
    bool IsEmpty() const { return value_ == 0; }
    void Add(HexsideSet sides) { value_ |= sides.value_; }
    void Remove(HexsideSet sides) { value_ &= ~sides.value_; }
    // True when the two share any bit.
    bool Contains(HexsideSet sides) const { return (value_ & sides.value_) != 0; }

    // The direction from a hex to an adjacent hex; 64 when they are not adjacent.
    // Movement costs ask this many times for every step, so it is worked out directly and
    // inline rather than by trying the six neighbours (AdjacentHex gives the same answers).
    static constexpr HexsideSet FromAdjacent(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                             std::int32_t y2) {
        const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
        const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
        if (dx == 0)
            return dy == -1 ? N : dy == 1 ? S : NoDirection;
        if (dx != 1 && dx != -1)
            return NoDirection;
        // Of the two neighbours in the next column, the upper one is a row up from an odd
        // column.
        const std::int64_t upper = (x1 & 1) != 0 ? -1 : 0;
        if (dy == upper)
            return dx > 0 ? NE : NW;
        if (dy == upper + 1)
            return dx > 0 ? SE : SW;
        return NoDirection;
    }
    // The hexside of hex 1 that faces hex 2. Both outputs get the same direction unless
    // the line between the centres runs exactly through a corner of hex 1; then they get
    // the two sides that meet at that corner, in clockwise order.
    static void Toward(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       HexsideSet& first, HexsideSet& second);

    // Text form: one decimal integer.
    std::istream& Read(std::istream& in) { return in >> value_; }
    std::ostream& Write(std::ostream& out) const { return out << value_; }
    // Map files store a mask as the character mask + 32 (characters are signed bytes).
    void ReadMaskChar(char c) { value_ = static_cast<signed char>(c) - 32; }

private:
    std::int32_t value_ = 0;
};

inline std::ostream& operator<<(std::ostream& out, HexsideSet s) {
    return s.Write(out);
}
