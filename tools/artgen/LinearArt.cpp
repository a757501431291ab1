// Roads, rail, streams, gullies and trench lines: one tile per direction mask (the tile
// numbering of the mask table, column index mod 6, row index / 6), each line running from
// the hex centre to the middle of every hexside in its mask, so that the tiles of
// neighbouring hexes meet on the hexside.

#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

const Grid kTileGrid{76, 62, 6, (kMaskTiles + 5) / 6};
constexpr double kCx = 38, kCy = 31;

enum class Style { Trail, Secondary, Primary, Rail, Stream, Gully, Trench };

// The spoke of direction d: a polyline from the centre to just past the hexside middle.
std::vector<Vec> Spoke(int d, Style style) {
    const Vec m = SideMid(d), u = SideDir(d);
    const Vec end{m.x + u.x * 1.5, m.y + u.y * 1.5};
    std::vector<Vec> pts;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        double off = 0;
        if (style == Style::Stream)
            off = 3.2 * std::sin(2 * M_PI * t) * (d % 2 ? 1 : -1);
        else if (style == Style::Trench)
            off = (i % 2 ? 1.8 : -1.8) * (i == 0 || i == n ? 0 : 1);
        else if (style == Style::Gully)
            off = 1.5 * std::sin(2 * M_PI * t);
        pts.push_back({kCx + end.x * t - u.y * off, kCy + end.y * t + u.x * off});
    }
    return pts;
}

void StrokeSpokes(cairo_t* cr, int mask, Style style, double width, Colour c,
                  const double* dash = nullptr, int dashes = 0) {
    cairo_set_line_width(cr, width);
    SetColour(cr, c);
    if (dash)
        cairo_set_dash(cr, dash, dashes, 0);
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const std::vector<Vec> pts = Spoke(d, style);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawTies(cairo_t* cr, int mask) {
    cairo_set_line_width(cr, 1.3);
    SetColour(cr, Rgb(76, 56, 38));
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const Vec u = SideDir(d), m = SideMid(d);
        const double len = std::hypot(m.x, m.y) + 1.5;
        for (double t = 2; t < len; t += 3.2) {
            const double x = kCx + u.x * t, y = kCy + u.y * t;
            cairo_move_to(cr, x - u.y * 3.6, y + u.x * 3.6);
            cairo_line_to(cr, x + u.y * 3.6, y - u.x * 3.6);
        }
    }
    cairo_stroke(cr);
}

void DrawRails(cairo_t* cr, int mask) {
    cairo_set_line_width(cr, 0.9);
    SetColour(cr, Rgb(206, 206, 210));
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const Vec u = SideDir(d), m = SideMid(d);
        const double len = std::hypot(m.x, m.y) + 1.5;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, kCx - u.y * 1.8 * side, kCy + u.x * 1.8 * side);
            cairo_line_to(cr, kCx + u.x * len - u.y * 1.8 * side,
                          kCy + u.y * len + u.x * 1.8 * side);
        }
    }
    cairo_stroke(cr);
}

void DrawTile(cairo_t* cr, int mask, Style style) {
    switch (style) {
    case Style::Trail: {
        StrokeSpokes(cr, mask, style, 3.4, Rgb(122, 100, 64));
        const double dash[] = {3.0, 1.6};
        StrokeSpokes(cr, mask, style, 2.0, Rgb(200, 176, 126), dash, 2);
        break;
    }
    case Style::Secondary:
        StrokeSpokes(cr, mask, style, 6.0, Rgb(110, 86, 56));
        StrokeSpokes(cr, mask, style, 4.2, Rgb(198, 166, 112));
        StrokeSpokes(cr, mask, style, 1.0, Rgb(214, 186, 136));
        break;
    case Style::Primary: {
        StrokeSpokes(cr, mask, style, 9.0, Rgb(52, 52, 54));
        StrokeSpokes(cr, mask, style, 7.2, Rgb(104, 104, 108));
        const double dash[] = {3.0, 3.0};
        StrokeSpokes(cr, mask, style, 0.9, Rgb(236, 220, 150), dash, 2);
        break;
    }
    case Style::Rail:
        StrokeSpokes(cr, mask, style, 7.0, Rgb(124, 116, 104));
        DrawTies(cr, mask);
        DrawRails(cr, mask);
        break;
    case Style::Stream:
        StrokeSpokes(cr, mask, style, 5.0, Rgb(60, 84, 70));
        StrokeSpokes(cr, mask, style, 3.6, Rgb(62, 112, 162));
        StrokeSpokes(cr, mask, style, 1.2, Rgb(120, 168, 200));
        break;
    case Style::Gully:
        StrokeSpokes(cr, mask, style, 10.0, Rgb(158, 128, 86));
        StrokeSpokes(cr, mask, style, 7.0, Rgb(74, 54, 36));
        StrokeSpokes(cr, mask, style, 3.0, Rgb(112, 86, 56));
        break;
    case Style::Trench:
        StrokeSpokes(cr, mask, style, 5.2, Rgb(160, 140, 100));
        StrokeSpokes(cr, mask, style, 3.0, Rgb(52, 40, 28));
        break;
    }
}

struct LinearSheet {
    const char* base;
    Style style;
};

const LinearSheet kSheets[] = {
    {"Map/2DTrails", Style::Trail},    {"Map/2DSecondary", Style::Secondary},
    {"Map/2DPrimary", Style::Primary}, {"Map/2DRail", Style::Rail},
    {"Map/2DStreams", Style::Stream},  {"Map/2DGully", Style::Gully},
    {"Map/2DTrench", Style::Trench},
};

} // namespace

void AddLinearSheets(ArtSet& set) {
    for (const LinearSheet& s : kSheets)
        set.AddPair(s.base, kTileGrid, [&](Paint& p) {
            ForCells(p, kTileGrid, kMaskTiles,
                     [&](int i, double, double) { DrawTile(p.Cr(), MaskOfTile(i), s.style); });
        });
}

} // namespace artgen
