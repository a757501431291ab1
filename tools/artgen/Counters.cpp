/*
 * Draws the parts of a counter with cairo: the bevelled plate, the symbol on it, the facing arrow
 * and the flag. The plate, symbol and arrow use fixed coordinates around the point (32, 32), so
 * they line up when drawn on the same context, the plate first because it covers what lies
 * beneath. StarPath only builds a path, which the symbol and the flag then fill. Apart from the
 * arrow, the drawing functions leave their own colour and line width set on the context.
 */
#include "tools/artgen/Counters.h"

#include <cmath>

#include "tools/artgen/Nations.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Palette.h"

namespace artgen {

void DrawCounterFace(cairo_t* cr, Colour face, bool vehicle, int highlight) {
    // Both plates are centred on (32, 32): the vehicle one spans 4 to 60 across and 15 to 49 down,
    // the other 9 to 55 and 10 to 54.
    const double x = vehicle ? 4 : 9, y = vehicle ? 15 : 10, w = vehicle ? 56 : 46,
                 h = vehicle ? 34 : 44;
    // The shadow goes first, so the plate hides all but a strip at the right and bottom.
    SetColour(cr, pal::Shadow, 0.6);
    RoundRectPath(cr, x + 2, y + 2, w, h, 3);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    const Colour top = Mix(face, Rgb(255, 255, 240), 0.18), bottom = Scaled(face, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0, RedOf(top) / 255.0, GreenOf(top) / 255.0,
                                     BlueOf(top) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, RedOf(bottom) / 255.0, GreenOf(bottom) / 255.0,
                                     BlueOf(bottom) / 255.0);
    RoundRectPath(cr, x, y, w, h, 3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this releases only the local one.
    cairo_pattern_destroy(g);
    // Bevel: light top-left, dark bottom-right.
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Mix(face, Rgb(255, 255, 255), 0.45));
    cairo_move_to(cr, x + 1.5, y + h - 2);
    cairo_line_to(cr, x + 1.5, y + 1.5);
    cairo_line_to(cr, x + w - 2, y + 1.5);
    cairo_stroke(cr);
    SetColour(cr, Scaled(face, 0.55));
    cairo_move_to(cr, x + w - 1.5, y + 2);
    cairo_line_to(cr, x + w - 1.5, y + h - 1.5);
    cairo_line_to(cr, x + 2, y + h - 1.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Rgb(20, 20, 16));
    RoundRectPath(cr, x, y, w, h, 3);
    cairo_stroke(cr);
    // 0 draws no ring, 1 a yellow one, 2 a white one with a red ring around it. The 3 wide stroke,
    // set 1.5 out, runs from the plate's edge to 3 outside it; the red one covers about 2.9 to
    // 4.1, leaving no gap.
    if (highlight) {
        cairo_set_line_width(cr, 3.0);
        SetColour(cr, highlight == 1 ? Rgb(255, 230, 40) : Rgb(255, 255, 255));
        RoundRectPath(cr, x - 1.5, y - 1.5, w + 3, h + 3, 4);
        cairo_stroke(cr);
        if (highlight == 2) {
            cairo_set_line_width(cr, 1.2);
            SetColour(cr, Rgb(220, 30, 30));
            RoundRectPath(cr, x - 3.5, y - 3.5, w + 7, h + 7, 5);
            cairo_stroke(cr);
        }
    }
}

void DrawNatoSymbol(cairo_t* cr, int kind, int level) {
    const double x = 17, y = 24, w = 30, h = 20;
    SetColour(cr, Rgb(176, 208, 236));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Rgb(16, 16, 16));
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    // These kinds get the crossed box with a single dot above it, and kind 1 also a disc in the
    // middle. They return early, so level matters only for headquarters.
    if (kind <= 1) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w, y + h);
        cairo_move_to(cr, x + w, y);
        cairo_line_to(cr, x, y + h);
        cairo_stroke(cr);
        if (kind == 1) {
            CirclePath(cr, x + w / 2, y + h / 2, 4);
            SetColour(cr, Rgb(16, 16, 16));
            cairo_fill(cr);
        }
        SetColour(cr, Rgb(16, 16, 16));
        CirclePath(cr, x + w / 2, y - 4, 1.8);
        cairo_fill(cr);
        return;
    }
    // Headquarters: the staff at the lower left.
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + h + 10);
    cairo_stroke(cr);
    SetColour(cr, Rgb(16, 16, 16));
    StarPath(cr, x + w / 2, y + h / 2, 6);
    cairo_fill(cr);
    const double mx = x + w / 2, my = y - 5;
    cairo_set_line_width(cr, 1.6);
    switch (level) {
    case 0:
    case 1: {
        // Level 0 gives two crosses, 4 to either side of the middle, and level 1 a single centred
        // one.
        const int n = level == 0 ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            const double ox = mx + (n == 2 ? (i ? 4 : -4) : 0);
            cairo_move_to(cr, ox - 3, my - 3);
            cairo_line_to(cr, ox + 3, my + 3);
            cairo_move_to(cr, ox + 3, my - 3);
            cairo_line_to(cr, ox - 3, my + 3);
        }
        cairo_stroke(cr);
        break;
    }
    case 2:
    case 3:
    case 4: {
        // Levels 2, 3 and 4 give three, two and one bars. Subtracting (n - 1) / 2.0 keeps them
        // centred: three stand at -4, 0 and 4, two at -2 and 2.
        const int n = 5 - level;
        for (int i = 0; i < n; ++i) {
            const double ox = mx + (i - (n - 1) / 2.0) * 4;
            cairo_move_to(cr, ox, my - 3.5);
            cairo_line_to(cr, ox, my + 3.5);
        }
        cairo_stroke(cr);
        break;
    }
    case 5:
        for (int i = 0; i < 3; ++i) {
            CirclePath(cr, mx + (i - 1) * 5, my, 1.8);
            cairo_fill(cr);
        }
        break;
    default:
        break;
    }
}

void DrawFacingArrow(cairo_t* cr, int d, Colour fill, double radius, double size) {
    // Direction 0 points up and each step turns 60 degrees clockwise, since y grows downwards.
    // With radius 20, d = 1 puts the arrow at about (49.3, 22).
    const double a = d * M_PI / 3 - M_PI / 2;
    const double cx = 32 + std::cos(a) * radius, cy = 32 + std::sin(a) * radius;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The arrow is drawn pointing up, so turning it by a plus a quarter circle, which is d times
    // 60 degrees, aims its tip away from the centre.
    cairo_rotate(cr, a + M_PI / 2);
    cairo_move_to(cr, 0, -size);
    cairo_line_to(cr, size * 0.8, size * 0.5);
    cairo_line_to(cr, 0, size * 0.15);
    cairo_line_to(cr, -size * 0.8, size * 0.5);
    cairo_close_path(cr);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Rgb(16, 16, 16));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at the top, alternate between the tips and the
        // notches: with r = 10 they lie 10 and 4.2 from the centre.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.42 : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void DrawFlag(cairo_t* cr, double x, double y, double w, double h, int n) {
    // n must be a valid index into kNations.
    const NationStyle& s = kNations[n];
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip confines cairo_paint, and the stripes that overshoot, to the flag's rectangle; the
    // restore below lifts it again.
    cairo_clip(cr);
    SetColour(cr, s.flagField);
    cairo_paint(cr);
    switch (s.flagPattern) {
    case 0:
        SetColour(cr, s.flagMark);
        StarPath(cr, x + w * 0.5, y + h * 0.52, h * 0.36);
        cairo_fill(cr);
        break;
    case 1:
        for (int i = 0; i < 7; ++i) {
            SetColour(cr, i % 2 ? Rgb(250, 250, 250) : Rgb(190, 30, 40));
            // Each stripe is half a unit taller than its share, so no seam shows between
            // neighbours; the next stripe or the clip hides the excess.
            cairo_rectangle(cr, x, y + i * h / 7, w, h / 7 + 0.5);
            cairo_fill(cr);
        }
        SetColour(cr, s.flagField);
        cairo_rectangle(cr, x, y, w * 0.45, h * 0.57);
        cairo_fill(cr);
        SetColour(cr, s.flagMark);
        StarPath(cr, x + w * 0.22, y + h * 0.28, h * 0.2);
        cairo_fill(cr);
        break;
    case 2:
        SetColour(cr, s.flagMark);
        for (int i = 0; i < 3; ++i) {
            // The bars start at 0.32, 0.46 and 0.60 of the height and the last ends at 0.68, so
            // the group is centred.
            cairo_rectangle(cr, x, y + h * (0.32 + i * 0.14), w, h * 0.08);
            cairo_fill(cr);
        }
        break;
    default:
        SetColour(cr, Rgb(40, 80, 170));
        cairo_rectangle(cr, x, y + h / 2, w, h / 2);
        cairo_fill(cr);
        SetColour(cr, s.flagMark);
        StarPath(cr, x + w * 0.5, y + h * 0.5, h * 0.34);
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Rgb(30, 30, 30));
    // Half a unit inwards, the 1 wide line stays wholly inside the flag's rectangle.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

} // namespace artgen
