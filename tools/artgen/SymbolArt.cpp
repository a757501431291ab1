// The map's symbol sheet: 64 x 64 cells, twelve a row, with the markers, status symbols,
// facings, NATO boxes, smoke, turn icons, backdrops and the compass rose.

#include <cmath>
#include <string>

#include "tools/artgen/Counters.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Geometry3D.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Paints the marker cells of the flat map's symbol sheet and of its 3D counterpart, and registers
// both with an ArtSet. The painter given to AddPair walks the cells with ForCells, and the cell
// number alone decides the picture, so a case label is also a position on the sheet. The 3D
// painter mostly looks up a flat cell number and repeats that drawing at twice the scale. Shapes
// are laid out in 64 x 64 units around (32, 32), so the cairo origin must already stand at the
// cell's corner. Colour, line width and dash stay in the shared context from one step to the next.
const Grid kSymbolGrid{64, 64, 12, 7};

// A label plate of width w centred on the cell: with w = 28 it runs from x = 18 to 46, and its
// height of 14 from y = 25 to 39, so the text at (32, 32) sits in its middle.
void Tag(cairo_t* cr, const char* text, Colour fill, Colour ink, double w = 34) {
    RoundRectPath(cr, 32 - w / 2, 25, w, 14, 3);
    // The fill keeps the path so that the same outline can be stroked afterwards; the border then
    // lies over the fill's edge.
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Rgb(16, 16, 16));
    cairo_stroke(cr);
    Text(cr, text, 32, 32, 9.5, true, ink);
}

// One mine of radius 4, built from back to front: offset shadow, body, then a small highlight up
// and to the left. The spikes run from the body's edge at radius 4 out to 6, one every 60 degrees,
// so a spiked mine needs 6 units of room around (x, y).
void Mine(cairo_t* cr, double x, double y, Colour c, bool spikes) {
    SetColour(cr, pal::Shadow, 0.5);
    CirclePath(cr, x + 1, y + 1.5, 4);
    cairo_fill(cr);
    SetColour(cr, c);
    CirclePath(cr, x, y, 4);
    cairo_fill(cr);
    SetColour(cr, Mix(c, Rgb(255, 255, 255), 0.4));
    CirclePath(cr, x - 1.2, y - 1.2, 1.4);
    cairo_fill(cr);
    if (spikes) {
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, Rgb(30, 30, 30));
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            cairo_move_to(cr, x + std::cos(a) * 4, y + std::sin(a) * 4);
            cairo_line_to(cr, x + std::cos(a) * 6, y + std::sin(a) * 6);
        }
        cairo_stroke(cr);
    }
}

// Six mines at fixed places with a lettered sign over them. The places are the same for each kind
// of field, so the kinds differ only by colour, spikes and letter.
void MineField(cairo_t* cr, Colour c, bool spikes, const char* letter) {
    const double pts[][2] = {{10, 14}, {54, 16}, {8, 46}, {56, 48}, {32, 8}, {32, 56}};
    for (const auto& p : pts)
        Mine(cr, p[0], p[1], c, spikes);
    // A warning sign on a post.
    SetColour(cr, Rgb(90, 70, 40));
    // The post goes down before the triangle, which then covers its top: the post spans y = 30 to
    // 42 and the triangle's base lies at y = 32.
    cairo_rectangle(cr, 47, 30, 2, 12);
    cairo_fill(cr);
    cairo_move_to(cr, 48, 20);
    cairo_line_to(cr, 55, 32);
    cairo_line_to(cr, 41, 32);
    cairo_close_path(cr);
    SetColour(cr, Rgb(240, 200, 40));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb(20, 20, 20));
    cairo_stroke(cr);
    Text(cr, letter, 48, 28, 7, true, Rgb(20, 20, 20));
}

// Two rings of small loops, 40 to a ring, with eight posts between them. The rings have radii 25
// and 21, flattened to 0.9 vertically, and the posts stand at 23, midway between the two.
void Wire(cairo_t* cr) {
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Rgb(70, 70, 74));
    for (int ring = 0; ring < 2; ++ring) {
        const double r = 25 - ring * 4;
        for (int i = 0; i < 40; ++i) {
            const double a = i * 2 * M_PI / 40;
            cairo_arc(cr, 32 + std::cos(a) * r, 32 + std::sin(a) * r * 0.9, 2.6, 0, 2 * M_PI);
            // Without a new sub-path cairo_arc would join the end of one loop to the start of the
            // next with a straight line. All 40 loops can then share a single stroke.
            cairo_new_sub_path(cr);
        }
        cairo_stroke(cr);
    }
    SetColour(cr, Rgb(100, 80, 50));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_rectangle(cr, 31 + std::cos(a) * 23, 31 + std::sin(a) * 21, 2.2, 2.2);
    }
    cairo_fill(cr);
}

// An arc of 14 bags that leaves the bottom of the cell open. Angles run from 0.85 pi to 2.15 pi in
// steps of 0.1 pi; as y grows downwards, that goes from the lower left over the top to the lower
// right.
void Sandbags(cairo_t* cr, double r, Colour c) {
    for (int i = 0; i < 14; ++i) {
        const double a = M_PI * 0.85 + i * M_PI * 1.3 / 13;
        cairo_save(cr);
        cairo_translate(cr, 32 + std::cos(a) * r, 34 + std::sin(a) * r * 0.85);
        // A quarter turn past the bag's angle lays its long side along the ring instead of
        // pointing it at the centre. Save and restore around each bag keep the moves and turns
        // from adding up.
        cairo_rotate(cr, a + M_PI / 2);
        RoundRectPath(cr, -3.2, -2, 6.4, 4, 1.5);
        SetColour(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6);
        SetColour(cr, Scaled(c, 0.6));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A block seen from above, round or rectangular: shadow, body with outline, darker inner area and
// a dark slit near the top edge. Both shapes use the same shadow offset of 2 right and 3 down, so
// a change to one body's position needs the same change in its shadow.
void Block(cairo_t* cr, bool round) {
    SetColour(cr, pal::Shadow, 0.5);
    if (round)
        CirclePath(cr, 34, 35, 17);
    else
        cairo_rectangle(cr, 14, 16, 38, 34);
    cairo_fill(cr);
    SetColour(cr, Rgb(150, 148, 138));
    if (round)
        CirclePath(cr, 32, 32, 17);
    else
        cairo_rectangle(cr, 12, 13, 38, 34);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Rgb(70, 70, 66));
    cairo_stroke(cr);
    SetColour(cr, Rgb(112, 110, 102));
    if (round)
        CirclePath(cr, 32, 32, 10);
    else
        cairo_rectangle(cr, 18, 19, 26, 22);
    cairo_fill(cr);
    SetColour(cr, Rgb(20, 20, 20));
    cairo_rectangle(cr, round ? 24 : 20, 15, 16, 3);
    cairo_fill(cr);
}

// A smoke cloud in a 64 x 64 cell (drawn under the current transform) whose pixels cover
// the cell x cell square at (left, top) of the sheet.
void Smoke(cairo_t* cr, Paint& p, double left, double top, int variant, int cell = 64) {
    // The generator is built from the variant number alone, not from the cell's position, so the
    // 3D sheet's variant 0 starts from the same numbers as the flat sheet's.
    Rng rng(70, variant);
    for (int i = 0; i < 9; ++i) {
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 16);
        SetColour(cr, Mix(Rgb(190, 190, 186), Rgb(236, 236, 232), rng.Unit()));
        CirclePath(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d * 0.8, rng.Range(9, 14));
        cairo_fill(cr);
    }
    // Every other pixel, so the counters under the smoke still show.
    const double s = p.Scale();
    // Works on sheet pixels, which the cairo transform does not move. That is why the caller
    // passes left, top and the cell size in sheet units even when the puffs themselves are drawn
    // under a scale.
    p.Pixels(Rect::FromSize(int(left), int(top), cell, cell), [&](double x, double y, Px& px) {
        // Multiplying by the scale gives output pixel numbers, so the pattern keeps a grain of one
        // pixel at any sheet scale.
        const int dx = int(std::floor(x * s)), dy = int(std::floor(y * s));
        // Clears two thirds of one checkerboard colour, which is a third of the solid pixels. At
        // dy = 0, pixel dx = 1 has an odd sum but 1 / 2 + 0 = 0 divides by 3 and stays, while dx =
        // 3 gives 1 and is cleared. Pixels with alpha of 0.5 or less, such as faint rims, are left
        // as they are.
        if (px.a > 0.5 && ((dx + dy) & 1) && ((dx / 2 + dy) % 3 != 0))
            px.a = 0;
    });
}

// A movement trail in a square cell whose centre is (c, c): a dashed line towards the
// hexside (end, relative to the centre) and a dot of radii rx, ry at the centre.
void Trail(cairo_t* cr, double c, Vec end, double width, double on, double off, double rx,
           double ry, double outline) {
    cairo_set_line_width(cr, width);
    SetColour(cr, Rgb(255, 240, 120));
    const double dash[] = {on, off};
    // The dash offset is 0, so the first dash begins at the cell's centre, where the dot later
    // covers it.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + end.x, c + end.y);
    cairo_stroke(cr);
    // The dash is context state and would otherwise break up the dot's outline and whatever is
    // stroked next.
    cairo_set_dash(cr, nullptr, 0, 0);
    EllipsePath(cr, c, c, rx, ry);
    SetColour(cr, Rgb(255, 240, 120));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, outline);
    SetColour(cr, Rgb(20, 20, 20));
    cairo_stroke(cr);
}

// A coloured disc with a white glyph, either an hourglass or a tick, and on request a small clock
// at the upper right. The two flags are independent, which gives four possible icons for each
// colour.
void TurnIcon(cairo_t* cr, Colour c, bool hourglass, bool clock) {
    CirclePath(cr, 32, 32, 14);
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(20, 20, 20));
    cairo_stroke(cr);
    SetColour(cr, Rgb(255, 255, 255));
    cairo_set_line_width(cr, 2.4);
    if (hourglass) {
        // The corners are visited top left, top right, bottom left, bottom right, so the two long
        // sides cross in the middle and form the hourglass.
        cairo_move_to(cr, 26, 23);
        cairo_line_to(cr, 38, 23);
        cairo_line_to(cr, 26, 41);
        cairo_line_to(cr, 38, 41);
        cairo_close_path(cr);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, 25, 32);
        cairo_line_to(cr, 30, 38);
        cairo_line_to(cr, 40, 25);
        cairo_stroke(cr);
    }
    if (clock) {
        CirclePath(cr, 44, 20, 6);
        SetColour(cr, Rgb(250, 250, 240));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, Rgb(20, 20, 20));
        cairo_stroke(cr);
        cairo_move_to(cr, 44, 20);
        cairo_line_to(cr, 44, 16);
        cairo_move_to(cr, 44, 20);
        cairo_line_to(cr, 47, 20);
        cairo_stroke(cr);
    }
}

// A bordered panel centred on the cell. The border is 1.6 wide and half of it lies outside the
// path: a width of 62 spans x = 1 to 63 and is painted from 0.2 to 63.8, which is about as wide as
// a 64-unit cell allows.
void Backdrop(cairo_t* cr, double w, double h) {
    RoundRectPath(cr, 32 - w / 2, 32 - h / 2, w, h, 5);
    SetColour(cr, Rgb(40, 42, 34));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, pal::Gold);
    cairo_stroke(cr);
}

void Compass(cairo_t* cr) {
    CirclePath(cr, 32, 32, 22);
    SetColour(cr, Rgb(236, 226, 196));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(60, 50, 36));
    cairo_stroke(cr);
    // The inner ring sets no colour and so takes the dark brown of the outer ring's stroke.
    CirclePath(cr, 32, 32, 18);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Subtracting a quarter turn puts point 0 at the top, and the angle then grows clockwise.
        // Even numbers are the four long points of 28, which reach past the disc's radius of 22;
        // odd ones stop at 14.
        const double a = i * M_PI / 4 - M_PI / 2, r = i % 2 ? 14 : 28;
        // Each point is two triangles that share the line from centre to tip. The half on the
        // anticlockwise side is dark and the other light, which makes the point look folded; only
        // the light half of the top point is red.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 32, 32);
            cairo_line_to(cr, 32 + std::cos(a) * r, 32 + std::sin(a) * r);
            cairo_line_to(cr, 32 + std::cos(a + side * 0.5) * 5, 32 + std::sin(a + side * 0.5) * 5);
            cairo_close_path(cr);
            SetColour(cr, side < 0 ? Rgb(60, 50, 36) : (i == 0 ? pal::Red : Rgb(200, 186, 150)));
            cairo_fill(cr);
        }
    }
    CirclePath(cr, 32, 32, 2.5);
    SetColour(cr, pal::Gold);
    cairo_fill(cr);
}

// A framed box with a sign for one of four kinds. Any number other than 0, 1 or 2 gets the weapon
// arrow.
void KindIcon(cairo_t* cr, int kind) {
    // Small enough for a 14-pixel list row: the picture lies within x 20..44 of the cell.
    SetColour(cr, Rgb(240, 236, 220));
    cairo_rectangle(cr, 21, 26, 22, 12);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    // This ink and the line width of 1 carry into the switch, where no case sets its own.
    SetColour(cr, Rgb(20, 20, 20));
    cairo_stroke(cr);
    switch (kind) {
    case 0: // vehicle
        CirclePath(cr, 32, 32, 3);
        cairo_fill(cr);
        RoundRectPath(cr, 24, 29, 16, 6, 3);
        cairo_stroke(cr);
        break;
    case 1: // squad
        cairo_move_to(cr, 21, 26);
        cairo_line_to(cr, 43, 38);
        cairo_move_to(cr, 43, 26);
        cairo_line_to(cr, 21, 38);
        cairo_stroke(cr);
        break;
    case 2: // leader
        StarPath(cr, 32, 32, 5);
        cairo_fill(cr);
        break;
    default: // weapon
        cairo_move_to(cr, 24, 32);
        cairo_line_to(cr, 40, 32);
        cairo_move_to(cr, 36, 29);
        cairo_line_to(cr, 40, 32);
        cairo_line_to(cr, 36, 35);
        cairo_stroke(cr);
        break;
    }
}

// Draws flat cell n, with coordinates relative to the cell. Only the smoke cases use left and top,
// because they rework pixels by sheet position. A number without a case, such as 36, 38, 56 or 73
// to 77, leaves its cell blank.
void DrawSymbol(Paint& p, int n, double left, double top) {
    cairo_t* cr = p.Cr();
    cairo_set_line_width(cr, 1.5);
    Rng rng(80, n);
    switch (n) {
    case 0: // units present while counters are off
        // Counts down so that the rearmost square, shifted 6 right and 6 up, is painted first and
        // the front one last.
        for (int i = 2; i >= 0; --i) {
            SetColour(cr, Rgb(200, 190, 150));
            cairo_rectangle(cr, 22 + i * 3, 20 - i * 3 + 6, 18, 18);
            cairo_fill_preserve(cr);
            SetColour(cr, Rgb(30, 30, 30));
            cairo_stroke(cr);
        }
        break;
    case 1:
    case 2: // on ground
        // Cells 1 and 2 hold the same corner mark, the second one shifted 5 to the left.
        cairo_move_to(cr, n == 1 ? 10 : 5, 54);
        cairo_line_to(cr, n == 1 ? 22 : 17, 54);
        cairo_line_to(cr, n == 1 ? 10 : 5, 42);
        cairo_close_path(cr);
        SetColour(cr, Rgb(60, 160, 60));
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb(16, 16, 16));
        cairo_stroke(cr);
        Text(cr, "G", n == 1 ? 14 : 9, 50, 7, true, Rgb(255, 255, 255));
        break;
    case 3: // line of sight blocked
        CirclePath(cr, 32, 32, 14);
        SetColour(cr, Rgb(255, 255, 255), 1);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        SetColour(cr, pal::Red);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.6);
        SetColour(cr, Rgb(20, 20, 20));
        // Two curves between the same end points, one bowed up and one down, outline the eye. The
        // red bar comes after it so that it crosses the pupil.
        cairo_move_to(cr, 23, 32);
        cairo_curve_to(cr, 27, 26, 37, 26, 41, 32);
        cairo_curve_to(cr, 37, 38, 27, 38, 23, 32);
        cairo_stroke(cr);
        CirclePath(cr, 32, 32, 2.5);
        cairo_fill(cr);
        cairo_set_line_width(cr, 4);
        SetColour(cr, pal::Red);
        // The bar's ends lie about 14.1 from the centre, inside the ring's band of 12 to 16, so
        // bar and ring join without a gap.
        cairo_move_to(cr, 22, 22);
        cairo_line_to(cr, 42, 42);
        cairo_stroke(cr);
        break;
    case 4:
        Wire(cr);
        break;
    case 5:
        MineField(cr, Rgb(120, 100, 60), false, "B");
        break;
    case 6:
        MineField(cr, Rgb(90, 100, 70), true, "AP");
        break;
    case 7:
        MineField(cr, Rgb(70, 80, 60), false, "AT");
        break;
    case 8:
        Sandbags(cr, 22, Rgb(188, 168, 120));
        break;
    case 9:
        SetColour(cr, Rgb(60, 46, 30));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 8, 40);
        for (int i = 1; i <= 8; ++i)
            cairo_line_to(cr, 8 + i * 6, i % 2 ? 26 : 40);
        cairo_stroke(cr);
        break;
    case 10:
        Block(cr, false);
        break;
    case 11:
        Block(cr, true);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: { // movement trails
        // Cells 12 to 17 stand for hexsides 0 to 5. The factor 0.9 ends the line a little short of
        // the side's midpoint.
        const Vec m = SideMid(n - 12);
        Trail(cr, 32, {m.x * 0.9, m.y * 0.9}, 3, 4, 3, 3.5, 3.5, 1);
        break;
    }
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23: // facings on cards and dialogs
        CirclePath(cr, 32, 32, 22);
        SetColour(cr, Rgb(30, 32, 26), 0.9);
        cairo_fill(cr);
        DrawFacingArrow(cr, n - 18, pal::Gold, 10, 11);
        break;
    case 24:
        TurnIcon(cr, Rgb(40, 160, 60), false, false);
        break;
    case 25:
        TurnIcon(cr, Rgb(220, 170, 30), false, true);
        break;
    case 26:
        TurnIcon(cr, Rgb(200, 40, 30), true, false);
        break;
    case 27:
        TurnIcon(cr, Rgb(230, 120, 30), true, true);
        break;
    case 28:
        Tag(cr, "PIN", Rgb(220, 40, 30), Rgb(255, 255, 255), 28);
        break;
    case 29:
        Tag(cr, "DEM", Rgb(250, 150, 30), Rgb(20, 20, 20), 28);
        break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
        DrawFacingArrow(cr, n - 30, Rgb(255, 214, 40), 25, 6);
        break;
    case 37:
        Backdrop(cr, 50, 22);
        break;
    case 39:
        Compass(cr);
        break;
    case 40: // an eliminated unit
        // The blank counter face comes first, since the cross is meant to lie over it.
        DrawCounterFace(cr, Rgb(120, 116, 108), false, 0);
        cairo_set_line_width(cr, 3);
        SetColour(cr, Rgb(60, 20, 16));
        cairo_move_to(cr, 12, 13);
        cairo_line_to(cr, 52, 51);
        cairo_move_to(cr, 52, 13);
        cairo_line_to(cr, 12, 51);
        cairo_stroke(cr);
        break;
    case 41: // destroyed vehicle: flames
        for (int i = 0; i < 3; ++i) {
            // Flames stand at x = 22, 32 and 42, with the middle tip 4 lower than its neighbours.
            // The hot spot is painted after the loop, over the foot of the middle flame.
            const double x = 22 + i * 10;
            cairo_move_to(cr, x - 5, 46);
            cairo_curve_to(cr, x - 6, 36, x + 2, 32, x, 20 + (i % 2) * 4);
            cairo_curve_to(cr, x + 6, 32, x + 6, 38, x + 5, 46);
            cairo_close_path(cr);
            SetColour(cr, pal::Fire);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            SetColour(cr, Rgb(160, 40, 10));
            cairo_stroke(cr);
        }
        SetColour(cr, pal::FireHot);
        CirclePath(cr, 32, 40, 4);
        cairo_fill(cr);
        break;
    case 42:
    case 43:
    case 44:
    case 45:
        KindIcon(cr, n - 42);
        break;
    case 46: // beach obstacles
    case 47: // roadblock
        for (int i = 0; i < 5; ++i) {
            // Even pieces stand at y = 24 and odd ones at 40, which staggers the five in two rows.
            const double x = 12 + i * 10, y = 32 + (i % 2 ? 8 : -8);
            cairo_set_line_width(cr, 2.4);
            // Set on each pass, because the roadblock branch leaves the outline colour in the
            // context.
            SetColour(cr, n == 46 ? Rgb(60, 56, 50) : Rgb(150, 146, 136));
            if (n == 46) {
                cairo_move_to(cr, x - 5, y - 5);
                cairo_line_to(cr, x + 5, y + 5);
                cairo_move_to(cr, x + 5, y - 5);
                cairo_line_to(cr, x - 5, y + 5);
                cairo_move_to(cr, x, y - 6);
                cairo_line_to(cr, x, y + 6);
                cairo_stroke(cr);
            } else {
                cairo_move_to(cr, x - 5, y + 5);
                cairo_line_to(cr, x, y - 6);
                cairo_line_to(cr, x + 5, y + 5);
                cairo_close_path(cr);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1);
                SetColour(cr, Rgb(60, 60, 56));
                cairo_stroke(cr);
            }
        }
        break;
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
        DrawNatoSymbol(cr, 2, n - 48);
        break;
    case 54:
    case 55:
        DrawNatoSymbol(cr, n - 54, -1);
        break;
    case 57: { // illumination: a flare under its parachute
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            SetColour(cr, Rgb(255, 250, 170));
            // The rays start at radius 8, clear of the flare's body of radius 6.
            cairo_move_to(cr, 32 + std::cos(a) * 8, 36 + std::sin(a) * 8);
            cairo_line_to(cr, 32 + std::cos(a) * 22, 36 + std::sin(a) * 22);
            cairo_stroke(cr);
        }
        CirclePath(cr, 32, 36, 6);
        SetColour(cr, Rgb(255, 255, 210));
        cairo_fill(cr);
        // From pi to 2 pi is the upper half of the circle, as y points down. The cords below start
        // at the ends of this half disc, x = 23 and 41, and meet at the flare.
        cairo_arc(cr, 32, 18, 9, M_PI, 2 * M_PI);
        SetColour(cr, Rgb(240, 240, 240));
        cairo_fill(cr);
        SetColour(cr, Rgb(40, 40, 40));
        cairo_move_to(cr, 23, 18);
        cairo_line_to(cr, 32, 32);
        cairo_line_to(cr, 41, 18);
        cairo_stroke(cr);
        break;
    }
    case 58: // grappling
        cairo_set_line_width(cr, 2.5);
        SetColour(cr, Rgb(60, 60, 64));
        cairo_move_to(cr, 32, 14);
        cairo_line_to(cr, 32, 44);
        cairo_stroke(cr);
        // Starting and ending 0.2 radians inside the half circle leaves a bowl below the shank.
        // The shank was stroked first, so the path is empty and no line joins it to the arc.
        cairo_arc(cr, 32, 38, 10, 0.2, M_PI - 0.2);
        cairo_stroke(cr);
        SetColour(cr, Rgb(150, 120, 70));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 32, 14);
        cairo_curve_to(cr, 44, 10, 48, 20, 52, 8);
        cairo_stroke(cr);
        break;
    case 59: // cave
        cairo_arc(cr, 32, 40, 16, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        SetColour(cr, Rgb(120, 110, 96));
        cairo_fill(cr);
        cairo_arc(cr, 32, 42, 9, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        SetColour(cr, Rgb(16, 14, 12));
        cairo_fill(cr);
        break;
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
        Smoke(cr, p, left, top, n - 60);
        break;
    case 66: // leader mark over a leader's picture
        StarPath(cr, 15, 15, 6);
        SetColour(cr, pal::Gold);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, Rgb(20, 20, 20));
        cairo_stroke(cr);
        break;
    case 67:
        Backdrop(cr, 62, 36);
        break;
    case 68:
        MineField(cr, Rgb(200, 80, 30), false, "F");
        break;
    case 69:
    case 70: // tunnel, sewer
        cairo_arc(cr, 32, 36, 13, M_PI, 2 * M_PI);
        // The arc ends at its right foot (45, 36); these two lines carry the walls down to y = 46
        // and closing the path returns to the left foot.
        cairo_line_to(cr, 45, 46);
        cairo_line_to(cr, 19, 46);
        cairo_close_path(cr);
        SetColour(cr, n == 69 ? Rgb(110, 90, 60) : Rgb(110, 110, 116));
        cairo_fill(cr);
        cairo_arc(cr, 32, 38, 8, M_PI, 2 * M_PI);
        cairo_line_to(cr, 40, 46);
        cairo_line_to(cr, 24, 46);
        cairo_close_path(cr);
        SetColour(cr, Rgb(16, 14, 12));
        cairo_fill(cr);
        if (n == 70) {
            cairo_set_line_width(cr, 1.4);
            SetColour(cr, Rgb(180, 180, 186));
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 27, 32 + i * 4);
                cairo_line_to(cr, 37, 32 + i * 4);
            }
            cairo_stroke(cr);
        }
        break;
    case 71:
        MineField(cr, Rgb(70, 74, 60), true, "T");
        break;
    case 72: // loaded transport
        CirclePath(cr, 52, 20, 7);
        SetColour(cr, Rgb(250, 240, 200));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, Rgb(20, 20, 20));
        cairo_stroke(cr);
        Text(cr, "L", 52, 20, 9, true, Rgb(20, 20, 20));
        break;
    case 78:
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
        DrawFacingArrow(cr, n - 78, Rgb(220, 50, 40), 25, 6);
        cairo_set_line_width(cr, 2);
        SetColour(cr, Rgb(20, 20, 20));
        {
            // The same convention as the compass: 0 points up and each step turns 60 degrees
            // clockwise. The bar is at right angles to that direction and 12 long; for cell 78 it
            // runs from (38, 7) to (26, 7).
            const double a = (n - 78) * M_PI / 3 - M_PI / 2;
            const double cx = 32 + std::cos(a) * 25, cy = 32 + std::sin(a) * 25;
            cairo_move_to(cr, cx - std::sin(a) * 6, cy + std::cos(a) * 6);
            cairo_line_to(cr, cx + std::sin(a) * 6, cy - std::cos(a) * 6);
            cairo_stroke(cr);
        }
        break;
    default:
        break;
    }
}

} // namespace

// The 3D symbols: the same markers drawn twice as large in 128 x 128 cells, and the
// movement trails along the hexsides of the 3D block's face.
void DrawSymbol3D(Paint& p, int n, double left, double top) {
    // 3D cell -> 2D cell of the same marker: booby trap, AP mine, tank mine, obstacles,
    // wrecked vehicle, smoke, illumination, teller mine, flame mine; 12 line of sight
    // blocked; 19 grappling (also the trail of a move that left no hexside); 20 sewer;
    // 21 tunnel.
    static const int kSame[22] = {-1, 5, 6,  7,  4,  41, 60, 57, 71, 68, -1,
                                  -1, 3, -1, -1, -1, -1, -1, -1, 58, 70, 69};
    cairo_t* cr = p.Cr();
    // The trails are handled before the table is read, since their entries are -1 and would end
    // the function.
    if (n >= 13 && n <= 18) {
        const Vec m = FaceSideMid(n - 13);
        // The dot is twice as wide as it is high, to lie flat on the slanted face. The flat map's
        // trail uses equal radii.
        Trail(cr, 64, {m.x * 0.8, m.y * 0.8}, 5, 8, 6, 8, 4, 1.5);
        return;
    }
    // The range tests must come first, as they keep the index inside the 22 entries. An entry of
    // -1 leaves the cell blank.
    if (n < 0 || n >= 22 || kSame[n] < 0)
        return;
    cairo_save(cr);
    // Doubles everything drawn from here on, line widths included, so a 64-unit picture fills the
    // 128-pixel cell.
    cairo_scale(cr, 2, 2);
    // Smoke is called directly because its pixel pass needs the unscaled sheet position and the
    // full size of 128; through DrawSymbol it would thin a 64-pixel square. The table's entry for
    // 6 therefore only has to be non-negative.
    if (n == 6)
        Smoke(cr, p, left, top, 0, 128);
    else
        DrawSymbol(p, kSame[n], left / 2, top / 2);
    cairo_restore(cr);
}

void AddSymbolSheet(ArtSet& set) {
    set.AddPair("Map/2DSymbols", kSymbolGrid, [](Paint& p) {
        // 84 is 12 columns by 7 rows, the whole grid. If rows are added, this count and
        // kSymbolGrid must change together.
        ForCells(p, kSymbolGrid, 84,
                 [&](int i, double left, double top) { DrawSymbol(p, i, left, top); });
    });
}

void AddSymbolSheets3D(ArtSet& set) {
    const Grid grid{128, 128, 12, 2};
    // The grid is a local, so the painter holds its own copy and does not depend on this function
    // still running. Of the 24 cells, the last two are not drawn.
    set.AddPair("Map/3DSymbols", grid, [grid](Paint& p) {
        ForCells(p, grid, 22,
                 [&](int i, double left, double top) { DrawSymbol3D(p, i, left, top); });
    });
}

} // namespace artgen
