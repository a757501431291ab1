// Edges of the 3D hex blocks: the shore pieces laid over a water block along its land
// sides, the cliff and escarpment faces shown on the wall of a higher neighbour, and the
// hexside features (ditches, fences, hedges, walls, hedge rows, reefs) standing on the
// hexsides.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry3D.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

constexpr int N = 1, NE = 2, SE = 4, S = 8, SW = 16, NW = 32;

// One shore piece: its source rectangle on the edges sheet, the point (relative to the
// water hex's centre) its middle is drawn at, and the land sides whose bank it shows. The
// view draws it for the water hexes with land on all those sides and on none of without.
struct ShorePiece {
    int sx, sy, w, h;
    int ox, oy;
    int banks, without;
};

// The pieces overlap on the sheet, each seeing the shared pixels at another place of its
// hex; DrawShorePieces settles every shared pixel by what the pieces need there.
const ShorePiece kPieces[] = {
    {135, 81, 50, 88, 73, -18, SE, NE},    {277, 87, 70, 88, -63, -12, SW, NW},
    {327, 87, 100, 44, -47, 22, SW, S},    {34, 87, 100, 44, 46, 22, SE, S},
    {26, 131, 90, 44, 34, -22, NE, N},     {345, 131, 90, 44, -32, -22, NW, N},
    {576, 67, 114, 88, 57, -51, N, NE},    {462, 67, 114, 88, -57, -51, N, NW},
    {115, 81, 116, 88, -58, 22, S, SW},    {227, 82, 100, 88, 46, 23, S, SE},
    {336, 0, 100, 88, 74, 0, NE | SE, 0},  {491, 0, 84, 88, -42, 28, S | SW, 0},
    {575, 0, 84, 88, 42, 28, S | SE, 0},   {131, 28, 100, 78, -50, -6, N | NW, 0},
    {230, 28, 100, 78, 50, -6, N | NE, 0}, {41, 0, 100, 88, -58, 0, SW | NW, 0},
};

// The bank along the land sides: a strip of beach inside the water's face, grass where
// it meets the land, a line of foam on the water side and round ends at the corners.
void DrawBanks(cairo_t* cr, int banks, Rng& rng) {
    const struct {
        Colour colour;
        double width;
        double alpha;
    } layers[] = {{Rgb(220, 236, 240), 17, 0.7},
                  {pal::Sand, 14, 1.0},
                  {Mix(pal::Sand, pal::Grass, 0.6), 6, 1.0}};
    for (const auto& layer : layers) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, layer.width);
        SetColour(cr, layer.colour, layer.alpha);
        for (int d = 0; d < 6; ++d) {
            if (!(banks & (1 << d)))
                continue;
            const Vec a = FaceCorner(d), b = FaceCorner(d + 1);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
        }
        cairo_stroke(cr);
    }
    // Pebbles along the beach.
    for (int d = 0; d < 6; ++d) {
        if (!(banks & (1 << d)))
            continue;
        const Vec a = FaceCorner(d), b = FaceCorner(d + 1);
        for (int i = 0; i < 8; ++i) {
            const double t = rng.Unit();
            SetColour(cr, Mix(pal::Rock, pal::Sand, rng.Unit()));
            CirclePath(cr, a.x + (b.x - a.x) * t + rng.Range(-3, 3),
                       a.y + (b.y - a.y) * t + rng.Range(-2, 2), rng.Range(0.8, 1.6));
            cairo_fill(cr);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Where a piece lies on the sheet and over its hex in device pixels of the sheet's scale:
// the view halves the rectangle and the offsets with integer division for the half size.
struct PiecePlace {
    int left, top, w, h; // the rectangle
    int cx, cy;          // the device pixel whose top-left corner is the hex centre
};

PiecePlace PlaceOf(const ShorePiece& piece, double scale) {
    const auto dev = [scale](int n) { return static_cast<int>(n * scale); };
    PiecePlace at{dev(piece.sx), dev(piece.sy), dev(piece.w), dev(piece.h), 0, 0};
    at.cx = at.left + at.w / 2 - dev(piece.ox);
    at.cy = at.top + at.h / 2 - dev(piece.oy);
    return at;
}

// How far from a land side's line the bank reaches: half the width of its foam.
constexpr double kBankReach = 8.5;

// The distance of (x, y) from hexside d's line, and whether its nearest point is an end.
double SideDistance(int d, double x, double y, bool& atEnd) {
    const Vec a = FaceCorner(d), b = FaceCorner(d + 1);
    const double bx = b.x - a.x, by = b.y - a.y;
    double t = ((x - a.x) * bx + (y - a.y) * by) / (bx * bx + by * by);
    atEnd = t < 0 || t > 1;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - a.x - t * bx, y - a.y - t * by);
}

// How far (x, y), from the hex centre, lies outside the face across its N, NE and NW edges.
double AboveFace(double x, double y) {
    const double slant = std::hypot(kFaceHalfH, kFaceHalfW - kFaceEdge);
    const double ne = ((x - kFaceEdge) * kFaceHalfH - (y + kFaceHalfH) * (kFaceHalfW - kFaceEdge));
    const double nw = (-(x + kFaceEdge) * kFaceHalfH - (y + kFaceHalfH) * (kFaceHalfW - kFaceEdge));
    return std::max({-kFaceHalfH - y, ne / slant, nw / slant});
}

// What a piece's pixel at (x, y) from its water hex's centre, in full-size pixels, should
// show in a hex with the given land sides. Below the face's lower edges the SW, S and SE
// neighbours, drawn after the water hex, cover it: anything. On the face: bank within
// reach of a land side, water elsewhere. Over the N, NE and NW neighbours, drawn before
// the water hex, it lies on top of them, in the open water of a water neighbour or on the
// grass of a land one: nothing, so that a bank shows the same all along every side, inside
// the face as the lower sides' banks do, and no bit of bank lies in the next hex's water;
// only the smoothed pixels just outside the face may hold bank, and the round end of a
// bank, wrapping round the land's corner, is better kept than a notch in another piece's
// bank.
enum class ShoreNeed { Any, Bank, BetterClear, Clear };

ShoreNeed NeedAt(double x, double y, int land) {
    const double ax = std::fabs(x);
    const double edge = ax <= kFaceEdge ? kFaceHalfH
                        : ax <= kFaceHalfW
                            ? kFaceHalfH * (kFaceHalfW - ax) / (kFaceHalfW - kFaceEdge)
                            : 0.0;
    if (y >= edge)
        return ShoreNeed::Any;
    const bool above = y <= -edge;
    ShoreNeed need = ShoreNeed::Clear;
    for (int d = 0; d < 6; ++d) {
        bool atEnd = false;
        if (!(land & (1 << d)) || SideDistance(d, x, y, atEnd) > kBankReach)
            continue;
        if (!above || AboveFace(x, y) <= 1)
            return ShoreNeed::Bank;
        if (!atEnd)
            return ShoreNeed::Clear; // the outer half of a bank along the side
        need = ShoreNeed::BetterClear;
    }
    return need;
}

// Each piece is drawn alone; a pixel of the sheet that several pieces share keeps art
// unless some piece, in a mix of land and water neighbours it is drawn for, sees it where
// the hex must show water, or where it had better show nothing while no piece needs it for
// its own bank. What a piece so loses along its own bank another piece drawn with it
// covers, so no piece carries a stray bit of another's bank into the water.
void DrawShorePieces(Paint& p) {
    constexpr int kCount = static_cast<int>(std::size(kPieces));
    const double scale = p.Scale();
    const Rect sheet{0, 0, p.Width(), p.Height()};
    std::vector<PiecePlace> place;
    std::vector<std::vector<Px>> alone(kCount);
    for (int n = 0; n < kCount; ++n) {
        const PiecePlace at = PlaceOf(kPieces[n], scale);
        place.push_back(at);
        Paint one(p.Width(), p.Height(), scale);
        cairo_t* cr = one.Cr();
        cairo_rectangle(cr, at.left / scale, at.top / scale, at.w / scale, at.h / scale);
        cairo_clip(cr);
        cairo_translate(cr, at.cx / scale, at.cy / scale);
        Rng rng(800, n);
        DrawBanks(cr, kPieces[n].banks, rng);
        one.Pixels(sheet, [&](double, double, Px& px) { alone[n].push_back(px); });
    }
    std::size_t at = 0;
    p.Pixels(sheet, [&](double x, double y, Px& px) {
        const int dx = static_cast<int>(std::floor(x * scale));
        const int dy = static_cast<int>(std::floor(y * scale));
        bool clear = false, betterClear = false;
        int keep = -1, any = -1; // a piece needing its art here, one having art here
        for (int n = 0; n < kCount && !clear; ++n) {
            const PiecePlace& pl = place[n];
            if (dx < pl.left || dx >= pl.left + pl.w || dy < pl.top || dy >= pl.top + pl.h)
                continue;
            const double hx = (dx - pl.cx + 0.5) / scale, hy = (dy - pl.cy + 0.5) / scale;
            const bool art = alone[n][at].a >= 0.5;
            if (art && any < 0)
                any = n;
            for (int land = 0; land < 64 && !clear; ++land) {
                if ((land & kPieces[n].banks) != kPieces[n].banks || (land & kPieces[n].without))
                    continue;
                const ShoreNeed need = NeedAt(hx, hy, land);
                clear = need == ShoreNeed::Clear;
                betterClear = betterClear || need == ShoreNeed::BetterClear;
                if (art && need == ShoreNeed::Bank && keep < 0)
                    keep = n;
            }
        }
        const int from = clear ? -1 : keep >= 0 ? keep : betterClear ? -1 : any;
        px = from >= 0 ? alone[from][at] : Px{0, 0, 0, 0};
        ++at;
    });
}

// The face of a higher neighbour's wall, d lifts tall, seen across hexside N, NE or NW
// (column 0, 1, 2) of the lower hex: cliffs are grey rock, escarpments earth and grass.
void DrawCliffFace(cairo_t* cr, int column, int d, bool cliff) {
    const double lift = 12.0 * d, down = d == 3 ? 4 : 0;
    Vec a, b; // the lower hex's edge, left to right, in the cell
    if (column == 0) {
        a = {13, 62};
        b = {113, 62};
    } else if (column == 1) {
        a = {38, 38};
        b = {88, 81};
    } else {
        a = {38, 81};
        b = {88, 38};
    }
    a.y += down;
    b.y += down;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, b.x, b.y - lift);
    cairo_line_to(cr, a.x, a.y - lift);
    cairo_close_path(cr);
    const Colour base = cliff ? pal::Rock : Mix(pal::Earth, pal::Dirt, 0.5);
    SetColour(cr, Scaled(base, column == 0 ? 0.85 : 0.75));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Rng rng(810 + cliff, column, d);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 14; ++i) {
        const double t = rng.Unit();
        const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
        SetColour(cr, Scaled(base, rng.Range(0.5, 0.7)), 0.8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-3, 3), y - lift * rng.Range(0.4, 1.0));
        cairo_stroke(cr);
    }
    if (cliff)
        for (int i = 0; i < 6; ++i) {
            const double t = rng.Unit();
            SetColour(cr, Scaled(base, 1.2), 0.8);
            CirclePath(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - lift * rng.Unit(),
                       rng.Range(1.5, 3));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // The lip: grass on an escarpment's edge, a pale broken rim on a cliff.
    cairo_set_line_width(cr, cliff ? 1.6 : 3);
    SetColour(cr, cliff ? Rgb(176, 170, 160) : pal::Grass);
    cairo_move_to(cr, a.x, a.y - lift);
    cairo_line_to(cr, b.x, b.y - lift);
    cairo_stroke(cr);
}

// Rows of the 3D sides sheet.
enum SideRow { TankDitch, Fence, Hedge, Wall, High, HedgeRow, Reef = 9 };

// One hexside feature along the segment from a to b of its cell.
void DrawSideFeature(cairo_t* cr, int row, Vec a, Vec b, Rng& rng) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    auto at = [&](double t) { return Vec{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const int steps = int(len / 4);
    switch (row) {
    case TankDitch:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 10);
        SetColour(cr, Mix(pal::Earth, pal::Sand, 0.3));
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 5);
        SetColour(cr, Rgb(44, 32, 22));
        cairo_move_to(cr, a.x, a.y + 1);
        cairo_line_to(cr, b.x, b.y + 1);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    case Fence:
        cairo_set_line_width(cr, 1.6);
        SetColour(cr, Rgb(120, 96, 66));
        for (int i = 0; i <= steps; i += 2) {
            const Vec q = at(double(i) / steps);
            cairo_move_to(cr, q.x, q.y);
            cairo_line_to(cr, q.x, q.y - 11);
        }
        for (double h : {4.0, 9.0}) {
            cairo_move_to(cr, a.x, a.y - h);
            cairo_line_to(cr, b.x, b.y - h);
        }
        cairo_stroke(cr);
        break;
    case Hedge:
    case HedgeRow:
    case HedgeRow + 1:
    case HedgeRow + 2:
        for (int i = 0; i <= steps; ++i) {
            const Vec q = at(double(i) / steps);
            DrawBush(cr, q.x, q.y - 5, rng.Range(4, 6), Mix(pal::Leaf, pal::LeafLight, rng.Unit()));
        }
        if (row >= HedgeRow)
            for (int i = 1; i < 4; ++i) {
                const Vec q = at((i + (row - HedgeRow) * 0.3) / 4.3);
                cairo_set_line_width(cr, 2);
                SetColour(cr, Rgb(74, 56, 36));
                cairo_move_to(cr, q.x, q.y - 4);
                cairo_line_to(cr, q.x, q.y - 16);
                cairo_stroke(cr);
                DrawTree(cr, q.x, q.y - 22, rng.Range(7, 9), pal::Leaf, rng);
            }
        break;
    case Wall:
    case High: {
        const double h = row == Wall ? 8 : 14;
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, b.x, b.y - h);
        cairo_line_to(cr, a.x, a.y - h);
        cairo_close_path(cr);
        SetColour(cr, row == Wall ? pal::Concrete : Mix(pal::Earth, pal::Grass, 0.4));
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb(50, 46, 40), 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.4);
        SetColour(cr, row == Wall ? Rgb(200, 196, 186) : pal::LeafLight);
        cairo_move_to(cr, a.x, a.y - h);
        cairo_line_to(cr, b.x, b.y - h);
        cairo_stroke(cr);
        if (row == High)
            for (int i = 0; i <= steps; i += 3) {
                const Vec q = at(double(i) / steps);
                DrawBush(cr, q.x, q.y - h - 3, rng.Range(3, 5), pal::Leaf);
            }
        break;
    }
    default: // reefs: rocks awash along the side
        for (int i = 0; i <= steps; ++i) {
            const Vec q = at(double(i) / steps);
            if (rng.Chance(0.3))
                continue;
            DrawRock(cr, q.x + rng.Range(-2, 2), q.y + rng.Range(-2, 2), rng.Range(2.5, 4.5),
                     Mix(pal::RockDark, pal::Sand, 0.2), rng);
        }
        cairo_set_line_width(cr, 1);
        SetColour(cr, Rgb(230, 240, 244), 0.7);
        cairo_move_to(cr, a.x, a.y + 3);
        cairo_line_to(cr, b.x, b.y + 3);
        cairo_stroke(cr);
        break;
    }
}

const Grid kHexSideGrid{126, 100, 3, 6};
const Grid kSidesGrid{108, 64, 3, 12};

} // namespace

void AddEdgeSheets3D(ArtSet& set) {
    set.AddPair("Map/3DEdges", Grid{690, 176, 1, 1}, [](Paint& p) { DrawShorePieces(p); });
    set.AddPair("Map/3DHexSides", kHexSideGrid, [](Paint& p) {
        ForCells(p, kHexSideGrid, 18, [&](int i, double, double) {
            const int row = i / 3;
            DrawCliffFace(p.Cr(), i % 3, row % 3 + 1, row >= 3);
        });
    });
    set.AddPair("Map/3DSides", kSidesGrid, [](Paint& p) {
        ForCells(p, kSidesGrid, 36, [&](int i, double, double) {
            const int row = i / 3, column = i % 3;
            if (row == 8)
                return;
            // Column 0 carries the NW and SE sides, 1 the N and S sides, 2 the NE and SW sides.
            const Vec ends[3][2] = {
                {{29, 64}, {79, 21}}, {{4, 32}, {104, 32}}, {{29, 21}, {79, 64}}};
            Rng rng(820 + row, column);
            DrawSideFeature(p.Cr(), row, ends[column][0], ends[column][1], rng);
        });
    });
}

} // namespace artgen
