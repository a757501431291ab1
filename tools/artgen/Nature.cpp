/*
 * Draws small map features from above as stacks of flat cairo fills and strokes around a given
 * point. Later shapes cover earlier ones, so shadows come first and highlights last, with shadows
 * falling to the lower right and light coming from the upper left. Functions that take an Rng use
 * up values from the caller's generator, so adding or reordering a draw also changes whatever the
 * caller draws next.
 */
#include "tools/artgen/Nature.h"

#include <cmath>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Palette.h"

namespace artgen {

// The lobes reach 0.42r + 0.62r = 1.04r from the centre, but the shadow reaches about 1.6r to the
// lower right, so a caller placing trees near an edge must allow for more than r.
void DrawTree(cairo_t* cr, double x, double y, double r, Colour base, Rng& rng) {
    cairo_save(cr);
    SetColour(cr, pal::Shadow, 0.45);
    CirclePath(cr, x + r * 0.35, y + r * 0.45, r * 1.02);
    cairo_fill(cr);
    const int lobes = 4 + rng.Int(0, 2);
    // The base disc is darker than the darkest lobe (0.8 against 0.88), so the gaps between lobes
    // read as shade.
    SetColour(cr, Scaled(base, 0.8));
    CirclePath(cr, x, y, r);
    cairo_fill(cr);
    for (int i = 0; i < lobes; ++i) {
        // The jitter stays below the step between lobes, 1.57 radians for four of them, so they
        // remain spread round the crown.
        const double a = 2 * M_PI * i / lobes + rng.Range(0, 0.6);
        SetColour(cr, Scaled(base, rng.Range(0.88, 1.05)));
        CirclePath(cr, x + std::cos(a) * r * 0.42, y + std::sin(a) * r * 0.42, r * 0.62);
        cairo_fill(cr);
    }
    SetColour(cr, Mix(base, Rgb(220, 230, 150), 0.35), 0.9);
    CirclePath(cr, x - r * 0.3, y - r * 0.32, r * 0.38);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawPalm(cairo_t* cr, double x, double y, double r, Colour base, Rng& rng) {
    cairo_save(cr);
    SetColour(cr, pal::Shadow, 0.4);
    CirclePath(cr, x + r * 0.3, y + r * 0.4, r * 0.8);
    cairo_fill(cr);
    const int fronds = 6 + rng.Int(0, 2);
    cairo_set_line_width(cr, r * 0.36);
    for (int i = 0; i < fronds; ++i) {
        const double a = 2 * M_PI * i / fronds + rng.Range(0, 0.5);
        SetColour(cr, Scaled(base, rng.Range(0.85, 1.15)));
        cairo_move_to(cr, x, y);
        // The control point is lifted by 0.2r and the tip swings 0.25 radians further round, which
        // makes each frond arch and curl instead of lying as a straight spoke.
        cairo_curve_to(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6 - r * 0.2,
                       x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.9,
                       x + std::cos(a + 0.25) * r * 1.1, y + std::sin(a + 0.25) * r * 1.1 + 1);
        cairo_stroke(cr);
    }
    SetColour(cr, Rgb(96, 76, 40));
    CirclePath(cr, x, y, r * 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
}

// No save and restore here: the highlight colour stays behind as the cairo source.
void DrawBush(cairo_t* cr, double x, double y, double r, Colour base) {
    SetColour(cr, pal::Shadow, 0.35);
    CirclePath(cr, x + r * 0.3, y + r * 0.4, r);
    cairo_fill(cr);
    SetColour(cr, base);
    CirclePath(cr, x, y, r);
    cairo_fill(cr);
    SetColour(cr, Mix(base, Rgb(210, 220, 140), 0.3));
    CirclePath(cr, x - r * 0.3, y - r * 0.3, r * 0.45);
    cairo_fill(cr);
}

void DrawStump(cairo_t* cr, double x, double y, double r, Rng& rng) {
    cairo_save(cr);
    SetColour(cr, Rgb(70, 58, 40));
    CirclePath(cr, x, y, r * 0.35);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.22);
    SetColour(cr, Rgb(84, 70, 48));
    const double a = rng.Range(0, 2 * M_PI);
    cairo_move_to(cr, x, y);
    // The fallen trunk is 1.6r long, so it sticks out well beyond the stump itself.
    cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawHouse(cairo_t* cr, double x, double y, double w, double h, double angle, Colour roof) {
    cairo_save(cr);
    // Moving the origin to the centre before rotating makes the house turn about (x, y). The
    // shadow offset is set in the turned frame, so it turns with the house.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    SetColour(cr, pal::Shadow, 0.5);
    cairo_rectangle(cr, -w / 2 + 1.5, -h / 2 + 2, w, h);
    cairo_fill(cr);
    SetColour(cr, roof);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h / 2);
    cairo_fill(cr);
    SetColour(cr, Scaled(roof, 0.72));
    cairo_rectangle(cr, -w / 2, 0, w, h / 2);
    cairo_fill(cr);
    SetColour(cr, Scaled(roof, 0.55));
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_stroke(cr);
    SetColour(cr, Mix(roof, Rgb(255, 240, 210), 0.35));
    cairo_move_to(cr, -w / 2 + 0.5, 0);
    cairo_line_to(cr, w / 2 - 0.5, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawRuin(cairo_t* cr, double x, double y, double w, double h, double angle, Rng& rng) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    SetColour(cr, Rgb(60, 56, 50), 0.7);
    cairo_rectangle(cr, -w / 2 - 1, -h / 2 - 1, w + 2, h + 2);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Rgb(150, 140, 124));
    // The walls are two open lines that leave gaps at the top right and bottom left. For w = 20
    // the top wall runs from -10 to somewhere between 1 and 9, and the bottom one from 10 back to
    // between 4 and -6.
    cairo_move_to(cr, -w / 2, h / 2);
    cairo_line_to(cr, -w / 2, -h / 2);
    cairo_line_to(cr, w / 2 * rng.Range(0.1, 0.9), -h / 2);
    cairo_move_to(cr, w / 2, -h / 2 * rng.Range(0, 0.6));
    cairo_line_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w / 2 * rng.Range(-0.6, 0.4), h / 2);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        SetColour(cr, Mix(Rgb(120, 112, 100), Rgb(170, 160, 140), rng.Unit()));
        CirclePath(cr, rng.Range(-w / 2, w / 2), rng.Range(-h / 2, h / 2), rng.Range(0.8, 1.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void DrawRock(cairo_t* cr, double x, double y, double r, Colour base, Rng& rng) {
    cairo_save(cr);
    const int n = 6;
    double pts[n][2];
    for (int i = 0; i < n; ++i) {
        // A jitter of 0.3 either way is less than half the 1.05 radian step, so the corners keep
        // their order and the outline cannot cross itself.
        const double a = 2 * M_PI * i / n + rng.Range(-0.3, 0.3);
        const double rr = r * rng.Range(0.7, 1.1);
        pts[i][0] = x + std::cos(a) * rr;
        pts[i][1] = y + std::sin(a) * rr * 0.8;
    }
    SetColour(cr, pal::Shadow, 0.45);
    cairo_move_to(cr, pts[0][0] + 1.2, pts[0][1] + 1.5);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, pts[i][0] + 1.2, pts[i][1] + 1.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, base);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, Mix(base, Rgb(240, 236, 226), 0.4));
    // Corners 3 to 5 lie near 180, 240 and 300 degrees, which is the upper left because y grows
    // downwards. Joined to the centre they form the lit facet.
    cairo_move_to(cr, pts[3][0], pts[3][1]);
    cairo_line_to(cr, pts[4][0], pts[4][1]);
    cairo_line_to(cr, pts[5][0], pts[5][1]);
    cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawReeds(cairo_t* cr, double x, double y, double h, Rng& rng) {
    cairo_save(cr);
    cairo_set_line_width(cr, 0.9);
    for (int i = 0; i < 4; ++i) {
        SetColour(cr, Mix(Rgb(70, 100, 44), Rgb(150, 150, 70), rng.Unit()));
        const double dx = rng.Range(-2, 2);
        // The foot moves by only 0.3 of the tip's offset, so the blades fan out upwards: dx = 2
        // puts the foot at 0.6 and the tip at 2. y is the ground line.
        cairo_move_to(cr, x + dx * 0.3, y);
        cairo_line_to(cr, x + dx, y - h * rng.Range(0.6, 1.0));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawCrater(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    SetColour(cr, Rgb(118, 96, 66));
    CirclePath(cr, x, y, r * 1.25);
    cairo_fill(cr);
    SetColour(cr, Rgb(60, 46, 32));
    CirclePath(cr, x + r * 0.1, y + r * 0.1, r * 0.8);
    cairo_fill(cr);
    SetColour(cr, Rgb(40, 32, 24));
    CirclePath(cr, x + r * 0.2, y + r * 0.2, r * 0.45);
    cairo_fill(cr);
    SetColour(cr, Rgb(168, 142, 104));
    cairo_set_line_width(cr, r * 0.25);
    // The arc from 162 to 288 degrees lights the upper left of the rim. Its stroke spans 0.925r to
    // 1.175r, inside the 1.25r earth disc.
    cairo_arc(cr, x, y, r * 1.05, M_PI * 0.9, M_PI * 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace artgen
