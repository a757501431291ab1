// The order-of-battle editor's toolbar strip "res/obedToolbar.bmp": one 20 x 20 picture a
// button (white standing for the button face) for New, Open, Save, Add, Edit, Delete,
// Copy, Paste, Raise, Lower, Picture and Contents.

#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ToolbarGlyphs.h"

namespace artgen {

namespace {

// One outline serves both directions: the head's base stays at y = 10 while tip and tail swap
// between 3 and 17, which mirrors the arrow about the middle of the cell. The outline's width is
// whatever the caller has set.
void Arrow(cairo_t* cr, bool up, Colour c) {
    const double tip = up ? 3 : 17, base = up ? 10 : 10;
    cairo_move_to(cr, 10, tip);
    cairo_line_to(cr, 16, base);
    cairo_line_to(cr, 12.5, base);
    cairo_line_to(cr, 12.5, up ? 17 : 3);
    cairo_line_to(cr, 7.5, up ? 17 : 3);
    cairo_line_to(cr, 7.5, base);
    cairo_line_to(cr, 4, base);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(30, 34, 28));
    cairo_stroke(cr);
}

// Draws one button picture in a 20 x 20 box whose corner is the current origin. It changes line
// width and colour without putting them back, so the caller wraps each call in save and restore.
// An id without a case draws nothing and leaves its cell blank.
void ObedGlyph(cairo_t* cr, int id) {
    cairo_set_line_width(cr, 1.2);
    const Colour ink = Rgb(30, 34, 28);
    switch (id) {
    case 101: // new: a blank page
        ToolPage(cr, 5, 2, 11, 16);
        break;
    case 102: // open: a folder
        cairo_move_to(cr, 2, 6);
        cairo_line_to(cr, 7, 6);
        cairo_line_to(cr, 9, 8);
        cairo_line_to(cr, 18, 8);
        cairo_line_to(cr, 18, 16);
        cairo_line_to(cr, 2, 16);
        cairo_close_path(cr);
        SetColour(cr, pal::Gold);
        // The path is kept for the outline, which has to be stroked after the fill so that the
        // fill does not cover its inner half.
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_stroke(cr);
        break;
    case 103: // save: a disk
        cairo_rectangle(cr, 3, 3, 14, 14);
        SetColour(cr, Rgb(60, 80, 140));
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_stroke(cr);
        cairo_rectangle(cr, 6, 3, 8, 5);
        SetColour(cr, Rgb(230, 230, 230));
        cairo_fill(cr);
        break;
    case 201: // add: a plus
        // Both bars go into one path and one fill. They run in the same direction, so the square
        // where they cross is filled too under cairo's default winding rule.
        cairo_rectangle(cr, 8, 3, 4, 14);
        cairo_rectangle(cr, 3, 8, 14, 4);
        SetColour(cr, Rgb(40, 140, 50));
        cairo_fill(cr);
        break;
    case 202: // edit: a pencil
        cairo_move_to(cr, 4, 16);
        cairo_line_to(cr, 5, 12);
        cairo_line_to(cr, 14, 3);
        cairo_line_to(cr, 17, 6);
        cairo_line_to(cr, 8, 15);
        cairo_close_path(cr);
        SetColour(cr, pal::Gold);
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_stroke(cr);
        break;
    case 203: // delete: a cross
        // Replaces the 1.2 width set above for this glyph alone; the caller's restore undoes it.
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 4, 4);
        cairo_line_to(cr, 16, 16);
        cairo_move_to(cr, 16, 4);
        cairo_line_to(cr, 4, 16);
        SetColour(cr, pal::Red);
        cairo_stroke(cr);
        break;
    case 204: // copy: two pages
        ToolPage(cr, 3, 2, 9, 12);
        // Drawn second, so that it lies in front of the first page where the two overlap.
        ToolPage(cr, 8, 6, 9, 12);
        break;
    case 205: // paste: a clipboard with a page
        cairo_rectangle(cr, 3, 4, 12, 14);
        SetColour(cr, Rgb(150, 110, 60));
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_stroke(cr);
        // The clip takes the ink colour still set from the board's outline, so setting another
        // colour before this fill would change it.
        cairo_rectangle(cr, 6, 2, 6, 3);
        cairo_fill(cr);
        ToolPage(cr, 9, 8, 8, 10);
        break;
    case 206: // raise
        Arrow(cr, true, Rgb(80, 130, 200));
        break;
    case 207: // lower
        Arrow(cr, false, Rgb(80, 130, 200));
        break;
    case 208: { // picture: a framed head and shoulders
        cairo_rectangle(cr, 3, 2, 14, 16);
        SetColour(cr, Rgb(200, 220, 200));
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_stroke(cr);
        CirclePath(cr, 10, 8, 3);
        SetColour(cr, Rgb(210, 170, 130));
        cairo_fill(cr);
        // An end angle below the start makes cairo add a full turn, so this runs from 180 to 360
        // degrees, the upper half of the circle. The shoulders therefore rise from the frame's
        // bottom at y = 18 to y = 12.
        cairo_arc(cr, 10, 18, 6, 3.1416, 0);
        SetColour(cr, Rgb(90, 100, 60));
        cairo_fill(cr);
        break;
    }
    case 301: // contents: a question mark in a ring
        CirclePath(cr, 10, 10, 8);
        SetColour(cr, Rgb(60, 90, 170));
        cairo_fill(cr);
        Text(cr, "?", 10, 10, 12, true, Rgb(255, 255, 255));
        break;
    default:
        break;
    }
}

} // namespace

void AddObedToolbar(ArtSet& set) {
    // The order here is the order of the pictures in the strip, and the count sets the strip's
    // width: 12 buttons give 240 pixels. Being static, the list can be read by the lambda below
    // without a capture.
    static const std::vector<int> kButtons = {101, 102, 103, 201, 202, 203,
                                              204, 205, 206, 207, 208, 301};
    set.AddOpaque(
        "res/obedToolbar.bmp", 20 * int(kButtons.size()), 20, Rgb(255, 255, 255),
        [](Paint& p) {
            for (std::size_t i = 0; i < kButtons.size(); ++i) {
                // Each glyph starts from a fresh state, so neither the shift to its cell nor its
                // line width carries over to the next.
                cairo_save(p.Cr());
                cairo_translate(p.Cr(), 20.0 * i, 0);
                ObedGlyph(p.Cr(), kButtons[i]);
                cairo_restore(p.Cr());
            }
        },
        Grid{20, 20, int(kButtons.size()), 1});
}

} // namespace artgen
