// Hexside features: one row per feature, one column per side cell. Side cells 0, 3 and 4
// (S, SE, SW) are drawn 10 pixels below the hex centre and cells 1, 2 and 5 (N, NW, NE) 10
// pixels above it, so each cell holds its hexside well inside the cell.

#include <algorithm>
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Must equal the number of Feature values, since it sets both the sheet height and the count of
// cells drawn.
constexpr int kRows = 13;
const Grid kSideGrid{76, 62, 6, kRows};
// The direction each side cell shows.
constexpr int kCellDirection[6] = {3, 0, 5, 2, 4, 1};

// The value is the row in the sheet. SampleMap.cpp asks for hedge, wall, shore and cliff by the
// plain numbers 1, 2, 4 and 5, so the order must hold.
enum Feature {
    TankDitch,
    Hedge,
    Wall,
    High,
    Shore,
    Cliff,
    Embank,
    Escarp,
    HedgeRow,
    Dune,
    Fence,
    Dike,
    Reef
};

// Draws one feature along one hexside. It moves the drawing frame onto that side first, so each
// case below is written once for a straight strip and serves all six directions.
void DrawSide(cairo_t* cr, int row, int cell) {
    const int d = kCellDirection[cell];
    const bool lower = cell == 0 || cell == 3 || cell == 4;
    // Where the hex centre falls within the 62-pixel cell. The middle is at 31, so a lower cell,
    // blitted 10 pixels further down, has it at 21, and an upper one at 41.
    const Vec c{38, lower ? 21.0 : 41.0};
    const Vec a0 = Corner(d), b0 = Corner(d + 1);
    const double len = std::hypot(b0.x - a0.x, b0.y - a0.y);
    // Segment frame: origin at the hexside's start, x along it, y pointing into the hex.
    Vec ax{(b0.x - a0.x) / len, (b0.y - a0.y) / len};
    // One of the two perpendiculars, which may point out of the hex. For an upper side running
    // left to right, ax = (1, 0) gives (0, -1), away from the centre; the test against the
    // direction from mid to the centre turns it into (0, 1).
    Vec in{ax.y, -ax.x};
    const Vec mid{(a0.x + b0.x) / 2, (a0.y + b0.y) / 2};
    if (in.x * -mid.x + in.y * -mid.y < 0)
        in = {-in.x, -in.y};
    cairo_save(cr);
    cairo_matrix_t m;
    // Both axes have length 1 and stand at right angles, so widths and distances below keep their
    // size whichever way the side runs.
    cairo_matrix_init(&m, ax.x, ax.y, in.x, in.y, c.x + a0.x, c.y + a0.y);
    cairo_transform(cr, &m);
    // Seeded by row and cell, so a change to one feature leaves the random details of the others
    // alone.
    Rng rng(60 + row, cell);
    // Runs 1.5 past both corners, so that features on adjoining hexsides meet without a gap.
    const double x0 = -1.5, x1 = len + 1.5;
    auto band = [&](double y0, double y1, Colour col) {
        SetColour(cr, col);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_fill(cr);
    };
    auto line = [&](double y, double w, Colour col) {
        cairo_set_line_width(cr, w);
        SetColour(cr, col);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
    };
    switch (row) {
    case TankDitch:
        band(-1.5, 3.5, Rgb(150, 120, 80));
        band(-1, 2, Rgb(50, 38, 26));
        for (double x = 1; x < len; x += 3)
            band(3.5, 4.5 + rng.Range(0, 1.5), Rgb(130, 100, 66)), (void)x;
        break;
    case Hedge:
    case HedgeRow:
        for (double x = 0; x <= len; x += row == Hedge ? 2.6 : 3.2)
            DrawBush(cr, x, rng.Range(-0.5, 0.5), row == Hedge ? 2.2 : 3.0,
                     Mix(Rgb(40, 80, 36), Rgb(70, 110, 50), rng.Unit()));
        // The trees follow the finished row of bushes so that they stand over it.
        if (row == HedgeRow)
            for (double x = 3; x < len; x += 9)
                DrawTree(cr, x + rng.Range(-1, 1), 0, 3.8, Rgb(48, 88, 40), rng);
        break;
    case Wall:
        line(0, 3.4, Rgb(74, 70, 64));
        // The lighter line is 1.2 narrower than the dark one below it, which leaves a rim of 0.6
        // on both sides. The joints run from -1.1 to 1.1, just across the light part.
        line(0, 2.2, Rgb(176, 170, 156));
        cairo_set_line_width(cr, 0.6);
        SetColour(cr, Rgb(110, 104, 96));
        for (double x = 1.5; x < len; x += 3) {
            cairo_move_to(cr, x, -1.1);
            cairo_line_to(cr, x, 1.1);
        }
        cairo_stroke(cr);
        break;
    case High:
    case Escarp:
        line(0, 2.0, row == High ? Rgb(120, 84, 44) : Rgb(96, 64, 36));
        cairo_set_line_width(cr, 1.2);
        // The ticks point into the hex, which marks it as the low side. Those of an escarpment are
        // longer and slant by 0.8 to tell it from plain high ground.
        for (double x = 1.5; x < len; x += 2.8) {
            cairo_move_to(cr, x, 0.5);
            cairo_line_to(cr, x + (row == Escarp ? 0.8 : 0), row == Escarp ? 5.5 : 3.5);
        }
        cairo_stroke(cr);
        break;
    case Shore:
        // The shore is drawn on the water hex, so the sand lies along the land and the pale surf
        // further in, towards the water.
        band(-0.5, 4.5, pal::Sand);
        band(4.5, 5.8, Rgb(210, 230, 232));
        for (int i = 0; i < 6; ++i) {
            SetColour(cr, Rgb(190, 170, 120));
            CirclePath(cr, rng.Range(0, len), rng.Range(0.5, 3.5), 0.7);
            cairo_fill(cr);
        }
        break;
    case Cliff: {
        // A broken rock face, not a track: an uneven crest with rock teeth of unequal
        // length falling away into the hex, lit along the crest and cracked in shadow.
        SetColour(cr, Rgb(96, 86, 74));
        cairo_move_to(cr, x0, -1.0);
        for (double x = x0 + 1.2; x <= x1; x += 1.2)
            cairo_line_to(cr, x, -1.0 + rng.Range(-0.7, 0.5));
        // Goes back from right to left to close the outline. Each turn makes one tooth: from x =
        // 20 with w = 3 the tip is at 18.5 and the notch at 17. The max keeps the last notch from
        // passing the left end.
        for (double x = x1; x > x0;) {
            const double w = rng.Range(1.8, 3.6);
            cairo_line_to(cr, x - w / 2, rng.Range(3.2, 7.0));
            x -= w;
            cairo_line_to(cr, std::max(x, x0), rng.Range(1.0, 2.4));
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.1);
        SetColour(cr, Rgb(186, 176, 158));
        cairo_move_to(cr, x0, -1.0);
        for (double x = x0 + 2; x <= x1; x += 2)
            cairo_line_to(cr, x, -1.0 + rng.Range(-0.5, 0.3));
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.7);
        SetColour(cr, Rgb(52, 46, 40));
        // Both the first crack and the gaps are random, so that they do not read as the even ties
        // of a track.
        for (double x = x0 + rng.Range(1, 3); x < x1 - 1; x += rng.Range(3, 6)) {
            cairo_move_to(cr, x, 0.3);
            cairo_line_to(cr, x + rng.Range(-0.8, 0.8), rng.Range(2.0, 4.0));
        }
        cairo_stroke(cr);
        break;
    }
    case Embank:
    case Dike:
        // A dike reaches 3.5 across the hexside into the neighbour, while an embankment lies
        // almost wholly within its own hex.
        band(row == Dike ? -3.5 : -0.5, 4.0, row == Dike ? Rgb(120, 140, 80) : Rgb(140, 116, 76));
        line(row == Dike ? -3.5 : -0.5, 0.9, Rgb(84, 66, 44));
        line(4.0, 0.9, Rgb(84, 66, 44));
        cairo_set_line_width(cr, 0.8);
        SetColour(cr, Rgb(96, 76, 50));
        for (double x = 1; x < len; x += 2.5) {
            cairo_move_to(cr, x, row == Dike ? -3 : 0);
            cairo_line_to(cr, x, 2);
        }
        cairo_stroke(cr);
        break;
    case Dune:
        // Three waves at y = -1, 0.5 and 2, each thinner and lighter than the last. Adding k to
        // the sine shifts them against each other so they do not run parallel.
        for (int k = 0; k < 3; ++k) {
            cairo_set_line_width(cr, 2.4 - k * 0.6);
            SetColour(cr, Mix(Rgb(200, 176, 118), Rgb(232, 214, 160), k / 2.0));
            cairo_move_to(cr, x0, k * 1.5 - 1);
            for (double x = x0; x <= x1; x += 2)
                cairo_line_to(cr, x, k * 1.5 - 1 + std::sin(x * 0.6 + k) * 0.9);
            cairo_stroke(cr);
        }
        break;
    case Fence:
        line(0, 0.9, Rgb(120, 90, 56));
        line(-1.0, 0.6, Rgb(150, 116, 76));
        SetColour(cr, Rgb(90, 64, 40));
        // The posts come after the rails and cover them where they cross.
        for (double x = 0.5; x < len; x += 4) {
            cairo_rectangle(cr, x - 0.8, -1.6, 1.6, 3.2);
            cairo_fill(cr);
        }
        break;
    case Reef:
        for (int i = 0; i < 14; ++i) {
            SetColour(cr, Rgb(200, 230, 226), 0.9);
            CirclePath(cr, rng.Range(0, len), rng.Range(-1.5, 3), rng.Range(1, 2));
            cairo_fill(cr);
            // Foam and rock alternate, so later foam can wash over earlier rocks.
            DrawRock(cr, rng.Range(0, len), rng.Range(-1, 2.5), rng.Range(0.9, 1.6),
                     Rgb(150, 130, 110), rng);
        }
        break;
    }
    // Drops the hexside frame; otherwise the next cell would be drawn turned and shifted by this
    // one.
    cairo_restore(cr);
}

} // namespace

void AddSideSheet(ArtSet& set) {
    set.AddPair("Map/2DSides", kSideGrid, [](Paint& p) {
        // Cells are numbered along the rows: i = 31 is row 5, cell 1, the cliff on the upper
        // hexside.
        ForCells(p, kSideGrid, 6 * kRows,
                 [&](int i, double, double) { DrawSide(p.Cr(), i / 6, i % 6); });
    });
}

} // namespace artgen
