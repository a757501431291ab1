#pragma once
// Small drawing pieces that several map sheets share: trees, palms, bushes, houses, rocks,
// reeds and craters, each drawn with cairo at a point of the current cell.

#include <cairo.h>

#include "platform/Colour.h"
#include "tools/artgen/Rng.h"

namespace artgen {

void DrawTree(cairo_t* cr, double x, double y, double r, Colour base, Rng& rng);
void DrawPalm(cairo_t* cr, double x, double y, double r, Colour base, Rng& rng);
void DrawBush(cairo_t* cr, double x, double y, double r, Colour base);
void DrawStump(cairo_t* cr, double x, double y, double r, Rng& rng);
// A building of w x h seen from above, turned by angle, with a ridged roof.
void DrawHouse(cairo_t* cr, double x, double y, double w, double h, double angle, Colour roof);
void DrawRuin(cairo_t* cr, double x, double y, double w, double h, double angle, Rng& rng);
void DrawRock(cairo_t* cr, double x, double y, double r, Colour base, Rng& rng);
void DrawReeds(cairo_t* cr, double x, double y, double h, Rng& rng);
void DrawCrater(cairo_t* cr, double x, double y, double r);

} // namespace artgen
