// The 3D map's water blocks, the objects standing on the hex blocks (woods, orchards,
// settlements, fields, fortifications, craters, barriers and their ruined art) and the
// bridges. Objects are drawn back to front on the hex's face in 200 x 125 cells whose hex
// centre lies 19 pixels below the cell's middle, so tall art rises into the cell's top.
// Opening tiles keep every lane the tile table declares free of art, so the road or
// stream drawn underneath shows through.

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "display/OpeningTileTable3D.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry3D.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

// Paints four kinds of 3D map sheets: water blocks, objects on the hexes, trees with and without
// snow, and bridges. Each painter turns a cell number into a row and a variant, builds a random
// generator from those two, and calls the routine for that row. Most objects take their places
// from Scatter, which returns feet relative to the hex centre, already sorted so that nearer items
// are painted later. For opening tiles a lane mask from OpeningTileTable3D goes through the same
// call and keeps art off the roads. A generator serves one cell only, so a changed number of draws
// alters that cell and no other.
const Grid kObjectGrid{200, 125, 6, 19};
const Grid kTreeGrid{200, 125, 6, 6};
const Grid kWaterGrid{200, 124, 6, 2};
const Grid kBridgeGrid{200, 124, 3, 2};
// Object positions are offsets from this point within the cell, with y growing downwards, towards
// the viewer.
constexpr double kCx = kObjectCentre.x, kCy = kObjectCentre.y;
// Half the width of the lane an opening tile keeps free, on the screen.
constexpr double kLane = 13;

using Kind = OpeningTileTable3D::Kind;

// Rows of the 3D terrain sheet.
enum Row {
    // The values are row numbers on the sheet, since DrawObjectCell receives cell / 6 and compares
    // it with them. Row 1 has no name here and stays blank. Renumbering an entry moves its art.
    Field = 0,
    Industrial = 2,
    City = 3,
    Town = 4,
    Village = 5, // and 6: village opening tiles 0-11
    IndustrialX = 7,
    Forts = 8,
    Craters = 9,
    Improved = 10,
    Broken = 11,
    HighGrass = 12,
    Vineyard = 13,
    Brush = 14,
    TreesX = 15,
    TownX = 16,
    VillageX = 17,
    CityX = 18,
};

struct Item {
    double x, y; // foot, relative to the hex centre
    double size;
    // A random number drawn with the bounds 0 and 99, which callers read as they like: as a shade,
    // or as a rough percentage, such as below 25 for a tree among houses.
    int kind;
};

// Lanes in many directions leave room only for small trees and huts between them.
bool Crowded(int lanes) {
    // Counts the lanes set in the mask; four or more is crowded, as with 0b001111. The cast is
    // needed because std::popcount takes unsigned types only.
    return std::popcount(static_cast<unsigned>(lanes)) >= 4;
}

// Whether no point of the silhouette box [x - ext, x + ext] x [y - rise, y + low] comes
// within the lanes of the mask.
bool ClearOfLanes(double x, double y, int lanes, double ext, double rise, double low) {
    // An empty mask means no lanes, so the probing can be skipped.
    if (!lanes)
        return true;
    // Probes the box every 3 pixels and stops at the first probe within 13 of a lane. A tree of
    // size 10 has ext 14.5, rise 25 and low 5, which makes 10 columns by 11 rows, or 110 probes if
    // the place is free. Starting at -low includes the strip below the foot, where the shadow
    // lies.
    for (double up = -low; up <= rise; up += 3)
        for (double dx = -ext; dx <= ext; dx += 3)
            if (FaceLaneDistance(x + dx, y - up, lanes, 1) <= kLane)
                return false;
    return true;
}

// Items at random points of the face whose silhouettes (ext sizes to either side, rise
// sizes up) keep clear of the lanes of the mask; sorted back to front.
std::vector<Item> Scatter(Rng& rng, int count, int lanes, double margin, double sizeLo,
                          double sizeHi, double ext, double rise) {
    std::vector<Item> items;
    // A limit on attempts, so that a face with little free room ends the loop. It grows with the
    // lanes, as more places are refused: 34 trees get 272 tries without lanes, 2040 with some and
    // 3400 when crowded. The result can hold fewer items than asked for, or none.
    const int tries = count * (Crowded(lanes) ? 100 : lanes ? 60 : 8);
    for (int t = 0; t < tries && int(items.size()) < count; ++t) {
        const double x = rng.Range(-96, 96), y = rng.Range(-40, 40);
        const double size = rng.Range(sizeLo, sizeHi);
        // Only the foot has to be on the face; the art above it may rise past the edge.
        if (!OnFace(x, y, margin))
            continue;
        if (ClearOfLanes(x, y, lanes, ext * size, rise * size, 0.5 * size))
            items.push_back({x, y, size, rng.Int(0, 99)});
    }
    // A smaller y is further back, so painting in this order lets near items cover far ones.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    return items;
}

// A broadleaf tree of crown radius r with its foot at (x, y); snow lies on its crown.
void Tree3D(cairo_t* cr, double x, double y, double r, Colour base, bool snow, Rng& rng) {
    // The shadow reaches 1.4 r to the right of the foot and 0.4 r below it, and the crown's top
    // lies about 2.5 r above it. The callers' values of 1.45, 2.5 and 0.5 for the silhouette come
    // from this shape, so a larger tree needs larger values there.
    SetColour(cr, pal::Shadow, 0.35);
    EllipsePath(cr, x + r * 0.4, y, r, r * 0.4);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.22);
    SetColour(cr, Rgb(74, 56, 36));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - r * 1.1);
    cairo_stroke(cr);
    // With r = 10 the crown's centre is 15 above the foot and its lower edge 5 above, so the crown
    // hides the top of the trunk, which ends at 11.
    const double cy = y - r * 1.5;
    SetColour(cr, Scaled(base, 0.7));
    CirclePath(cr, x, cy, r);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The four lighter puffs sit at 1.1 pi to 1.91 pi, give or take 0.2, which is the upper
        // half of the crown. The dark base stays visible below them as shade.
        const double a = M_PI * (1.1 + 0.27 * i) + rng.Range(-0.2, 0.2);
        SetColour(cr, Scaled(base, rng.Range(0.9, 1.1)));
        CirclePath(cr, x + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38, r * 0.66);
        cairo_fill(cr);
    }
    SetColour(cr, snow ? Rgb(240, 244, 250) : Mix(base, Rgb(220, 230, 150), 0.35), 0.9);
    CirclePath(cr, x - r * 0.3, cy - r * 0.4, r * (snow ? 0.55 : 0.35));
    cairo_fill(cr);
}

void DrawWoods(cairo_t* cr, Rng& rng, int lanes, bool orchard, bool snow) {
    // This comes before the orchard test, so crowded orchards are scattered as well instead of
    // planted in rows. Sizes fall from 10 to 15 down to 4.5 to 7, which lets trees fit between the
    // lanes.
    if (Crowded(lanes)) {
        for (const Item& t : Scatter(rng, 30, lanes, 6, 4.5, 7, 1.45, 2.5))
            Tree3D(cr, kCx + t.x, kCy + t.y, t.size,
                   orchard ? Mix(pal::LeafLight, pal::CropGreen, 0.4)
                           : Mix(pal::Leaf, pal::LeafLight, (t.kind % 50) / 99.0),
                   snow, rng);
        return;
    }
    if (orchard) {
        // Rows of small round trees with wide lanes between them in every direction.
        for (int row = 0; row < 4; ++row)
            for (double x = -80; x <= 80; x += 40) {
                // Rows lie at -30, -10, 10 and 30, and odd rows shift by 20, half the spacing of
                // 40. Going from the smallest y to the largest paints back to front without a
                // sort.
                const double tx = x + (row % 2 ? 20 : 0), ty = -30 + 20 * row, r = rng.Range(8, 10);
                if (!OnFace(tx, ty, 10) || !ClearOfLanes(tx, ty, lanes, 1.45 * r, 2.5 * r, 0.5 * r))
                    continue;
                Tree3D(cr, kCx + tx, kCy + ty, r, Mix(pal::LeafLight, pal::CropGreen, 0.4), snow,
                       rng);
            }
        return;
    }
    for (const Item& t : Scatter(rng, 34, lanes, 6, 10, 15, 1.45, 2.5))
        Tree3D(cr, kCx + t.x, kCy + t.y, t.size,
               Mix(pal::Leaf, pal::LeafLight, (t.kind % 50) / 99.0), snow, rng);
}

// Houses of a settlement: count boxes of the given size range, gabled or flat.
void DrawHouses3D(cairo_t* cr, Rng& rng, int count, int lanes, double wLo, double wHi, double hLo,
                  double hHi, Colour wall, Colour roof, int roofKind, bool trees) {
    // Scatter expects the rise in multiples of an item's size, so the height in pixels is divided
    // by the smallest width. For villages (15 + 1.3 * 22) / 16 is about 2.73, which gives the
    // narrowest house 43.6 pixels and wider ones more.
    for (const Item& it : Scatter(rng, count, lanes, Crowded(lanes) ? 6 : 14, wLo, wHi, 0.75,
                                  (hHi + 1.3 * wHi) / wLo)) {
        // About a quarter of the places become trees instead of houses. The radius is half the
        // size but at most 8, which keeps the tree inside the space tested for a house.
        if (trees && it.kind < 25) {
            Tree3D(cr, kCx + it.x, kCy + it.y, std::min(8.0, it.size * 0.5), pal::LeafLight, false,
                   rng);
            continue;
        }
        const double w = it.size, d = w * rng.Range(0.5, 0.8), h = rng.Range(hLo, hHi);
        DrawBox(cr, kCx + it.x - w * 0.2, kCy + it.y, w, d, h,
                Mix(wall, Rgb(255, 255, 255), rng.Range(0, 0.15)),
                Mix(roof, Rgb(130, 110, 100), rng.Range(0, 0.3)), roofKind);
        if (h > 18) { // windows
            SetColour(cr, Rgb(40, 44, 52), 0.8);
            // Rows of windows start 8 below the wall's top and go down by 9 while more than 4
            // above the foot: a height of 30 gives rows at 22 and 13. The shift of 0.2 w matches
            // the one in DrawBox, so the two must change together.
            for (double wy = h - 8; wy > 4; wy -= 9)
                for (double wx = -w / 2 + 3; wx < w / 2 - 3; wx += 6)
                    cairo_rectangle(cr, kCx + it.x - w * 0.2 + wx, kCy + it.y - wy, 2.5, 3.5);
            cairo_fill(cr);
        }
    }
}

// Draws count pieces of broken wall, each 12 to 26 wide and up to hHi high. The mask is 0, so no
// lanes are kept free.
void DrawRuins3D(cairo_t* cr, Rng& rng, int count, double hHi) {
    for (const Item& it : Scatter(rng, count, 0, 12, 12, 26, 0, 0)) {
        const double w = it.size, h = rng.Range(4, hHi);
        // Broken walls: a front wall with a jagged top and rubble at its foot.
        const double x0 = kCx + it.x - w / 2, y = kCy + it.y;
        cairo_move_to(cr, x0, y);
        // Seven points from the left end to the right, each at 0.3 to 1.0 of the wall's height,
        // form the jagged top. No point falls to the ground, so the wall stays in one piece.
        for (int i = 0; i <= 6; ++i)
            cairo_line_to(cr, x0 + w * i / 6, y - h * rng.Range(0.3, 1.0));
        cairo_line_to(cr, x0 + w, y);
        cairo_close_path(cr);
        SetColour(cr, Mix(Rgb(150, 140, 124), Rgb(110, 100, 90), rng.Unit()));
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb(40, 36, 30), 0.7);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            SetColour(cr, Mix(Rgb(120, 112, 100), Rgb(176, 166, 146), rng.Unit()));
            CirclePath(cr, x0 + rng.Range(-4, w + 4), y + rng.Range(-2, 3), rng.Range(1.2, 2.6));
            cairo_fill(cr);
        }
    }
}

// Fills the hex face shrunk by inset on each side; FacePath takes an outward growth, hence the
// minus sign.
void FacePatch(cairo_t* cr, Colour c, double inset) {
    FacePath(cr, kCx, kCy, -inset);
    SetColour(cr, c);
    cairo_fill(cr);
}

void DrawFieldRows(cairo_t* cr, Rng& rng, int v, bool vines) {
    cairo_save(cr);
    FacePath(cr, kCx, kCy, -6);
    // The furrows are drawn longer than the face and cut off here. The clip must lie between save
    // and restore, because cairo can otherwise only narrow it, and it would stay on for later
    // cells.
    cairo_clip(cr);
    if (!vines) {
        FacePatch(cr, v % 2 ? pal::Crop : pal::CropGreen, 6);
        cairo_set_line_width(cr, 1.4);
        SetColour(cr, Scaled(v % 2 ? pal::Crop : pal::CropGreen, 0.78));
        // The slope is -0.35, 0 or 0.35 by v % 3, while v % 2 picks the crop's colour. As 2 and 3
        // share no factor, the six variants 0 to 5 are all different.
        const double slope = (v % 3 - 1) * 0.35;
        for (double y = -50; y < 50; y += 6) {
            cairo_move_to(cr, kCx - 100, kCy + y - 100 * slope);
            cairo_line_to(cr, kCx + 100, kCy + y + 100 * slope);
        }
        cairo_stroke(cr);
    } else {
        FacePatch(cr, Mix(pal::Earth, pal::Grass, 0.4), 6);
        for (double y = -34; y <= 36; y += 10)
            for (double x = -96; x <= 96; x += 7) {
                if (!OnFace(x, y, 8))
                    continue;
                SetColour(cr, Rgb(90, 70, 44));
                cairo_rectangle(cr, kCx + x - 0.6, kCy + y - 7, 1.2, 7);
                cairo_fill(cr);
                SetColour(cr, Mix(pal::LeafLight, pal::CropGreen, rng.Unit()));
                CirclePath(cr, kCx + x, kCy + y - 6, 2.6);
                cairo_fill(cr);
            }
    }
    cairo_restore(cr);
}

// Five blades fan out from each foot: their bases are 1 pixel apart and their tips 2.2. Heights
// lie between 0.7 h and h.
void DrawTufts(cairo_t* cr, Rng& rng, int count, double h, Colour c) {
    for (const Item& it : Scatter(rng, count, 0, 6, h * 0.7, h, 0, 0)) {
        cairo_set_line_width(cr, 1.1);
        SetColour(cr, Mix(c, Rgb(200, 190, 110), (it.kind % 40) / 99.0));
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, kCx + it.x + k, kCy + it.y);
            cairo_line_to(cr, kCx + it.x + k * 2.2, kCy + it.y - it.size);
        }
        cairo_stroke(cr);
    }
}

// A closed ring of 16 bags on an ellipse. Each is raised 3 pixels, its own half height, so that it
// stands on the ring's line, and two tints alternate to keep neighbours apart.
void Sandbags3D(cairo_t* cr, double cx, double cy, double rx, double ry) {
    for (int i = 0; i < 16; ++i) {
        const double a = M_PI * 2 * i / 16;
        const double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
        EllipsePath(cr, x, y - 3, 5, 3);
        SetColour(cr, Mix(pal::Sand, pal::Earth, 0.3 + 0.2 * (i % 2)));
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb(60, 50, 36), 0.7);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
}

// Columns 0 and 1 are trenches, 2 and 3 bunkers, the rest pillboxes. Within a pair the column's
// parity only moves the art: even columns to the upper left, odd ones to the lower right.
void DrawFort(cairo_t* cr, Rng& rng, int column) {
    const double cx = kCx + (column % 2 ? 8 : -6), cy = kCy + (column % 2 ? 4 : -2);
    if (column < 2) { // trench: a zig-zag cut with spoil along its back
        cairo_set_line_width(cr, 9);
        SetColour(cr, Mix(pal::Earth, pal::Sand, 0.3));
        cairo_move_to(cr, cx - 60, cy);
        for (int i = 1; i <= 6; ++i)
            cairo_line_to(cr, cx - 60 + 20 * i, cy + (i % 2 ? -10 : 6));
        // The same path is stroked twice, 9 wide in earth and then 5 wide in dark, which leaves 2
        // pixels of spoil on each side of the cut.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        SetColour(cr, Rgb(46, 34, 24));
        cairo_stroke(cr);
        return;
    }
    if (column < 4) { // bunker: a low log-and-earth box with a firing slit
        DrawBox(cr, cx, cy + 14, 56, 30, 14, Rgb(110, 92, 64), Mix(pal::Grass, pal::Earth, 0.5), 0);
        SetColour(cr, Rgb(20, 18, 16));
        cairo_rectangle(cr, cx - 18, cy + 3, 36, 4);
        cairo_fill(cr);
        return;
    }
    // Pillbox: a round concrete drum with slits.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    SetColour(cr, Scaled(pal::Concrete, 0.75));
    cairo_rectangle(cr, -22, -18, 44, 18);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.45);
    CirclePath(cr, 0, 0, 22);
    // Restoring before the fill is deliberate in effect: the points were already flattened when
    // they were added, and cairo_restore does not discard the path. Rectangle and ellipse are then
    // filled together as the side of the drum.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.45);
    // The centre is scaled too: -40 * 0.45 = -18, exactly the top edge of the side wall. Changing
    // the drum's height or the flattening means changing this number.
    CirclePath(cr, 0, -40, 22);
    cairo_restore(cr);
    SetColour(cr, pal::Concrete);
    cairo_fill(cr);
    SetColour(cr, Rgb(20, 18, 16));
    for (int i = -1; i <= 1; ++i)
        cairo_rectangle(cr, i * 13 - 4, -12, 8, 3);
    cairo_fill(cr);
    cairo_restore(cr);
    (void)rng;
}

void DrawCraters3D(cairo_t* cr, Rng& rng, int v) {
    // Variants 4 and 5 are caves and 0 to 3 are crater fields. The dark mouth must follow the
    // rocks, or they would cover it.
    if (v >= 4) { // cave: a rock mound with a dark mouth
        for (int i = 0; i < 10; ++i)
            DrawRock(cr, kCx + rng.Range(-40, 40), kCy + rng.Range(-14, 8), rng.Range(8, 14),
                     pal::Rock, rng);
        SetColour(cr, Rgb(14, 12, 10));
        cairo_save(cr);
        cairo_translate(cr, kCx + (v == 4 ? -6 : 8), kCy + 4);
        cairo_scale(cr, 1, 0.7);
        cairo_arc(cr, 0, 0, 12, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
    for (const Item& it : Scatter(rng, 5, 0, 16, 8, 14, 0, 0)) {
        cairo_save(cr);
        // Move first, then flatten. In the opposite order the foot's y would be scaled by 0.45 as
        // well and the craters would crowd towards the hex centre.
        cairo_translate(cr, kCx + it.x, kCy + it.y);
        cairo_scale(cr, 1, 0.45);
        DrawCrater(cr, 0, 0, it.size);
        cairo_restore(cr);
    }
}

void DrawImproved(cairo_t* cr, Rng& rng, int v) {
    if (v < 4) {
        // Variants 0 and 1 are wide rings, 2 and 3 smaller ones that also get rubble; parity moves
        // the ring 6 to the left or right.
        Sandbags3D(cr, kCx + (v % 2 ? 6 : -6), kCy, v < 2 ? 34 : 28, v < 2 ? 15 : 12);
        if (v >= 2) // in a built-up hex: rubble and a beam laid over the bags
            DrawRuins3D(cr, rng, 3, 8);
        return;
    }
    if (v == 4) { // wire on posts across the hex
        for (int row = 0; row < 2; ++row) {
            const double y = kCy - 10 + row * 20;
            cairo_set_line_width(cr, 1.4);
            SetColour(cr, Rgb(70, 56, 40));
            for (double x = -70; x <= 70; x += 20) {
                // y already contains kCy, so the two terms cancel and the post runs from y up to y
                // - 12.
                cairo_move_to(cr, kCx + x, kCy + y - kCy);
                cairo_line_to(cr, kCx + x, y - 12);
            }
            cairo_stroke(cr);
            cairo_set_line_width(cr, 0.8);
            SetColour(cr, Rgb(60, 60, 64));
            for (double x = -70; x < 70; x += 3) {
                // The strand swings 4 pixels around y - 6, so it stays between y - 10 and y - 2 on
                // the posts. Each piece ends at the value where the next begins, which keeps the
                // line unbroken.
                const double wy = y - 6 + 4 * std::sin(x / 3.0);
                cairo_move_to(cr, kCx + x, wy);
                cairo_line_to(cr, kCx + x + 3, y - 6 + 4 * std::sin((x + 3) / 3.0));
            }
            cairo_stroke(cr);
        }
        return;
    }
    // Steel hedgehogs on a beach or in shallows.
    for (int i = 0; i < 6; ++i) {
        const double x = kCx - 60 + i * 24, y = kCy + ((i % 2) ? 10 : -8);
        cairo_set_line_width(cr, 2.4);
        SetColour(cr, Rgb(50, 48, 46));
        cairo_move_to(cr, x - 8, y);
        cairo_line_to(cr, x + 8, y - 14);
        cairo_move_to(cr, x + 8, y);
        cairo_line_to(cr, x - 8, y - 14);
        cairo_move_to(cr, x, y + 2);
        cairo_line_to(cr, x, y - 16);
        cairo_stroke(cr);
    }
    (void)rng;
}

void DrawStumps3D(cairo_t* cr, Rng& rng) {
    for (const Item& it : Scatter(rng, 18, 0, 8, 5, 9, 0, 0)) {
        cairo_set_line_width(cr, 3.2);
        SetColour(cr, Rgb(70, 52, 34));
        cairo_move_to(cr, kCx + it.x, kCy + it.y);
        // The top leans up to 4 pixels to either side, and the height is 2.4 sizes, so 12 to 21.6
        // pixels.
        cairo_line_to(cr, kCx + it.x + rng.Range(-4, 4), kCy + it.y - it.size * 2.4);
        cairo_stroke(cr);
        if (it.kind < 40)
            DrawBush(cr, kCx + it.x + 4, kCy + it.y - 2, 4, Scaled(pal::Brush, 0.8));
    }
}

void DrawObjectCell(Paint& p, int row, int v, const Rect& cell) {
    cairo_t* cr = p.Cr();
    // Row and variant both enter the generator, so neighbouring cells of a row get their own
    // layouts.
    Rng rng(500 + row, v);
    switch (row) {
    case Field:
        DrawFieldRows(cr, rng, v, false);
        break;
    case Vineyard:
        DrawFieldRows(cr, rng, v, true);
        break;
    case Industrial:
        DrawHouses3D(cr, rng, 4, 0, 40, 56, 18, 30, Rgb(150, 140, 128), pal::Slate, 0, false);
        // Chimneys come after the houses and are not sorted with them, so they stand in front of
        // any house they overlap.
        for (int i = 0; i < 2; ++i) { // chimneys
            const double x = kCx + rng.Range(-50, 50), y = kCy + rng.Range(-20, 0);
            DrawBox(cr, x, y, 7, 5, 50, Rgb(150, 80, 60), Rgb(60, 50, 46), 0);
        }
        break;
    case City:
        DrawHouses3D(cr, rng, 8, 0, 26, 38, 30, 58, pal::Concrete, Scaled(pal::Slate, 1.1), 0,
                     false);
        break;
    case Town:
        DrawHouses3D(cr, rng, 10, 0, 20, 28, 14, 22, Rgb(214, 200, 170), pal::Roof, 1, true);
        break;
    case Village:
    case Village + 1: {
        // Two sheet rows hold the twelve opening tiles: row 6 with v = 2 is tile 8. The mask comes
        // from the tile table, so art and lanes agree only while this order matches the table's.
        const int tile = (row - Village) * 6 + v;
        DrawHouses3D(cr, rng, 9, OpeningTileTable3D::OpenSides(Kind::Village, tile), 16, 22, 10, 15,
                     Rgb(200, 180, 140), Rgb(176, 150, 90), 1, true);
        break;
    }
    case IndustrialX:
        DrawRuins3D(cr, rng, 6, 26);
        break;
    case Forts:
        DrawFort(cr, rng, v);
        break;
    case Craters:
        DrawCraters3D(cr, rng, v);
        break;
    case Improved:
        DrawImproved(cr, rng, v);
        break;
    case Broken:
        for (const Item& it : Scatter(rng, 18, 0, 6, 3, 7, 0, 0))
            DrawRock(cr, kCx + it.x, kCy + it.y, it.size, Mix(pal::Rock, pal::Earth, 0.4), rng);
        break;
    case HighGrass:
        DrawTufts(cr, rng, 60, 16, Rgb(150, 160, 80));
        break;
    case Brush:
        for (const Item& it : Scatter(rng, 20, 0, 8, 6, 10, 0, 0))
            DrawBush(cr, kCx + it.x, kCy + it.y - it.size * 0.6, it.size,
                     Mix(pal::Brush, pal::LeafLight, (it.kind % 50) / 99.0));
        break;
    case TreesX:
        DrawStumps3D(cr, rng);
        break;
    case TownX:
    case VillageX:
        DrawRuins3D(cr, rng, row == TownX ? 9 : 6, row == TownX ? 16 : 10);
        break;
    case CityX:
        DrawRuins3D(cr, rng, 8, 40);
        break;
    default:
        break;
    }
    (void)cell;
}

void DrawTreeCell(Paint& p, int row, int v, bool snow) {
    cairo_t* cr = p.Cr();
    // Rows 0 to 5 give 600 to 605, and snow adds 20 for 620 to 625, so no two cells of the two
    // sheets share a pair of seeds.
    Rng rng(600 + row + snow * 20, v);
    if (row == 0)
        DrawWoods(cr, rng, 0, false, snow);
    else if (row == 1)
        DrawWoods(cr, rng, 0, true, snow);
    else if (row <= 4)
        DrawWoods(cr, rng, OpeningTileTable3D::OpenSides(Kind::Trees, (row - 2) * 6 + v), false,
                  snow);
    else
        DrawWoods(cr, rng, OpeningTileTable3D::OpenSides(Kind::Orchard, v), true, snow);
}

// Draws one water hex: the block, then pale patches if shallow, then ripples, and grain over the
// cell at the end.
void DrawWaterBlock(Paint& p, bool deep, int v, const Rect& cell) {
    cairo_t* cr = p.Cr();
    const double cx = kGroundCentre.x, cy = kGroundCentre.y;
    const Colour face = deep ? pal::Water : pal::Shallow;
    DrawBlock(cr, cx, cy, face, Mix(pal::EarthDark, face, 0.3));
    Rng rng(700 + deep, v);
    cairo_save(cr);
    FacePath(cr, cx, cy, 0);
    // Keeps patches and ripples on the top face; a ripple may start 80 right of the centre and run
    // 22 further, which could otherwise spill over the block's sides.
    cairo_clip(cr);
    if (!deep)
        for (int i = 0; i < 8; ++i) {
            SetColour(cr, Rgb(150, 170, 150), 0.35);
            // Separate declarations fix the order of the three draws; as arguments of one call
            // their order would be unspecified.
            const double ex = cx + rng.Range(-80, 80), ey = cy + rng.Range(-30, 30),
                         er = rng.Range(8, 16);
            EllipsePath(cr, ex, ey, er, er * 0.4);
            cairo_fill(cr);
        }
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 16; ++i) {
        const double x = cx + rng.Range(-90, 80), y = cy + rng.Range(-38, 38),
                     w = rng.Range(10, 22);
        SetColour(cr, deep ? pal::WaterLight : Rgb(150, 196, 204), 0.8);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 2, x + w * 0.6, y - 2, x + w, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    CellGrain(p, cell, 7700 + v + deep * 10, 0.1, 18);
}

// A bridge along axis b (0 N-S, 1 NE-SW, 2 SE-NW), standing on piers in the water; the
// alternative art has its middle span blown away.
void DrawBridge3D(cairo_t* cr, int b, bool broken) {
    // The bridge joins the midpoints of two opposite sides, b and b + 3, so three axes cover all
    // directions.
    const Vec a = FaceSideMid(b), e = FaceSideMid(b + 3);
    const double len = std::hypot(e.x - a.x, e.y - a.y);
    const double ux = (e.x - a.x) / len, uy = (e.y - a.y) / len;
    const double nx = -uy, ny = ux, half = 13, lift = 8;
    auto at = [&](double t, double side) {
        // Maps t along the span, 0 to 1 from side to side, and side from -1 to 1 across it, to a
        // point on the raised deck. The vertical part of the width is halved for the slanted view,
        // and lift raises the deck 8 above the face.
        return Vec{kCx + a.x + (e.x - a.x) * t + nx * half * side,
                   kCy + a.y + (e.y - a.y) * t + ny * half * side * 0.5 - lift};
    };
    // Piers.
    for (double t : {0.3, 0.7}) {
        const Vec q = at(t, 0);
        // Adding lift brings the foot back down to the face and 4 further; the height of 12 then
        // ends exactly at the deck's centre line. The deck is painted later and covers the pier
        // tops.
        DrawBox(cr, q.x, q.y + lift + 4, 12, 6, lift + 4, pal::Concrete, pal::Concrete, 0);
    }
    auto deck = [&](double t0, double t1) {
        const Vec p0 = at(t0, -1), p1 = at(t1, -1), p2 = at(t1, 1), p3 = at(t0, 1);
        // The deck's front edge.
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
        cairo_line_to(cr, p2.x, p2.y);
        cairo_line_to(cr, p3.x, p3.y);
        cairo_close_path(cr);
        SetColour(cr, Rgb(130, 110, 84));
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb(50, 40, 30));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.6);
        SetColour(cr, Rgb(70, 60, 50));
        for (int side = -1; side <= 1; side += 2) {
            const Vec r0 = at(t0, side), r1 = at(t1, side);
            cairo_move_to(cr, r0.x, r0.y - 4);
            cairo_line_to(cr, r1.x, r1.y - 4);
        }
        cairo_stroke(cr);
    };
    if (broken) {
        // Each stub runs a little past its pier at 0.3 or 0.7 and leaves 0.24 of the span open.
        // Decks also overshoot both hexsides by 0.02, so that they reach the edges fully.
        deck(-0.02, 0.38);
        deck(0.62, 1.02);
    } else {
        deck(-0.02, 1.02);
    }
}

} // namespace

void AddTerrainSheets3D(ArtSet& set) {
    set.AddPair("Map/3DWater", kWaterGrid, [](Paint& p) {
        ForCells(p, kWaterGrid, 12, [&](int i, double left, double top) {
            // The first row of six is deep water, the second shallow.
            DrawWaterBlock(p, i < 6, i % 6, Rect::FromSize(int(left), int(top), 200, 124));
        });
    });
    set.AddPair("Map/3DTerrain", kObjectGrid, [](Paint& p) {
        ForCells(p, kObjectGrid, 6 * 19, [&](int i, double left, double top) {
            DrawObjectCell(p, i / 6, i % 6, Rect::FromSize(int(left), int(top), 200, 125));
        });
    });
    // Both tree sheets use one painter. It captures snow by value, because the loop variable ends
    // with each pass.
    for (const bool snow : {false, true})
        set.AddPair(snow ? "Map/3DSnowTrees" : "Map/3DTrees", kTreeGrid, [snow](Paint& p) {
            ForCells(p, kTreeGrid, 6 * 6,
                     [&](int i, double, double) { DrawTreeCell(p, i / 6, i % 6, snow); });
        });
    set.AddPair("Map/3DBridges", kBridgeGrid, [](Paint& p) {
        ForCells(p, kBridgeGrid, 6,
                 [&](int i, double, double) { DrawBridge3D(p.Cr(), i % 3, i >= 3); });
    });
}

} // namespace artgen
