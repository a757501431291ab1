// The ground sheets: one hex of bare ground per elevation level (rows 0 to 13) and tile
// variant (columns 0 to 5), for each ground condition. Levels climb from lush lowland
// green through dry upland ochre to pale heights, so a player reads the relief at a glance.
// The 3D sheets show the same ground as raised blocks (200 x 124 cells), with marsh,
// rough, sand and impassible blocks and the hex mark in rows 14 to 17.

#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Geometry3D.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

constexpr int kLevels = 14;
const Grid kGroundGrid{76, 62, 6, kLevels};

// LevelColour blends low, mid and high over the elevation levels; kind picks the surface marks
// drawn on top.
struct Condition {
    const char* file;
    Colour low, mid, high;
    int kind; // 0 grass, 1 damp grass, 2 mud, 3 snow
};

// The order is shared with kFiles3D, since AddGroundSheets3D indexes both with one sheet number.
// That number also enters the random seeds, so a sheet that changes place changes its pattern.
const Condition kConditions[] = {
    {"Map/2DNormal", Rgb(106, 142, 68), Rgb(150, 156, 88), Rgb(204, 190, 146), 0},
    {"Map/2DSoft", Rgb(88, 120, 60), Rgb(124, 130, 74), Rgb(170, 158, 118), 1},
    {"Map/2DMud", Rgb(118, 98, 64), Rgb(140, 116, 80), Rgb(178, 158, 122), 2},
    {"Map/2DSnow", Rgb(206, 214, 222), Rgb(224, 230, 236), Rgb(246, 248, 252), 3},
};

Colour LevelColour(const Condition& c, int level) {
    // Levels 0 to 13 become 0 to 1, split at the half: level 6 gives 0.46 and a weight of 0.92
    // between low and mid, level 7 gives 0.54 and 0.08 between mid and high.
    const double t = level / double(kLevels - 1);
    return t < 0.5 ? Mix(c.low, c.mid, t * 2) : Mix(c.mid, c.high, (t - 0.5) * 2);
}

// Works in two coordinate systems: the cairo strokes use cell coordinates, as ForCells has moved
// the origin, while the pixel pass needs left and top to find the cell on the sheet.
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
            // The scale applies only while the circle is added; cairo keeps the finished path
            // across the restore, so the fill after it paints a flattened puddle.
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
        // One factor for all three channels changes brightness and keeps the hue; n = 0.5 with
        // grain = 0.5 gives 0.99.
        const double f = 0.92 + 0.14 * n + 0.05 * (grain - 0.5);
        px.r *= f;
        px.g *= f;
        px.b *= f;
    });
}

const Grid kGroundGrid3D{200, 124, 6, 18};
const char* const kFiles3D[] = {"Map/3DNormal", "Map/3DSoft", "Map/3DMud", "Map/3DSnow"};

// Rows 14 to 17 of the 3D ground sheets.
enum Special3D { Marsh = 14, Rough = 15, Sand = 16, Marks = 17 };

void DrawHexMark3D(Paint& p, const Rect& cell) {
    FacePath(p.Cr(), kGroundCentre.x, kGroundCentre.y, 0);
    SetColour(p.Cr(), Rgb(18, 18, 26));
    cairo_fill(p.Cr());
    CheckerHoles(p, cell);
}

void DrawGroundBlock3D(Paint& p, const Condition& c, int row, int v, const Rect& cell, int sheet) {
    cairo_t* cr = p.Cr();
    const double cx = kGroundCentre.x, cy = kGroundCentre.y;
    // Column 0 goes on to a block strewn with dark rocks, columns 1 and 2 hold the hex mark, and
    // columns 3 to 5 stay empty.
    if (row == Marks) {
        if (v == 1 || v == 2)
            DrawHexMark3D(p, cell);
        if (v != 0)
            return;
    }
    const bool snow = c.kind == 3;
    // Rows past the elevation levels start from the colour of level 0, which the rough row keeps
    // as its face.
    Colour face = LevelColour(c, row < kLevels ? row : 0);
    if (row == Marsh)
        face = Mix(face, Rgb(84, 104, 70), 0.5);
    else if (row == Sand)
        face = snow ? Mix(pal::Sand, Rgb(240, 242, 246), 0.7) : pal::Sand;
    else if (row == Marks)
        face = pal::RockDark;
    const Colour wall = Mix(snow ? Rgb(150, 140, 128) : pal::EarthDark, face, 0.25);
    DrawBlock(cr, cx, cy, face, wall);
    Rng rng(130 + sheet, row, v);
    cairo_save(cr);
    FacePath(cr, cx, cy, 0);
    cairo_clip(cr);
    // Draws random points until one lies on the face shrunk by margin, and returns it in cell
    // coordinates. The margin must leave part of the face free, or the loop would not end; the
    // largest used here, 20, still allows x up to 80 on the centre line.
    auto spot = [&](double margin) {
        for (;;) {
            const double x = rng.Range(-95, 95), y = rng.Range(-40, 40);
            if (OnFace(x, y, margin))
                return Vec{cx + x, cy + y};
        }
    };
    if (row < kLevels && c.kind <= 1) {
        cairo_set_line_width(cr, 1.1);
        for (int i = 0; i < 70; ++i) {
            const Vec q = spot(2);
            SetColour(cr, Scaled(face, rng.Chance(0.5) ? 0.82 : 1.12), 0.8);
            cairo_move_to(cr, q.x, q.y);
            cairo_line_to(cr, q.x + rng.Range(-2, 2), q.y - rng.Range(2, 4));
            cairo_stroke(cr);
        }
    } else if (row < kLevels && c.kind == 2) {
        for (int i = 0; i < 9; ++i) {
            const Vec q = spot(14);
            SetColour(cr, Scaled(face, 0.76), 0.7);
            const double r = rng.Range(5, 11);
            EllipsePath(cr, q.x, q.y, r, r * 0.4);
            cairo_fill(cr);
        }
    } else if (row < kLevels) {
        // Only snow reaches this branch, kinds 0 to 2 being taken above.
        for (int i = 0; i < 6; ++i) {
            const Vec q = spot(20);
            SetColour(cr, Rgb(170, 186, 210), 0.35);
            const double r = rng.Range(10, 20);
            EllipsePath(cr, q.x, q.y, r, r * 0.3);
            cairo_fill(cr);
        }
    } else if (row == Marsh) {
        // Pools come before the reeds so that the stalks stand over the water. Their margin of 16
        // is wider than the reeds' 6 because a pool's r runs up to 14.
        for (int i = 0; i < 7; ++i) {
            const Vec q = spot(16);
            SetColour(cr, snow ? Rgb(200, 214, 226) : Rgb(70, 104, 120), 0.85);
            const double r = rng.Range(7, 14);
            EllipsePath(cr, q.x, q.y, r, r * 0.35);
            cairo_fill(cr);
        }
        for (int i = 0; i < 16; ++i) {
            const Vec q = spot(6);
            DrawReeds(cr, q.x, q.y, rng.Range(6, 10), rng);
        }
    } else if (row == Rough || row == Marks) {
        const int rocks = row == Rough ? 14 : 24;
        for (int i = 0; i < rocks; ++i) {
            const Vec q = spot(8);
            DrawRock(cr, q.x, q.y, rng.Range(3, row == Rough ? 7 : 11),
                     row == Rough ? pal::Rock : Scaled(pal::RockDark, 0.8), rng);
        }
    } else if (row == Sand) {
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, Scaled(face, 0.85), 0.7);
        for (double y = -36; y < 40; y += 9) {
            cairo_move_to(cr, cx - 100, cy + y);
            // This branch draws no random numbers: the shift of 13 pixels a variant is what moves
            // the ripples from column to column. A wave is 2 pi * 9, about 57 pixels long, so
            // points 20 pixels apart give it nearly three corners.
            for (double x = -100; x <= 100; x += 20)
                cairo_line_to(cr, cx + x, cy + y + 2.5 * std::sin((x + 13 * v) / 9.0));
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The row and column part peaks at 17 * 7 + 5 = 124, below the step of 131, and v stays below
    // 7, so each block gets its own seed.
    CellGrain(p, cell, 7500 + sheet * 131 + row * 7 + v, 0.12, 16);
}

} // namespace

void AddGroundSheets3D(ArtSet& set) {
    for (int sheet = 0; sheet < 4; ++sheet) {
        const Condition& c = kConditions[sheet];
        set.AddPair(kFiles3D[sheet], kGroundGrid3D, [&](Paint& p) {
            // Cells count along the rows: index 85 is row 14, column 1, a marsh block.
            ForCells(p, kGroundGrid3D, 6 * 18, [&](int i, double left, double top) {
                DrawGroundBlock3D(p, c, i / 6, i % 6, Rect::FromSize(int(left), int(top), 200, 124),
                                  sheet);
            });
        });
    }
}

void AddGroundSheets(ArtSet& set) {
    int sheet = 0;
    for (const Condition& c : kConditions) {
        // The painter reads sheet by reference, so it has to run before AddPair returns; after the
        // increment below it would take the next sheet's seeds.
        set.AddPair(c.file, kGroundGrid, [&](Paint& p) {
            ForCells(p, kGroundGrid, 6 * kLevels, [&](int i, double left, double top) {
                DrawGroundCell(p, c, i, i / 6, left, top, sheet);
            });
        });
        ++sheet;
    }
}

} // namespace artgen
