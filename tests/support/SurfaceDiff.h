#pragma once
// Pictures compared pixel by pixel, alpha aside: what the window tests read of a grab of
// the screen.

#include "platform/Colour.h"
#include "platform/Surface.h"

// Pixels that differ between two pictures of one size (all of them when the sizes differ).
inline int DifferingPixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return a.Width() * a.Height();
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += (a.Pixel(x, y) & kColourMask) != (b.Pixel(x, y) & kColourMask);
    return n;
}
