// The scenario editor's toolbar strips "res/scenedToolbar1.bmp".."3": one 20 x 20 picture a
// button (white standing for the button face) for the editor's own commands, in the order
// of the editor's three button sets.

#include <cmath>
#include <string>
#include <vector>

#include "scened/EditorToolbar.h"
#include "tools/artgen/Counters.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ToolbarGlyphs.h"

namespace artgen {

namespace {

// A plus or minus sign in the lower right corner.
void Sign(cairo_t* cr, bool plus) {
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 12, 15);
    cairo_line_to(cr, 19, 15);
    if (plus) {
        cairo_move_to(cr, 15.5, 11.5);
        cairo_line_to(cr, 15.5, 18.5);
    }
    ToolStroke(cr, plus ? Rgb(20, 120, 30) : pal::Red);
    cairo_set_line_width(cr, 1.2);
}

void EditorGlyph(cairo_t* cr, int id) {
    cairo_set_line_width(cr, 1.2);
    switch (id) {
    case 1601: // move / place: a counter and a pointing hand's arrow
        ToolCounter(cr, 2, 9, 9, 8, kToolCounter);
        cairo_move_to(cr, 8, 6);
        cairo_line_to(cr, 17, 6);
        ToolStroke(cr);
        ToolArrowhead(cr, 18, 6, 1, 0);
        cairo_move_to(cr, 14, 9);
        cairo_line_to(cr, 14, 17);
        ToolStroke(cr);
        ToolArrowhead(cr, 14, 18, 0, 1);
        break;
    case 101: // new: a blank page
    case 102: // open: a page on a folder
    case 103: // save: a disk
        if (id == 102) {
            cairo_rectangle(cr, 2, 8, 16, 9);
            ToolFillAndStroke(cr, pal::Gold);
        }
        if (id == 103) {
            cairo_rectangle(cr, 3, 3, 14, 14);
            ToolFillAndStroke(cr, Rgb(90, 110, 150));
            cairo_rectangle(cr, 6, 3, 8, 5);
            ToolFillAndStroke(cr, Rgb(240, 240, 240));
        } else {
            cairo_rectangle(cr, id == 101 ? 5 : 7, 2, 9, id == 101 ? 15 : 10);
            ToolFillAndStroke(cr, Rgb(250, 250, 244));
        }
        break;
    case 301: // to top of stack
    case 302: // to bottom of stack
        for (int i = 0; i < 3; ++i)
            ToolCounter(cr, 2, 4 + 5 * i, 10, 4,
                        i == (id == 301 ? 0 : 2) ? pal::Gold : Rgb(200, 200, 200));
        cairo_move_to(cr, 16, id == 301 ? 16 : 4);
        cairo_line_to(cr, 16, id == 301 ? 6 : 14);
        ToolStroke(cr);
        ToolArrowhead(cr, 16, id == 301 ? 3 : 17, 0, id == 301 ? -1 : 1);
        break;
    case 303: // turn clockwise
    case 304: // turn counterclockwise
        cairo_arc(cr, 10, 11, 6, id == 303 ? -2.6 : -0.5, id == 303 ? 0.6 : 3.7);
        ToolStroke(cr);
        if (id == 303)
            ToolArrowhead(cr, 10 + 6 * std::cos(0.6), 11 + 6 * std::sin(0.6), -std::sin(0.6),
                          std::cos(0.6));
        else
            ToolArrowhead(cr, 10 + 6 * std::cos(3.7), 11 + 6 * std::sin(3.7), std::sin(3.7),
                          -std::cos(3.7));
        break;
    case 313: // on ground: a counter on the ground line
        ToolCounter(cr, 5, 6, 10, 8, kToolCounter);
        cairo_move_to(cr, 1, 16);
        cairo_line_to(cr, 19, 16);
        ToolStroke(cr, Rgb(110, 80, 40));
        break;
    case 307: // strength up / down: a squad's figure with a sign
    case 308:
        CirclePath(cr, 7, 5, 2.5);
        ToolFillAndStroke(cr, Rgb(120, 140, 90));
        cairo_rectangle(cr, 4, 8, 6, 8);
        ToolFillAndStroke(cr, Rgb(120, 140, 90));
        Sign(cr, id == 307);
        break;
    case 309: // effectiveness up / down: a gauge with a sign
    case 310:
        cairo_arc(cr, 8, 11, 6, M_PI, 2 * M_PI);
        ToolStroke(cr);
        cairo_move_to(cr, 8, 11);
        cairo_line_to(cr, 11, 6);
        ToolStroke(cr, pal::Red);
        Sign(cr, id == 309);
        break;
    case 315: // fixed: a pin
        CirclePath(cr, 10, 6, 4);
        ToolFillAndStroke(cr, pal::Red);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 10, 18);
        ToolStroke(cr);
        break;
    case 324: // remove from map: a counter struck out
        ToolCounter(cr, 4, 5, 12, 10, Rgb(200, 200, 200));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 3, 3);
        cairo_line_to(cr, 17, 17);
        cairo_move_to(cr, 17, 3);
        cairo_line_to(cr, 3, 17);
        ToolStroke(cr, pal::Red);
        break;
    case 314: // weapon load: a shell
        ToolShell(cr, 2, 17);
        break;
    case 401: // objective: a gold star
    case 702: // objectives shown
        StarPath(cr, 10, 10, 8);
        ToolFillAndStroke(cr, pal::Gold);
        break;
    case 323: // breakdown: a counter split in two
        ToolCounter(cr, 2, 6, 7, 9, kToolCounter);
        ToolCounter(cr, 11, 6, 7, 9, kToolCounter);
        break;
    case 507: // A/I mode: a waypoint flag
        cairo_move_to(cr, 5, 18);
        cairo_line_to(cr, 5, 2);
        ToolStroke(cr);
        cairo_move_to(cr, 5, 2);
        cairo_line_to(cr, 16, 5.5);
        cairo_line_to(cr, 5, 9);
        cairo_close_path(cr);
        ToolFillAndStroke(cr, pal::Red);
        break;
    case 404: // improved position: a bank of earth
        cairo_arc(cr, 10, 16, 8, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        ToolFillAndStroke(cr, Rgb(150, 120, 70));
        break;
    case 405: // trench: a zigzag
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 1, 12);
        for (int i = 0; i < 6; ++i)
            cairo_line_to(cr, 4 + 3 * i, i % 2 ? 12 : 7);
        ToolStroke(cr, Rgb(110, 80, 40));
        break;
    case 406: // mines: a mine with its fuse points
        CirclePath(cr, 10, 11, 5);
        ToolFillAndStroke(cr, Rgb(80, 90, 70));
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + M_PI / 2 * i;
            cairo_move_to(cr, 10 + 5 * std::cos(a), 11 + 5 * std::sin(a));
            cairo_line_to(cr, 10 + 8 * std::cos(a), 11 + 8 * std::sin(a));
        }
        ToolStroke(cr);
        break;
    case 407: // bunker: a low block with a slit
        cairo_rectangle(cr, 2, 8, 16, 9);
        ToolFillAndStroke(cr, Rgb(160, 160, 150));
        cairo_rectangle(cr, 6, 11, 8, 2);
        SetColour(cr, kToolInk);
        cairo_fill(cr);
        break;
    case 408: // pillbox: a hexagon with a slit
        ToolHexPath(cr, 10, 11, 7);
        ToolFillAndStroke(cr, Rgb(160, 160, 150));
        cairo_rectangle(cr, 6, 10, 8, 2);
        SetColour(cr, kToolInk);
        cairo_fill(cr);
        break;
    case 1400: // zoom in, zoom out: a lens
    case 1401:
        CirclePath(cr, 8, 8, 5);
        ToolStroke(cr);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, 18, 18);
        cairo_move_to(cr, 5.5, 8);
        cairo_line_to(cr, 10.5, 8);
        if (id == 1400) {
            cairo_move_to(cr, 8, 5.5);
            cairo_line_to(cr, 8, 10.5);
        }
        ToolStroke(cr);
        break;
    case 701: // units off: a counter crossed
        ToolCounter(cr, 4, 5, 12, 10, kToolCounter);
        cairo_move_to(cr, 2, 18);
        cairo_line_to(cr, 18, 2);
        ToolStroke(cr);
        break;
    case 801: // shading: an eye
        cairo_move_to(cr, 2, 10);
        cairo_curve_to(cr, 6, 4, 14, 4, 18, 10);
        cairo_curve_to(cr, 14, 16, 6, 16, 2, 10);
        ToolFillAndStroke(cr, Rgb(250, 250, 244));
        CirclePath(cr, 10, 10, 2.5);
        SetColour(cr, kToolInk);
        cairo_fill(cr);
        break;
    case 704: // contours: nested lines
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, 10, 12, 3 + 3 * i, M_PI * 1.05, M_PI * 1.95);
            ToolStroke(cr, Rgb(110, 80, 40));
        }
        break;
    case 707: // jump: a small map with a frame on it
        cairo_rectangle(cr, 2, 3, 16, 14);
        ToolFillAndStroke(cr, Rgb(150, 190, 120));
        cairo_rectangle(cr, 9, 7, 6, 5);
        ToolStroke(cr, pal::Red);
        break;
    case 902: // highlight fixed units: a counter with a pin's head
    case 903: // highlight an organisation: counters ringed
        ToolCounter(cr, 3, 7, 7, 7, kToolCounter);
        ToolCounter(cr, 11, 7, 7, 7, kToolCounter);
        if (id == 902) {
            CirclePath(cr, 6.5, 10.5, 2);
            SetColour(cr, pal::Red);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, 1.5, 5.5, 18, 10);
            cairo_set_line_width(cr, 1.6);
            ToolStroke(cr, pal::Gold);
        }
        break;
    case 1301: // help
        CirclePath(cr, 10, 10, 8);
        ToolFillAndStroke(cr, Rgb(90, 120, 180));
        Text(cr, "?", 10, 10.5, 12, true, Rgb(255, 255, 255));
        break;
    default: // a numbered roundel for a command the editor has no picture of yet
        CirclePath(cr, 10, 10, 8);
        ToolFillAndStroke(cr, Mix(pal::SteelLight, Rgb(255, 255, 255), 0.2));
        Text(cr, std::to_string(id % 100), 10, 10, 8, true, kToolInk);
        break;
    }
}

} // namespace

void AddScenedToolbars(ArtSet& set) {
    for (const int bitmap : {1, 2, 3}) {
        // The strip of the set drawn for a screen of its width.
        const int width = bitmap == 3 ? 1024 : bitmap == 2 ? 800 : 640;
        std::vector<int> buttons;
        for (const int id : EditorToolbar::ForScreen(width, false).entries)
            if (id)
                buttons.push_back(id);
        set.AddOpaque(
            "res/scenedToolbar" + std::to_string(bitmap) + ".bmp", 20 * int(buttons.size()), 20,
            Rgb(255, 255, 255),
            [buttons](Paint& p) {
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    cairo_save(p.Cr());
                    cairo_translate(p.Cr(), 20.0 * i, 0);
                    EditorGlyph(p.Cr(), buttons[i]);
                    cairo_restore(p.Cr());
                }
            },
            Grid{20, 20, int(buttons.size()), 1});
    }
}

} // namespace artgen
