#pragma once
// Drawing of counters and symbols shared by the map sheets, the nation folders and the
// panel: counter faces, NATO unit boxes and facing arrows, in 64 x 64 symbol cells.

#include <cairo.h>

#include "platform/Colour.h"

namespace artgen {

// A counter face in its cell: infantry counters are a square, vehicle and gun counters a
// wide oblong; highlight 0 none, 1 the map's highlight, 2 the alternative highlight.
void DrawCounterFace(cairo_t* cr, Colour face, bool vehicle, int highlight);
// A NATO box centred in the cell: kind 0 infantry, 1 infantry with heavy weapon, 2 leader
// (headquarters) with its echelon marks (level 0 division .. 5 platoon, -1 none).
void DrawNatoSymbol(cairo_t* cr, int kind, int level);
// A facing arrow pointing towards direction d (0 N .. 5 NW) on the rim of the cell.
void DrawFacingArrow(cairo_t* cr, int d, Colour fill, double radius, double size);
// A five-pointed star.
void StarPath(cairo_t* cr, double cx, double cy, double r);
// The small flag of a nation into a w x h box at (x, y).
void DrawFlag(cairo_t* cr, double x, double y, double w, double h, int nationIndex);

} // namespace artgen
