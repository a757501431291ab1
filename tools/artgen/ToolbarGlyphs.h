#pragma once
// Drawing shared by the programs' toolbar pictures (20 x 20 glyphs on white, the button
// face the toolbars key out): the ink, arrowheads, pages and small counters.

#include <cairo.h>

#include "platform/Colour.h"

namespace artgen {

// The dark ink of the toolbar glyphs' outlines.
constexpr Colour kToolInk = Rgb(30, 34, 28);
// The face of a friendly counter in the glyphs.
constexpr Colour kToolCounter = Rgb(176, 208, 236);

// Strokes the path in c; fills it in `fill` and outlines it in ink.
void ToolStroke(cairo_t* cr, Colour c = kToolInk);
void ToolFillAndStroke(cairo_t* cr, Colour fill);
// A filled ink arrowhead with its tip at (x, y), pointing along (dx, dy).
void ToolArrowhead(cairo_t* cr, double x, double y, double dx, double dy);
// A page with a folded top right corner, filled with paper and outlined in ink.
void ToolPage(cairo_t* cr, double x, double y, double w, double h);
// A counter: a w x h box at (x, y) in `fill`, outlined in ink.
void ToolCounter(cairo_t* cr, double x, double y, double w, double h, Colour fill = kToolCounter);
// A gold shell standing in columns 7 to 13, its tip at tipY and its base at baseY,
// outlined in ink.
void ToolShell(cairo_t* cr, double tipY, double baseY);
// A hexagon of radius r about (cx, cy), flat top and bottom, its height scaled by yScale.
void ToolHexPath(cairo_t* cr, double cx, double cy, double r, double yScale = 1.0);

} // namespace artgen
