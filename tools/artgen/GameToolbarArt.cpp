#include "tools/artgen/GameToolbarArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/Counters.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/ToolbarGlyphs.h"

namespace artgen {

namespace {

const Colour kEnemy = Rgb(236, 186, 176);
const Colour kMapGreen = Rgb(150, 190, 120);

// A straight arrow from (x0, y0) to its tip at (x1, y1).
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c = kToolInk) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1 - 3 * ux, y1 - 3 * uy);
    ToolStroke(cr, c);
    ToolArrowhead(cr, x1, y1, ux, uy);
}

// A quarter-to-three-quarter circle turning about (cx, cy) from angle a0 to a1, with the
// arrowhead at a1.
void TurnArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1) {
    if (a1 > a0)
        cairo_arc(cr, cx, cy, r, a0, a1 - 0.35);
    else
        cairo_arc_negative(cr, cx, cy, r, a0, a1 + 0.35);
    ToolStroke(cr);
    const double s = a1 > a0 ? 1 : -1;
    ToolArrowhead(cr, cx + r * std::cos(a1), cy + r * std::sin(a1), -s * std::sin(a1),
                  s * std::cos(a1));
}

void CrossHair(cairo_t* cr, double cx, double cy, double r, Colour c) {
    CirclePath(cr, cx, cy, r);
    cairo_move_to(cr, cx, cy - r - 2.5);
    cairo_line_to(cr, cx, cy + r + 2.5);
    cairo_move_to(cr, cx - r - 2.5, cy);
    cairo_line_to(cr, cx + r + 2.5, cy);
    ToolStroke(cr, c);
}

// A magnifying lens with a plus (zoom in) or a minus.
void Lens(cairo_t* cr, bool plus) {
    CirclePath(cr, 8, 8, 5.5);
    ToolFillAndStroke(cr, Rgb(214, 232, 244));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 12.2, 12.2);
    cairo_line_to(cr, 18, 18);
    ToolStroke(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 4.5, 8);
    cairo_line_to(cr, 11.5, 8);
    if (plus) {
        cairo_move_to(cr, 8, 4.5);
        cairo_line_to(cr, 8, 11.5);
    }
    ToolStroke(cr);
}

// A vehicle seen from the side, its hull at (x, y), w wide: the carrier of load and unload.
void Carrier(cairo_t* cr, double x, double y, double w) {
    cairo_rectangle(cr, x, y, w, 5);
    ToolFillAndStroke(cr, pal::SteelLight);
    for (int i = 0; i < 3; ++i) {
        CirclePath(cr, x + 2.5 + (w - 5) / 2 * i, y + 6.5, 1.6);
        ToolFillAndStroke(cr, pal::Steel);
    }
}

// A pin's head of a fixed unit.
void Pin(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 4, y + 6);
    ToolStroke(cr);
    CirclePath(cr, x, y, 2.6);
    ToolFillAndStroke(cr, pal::Red);
}

// The eye of the spotting and visibility glyphs, centred on (cx, cy), w wide.
void Eye(cairo_t* cr, double cx, double cy, double w) {
    const double h = w * 0.38;
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 4, cy - h, cx + w / 4, cy - h, cx + w / 2, cy);
    cairo_curve_to(cr, cx + w / 4, cy + h, cx - w / 4, cy + h, cx - w / 2, cy);
    cairo_close_path(cr);
    ToolFillAndStroke(cr, Rgb(250, 250, 244));
    CirclePath(cr, cx, cy, w * 0.16);
    SetColour(cr, kToolInk);
    cairo_fill(cr);
}

// The numbered roundel of a command that has no glyph.
void Roundel(cairo_t* cr, int id) {
    cairo_set_line_width(cr, 1);
    CirclePath(cr, 10, 10, 8);
    ToolFillAndStroke(cr, Mix(pal::SteelLight, Rgb(255, 255, 255), 0.2));
    Text(cr, std::to_string(id % 100), 10, 10, 8, true, kToolInk);
}

} // namespace

bool DrawGameToolbarGlyph(cairo_t* cr, int id) {
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (id) {
    case 1705: // Move/Fire: a marching arrow and the cross-hair of fire mode
        cairo_set_line_width(cr, 2.4);
        Arrow(cr, 1, 4, 13, 4, Rgb(40, 110, 40));
        cairo_set_line_width(cr, 1.8);
        CrossHair(cr, 11, 13, 4, pal::Red);
        break;
    case 101: // New: a blank page
        ToolPage(cr, 5, 2, 11, 16);
        break;
    case 102: // Open: a folder, its front opened
        cairo_move_to(cr, 2, 5);
        cairo_line_to(cr, 7, 5);
        cairo_line_to(cr, 9, 7);
        cairo_line_to(cr, 16, 7);
        cairo_line_to(cr, 16, 16);
        cairo_line_to(cr, 2, 16);
        cairo_close_path(cr);
        ToolFillAndStroke(cr, Scaled(pal::Gold, 0.8));
        cairo_move_to(cr, 2, 16);
        cairo_line_to(cr, 5, 10);
        cairo_line_to(cr, 19, 10);
        cairo_line_to(cr, 16, 16);
        cairo_close_path(cr);
        ToolFillAndStroke(cr, pal::Gold);
        break;
    case 103: // Save: a disk
        cairo_rectangle(cr, 3, 3, 14, 14);
        ToolFillAndStroke(cr, Rgb(60, 80, 140));
        cairo_rectangle(cr, 6, 3, 8, 5);
        SetColour(cr, Rgb(230, 230, 230));
        cairo_fill(cr);
        cairo_rectangle(cr, 6, 11, 8, 6);
        SetColour(cr, Rgb(250, 250, 244));
        cairo_fill(cr);
        break;
    case 201: // Next (turn): play-to-the-end, a triangle against a bar
        cairo_move_to(cr, 4, 3);
        cairo_line_to(cr, 13, 10);
        cairo_line_to(cr, 4, 17);
        cairo_close_path(cr);
        ToolFillAndStroke(cr, pal::Grass);
        cairo_rectangle(cr, 14, 3, 3, 14);
        ToolFillAndStroke(cr, kToolInk);
        break;
    case 305: // Toggle On Ground: a counter let down onto the ground line
        ToolCounter(cr, 5, 8, 10, 7);
        cairo_set_line_width(cr, 2.4);
        cairo_move_to(cr, 1, 17);
        cairo_line_to(cr, 19, 17);
        ToolStroke(cr, pal::EarthDark);
        cairo_set_line_width(cr, 1.6);
        Arrow(cr, 10, 0.5, 10, 7);
        break;
    case 301: // Unload/Drop: an arrow down out of a carrier
    case 302: // Load/Pick Up: an arrow up into it
        Carrier(cr, 2, 2, 16);
        cairo_set_line_width(cr, 2);
        if (id == 301)
            Arrow(cr, 10, 11, 10, 19);
        else
            Arrow(cr, 10, 19, 10, 11);
        break;
    case 303: // Turn Clockwise
        cairo_set_line_width(cr, 2);
        TurnArrow(cr, 10, 10.5, 6.5, -M_PI * 0.9, M_PI * 0.35);
        CirclePath(cr, 10, 10.5, 1.8);
        SetColour(cr, kToolInk);
        cairo_fill(cr);
        break;
    case 304: // Turn Counterclockwise
        cairo_set_line_width(cr, 2);
        TurnArrow(cr, 10, 10.5, 6.5, -M_PI * 0.1, M_PI * 0.65 - 2 * M_PI);
        CirclePath(cr, 10, 10.5, 1.8);
        SetColour(cr, kToolInk);
        cairo_fill(cr);
        break;
    case 306: // Select Weapon Load: a shell
        ToolShell(cr, 1.5, 18);
        cairo_rectangle(cr, 7, 13, 6, 2);
        SetColour(cr, Rgb(150, 90, 40));
        cairo_fill(cr);
        break;
    case 401: // Rally Units: a raised flag
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 5, 19);
        cairo_line_to(cr, 5, 1.5);
        ToolStroke(cr);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 6, 2);
        cairo_curve_to(cr, 10, 0.5, 12, 4, 17, 2.5);
        cairo_line_to(cr, 17, 10);
        cairo_curve_to(cr, 12, 11.5, 10, 8, 6, 9.5);
        cairo_close_path(cr);
        ToolFillAndStroke(cr, pal::Red);
        break;
    case 402: { // Air/Artillery Support: a shell's arc coming down in a burst
        static const double dashes[] = {2.0, 1.5};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, 1.5, 16);
        cairo_curve_to(cr, 4, 1, 11, 1, 13, 10);
        ToolStroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        for (int i = 0; i < 8; ++i) {
            const double a = M_PI / 4 * i, r = i % 2 ? 3.2 : 6;
            const double x = 13.5 + r * std::cos(a), y = 14 + r * std::sin(a);
            i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_set_line_width(cr, 1.2);
        ToolFillAndStroke(cr, pal::Fire);
        break;
    }
    case 502: // Arrived: a counter entering the map over its edge
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, 2, 18);
        ToolStroke(cr, pal::EarthDark);
        Arrow(cr, 3, 10, 10, 10, Rgb(40, 110, 40));
        cairo_set_line_width(cr, 1.6);
        ToolCounter(cr, 11, 5, 7.5, 10);
        break;
    case 1008: // Activate A/I: a gear
        for (int i = 0; i < 8; ++i) {
            const double a = M_PI / 4 * i;
            const double step[4][2] = {{-0.36, 5.8}, {-0.2, 8.5}, {0.2, 8.5}, {0.36, 5.8}};
            for (const auto& [da, r] : step)
                cairo_line_to(cr, 10 + r * std::cos(a + da), 10 + r * std::sin(a + da));
        }
        cairo_close_path(cr);
        cairo_set_line_width(cr, 1.2);
        ToolFillAndStroke(cr, pal::Slate);
        CirclePath(cr, 10, 10, 2.5);
        ToolFillAndStroke(cr, Rgb(250, 250, 244));
        break;
    case 1500: // Zoom-In
    case 1501: // Zoom-Out
        Lens(cr, id == 1500);
        break;
    case 708: // Company Markings: a counter with its company's coloured band
        ToolCounter(cr, 3, 4, 14, 12);
        cairo_rectangle(cr, 3.8, 4.8, 12.4, 3.6);
        SetColour(cr, pal::Red);
        cairo_fill(cr);
        Text(cr, "B", 10, 12, 7, true, kToolInk);
        break;
    case 701: // Units Off: a counter struck through
        ToolCounter(cr, 4, 5, 12, 10);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, 2, 18);
        cairo_line_to(cr, 18, 2);
        ToolStroke(cr, pal::Red);
        break;
    case 702: // Objectives: a gold star
        cairo_set_line_width(cr, 1);
        StarPath(cr, 10, 10.5, 8.5);
        ToolFillAndStroke(cr, pal::Gold);
        break;
    case 801: // Shade Visible Hexes: an eye
        Eye(cr, 10, 10, 17);
        break;
    case 805: // Shade Reachable Hexes: a shaded hex with a move across it
        ToolHexPath(cr, 10, 10, 9, 0.9);
        ToolFillAndStroke(cr, Rgb(168, 214, 140));
        cairo_set_line_width(cr, 2);
        Arrow(cr, 3.5, 10, 16.5, 10);
        break;
    case 704: // Map Contours: nested contour lines
        cairo_set_line_width(cr, 1.5);
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, 10, 14, 2.5 + 3 * i, M_PI, 2 * M_PI);
            ToolStroke(cr, pal::Earth);
        }
        cairo_move_to(cr, 1, 16.5);
        cairo_line_to(cr, 19, 16.5);
        ToolStroke(cr, pal::Earth);
        break;
    case 703: { // Full Screen Map: a map with arrows out to its corners
        cairo_rectangle(cr, 5.5, 5.5, 9, 9);
        ToolFillAndStroke(cr, kMapGreen);
        cairo_set_line_width(cr, 1.5);
        const double c[4][2] = {{1, 1}, {19, 1}, {19, 19}, {1, 19}};
        for (const auto& p : c) {
            cairo_move_to(cr, p[0], p[1] + (p[1] < 10 ? 4.5 : -4.5));
            cairo_line_to(cr, p[0], p[1]);
            cairo_line_to(cr, p[0] + (p[0] < 10 ? 4.5 : -4.5), p[1]);
            ToolStroke(cr);
        }
        break;
    }
    case 707: // Jump Dialog: a small map with the view's frame on it
        cairo_rectangle(cr, 2, 3, 16, 14);
        ToolFillAndStroke(cr, kMapGreen);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, 2, 12);
        cairo_curve_to(cr, 7, 9, 10, 15, 18, 11);
        ToolStroke(cr, pal::Water);
        cairo_set_line_width(cr, 1.8);
        cairo_rectangle(cr, 9, 5.5, 6.5, 5.5);
        ToolStroke(cr, pal::Red);
        break;
    case 1503: // Next Stack: a stack of counters and an arrow on to the next
        ToolCounter(cr, 4, 3, 8, 7);
        ToolCounter(cr, 2, 6, 8, 7);
        cairo_set_line_width(cr, 2);
        Arrow(cr, 7, 16, 18.5, 16);
        break;
    case 901: // Highlight Spotted Units: an enemy counter under an eye
        ToolCounter(cr, 5, 10, 10, 8, kEnemy);
        Eye(cr, 10, 5, 14);
        break;
    case 902: // Highlight Fixed Units: a counter with a pin in it
        ToolCounter(cr, 3, 7, 12, 11);
        Pin(cr, 13, 5);
        break;
    case 903: // Highlight Organization: a leader's counter and its two units, linked
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 10, 7);
        cairo_line_to(cr, 10, 10);
        cairo_move_to(cr, 5, 12);
        cairo_line_to(cr, 5, 10);
        cairo_line_to(cr, 15, 10);
        cairo_line_to(cr, 15, 12);
        ToolStroke(cr);
        ToolCounter(cr, 6.5, 1.5, 7, 5.5, pal::Gold);
        ToolCounter(cr, 1.5, 12.5, 7, 6);
        ToolCounter(cr, 11.5, 12.5, 7, 6);
        break;
    case 904: // Highlight Moved Units: a counter trailing its movement lines
        ToolCounter(cr, 9, 5, 9, 10);
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 1.5 + (i % 2) * 2, 7 + 3 * i);
            cairo_line_to(cr, 7, 7 + 3 * i);
        }
        ToolStroke(cr);
        break;
    case 905: // Highlight Target Units: an enemy counter in the cross-hair
        ToolCounter(cr, 5, 6, 10, 8, kEnemy);
        CrossHair(cr, 10, 10, 6, pal::Red);
        break;
    case 1401: // General Help: a question mark in a ring
        CirclePath(cr, 10, 10, 8);
        ToolFillAndStroke(cr, Rgb(60, 90, 170));
        Text(cr, "?", 10, 10.5, 12, true, Rgb(255, 255, 255));
        break;
    default:
        Roundel(cr, id);
        return false;
    }
    return true;
}

} // namespace artgen
