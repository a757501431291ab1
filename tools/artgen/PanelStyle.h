#pragma once
// Sizes and drawing of the unit panel's card boxes, shared by the nation folders and the
// panel's own pictures.

#include <cairo.h>

#include "platform/Colour.h"

namespace artgen {

// The panel is 125 pixels high; boxes leave it a little margin.
constexpr int kBoxHeight = 122;

struct BoxSpec {
    const char* file;
    int width; // one half
};

// Unit, leader, weapon and vehicle boxes (the file names differ in letter case).
constexpr BoxSpec kBoxes[4] = {
    {"Unitbox.bmp", 212}, {"Leaderbox.bmp", 112}, {"Weaponbox.bmp", 66}, {"VehicleBox.bmp", 262}};

// One card box of width x height at x, tinted by the nation's colour; nation -1 draws the
// neutral wreck box. A selected card is lit.
void DrawCardBox(cairo_t* cr, double x, double width, double height, Colour tint, bool selected,
                 int nation);

} // namespace artgen
