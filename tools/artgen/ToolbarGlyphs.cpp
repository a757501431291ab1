/*
 * Builds small cairo paths and paints them in toolbar colours. Most shapes finish by filling and
 * then outlining the same path, and ToolCounter and ToolShell share ToolFillAndStroke for that.
 * ToolHexPath only leaves a path, so the caller paints it. Line width is never set here and must
 * be chosen beforehand.
 */
#include "tools/artgen/ToolbarGlyphs.h"

#include <cmath>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Palette.h"

namespace artgen {

void ToolStroke(cairo_t* cr, Colour c) {
    SetColour(cr, c);
    cairo_stroke(cr);
}

void ToolFillAndStroke(cairo_t* cr, Colour fill) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    ToolStroke(cr);
}

void ToolArrowhead(cairo_t* cr, double x, double y, double dx, double dy) {
    // The direction must not be (0, 0), since its length is the divisor. For (1, 0) the rear
    // corners land at (x - 4, y - 3) and (x - 4, y + 3).
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 4 * ux + 3 * uy, y - 4 * uy - 3 * ux);
    cairo_line_to(cr, x - 4 * ux - 3 * uy, y - 4 * uy + 3 * ux);
    cairo_close_path(cr);
    SetColour(cr, kToolInk);
    cairo_fill(cr);
}

void ToolPage(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - 3, y);
    cairo_line_to(cr, x + w, y + 3);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    SetColour(cr, Rgb(250, 250, 244));
    cairo_fill_preserve(cr);
    SetColour(cr, kToolInk);
    cairo_stroke(cr);
}

void ToolCounter(cairo_t* cr, double x, double y, double w, double h, Colour fill) {
    cairo_rectangle(cr, x, y, w, h);
    ToolFillAndStroke(cr, fill);
}

void ToolShell(cairo_t* cr, double tipY, double baseY) {
    cairo_move_to(cr, 7, baseY);
    cairo_line_to(cr, 7, 8);
    // Repeating the tip as control point and end point lets both curves meet in a point there.
    cairo_curve_to(cr, 7, 4, 10, tipY, 10, tipY);
    cairo_curve_to(cr, 10, tipY, 13, 4, 13, 8);
    cairo_line_to(cr, 13, baseY);
    cairo_close_path(cr);
    ToolFillAndStroke(cr, pal::Gold);
}

void ToolHexPath(cairo_t* cr, double cx, double cy, double r, double yScale) {
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i;
        const double x = cx + r * std::cos(a), y = cy + r * yScale * std::sin(a);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
}

} // namespace artgen
