#pragma once
// The nations that get folders of their own in the default art set, with the colours of
// their counters, cards and flags.

#include "platform/Colour.h"

namespace artgen {

struct NationStyle {
    int id;
    const char* keyword;
    Colour counter;   // counter face
    Colour ink;       // art and lettering on the counter
    Colour flagField; // flag
    Colour flagMark;
    int flagPattern; // 0 star on field, 1 canton and stripes, 2 stripes, 3 halves with star
};

constexpr NationStyle kNations[] = {
    {15, "American", Rgb(134, 146, 92), Rgb(24, 30, 16), Rgb(40, 60, 130), Rgb(250, 250, 250), 1},
    {25, "North-Kalvaroese", Rgb(176, 84, 62), Rgb(30, 14, 10), Rgb(190, 30, 30), Rgb(250, 214, 40),
     0},
    {27, "South-Kalvaroese", Rgb(206, 178, 96), Rgb(40, 30, 10), Rgb(240, 200, 40),
     Rgb(200, 30, 30), 2},
    {26, "Kalvaro-Cong", Rgb(104, 110, 96), Rgb(14, 16, 12), Rgb(200, 40, 40), Rgb(250, 214, 40),
     3},
    {5, "Russian", Rgb(168, 132, 88), Rgb(34, 24, 12), Rgb(180, 30, 30), Rgb(240, 200, 60), 0},
};

} // namespace artgen
