/*
 * Paints a card box from back to front: gradient, weave, bevelled frame, then the flag. Gradient
 * and plain frame highlight derive from one face colour, so a nation's tint carries through them,
 * while selection warms the gradient and turns the frame gold. A clip to the box surrounds it all,
 * so boxes side by side on a sheet do not spill into each other.
 */
#include "tools/artgen/PanelStyle.h"

#include "tools/artgen/Counters.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Palette.h"

namespace artgen {

void DrawCardBox(cairo_t* cr, double x, double w, double h, Colour tint, bool selected,
                 int nation) {
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, w, h);
    cairo_clip(cr);
    const Colour face = Mix(pal::Panel, tint, nation < 0 ? 0.0 : 0.35);
    const Colour top =
        selected ? Mix(face, Rgb(255, 230, 150), 0.35) : Mix(face, Rgb(255, 255, 255), 0.08);
    const Colour bottom = selected ? Mix(face, Rgb(120, 90, 20), 0.3) : Scaled(face, 0.7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, RedOf(top) / 255.0, GreenOf(top) / 255.0,
                                     BlueOf(top) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, RedOf(bottom) / 255.0, GreenOf(bottom) / 255.0,
                                     BlueOf(bottom) / 255.0);
    cairo_rectangle(cr, x, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Fine diagonal canvas weave.
    cairo_set_line_width(cr, 0.5);
    SetColour(cr, Rgb(0, 0, 0), 0.12);
    // Each line climbs h to the right, so the first starts h to the left of the box to cover its
    // upper left corner.
    for (double d = -h; d < w; d += 4) {
        cairo_move_to(cr, x + d, h);
        cairo_line_to(cr, x + d + h, 0);
    }
    cairo_stroke(cr);
    // Bevelled frame.
    cairo_set_line_width(cr, 2);
    SetColour(cr, selected ? pal::Gold : Mix(face, Rgb(255, 255, 255), 0.4));
    cairo_move_to(cr, x + 1, h - 1);
    cairo_line_to(cr, x + 1, 1);
    cairo_line_to(cr, x + w - 1, 1);
    cairo_stroke(cr);
    SetColour(cr, selected ? Rgb(150, 110, 20) : Rgb(16, 16, 14));
    cairo_move_to(cr, x + w - 1, 1);
    cairo_line_to(cr, x + w - 1, h - 1);
    cairo_line_to(cr, x + 1, h - 1);
    cairo_stroke(cr);
    // The flag needs room: the 66 wide weapon box goes without, the 112 wide leader box has it at
    // x + 90.
    if (nation >= 0 && w > 80)
        DrawFlag(cr, x + w - 22, 4, 18, 12, nation);
    cairo_restore(cr);
}

} // namespace artgen
