#pragma once
// A true-colour pixel value 0x00RRGGBB, the layout of every Surface.

#include <cstdint>

using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
    return (static_cast<Colour>(r & 0xff) << 16) | (static_cast<Colour>(g & 0xff) << 8) |
           static_cast<Colour>(b & 0xff);
}
constexpr int RedOf(Colour c) {
    return (c >> 16) & 0xff;
}
constexpr int GreenOf(Colour c) {
    return (c >> 8) & 0xff;
}
constexpr int BlueOf(Colour c) {
    return c & 0xff;
}

// Surfaces may carry anything in the top byte; colours compare on the low 24 bits.
constexpr Colour kColourMask = 0x00ffffff;
