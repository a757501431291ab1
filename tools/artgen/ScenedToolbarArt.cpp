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

namespace artgen {

namespace {

const Colour kInk = Rgb(30, 34, 28);

void Stroke(cairo_t* cr, Colour c = kInk) {
    SetColour(cr, c);
    cairo_stroke(cr);
}

void FillAndStroke(cairo_t* cr, Colour fill) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr);
}

// A small counter (a unit) at (x, y), w x h.
void Counter(cairo_t* cr, double x, double y, double w, double h, Colour fill) {
    cairo_rectangle(cr, x, y, w, h);
    FillAndStroke(cr, fill);
}

// A plus or minus sign in the lower right corner.
void Sign(cairo_t* cr, bool plus) {
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 12, 15);
    cairo_line_to(cr, 19, 15);
    if (plus) {
        cairo_move_to(cr, 15.5, 11.5);
        cairo_line_to(cr, 15.5, 18.5);
    }
    Stroke(cr, plus ? Rgb(20, 120, 30) : pal::Red);
    cairo_set_line_width(cr, 1.2);
}

void Arrowhead(cairo_t* cr, double x, double y, double dx, double dy) {
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 4 * ux + 3 * uy, y - 4 * uy - 3 * ux);
    cairo_line_to(cr, x - 4 * ux - 3 * uy, y - 4 * uy + 3 * ux);
    cairo_close_path(cr);
    SetColour(cr, kInk);
    cairo_fill(cr);
}

void HexPath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void EditorGlyph(cairo_t* cr, int id) {
    cairo_set_line_width(cr, 1.2);
    switch (id) {
    case 1601: // move / place: a counter and a pointing hand's arrow
        Counter(cr, 2, 9, 9, 8, Rgb(176, 208, 236));
        cairo_move_to(cr, 8, 6);
        cairo_line_to(cr, 17, 6);
        Stroke(cr);
        Arrowhead(cr, 18, 6, 1, 0);
        cairo_move_to(cr, 14, 9);
        cairo_line_to(cr, 14, 17);
        Stroke(cr);
        Arrowhead(cr, 14, 18, 0, 1);
        break;
    case 101: // new: a blank page
    case 102: // open: a page on a folder
    case 103: // save: a disk
        if (id == 102) {
            cairo_rectangle(cr, 2, 8, 16, 9);
            FillAndStroke(cr, pal::Gold);
        }
        if (id == 103) {
            cairo_rectangle(cr, 3, 3, 14, 14);
            FillAndStroke(cr, Rgb(90, 110, 150));
            cairo_rectangle(cr, 6, 3, 8, 5);
            FillAndStroke(cr, Rgb(240, 240, 240));
        } else {
            cairo_rectangle(cr, id == 101 ? 5 : 7, 2, 9, id == 101 ? 15 : 10);
            FillAndStroke(cr, Rgb(250, 250, 244));
        }
        break;
    case 301: // to top of stack
    case 302: // to bottom of stack
        for (int i = 0; i < 3; ++i)
            Counter(cr, 2, 4 + 5 * i, 10, 4,
                    i == (id == 301 ? 0 : 2) ? pal::Gold : Rgb(200, 200, 200));
        cairo_move_to(cr, 16, id == 301 ? 16 : 4);
        cairo_line_to(cr, 16, id == 301 ? 6 : 14);
        Stroke(cr);
        Arrowhead(cr, 16, id == 301 ? 3 : 17, 0, id == 301 ? -1 : 1);
        break;
    case 303: // turn clockwise
    case 304: // turn counterclockwise
        cairo_arc(cr, 10, 11, 6, id == 303 ? -2.6 : -0.5, id == 303 ? 0.6 : 3.7);
        Stroke(cr);
        if (id == 303)
            Arrowhead(cr, 10 + 6 * std::cos(0.6), 11 + 6 * std::sin(0.6), -std::sin(0.6),
                      std::cos(0.6));
        else
            Arrowhead(cr, 10 + 6 * std::cos(3.7), 11 + 6 * std::sin(3.7), std::sin(3.7),
                      -std::cos(3.7));
        break;
    case 313: // on ground: a counter on the ground line
        Counter(cr, 5, 6, 10, 8, Rgb(176, 208, 236));
        cairo_move_to(cr, 1, 16);
        cairo_line_to(cr, 19, 16);
        Stroke(cr, Rgb(110, 80, 40));
        break;
    case 307: // strength up / down: a squad's figure with a sign
    case 308:
        CirclePath(cr, 7, 5, 2.5);
        FillAndStroke(cr, Rgb(120, 140, 90));
        cairo_rectangle(cr, 4, 8, 6, 8);
        FillAndStroke(cr, Rgb(120, 140, 90));
        Sign(cr, id == 307);
        break;
    case 309: // effectiveness up / down: a gauge with a sign
    case 310:
        cairo_arc(cr, 8, 11, 6, M_PI, 2 * M_PI);
        Stroke(cr);
        cairo_move_to(cr, 8, 11);
        cairo_line_to(cr, 11, 6);
        Stroke(cr, pal::Red);
        Sign(cr, id == 309);
        break;
    case 315: // fixed: a pin
        CirclePath(cr, 10, 6, 4);
        FillAndStroke(cr, pal::Red);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 10, 18);
        Stroke(cr);
        break;
    case 324: // remove from map: a counter struck out
        Counter(cr, 4, 5, 12, 10, Rgb(200, 200, 200));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 3, 3);
        cairo_line_to(cr, 17, 17);
        cairo_move_to(cr, 17, 3);
        cairo_line_to(cr, 3, 17);
        Stroke(cr, pal::Red);
        break;
    case 314: // weapon load: a shell
        cairo_move_to(cr, 7, 17);
        cairo_line_to(cr, 7, 8);
        cairo_curve_to(cr, 7, 4, 10, 2, 10, 2);
        cairo_curve_to(cr, 10, 2, 13, 4, 13, 8);
        cairo_line_to(cr, 13, 17);
        cairo_close_path(cr);
        FillAndStroke(cr, pal::Gold);
        break;
    case 401: // objective: a gold star
    case 702: // objectives shown
        StarPath(cr, 10, 10, 8);
        FillAndStroke(cr, pal::Gold);
        break;
    case 323: // breakdown: a counter split in two
        Counter(cr, 2, 6, 7, 9, Rgb(176, 208, 236));
        Counter(cr, 11, 6, 7, 9, Rgb(176, 208, 236));
        break;
    case 507: // A/I mode: a waypoint flag
        cairo_move_to(cr, 5, 18);
        cairo_line_to(cr, 5, 2);
        Stroke(cr);
        cairo_move_to(cr, 5, 2);
        cairo_line_to(cr, 16, 5.5);
        cairo_line_to(cr, 5, 9);
        cairo_close_path(cr);
        FillAndStroke(cr, pal::Red);
        break;
    case 404: // improved position: a bank of earth
        cairo_arc(cr, 10, 16, 8, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        FillAndStroke(cr, Rgb(150, 120, 70));
        break;
    case 405: // trench: a zigzag
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 1, 12);
        for (int i = 0; i < 6; ++i)
            cairo_line_to(cr, 4 + 3 * i, i % 2 ? 12 : 7);
        Stroke(cr, Rgb(110, 80, 40));
        break;
    case 406: // mines: a mine with its fuse points
        CirclePath(cr, 10, 11, 5);
        FillAndStroke(cr, Rgb(80, 90, 70));
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + M_PI / 2 * i;
            cairo_move_to(cr, 10 + 5 * std::cos(a), 11 + 5 * std::sin(a));
            cairo_line_to(cr, 10 + 8 * std::cos(a), 11 + 8 * std::sin(a));
        }
        Stroke(cr);
        break;
    case 407: // bunker: a low block with a slit
        cairo_rectangle(cr, 2, 8, 16, 9);
        FillAndStroke(cr, Rgb(160, 160, 150));
        cairo_rectangle(cr, 6, 11, 8, 2);
        SetColour(cr, kInk);
        cairo_fill(cr);
        break;
    case 408: // pillbox: a hexagon with a slit
        HexPath(cr, 10, 11, 7);
        FillAndStroke(cr, Rgb(160, 160, 150));
        cairo_rectangle(cr, 6, 10, 8, 2);
        SetColour(cr, kInk);
        cairo_fill(cr);
        break;
    case 1400: // zoom in, zoom out: a lens
    case 1401:
        CirclePath(cr, 8, 8, 5);
        Stroke(cr);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, 18, 18);
        cairo_move_to(cr, 5.5, 8);
        cairo_line_to(cr, 10.5, 8);
        if (id == 1400) {
            cairo_move_to(cr, 8, 5.5);
            cairo_line_to(cr, 8, 10.5);
        }
        Stroke(cr);
        break;
    case 701: // units off: a counter crossed
        Counter(cr, 4, 5, 12, 10, Rgb(176, 208, 236));
        cairo_move_to(cr, 2, 18);
        cairo_line_to(cr, 18, 2);
        Stroke(cr);
        break;
    case 801: // shading: an eye
        cairo_move_to(cr, 2, 10);
        cairo_curve_to(cr, 6, 4, 14, 4, 18, 10);
        cairo_curve_to(cr, 14, 16, 6, 16, 2, 10);
        FillAndStroke(cr, Rgb(250, 250, 244));
        CirclePath(cr, 10, 10, 2.5);
        SetColour(cr, kInk);
        cairo_fill(cr);
        break;
    case 704: // contours: nested lines
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, 10, 12, 3 + 3 * i, M_PI * 1.05, M_PI * 1.95);
            Stroke(cr, Rgb(110, 80, 40));
        }
        break;
    case 707: // jump: a small map with a frame on it
        cairo_rectangle(cr, 2, 3, 16, 14);
        FillAndStroke(cr, Rgb(150, 190, 120));
        cairo_rectangle(cr, 9, 7, 6, 5);
        Stroke(cr, pal::Red);
        break;
    case 902: // highlight fixed units: a counter with a pin's head
    case 903: // highlight an organisation: counters ringed
        Counter(cr, 3, 7, 7, 7, Rgb(176, 208, 236));
        Counter(cr, 11, 7, 7, 7, Rgb(176, 208, 236));
        if (id == 902) {
            CirclePath(cr, 6.5, 10.5, 2);
            SetColour(cr, pal::Red);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, 1.5, 5.5, 18, 10);
            cairo_set_line_width(cr, 1.6);
            Stroke(cr, pal::Gold);
        }
        break;
    case 1301: // help
        CirclePath(cr, 10, 10, 8);
        FillAndStroke(cr, Rgb(90, 120, 180));
        Text(cr, "?", 10, 10.5, 12, true, Rgb(255, 255, 255));
        break;
    default: // a numbered roundel for a command the editor has no picture of yet
        CirclePath(cr, 10, 10, 8);
        FillAndStroke(cr, Mix(pal::SteelLight, Rgb(255, 255, 255), 0.2));
        Text(cr, std::to_string(id % 100), 10, 10, 8, true, kInk);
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
