// Roads, rail, streams, gullies and trench lines: one tile per direction mask (the tile
// numbering of the mask table, column index mod 6, row index / 6), each line running from
// the hex centre to the middle of every hexside in its mask, so that the tiles of
// neighbouring hexes meet on the hexside. The 2D tiles lie on the 76 x 62 map hex; the 3D
// ones on the flattened top face of a 3D block (164 x 86 cells, numbered by the 3D mask
// table), drawn by the same strokes widened to the larger hex.

#include <cmath>
#include <string>

#include "display/OpeningTileTable3D.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

const Grid kTileGrid{76, 62, 6, (kMaskTiles + 5) / 6};
const Grid kTileGrid3D{164, 86, 6, (OpeningTileTable3D::kMaskTiles + 5) / 6};

// Where a tile's lines run: the hex centre in the cell, the hexside middles relative to it
// and the factor that widens strokes and wiggles.
struct TileFrame {
    Vec centre;
    Vec mids[6];
    double scale;

    Vec Dir(int d) const {
        const double len = std::hypot(mids[d].x, mids[d].y);
        return {mids[d].x / len, mids[d].y / len};
    }
};

const TileFrame kFrame2D{
    {38, 31}, {{0, -30}, {26, -15}, {26, 15}, {0, 30}, {-26, 15}, {-26, -15}}, 1.0};
const TileFrame kFrame3D{
    {82, 43}, {{0, -43}, {75, -21.5}, {75, 21.5}, {0, 43}, {-75, 21.5}, {-75, -21.5}}, 2.0};

enum class Style { Trail, Secondary, Primary, Rail, Stream, Gully, Trench };

// The spoke of direction d: a polyline from the centre to just past the hexside middle.
std::vector<Vec> Spoke(const TileFrame& f, int d, Style style) {
    const Vec m = f.mids[d], u = f.Dir(d);
    const Vec end{m.x + u.x * 1.5 * f.scale, m.y + u.y * 1.5 * f.scale};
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
        off *= f.scale;
        pts.push_back({f.centre.x + end.x * t - u.y * off, f.centre.y + end.y * t + u.x * off});
    }
    return pts;
}

void StrokeSpokes(cairo_t* cr, const TileFrame& f, int mask, Style style, double width, Colour c,
                  const double* dash = nullptr, int dashes = 0) {
    cairo_set_line_width(cr, width * f.scale);
    SetColour(cr, c);
    double scaled[2] = {0, 0};
    if (dash) {
        for (int i = 0; i < dashes && i < 2; ++i)
            scaled[i] = dash[i] * f.scale;
        cairo_set_dash(cr, scaled, dashes, 0);
    }
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const std::vector<Vec> pts = Spoke(f, d, style);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawTies(cairo_t* cr, const TileFrame& f, int mask) {
    const double k = f.scale, cx = f.centre.x, cy = f.centre.y;
    cairo_set_line_width(cr, 1.3 * k);
    SetColour(cr, Rgb(76, 56, 38));
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const Vec u = f.Dir(d), m = f.mids[d];
        const double len = std::hypot(m.x, m.y) + 1.5 * k;
        for (double t = 2 * k; t < len; t += 3.2 * k) {
            const double x = cx + u.x * t, y = cy + u.y * t;
            cairo_move_to(cr, x - u.y * 3.6 * k, y + u.x * 3.6 * k);
            cairo_line_to(cr, x + u.y * 3.6 * k, y - u.x * 3.6 * k);
        }
    }
    cairo_stroke(cr);
}

void DrawRails(cairo_t* cr, const TileFrame& f, int mask) {
    const double k = f.scale, cx = f.centre.x, cy = f.centre.y;
    cairo_set_line_width(cr, 0.9 * k);
    SetColour(cr, Rgb(206, 206, 210));
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const Vec u = f.Dir(d), m = f.mids[d];
        const double len = std::hypot(m.x, m.y) + 1.5 * k, g = 1.8 * k;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx - u.y * g * side, cy + u.x * g * side);
            cairo_line_to(cr, cx + u.x * len - u.y * g * side, cy + u.y * len + u.x * g * side);
        }
    }
    cairo_stroke(cr);
}

void DrawTile(cairo_t* cr, const TileFrame& f, int mask, Style style) {
    switch (style) {
    case Style::Trail: {
        StrokeSpokes(cr, f, mask, style, 3.4, Rgb(122, 100, 64));
        const double dash[] = {3.0, 1.6};
        StrokeSpokes(cr, f, mask, style, 2.0, Rgb(200, 176, 126), dash, 2);
        break;
    }
    case Style::Secondary:
        StrokeSpokes(cr, f, mask, style, 6.0, Rgb(110, 86, 56));
        StrokeSpokes(cr, f, mask, style, 4.2, Rgb(198, 166, 112));
        StrokeSpokes(cr, f, mask, style, 1.0, Rgb(214, 186, 136));
        break;
    case Style::Primary: {
        StrokeSpokes(cr, f, mask, style, 9.0, Rgb(52, 52, 54));
        StrokeSpokes(cr, f, mask, style, 7.2, Rgb(104, 104, 108));
        const double dash[] = {3.0, 3.0};
        StrokeSpokes(cr, f, mask, style, 0.9, Rgb(236, 220, 150), dash, 2);
        break;
    }
    case Style::Rail:
        StrokeSpokes(cr, f, mask, style, 7.0, Rgb(124, 116, 104));
        DrawTies(cr, f, mask);
        DrawRails(cr, f, mask);
        break;
    case Style::Stream:
        StrokeSpokes(cr, f, mask, style, 5.0, Rgb(60, 84, 70));
        StrokeSpokes(cr, f, mask, style, 3.6, Rgb(62, 112, 162));
        StrokeSpokes(cr, f, mask, style, 1.2, Rgb(120, 168, 200));
        break;
    case Style::Gully:
        StrokeSpokes(cr, f, mask, style, 10.0, Rgb(158, 128, 86));
        StrokeSpokes(cr, f, mask, style, 7.0, Rgb(74, 54, 36));
        StrokeSpokes(cr, f, mask, style, 3.0, Rgb(112, 86, 56));
        break;
    case Style::Trench:
        StrokeSpokes(cr, f, mask, style, 5.2, Rgb(160, 140, 100));
        StrokeSpokes(cr, f, mask, style, 3.0, Rgb(52, 40, 28));
        break;
    }
}

struct LinearSheet {
    const char* name; // after "Map/2D" or "Map/3D"
    Style style;
};

const LinearSheet kSheets[] = {
    {"Trails", Style::Trail},  {"Secondary", Style::Secondary}, {"Primary", Style::Primary},
    {"Rail", Style::Rail},     {"Streams", Style::Stream},      {"Gully", Style::Gully},
    {"Trench", Style::Trench},
};

} // namespace

void AddLinearSheets(ArtSet& set) {
    for (const LinearSheet& s : kSheets)
        set.AddPair(std::string("Map/2D") + s.name, kTileGrid, [&](Paint& p) {
            ForCells(p, kTileGrid, kMaskTiles, [&](int i, double, double) {
                DrawTile(p.Cr(), kFrame2D, MaskOfTile(i), s.style);
            });
        });
}

void AddLinearSheets3D(ArtSet& set) {
    for (const LinearSheet& s : kSheets)
        set.AddPair(std::string("Map/3D") + s.name, kTileGrid3D, [&](Paint& p) {
            ForCells(p, kTileGrid3D, OpeningTileTable3D::kMaskTiles, [&](int i, double, double) {
                DrawTile(p.Cr(), kFrame3D, OpeningTileTable3D::MaskOfTile(i), s.style);
            });
        });
}

} // namespace artgen
