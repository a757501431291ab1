#pragma once
// Drawing tools of a Canvas: pens for lines and outlines, brushes for fills.

#include "platform/Colour.h"

enum class PenStyle { Solid, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1; // 1 to 3 pixels
    Colour colour = 0;
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = Rgb(255, 255, 255);
    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};
