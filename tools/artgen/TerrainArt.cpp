// The terrain sheet: one row per kind of terrain art, six tile variants a row, drawn over
// the ground of a hex (or, for water, in its place), plus the bridges, the crater overlay,
// the destroyed art, the impassable mark and the hex mark that shading draws.

#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

// Paints the terrain sheet cell by cell and hands it to an ArtSet. AddTerrainSheet is the way in:
// it turns a cell index into a row and a variant, and the row picks the painter. Painters work in
// cell coordinates around (kCx, kCy) on the cairo context shared by the whole sheet, so those that
// clip, move or turn it save it first and restore it after. Where a cell gets grain or checker
// holes, that comes last and takes the cell's left and top on the sheet. Random placement comes
// from an Rng built inside each painter from its own numbers, so cells hand no random state to one
// another.
constexpr int kRows = 35;
// The cell size and the six columns are repeated as plain numbers elsewhere: 76 by 62 in Grain and
// DrawHexMark, half of each in kCx and kCy, and 6 in AddTerrainSheet. They have to change
// together.
const Grid kTerrainGrid{76, 62, 6, kRows};
constexpr double kCx = 38, kCy = 31; // the hex centre in a terrain cell

// Rows of the sheet.
enum Row {
    // Each value is the row's position from the top, matched against i / 6 in AddTerrainSheet, so
    // the values must run from 0 to kRows - 1. Renumbering a row moves its art, and also changes
    // the look of settlements, ruins and scatter, whose seeds include the row.
    Sand = 0,
    Shallow = 1,
    Water = 2,
    Trees = 3,
    Trees2 = 4,
    City = 5,
    Village = 6,
    Town = 7,
    Field = 8,
    PaddyDry = 9,
    Paddy = 10,
    HighGrass = 11,
    Jungle = 12,
    Jungle2 = 13,
    Broken = 14,
    BridgesA = 15,
    BridgesB = 16,
    // Both broken rows must stay numbered above both intact ones, because AddTerrainSheet tells
    // them apart with row >= BrokenBridgesA.
    BrokenBridgesA = 17,
    BrokenBridgesB = 18,
    Industrial = 19,
    Hard = 20,
    Orchard = 21,
    Marsh = 22,
    Marks = 23,
    Craters = 24,
    TreesX = 25,
    JungleX = 26,
    OrchardX = 27,
    VillageX = 28,
    TownX = 29,
    CityX = 30,
    IndustrialX = 31,
    Rough = 32,
    BrushRow = 33,
    Vineyard = 34
};

void ClipHex(cairo_t* cr, double grow = 0.5) {
    // A cairo clip can only shrink until the state is restored, so a caller must call cairo_save
    // before this and cairo_restore after it. Otherwise the cells drawn later would be cut to this
    // hex as well.
    HexPath(cr, kCx, kCy, grow);
    cairo_clip(cr);
}

void Grain(Paint& p, double left, double top, std::uint32_t seed, double amount, double scale) {
    // The rectangle is given in sheet pixels, unlike the drawing calls, which use cell
    // coordinates. That is why left and top are passed down through the painters.
    CellGrain(p, Rect::FromSize(int(left), int(top), 76, 62), seed, amount, scale);
}

void FillHex(cairo_t* cr, Colour c, double grow = 1.0) {
    HexPath(cr, kCx, kCy, grow);
    SetColour(cr, c);
    cairo_fill(cr);
}

void DrawWaterCell(Paint& p, bool deep, int v, double left, double top) {
    // The fill and the clip both grow by 1.5, so the water reaches slightly past the nominal hex
    // edge and its marks may run as far as the fill does.
    cairo_t* cr = p.Cr();
    Rng rng(2, deep, v);
    FillHex(cr, deep ? pal::Water : pal::Shallow, 1.5);
    cairo_save(cr);
    ClipHex(cr, 1.5);
    if (!deep) {
        for (int i = 0; i < 6; ++i) {
            SetColour(cr, Rgb(150, 170, 150), 0.35);
            CirclePath(cr, rng.Range(6, 70), rng.Range(4, 58), rng.Range(3, 7));
            cairo_fill(cr);
        }
    }
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 9; ++i) {
        // A ripple starts at 66 at the furthest and is at most 10 long, so its right end stays
        // within the 76 wide cell.
        const double x = rng.Range(4, 66), y = rng.Range(4, 58), w = rng.Range(5, 10);
        SetColour(cr, deep ? pal::WaterLight : Rgb(150, 196, 204), 0.8);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 1.5, x + w * 0.6, y - 1.5, x + w, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // deep counts as 0 or 1 here, giving shallow variants the seeds 300 to 305 and deep ones 310
    // to 315, with no overlap.
    Grain(p, left, top, 300 + v + deep * 10, 0.12, 14);
}

void DrawForest(Paint& p, int v, bool second, bool jungle) {
    // Serves four rows. For plain trees, second changes both the base colour and the tint. For
    // jungle the base stays the same, and second changes only the tint of the broadleaf trees and
    // the random seed.
    cairo_t* cr = p.Cr();
    Rng rng(3 + jungle, second, v);
    cairo_save(cr);
    ClipHex(cr, 0.0);
    const Colour base = jungle ? pal::Jungle : (second ? Rgb(44, 82, 48) : pal::Leaf);
    // A dark undergrowth patch, inset by 3, goes down before the crowns so that gaps between them
    // read as shade instead of open ground.
    SetColour(cr, Scaled(base, 0.6), 0.85);
    HexPath(cr, kCx, kCy, -3);
    cairo_fill(cr);
    for (int i = 0; i < 34; ++i) {
        // The square root spreads the trees evenly over the disc; a plain random distance would
        // crowd them at the centre. For example, a draw of 0.25 gives 0.5 * 27 = 13.5, so a
        // quarter of the trees fall inside half the radius, which holds a quarter of the area.
        const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * 27;
        const double x = kCx + std::cos(a) * d * 1.15, y = kCy + std::sin(a) * d * 0.95;
        const double r = rng.Range(4.5, 7.5);
        // The jungle test comes first, so ordinary forest never spends a random draw on the palm
        // choice.
        if (jungle && rng.Chance(0.4))
            DrawPalm(cr, x, y, r + 1, Mix(base, Rgb(120, 170, 60), 0.3), rng);
        else
            DrawTree(cr, x, y, r,
                     Mix(base, second ? Rgb(30, 70, 56) : pal::LeafLight, rng.Range(0, 0.5)), rng);
    }
    cairo_restore(cr);
}

void DrawHouses(cairo_t* cr, Rng& rng, int count, double spread, Colour roof, double size,
                bool grid) {
    // Grid mode lays out rows of four with a little jitter and does not read spread. Otherwise
    // houses scatter over an ellipse 1.2 times as wide as it is high, and may be turned much
    // further.
    for (int i = 0; i < count; ++i) {
        double x, y;
        if (grid) {
            // i % 4 is the column and the whole-number i / 4 the row. With twelve houses the
            // columns centre on x = 17, 31, 45 and 59 and the rows on y = 16, 31 and 46, before
            // the jitter of up to 2 either way.
            x = kCx + ((i % 4) - 1.5) * 14 + rng.Range(-2, 2);
            y = kCy + ((i / 4) - 1.0) * 15 + rng.Range(-2, 2);
        } else {
            const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * spread;
            x = kCx + std::cos(a) * d * 1.2;
            y = kCy + std::sin(a) * d;
        }
        const Colour r =
            Mix(roof, rng.Chance(0.5) ? Rgb(120, 110, 100) : Rgb(190, 100, 60), rng.Range(0, 0.35));
        DrawHouse(cr, x, y, size * rng.Range(0.8, 1.3), size * rng.Range(0.6, 0.9),
                  grid ? rng.Range(-0.1, 0.1) : rng.Range(-0.7, 0.7), r);
    }
}

void DrawStreets(cairo_t* cr, Rng& rng, Colour c, double width) {
    // Two crossing streets: one through the hex centre, tilted by up to 0.3 radians, and one
    // running top to bottom whose ends shift sideways independently. The caller's clip trims
    // whatever passes the hex edge.
    cairo_set_line_width(cr, width);
    SetColour(cr, c);
    const double a = rng.Range(-0.3, 0.3);
    cairo_move_to(cr, kCx - 36 * std::cos(a), kCy - 36 * std::sin(a));
    cairo_line_to(cr, kCx + 36 * std::cos(a), kCy + 36 * std::sin(a));
    cairo_move_to(cr, kCx + rng.Range(-8, 8), kCy - 30);
    cairo_line_to(cr, kCx + rng.Range(-8, 8), kCy + 30);
    cairo_stroke(cr);
}

void DrawSettlement(Paint& p, int row, int v, double left, double top) {
    // Each kind lays its ground first and finishes with one house at a fixed spot. That house must
    // stay last, so that no random house or street can cover the point the miniature reads.
    cairo_t* cr = p.Cr();
    Rng rng(5, row, v);
    cairo_save(cr);
    ClipHex(cr, 0.0);
    if (row == Village) {
        for (int i = 0; i < 3; ++i)
            DrawTree(cr, kCx + rng.Range(-24, 24), kCy + rng.Range(-20, 20), 4, pal::LeafLight,
                     rng);
        SetColour(cr, Rgb(150, 150, 90), 0.5);
        cairo_rectangle(cr, kCx - 10, kCy + 4, 16, 10);
        cairo_fill(cr);
        DrawHouses(cr, rng, 4, 18, pal::Roof, 9, false);
        DrawHouse(cr, 22, 18, 9, 7, 0.2, pal::Roof); // where the miniature samples
    } else if (row == Town) {
        HexPath(cr, kCx, kCy, -4);
        SetColour(cr, Rgb(170, 160, 140), 0.7);
        cairo_fill(cr);
        // Town streets go under the houses, so roofs may overlap the road. The city does the
        // reverse and draws its streets across the blocks.
        DrawStreets(cr, rng, Rgb(130, 124, 114), 3.5);
        DrawHouses(cr, rng, 9, 24, pal::Roof, 9, false);
        DrawHouse(cr, 28, 33, 10, 7, 0.0, pal::RoofDark);
    } else if (row == City) {
        HexPath(cr, kCx, kCy, -1);
        SetColour(cr, Rgb(126, 124, 120));
        cairo_fill(cr);
        // The spread of 0 has no effect, since grid mode ignores it.
        DrawHouses(cr, rng, 12, 0, Rgb(120, 116, 112), 12, true);
        DrawStreets(cr, rng, Rgb(96, 96, 98), 2.5);
        DrawHouse(cr, 22, 17, 11, 8, 0.0, Rgb(140, 120, 110));
    } else { // industrial
        HexPath(cr, kCx, kCy, -1);
        SetColour(cr, Rgb(138, 138, 132));
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            // The three long sheds stand about 15 apart, near x = 18, 33 and 48, so at 12 wide
            // they stay mostly separate even with the jitter.
            const double x = kCx - 20 + i * 15 + rng.Range(-2, 2), y = kCy + rng.Range(-12, 8);
            DrawHouse(cr, x, y, 12, 20, 0, Rgb(96, 110, 124));
        }
        for (int i = 0; i < 2; ++i) {
            const double x = kCx + rng.Range(-20, 20), y = kCy + rng.Range(12, 20);
            SetColour(cr, Rgb(178, 178, 170));
            CirclePath(cr, x, y, 4.5);
            cairo_fill(cr);
            SetColour(cr, Rgb(110, 110, 106));
            cairo_set_line_width(cr, 0.8);
            CirclePath(cr, x, y, 4.5);
            cairo_stroke(cr);
        }
        SetColour(cr, Rgb(150, 70, 50));
        CirclePath(cr, kCx + 18, kCy - 16, 2.6);
        cairo_fill(cr);
        SetColour(cr, Rgb(60, 60, 60));
        CirclePath(cr, kCx + 18, kCy - 16, 1.3);
        cairo_fill(cr);
        DrawHouse(cr, 22, 17, 12, 8, 0.0, Rgb(100, 112, 126));
    }
    cairo_restore(cr);
    // Multiplying the row by 7 leaves more room than the six variants need, so no two settlement
    // rows share a grain seed. Village, for instance, uses 542 to 547.
    Grain(p, left, top, 500 + row * 7 + v, 0.1, 5);
}

void DrawRuins(Paint& p, int row, int v) {
    cairo_t* cr = p.Cr();
    Rng rng(6, row, v);
    cairo_save(cr);
    ClipHex(cr, 0.0);
    // The last count, 11, covers both CityX and IndustrialX. The village also skips the rubble
    // ground below, so the terrain shows between its ruins.
    const int count = row == VillageX ? 4 : row == TownX ? 8 : 11;
    if (row != VillageX) {
        HexPath(cr, kCx, kCy, -3);
        SetColour(cr, Rgb(116, 108, 96), 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < count; ++i) {
        const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * 24;
        // In industrial ruins, i = 0, 3, 6 and 9 also get a standing shed. The ruin drawn next
        // uses the same angle and distance but is stretched sideways by 1.2, so it lands on the
        // shed or up to 4.8 to one side.
        if (row == IndustrialX && i % 3 == 0)
            DrawHouse(cr, kCx + std::cos(a) * d, kCy + std::sin(a) * d, 10, 14, 0, Rgb(80, 84, 90));
        DrawRuin(cr, kCx + std::cos(a) * d * 1.2, kCy + std::sin(a) * d, 10, 8,
                 rng.Range(-0.5, 0.5), rng);
    }
    for (int i = 0; i < 3; ++i) {
        SetColour(cr, Rgb(40, 36, 32), 0.5);
        CirclePath(cr, kCx + rng.Range(-22, 22), kCy + rng.Range(-18, 18), rng.Range(3, 6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void DrawField(Paint& p, int v, double left, double top) {
    cairo_t* cr = p.Cr();
    Rng rng(8, v);
    cairo_save(cr);
    ClipHex(cr, -1.0);
    // The clip is already set, so it stays an upright hex while the strips drawn after this turn
    // beneath it.
    cairo_translate(cr, kCx, kCy);
    // v % 3 gives a base turn of -0.5, 0 or 0.5 radians, and the random part keeps variants with
    // the same base from lying exactly parallel.
    cairo_rotate(cr, (v % 3 - 1) * 0.5 + rng.Range(-0.1, 0.1));
    const Colour a = v % 2 ? pal::Crop : Rgb(170, 160, 84), b = pal::CropGreen;
    // Twelve strips of 7.5 cover -45 to 45, and each is 90 long. That square reaches at least 45
    // from the centre at whatever angle it is turned, so the hex has no bare corners.
    for (int i = -6; i < 6; ++i) {
        // Every third strip is green, and v shifts which ones: for v = 0 they are i = -6, -3, 0
        // and 3. The test also works for negative sums, because the remainder of a multiple of 3
        // is 0 on either side of zero.
        SetColour(cr, (i + v) % 3 == 0 ? b : Mix(a, b, rng.Range(0, 0.3)));
        cairo_rectangle(cr, -45, i * 7.5, 90, 7.5);
        cairo_fill(cr);
        SetColour(cr, Rgb(120, 110, 60), 0.5);
        cairo_set_line_width(cr, 0.7);
        for (int k = 0; k < 3; ++k) {
            // The furrows lie 2, 4 and 6 into the strip, inside its 7.5 height, so they never
            // cross into the next one.
            cairo_move_to(cr, -45, i * 7.5 + 2 + k * 2);
            cairo_line_to(cr, 45, i * 7.5 + 2 + k * 2);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    Grain(p, left, top, 800 + v, 0.12, 4);
}

void DrawPaddy(Paint& p, int v, bool flooded) {
    cairo_t* cr = p.Cr();
    Rng rng(9, v, flooded);
    cairo_save(cr);
    ClipHex(cr, -1.0);
    for (int gy = 0; gy < 4; ++gy)
        for (int gx = 0; gx < 5; ++gx) {
            // Plots are 13 square on a pitch of 15, which leaves banks about 2 wide where the
            // ground shows through. Odd rows shift by 6, and only x is jittered, so the rows stay
            // level.
            const double x = 2 + gx * 15 + (gy % 2) * 6 + rng.Range(-1, 1), y = 1 + gy * 15;
            SetColour(cr, flooded ? Mix(pal::Shallow, Rgb(110, 160, 90), rng.Range(0.2, 0.6))
                                  : Mix(Rgb(140, 120, 70), Rgb(160, 150, 90), rng.Unit()));
            cairo_rectangle(cr, x, y, 13, 13);
            cairo_fill(cr);
            SetColour(cr, flooded ? Rgb(70, 130, 50) : Rgb(120, 100, 60));
            for (int k = 0; k < 6; ++k) {
                // Six plants in two rows of three: x offsets 2, 6.5 and 11, y offsets 3 and 9, all
                // inside the 13 square plot.
                CirclePath(cr, x + 2 + (k % 3) * 4.5, y + 3 + (k / 3) * 6, 0.9);
                cairo_fill(cr);
            }
        }
    cairo_restore(cr);
}

void DrawScatter(Paint& p, int row, int v, double left, double top) {
    // One save, clip, restore and grain serve every case, so a case may move or turn the context
    // without undoing it. A new case needs only its drawing and a break.
    cairo_t* cr = p.Cr();
    Rng rng(10, row, v);
    cairo_save(cr);
    ClipHex(cr, -1.0);
    switch (row) {
    case Sand:
        FillHex(cr, pal::Sand, 1.0);
        cairo_set_line_width(cr, 0.9);
        for (int i = 0; i < 7; ++i) {
            const double y = rng.Range(4, 58), x = rng.Range(0, 40);
            SetColour(cr, Rgb(186, 164, 110), 0.8);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10, y - 3, x + 20, y + 3, x + 34, y);
            cairo_stroke(cr);
        }
        break;
    case HighGrass:
        cairo_set_line_width(cr, 1.0);
        for (int i = 0; i < 150; ++i) {
            const double x = rng.Range(2, 74), y = rng.Range(2, 62);
            SetColour(cr, Mix(Rgb(160, 160, 70), Rgb(110, 130, 50), rng.Unit()));
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.Range(-2.5, 2.5), y - rng.Range(4, 7));
            // Each blade is stroked on its own because each has its own colour; one shared stroke
            // would paint them all in the last colour set.
            cairo_stroke(cr);
        }
        break;
    case Broken:
        SetColour(cr, Rgb(140, 112, 76), 0.55);
        for (int i = 0; i < 5; ++i) {
            CirclePath(cr, rng.Range(8, 68), rng.Range(6, 56), rng.Range(4, 9));
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 1.4);
        for (int i = 0; i < 5; ++i) {
            // x and y are left changeable because each crack is a short random walk: four steps,
            // each starting where the last one ended.
            double x = rng.Range(6, 70), y = rng.Range(6, 56);
            SetColour(cr, pal::EarthDark, 0.9);
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 4; ++k) {
                x += rng.Range(-6, 6);
                y += rng.Range(-5, 5);
                cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
        }
        for (int i = 0; i < 6; ++i)
            DrawRock(cr, rng.Range(8, 68), rng.Range(6, 56), rng.Range(1.5, 2.8), pal::Rock, rng);
        break;
    case Rough:
        for (int i = 0; i < 14; ++i)
            DrawRock(cr, rng.Range(6, 70), rng.Range(4, 58), rng.Range(2.5, 5.5),
                     Mix(pal::Rock, pal::RockDark, rng.Unit()), rng);
        break;
    case BrushRow:
        for (int i = 0; i < 16; ++i)
            DrawBush(cr, rng.Range(6, 70), rng.Range(4, 58), rng.Range(2.5, 4.5),
                     Mix(pal::Brush, Rgb(120, 124, 60), rng.Unit()));
        // Unlike the sixteen before it, this bush has a fixed place and is drawn last, so the hex
        // centre is brush in all six variants.
        DrawBush(cr, kCx, kCy, 4, pal::Brush);
        break;
    case Vineyard: {
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, (v % 2) ? 0.5 : -0.4);
        for (int i = -5; i <= 5; ++i) {
            SetColour(cr, Rgb(110, 92, 60));
            cairo_set_line_width(cr, 0.7);
            cairo_move_to(cr, -45, i * 6.0);
            cairo_line_to(cr, 45, i * 6.0);
            cairo_stroke(cr);
            for (int k = -8; k <= 8; ++k) {
                SetColour(cr, Mix(Rgb(70, 100, 50), Rgb(110, 70, 100), rng.Range(0, 0.5)));
                // Odd rows shift by half the spacing of 5. For negative odd i the remainder is -1
                // and the shift is to the left instead, which gives the same staggered pattern.
                CirclePath(cr, k * 5.0 + (i % 2) * 2.5, i * 6.0, 1.7);
                cairo_fill(cr);
            }
        }
        break;
    }
    case Orchard:
    case OrchardX: {
        // The six variants are the same planting shifted by different amounts: dx is 0, 2 or 4 and
        // dy is 0 or 3. For v = 5 the first tree stands at (9, 9) and the next row starts at
        // (15.5, 22).
        const double dx = (v % 3) * 2.0, dy = (v / 3) * 3.0;
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 6; ++gx) {
                const double x = 5 + gx * 13 + dx + (gy % 2) * 6.5, y = 6 + gy * 13 + dy;
                // Both rows share the positions above, so for the same variant the stumps and
                // surviving trees of OrchardX stand exactly where the trees of Orchard do.
                if (row == Orchard)
                    DrawTree(cr, x, y, 4.2, Mix(pal::LeafLight, Rgb(120, 150, 60), rng.Unit()),
                             rng);
                else if (rng.Chance(0.35))
                    DrawTree(cr, x, y, 3.2, Rgb(90, 100, 50), rng);
                else
                    DrawStump(cr, x, y, 2.5, rng);
            }
        break;
    }
    case Marsh:
        for (int i = 0; i < 7; ++i) {
            SetColour(cr, Mix(pal::Shallow, Rgb(80, 110, 90), rng.Range(0.2, 0.6)), 0.9);
            cairo_save(cr);
            cairo_translate(cr, rng.Range(8, 68), rng.Range(6, 56));
            cairo_scale(cr, 1.0, 0.6);
            CirclePath(cr, 0, 0, rng.Range(5, 9));
            // The path outlives the restore, since cairo does not keep it in the saved state, and
            // its points were already flattened when they were added. The fill below therefore
            // paints an ellipse 0.6 as high as it is wide.
            cairo_restore(cr);
            cairo_fill(cr);
        }
        for (int i = 0; i < 22; ++i)
            DrawReeds(cr, rng.Range(4, 72), rng.Range(6, 60), rng.Range(4, 6), rng);
        break;
    case Hard:
        FillHex(cr, Rgb(170, 158, 132), 1.5);
        for (int i = 0; i < 40; ++i) {
            SetColour(cr, Mix(Rgb(140, 128, 104), Rgb(200, 190, 166), rng.Unit()));
            CirclePath(cr, rng.Range(2, 74), rng.Range(2, 60), rng.Range(0.6, 1.4));
            cairo_fill(cr);
        }
        break;
    case Craters:
        // Even variants get three craters and odd ones four.
        for (int i = 0; i < 3 + v % 2; ++i)
            DrawCrater(cr, kCx + rng.Range(-22, 22), kCy + rng.Range(-16, 16), rng.Range(3.5, 6.0));
        break;
    case TreesX:
    case JungleX:
        for (int i = 0; i < 5; ++i) {
            SetColour(cr, Rgb(50, 44, 36), 0.5);
            CirclePath(cr, rng.Range(8, 68), rng.Range(6, 56), rng.Range(4, 8));
            cairo_fill(cr);
        }
        for (int i = 0; i < 16; ++i) {
            const double x = rng.Range(6, 70), y = rng.Range(4, 58);
            if (rng.Chance(0.25))
                DrawTree(cr, x, y, 4, row == JungleX ? Rgb(70, 100, 50) : Rgb(78, 90, 50), rng);
            else
                DrawStump(cr, x, y, 3, rng);
        }
        break;
    default:
        // A row sent here without a case of its own draws nothing but still goes through the grain
        // step, so a new row needs a case here or in AddTerrainSheet.
        break;
    }
    cairo_restore(cr);
    Grain(p, left, top, 1000 + row * 11 + v, 0.12, 4);
}

// A bridge across the hex along axis b: 0 N-S, 1 NE-SW, 2 SE-NW. Kind 0 trail, 1 secondary,
// 2 primary, 3 rail.
void DrawBridge(cairo_t* cr, int b, int kind, bool broken) {
    // Sides b and b + 3 face each other. The context is turned to the line between them, so from
    // here on x runs along the bridge and y across it, and one set of drawing code serves all
    // three axes.
    const Vec a = SideMid(b), z = SideMid(b + 3);
    // The extra 6 carries the deck 3 past the hex side at each end. There is no hex clip in this
    // method, so that overhang is kept.
    const double len = std::hypot(a.x - z.x, a.y - z.y) + 6;
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_rotate(cr, std::atan2(a.y - z.y, a.x - z.x));
    const double w = kind == 0 ? 6 : kind == 1 ? 9 : kind == 2 ? 12 : 9;
    // Draws one stretch of deck from x0 to x1: shadow, surface, markings for the kind, then
    // parapets over the ends of the planks. Kind 1 has no markings. Taking a span lets a broken
    // bridge reuse it for two stubs, each with its own parapets.
    auto deck = [&](double x0, double x1) {
        SetColour(cr, pal::Shadow, 0.5);
        cairo_rectangle(cr, x0 + 1, -w / 2 + 2.5, x1 - x0, w);
        cairo_fill(cr);
        const Colour c = kind == 0   ? Rgb(140, 104, 64)
                         : kind == 1 ? Rgb(176, 166, 140)
                         : kind == 2 ? Rgb(120, 120, 122)
                                     : Rgb(110, 96, 80);
        SetColour(cr, c);
        cairo_rectangle(cr, x0, -w / 2, x1 - x0, w);
        cairo_fill(cr);
        cairo_set_line_width(cr, 0.8);
        if (kind == 0) {
            SetColour(cr, Rgb(96, 70, 44));
            for (double x = x0 + 1.5; x < x1; x += 3) {
                cairo_move_to(cr, x, -w / 2);
                cairo_line_to(cr, x, w / 2);
            }
            cairo_stroke(cr);
        } else if (kind == 3) {
            SetColour(cr, Rgb(70, 56, 44));
            for (double x = x0 + 1.5; x < x1; x += 3.5) {
                cairo_move_to(cr, x, -w / 2 + 1);
                cairo_line_to(cr, x, w / 2 - 1);
            }
            cairo_stroke(cr);
            SetColour(cr, Rgb(200, 200, 200));
            cairo_move_to(cr, x0, -2);
            cairo_line_to(cr, x1, -2);
            cairo_move_to(cr, x0, 2);
            cairo_line_to(cr, x1, 2);
            cairo_stroke(cr);
        } else if (kind == 2) {
            SetColour(cr, Rgb(230, 210, 120));
            cairo_move_to(cr, x0, 0);
            cairo_line_to(cr, x1, 0);
            cairo_stroke(cr);
        }
        // Parapets.
        SetColour(cr, kind == 2 || kind == 3 ? Rgb(60, 64, 70) : Rgb(90, 80, 60));
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x0, -w / 2);
        cairo_line_to(cr, x1, -w / 2);
        cairo_move_to(cr, x0, w / 2);
        cairo_line_to(cr, x1, w / 2);
        cairo_stroke(cr);
    };
    if (broken) {
        // The stubs leave a gap from -6 to 7. The rubble sits at x = -4, -1, 2 and 5 with radius
        // 1.4, so it spans -5.4 to 6.4 and touches neither stub.
        deck(-len / 2, -6);
        deck(7, len / 2);
        SetColour(cr, Rgb(60, 54, 46));
        for (int i = 0; i < 4; ++i) {
            CirclePath(cr, -4 + i * 3, (i % 2 ? -1 : 1) * 2.5, 1.4);
            cairo_fill(cr);
        }
    } else {
        deck(-len / 2, len / 2);
    }
    cairo_restore(cr);
}

void DrawImpassible(Paint& p, double left, double top) {
    cairo_t* cr = p.Cr();
    Rng rng(23, 0);
    FillHex(cr, Rgb(104, 96, 86), 1.0);
    cairo_save(cr);
    ClipHex(cr, 1.0);
    for (int i = 0; i < 7; ++i) {
        // The range for y starts at 10 while a peak can be 20 high, so some tips rise above the
        // cell. The clip keeps them out of the cell above.
        const double x = rng.Range(6, 70), y = rng.Range(10, 60), h = rng.Range(12, 20);
        SetColour(cr, Rgb(72, 66, 60));
        cairo_move_to(cr, x - h * 0.8, y);
        cairo_line_to(cr, x, y - h);
        cairo_line_to(cr, x + h * 0.8, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The lit face is painted over the dark peak. It shares the left slope and the tip but
        // stops just left of the middle at the base, leaving the right side in shade.
        SetColour(cr, Rgb(150, 142, 130));
        cairo_move_to(cr, x - h * 0.8, y);
        cairo_line_to(cr, x, y - h);
        cairo_line_to(cr, x - h * 0.1, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetColour(cr, Rgb(236, 236, 240));
        // The snow follows the slopes: at 0.72 of the height the peak is 0.8 * 0.28 = 0.224 h wide
        // on each side, so 0.22 keeps the cap just inside the rock.
        cairo_move_to(cr, x - h * 0.22, y - h * 0.72);
        cairo_line_to(cr, x, y - h);
        cairo_line_to(cr, x + h * 0.22, y - h * 0.72);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    SetColour(cr, Rgb(110, 100, 92));
    // Covers whatever slope or snow fell on the hex centre, so that spot is plain rock before the
    // grain is added.
    CirclePath(cr, kCx, kCy, 5);
    cairo_fill(cr);
    cairo_restore(cr);
    Grain(p, left, top, 2300, 0.15, 5);
}

// Every other pixel of the hex, so that shading darkens the terrain but lets it through.
void DrawHexMark(Paint& p, double left, double top) {
    cairo_t* cr = p.Cr();
    FillHex(cr, Rgb(18, 18, 26), 0.0);
    // This has to follow the fill, since it opens holes in pixels that are already painted.
    CheckerHoles(p, Rect::FromSize(int(left), int(top), 76, 62));
}

} // namespace

void AddTerrainSheet(ArtSet& set) {
    set.AddPair("Map/2DTerrain", kTerrainGrid, [](Paint& p) {
        ForCells(p, kTerrainGrid, 6 * kRows, [&](int i, double left, double top) {
            // Cells count along each row, six at a time. For example, i = 200 gives row 33 and
            // variant 2, a brush tile.
            const int row = i / 6, v = i % 6;
            cairo_t* cr = p.Cr();
            switch (row) {
            case Water:
            case Shallow:
                DrawWaterCell(p, row == Water, v, left, top);
                break;
            case Trees:
            case Trees2:
                DrawForest(p, v, row == Trees2, false);
                break;
            case Jungle:
            case Jungle2:
                DrawForest(p, v, row == Jungle2, true);
                break;
            case Village:
            case Town:
            case City:
            case Industrial:
                DrawSettlement(p, row, v, left, top);
                break;
            case VillageX:
            case TownX:
            case CityX:
            case IndustrialX:
                DrawRuins(p, row, v);
                break;
            case Field:
                DrawField(p, v, left, top);
                break;
            case Paddy:
            case PaddyDry:
                DrawPaddy(p, v, row == Paddy);
                break;
            case BridgesA:
            case BridgesB:
            case BrokenBridgesA:
            case BrokenBridgesB: {
                const bool second = row == BridgesB || row == BrokenBridgesB;
                // The row and the half of the row choose the kind, and v % 3 the axis. For
                // example, v = 4 in BrokenBridgesB is a broken rail bridge on axis 1.
                const int kind = second ? (v < 3 ? 2 : 3) : (v < 3 ? 0 : 1);
                DrawBridge(cr, v % 3, kind, row >= BrokenBridgesA);
                break;
            }
            case Marks:
                // Cell 0 is the impassable mark, cells 1 and 2 both hold the hex mark, and cells 3
                // to 5 are left undrawn.
                if (v == 0)
                    DrawImpassible(p, left, top);
                else if (v <= 2)
                    DrawHexMark(p, left, top);
                break;
            default:
                DrawScatter(p, row, v, left, top);
                break;
            }
        });
    });
}

} // namespace artgen
