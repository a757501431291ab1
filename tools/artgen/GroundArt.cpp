// The ground sheets: one hex of bare ground per elevation level (rows 0 to 13) and tile
// variant (columns 0 to 5), for each ground condition. Levels climb from lush lowland
// green through dry upland ochre to pale heights, so a player reads the relief at a glance.

#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

constexpr int kLevels = 14;
const Grid kGroundGrid{76, 62, 6, kLevels};

struct Condition {
    const char* file;
    Colour low, mid, high;
    int kind; // 0 grass, 1 damp grass, 2 mud, 3 snow
};

const Condition kConditions[] = {
    {"Map/2DNormal", Rgb(106, 142, 68), Rgb(150, 156, 88), Rgb(204, 190, 146), 0},
    {"Map/2DSoft", Rgb(88, 120, 60), Rgb(124, 130, 74), Rgb(170, 158, 118), 1},
    {"Map/2DMud", Rgb(118, 98, 64), Rgb(140, 116, 80), Rgb(178, 158, 122), 2},
    {"Map/2DSnow", Rgb(206, 214, 222), Rgb(224, 230, 236), Rgb(246, 248, 252), 3},
};

Colour LevelColour(const Condition& c, int level) {
    const double t = level / double(kLevels - 1);
    return t < 0.5 ? Mix(c.low, c.mid, t * 2) : Mix(c.mid, c.high, (t - 0.5) * 2);
}

void DrawGroundCell(Paint& p, const Condition& c, int cell, int level, double left, double top,
                    int sheet) {
    cairo_t* cr = p.Cr();
    const Colour base = LevelColour(c, level);
    const double cx = 38, cy = 30;
    HexPath(cr, cx, cy, 1.5);
    SetColour(cr, base);
    cairo_fill(cr);
    Rng rng(100 + sheet, cell);
    cairo_save(cr);
    HexPath(cr, cx, cy, 1.5);
    cairo_clip(cr);
    // Tufts, ruts or drifts give each variant its own grain.
    if (c.kind <= 1) {
        cairo_set_line_width(cr, 0.9);
        for (int i = 0; i < 26; ++i) {
            const double x = rng.Range(6, 70), y = rng.Range(3, 58);
            SetColour(cr, Scaled(base, rng.Chance(0.5) ? 0.82 : 1.12), 0.8);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.Range(-1.5, 1.5), y - rng.Range(1.5, 3));
            cairo_stroke(cr);
        }
    } else if (c.kind == 2) {
        for (int i = 0; i < 5; ++i) {
            SetColour(cr, Scaled(base, 0.78), 0.7);
            cairo_save(cr);
            cairo_translate(cr, rng.Range(12, 64), rng.Range(8, 52));
            cairo_scale(cr, 1.0, 0.5);
            CirclePath(cr, 0, 0, rng.Range(2.5, 5));
            cairo_restore(cr);
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, Scaled(base, 0.7), 0.6);
        for (int i = 0; i < 3; ++i) {
            const double y = rng.Range(10, 50);
            cairo_move_to(cr, 4, y);
            cairo_curve_to(cr, 25, y + rng.Range(-4, 4), 50, y + rng.Range(-4, 4), 72, y);
            cairo_stroke(cr);
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            SetColour(cr, Rgb(170, 186, 210), 0.35);
            cairo_save(cr);
            cairo_translate(cr, rng.Range(10, 66), rng.Range(8, 52));
            cairo_scale(cr, 1.0, 0.35);
            CirclePath(cr, 0, 0, rng.Range(5, 10));
            cairo_restore(cr);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // A soft value noise over the whole cell keeps large areas from looking flat.
    const std::uint32_t seed = 7000 + sheet * 131 + cell;
    p.Pixels(Rect::FromSize(int(left), int(top), 76, 62), [&](double x, double y, Px& px) {
        if (px.a <= 0)
            return;
        const double n = FractalNoise(x / 11.0, y / 11.0, seed, 3);
        const double grain = ValueNoise(x * 0.9, y * 0.9, seed + 5);
        const double f = 0.92 + 0.14 * n + 0.05 * (grain - 0.5);
        px.r *= f;
        px.g *= f;
        px.b *= f;
    });
}

} // namespace

void AddGroundSheets(ArtSet& set) {
    int sheet = 0;
    for (const Condition& c : kConditions) {
        set.AddPair(c.file, kGroundGrid, [&](Paint& p) {
            ForCells(p, kGroundGrid, 6 * kLevels, [&](int i, double left, double top) {
                DrawGroundCell(p, c, i, i / 6, left, top, sheet);
            });
        });
        ++sheet;
    }
}

} // namespace artgen
