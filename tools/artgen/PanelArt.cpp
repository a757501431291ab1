// The unit panel's own pictures (background tile, hex pane, name plates, wreck box, shift
// buttons) and the backdrops of the targeting dialog.

#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PanelStyle.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

// The path is inset by 1 because the 1.5 wide stroke reaches 0.75 outside it, which still leaves
// 0.25 before the sheet's edge. The fill preserves the path so that the stroke can follow the same
// outline.
void Plate(cairo_t* cr, double w, double h) {
    RoundRectPath(cr, 1, 1, w - 2, h - 2, 4);
    SetColour(cr, Rgb(40, 44, 36));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(150, 140, 100));
    cairo_stroke(cr);
}

// The state is the index into "UDX" in AddPanelFrames. State 1 darkens the face and swaps the
// light and dark edges, so the button looks pressed in; state 2 keeps the raised look of state 0
// and only dulls the arrow. The size here has to match the 24 x 62 sheet registered there.
void ShiftButton(cairo_t* cr, bool right, int state) {
    const double w = 24, h = 62;
    SetColour(cr, state == 1 ? Rgb(40, 42, 34) : pal::PanelLight);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, state == 1 ? Rgb(20, 20, 18) : Rgb(170, 170, 150));
    cairo_move_to(cr, 1, h - 1);
    cairo_line_to(cr, 1, 1);
    cairo_line_to(cr, w - 1, 1);
    cairo_stroke(cr);
    SetColour(cr, state == 1 ? Rgb(150, 150, 130) : Rgb(20, 20, 18));
    cairo_move_to(cr, w - 1, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_line_to(cr, 1, h - 1);
    cairo_stroke(cr);
    // Mirrors the arrow about the middle, x = 12: pointing right, its tail is at 7 and its tip at
    // 18; pointing left, they are at 17 and 6.
    const double d = right ? 1 : -1;
    cairo_move_to(cr, w / 2 - 5 * d, h / 2 - 12);
    cairo_line_to(cr, w / 2 + 6 * d, h / 2);
    cairo_line_to(cr, w / 2 - 5 * d, h / 2 + 12);
    cairo_close_path(cr);
    SetColour(cr, state == 2 ? Rgb(90, 92, 80) : pal::Gold);
    cairo_fill(cr);
}

// Paints one 260 x 120 cell at the origin; the caller moves it into place and clips it. The
// generator is seeded from kind and cell, so the cells of a sheet do not share one seed.
void Backdrop(cairo_t* cr, int kind, int cell) {
    Rng rng(90 + kind, cell);
    const double w = 260, h = 120;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    if (kind == 0) { // clouds
        cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.52, 0.74);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.8, 0.88);
    } else if (kind == 1) { // water
        cairo_pattern_add_color_stop_rgb(g, 0, 0.5, 0.66, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 0.4, 0.22, 0.38, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.14, 0.26, 0.4);
    } else { // fire base: sky over the gun line, green for side 0, dusk for side 1
        cairo_pattern_add_color_stop_rgb(g, 0, kind == 2 ? 0.55 : 0.62, kind == 2 ? 0.66 : 0.52,
                                         kind == 2 ? 0.78 : 0.48);
        cairo_pattern_add_color_stop_rgb(g, 0.62, 0.8, 0.78, 0.7);
        // This stop follows the last one by only 0.01, which makes a sharp horizon instead of a
        // blend: over 120 pixels the sky ends at 74.4 and the ground starts at 75.6. The trees
        // below are placed around y = 76 to stand on that line.
        cairo_pattern_add_color_stop_rgb(g, 0.63, 0.42, 0.46, 0.28);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.34, 0.2);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one obtained
    // at creation.
    cairo_pattern_destroy(g);
    if (kind == 0)
        for (int i = 0; i < 12; ++i) {
            SetColour(cr, Rgb(245, 245, 250), 0.75);
            CirclePath(cr, rng.Range(0, w), rng.Range(10, h), rng.Range(8, 22));
            cairo_fill(cr);
        }
    else if (kind == 1) {
        cairo_set_line_width(cr, 1.2);
        for (int i = 0; i < 40; ++i) {
            // Starting at y = 50 keeps the ripples below the stop at 0.4 (y = 48), on the darker
            // part of the water.
            const double x = rng.Range(0, w), y = rng.Range(50, h);
            SetColour(cr, Rgb(170, 200, 220), 0.6);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.Range(6, 16), y);
            cairo_stroke(cr);
        }
    } else
        for (int i = 0; i < 6; ++i)
            DrawTree(cr, rng.Range(0, w), 76 + rng.Range(-2, 4), rng.Range(5, 9), pal::Leaf, rng);
}

} // namespace

// Registers the frames one by one, each with a function that draws it. The functions in the loops
// below capture the loop variables by reference, so they rely on being run before AddOpaque
// returns.
void AddPanelFrames(ArtSet& set) {
    set.AddOpaque("Info/BlankboxH.bmp", 64, 125, pal::Panel, [](Paint& p) {
        cairo_t* cr = p.Cr();
        Rng rng(95, 0);
        for (int i = 0; i < 300; ++i) {
            SetColour(cr, rng.Chance(0.5) ? pal::PanelDark : pal::PanelLight, 0.25);
            // The tile is 64 x 125, so 63 and 124 are the last column and row a speck can start
            // on.
            cairo_rectangle(cr, rng.Int(0, 63), rng.Int(0, 124), 1, 1);
            cairo_fill(cr);
        }
        SetColour(cr, pal::PanelLight);
        cairo_rectangle(cr, 0, 0, 64, 1);
        cairo_fill(cr);
    });
    set.AddOpaque("Info/TerrainH.bmp", 124, 125, pal::Panel, [](Paint& p) {
        cairo_t* cr = p.Cr();
        RoundRectPath(cr, 3, 3, 118, 119, 5);
        SetColour(cr, Rgb(46, 56, 40));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColour(cr, Rgb(130, 124, 90));
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.6);
        SetColour(cr, Rgb(255, 255, 255), 0.08);
        // Eight rules, 14 apart, from y = 19.5 to 117.5, inside the pane that ends at 122. They
        // are gathered into one path and stroked once after the loop.
        for (int r = 0; r < 8; ++r) {
            cairo_move_to(cr, 8, 14 * r + 19.5);
            cairo_line_to(cr, 116, 14 * r + 19.5);
        }
        cairo_stroke(cr);
    });
    set.AddOpaque("Info/UnitName.bmp", 100, 30, pal::Panel,
                  [](Paint& p) { Plate(p.Cr(), 100, 30); });
    set.AddOpaque("Info/WeaponName.bmp", 54, 30, pal::Panel,
                  [](Paint& p) { Plate(p.Cr(), 54, 30); });
    // The sheet is two boxes wide, 2 * 262 = 524: s = 0 draws the plain half at x = 0 and s = 1
    // the selected half at x = 262.
    set.AddOpaque("Info/WreckBox.bmp", 2 * kBoxes[3].width, kBoxHeight, pal::Panel, [](Paint& p) {
        for (int s = 0; s < 2; ++s)
            DrawCardBox(p.Cr(), s * kBoxes[3].width, kBoxes[3].width, kBoxHeight, Rgb(60, 56, 52),
                        s, -1);
    });
    const char* states = "UDX";
    for (int right = 0; right < 2; ++right)
        for (int st = 0; st < 3; ++st)
            set.AddOpaque(std::string("Info/Shift") + (right ? "Right" : "Left") + states[st] +
                              ".bmp",
                          24, 62, pal::Panel, [&](Paint& p) { ShiftButton(p.Cr(), right, st); });
    const char* backdrops[] = {"Info/Clouds.bmp", "Info/Water.bmp", "Info/Firebase0.bmp",
                               "Info/Firebase1.bmp"};
    // The index k is also Backdrop's kind, so the order of the names must follow its branches:
    // clouds, water, then the two fire bases.
    for (int k = 0; k < 4; ++k)
        set.AddOpaque(
            backdrops[k], 520, 360, Rgb(0, 0, 0),
            [&](Paint& p) {
                for (int c = 0; c < 6; ++c) {
                    cairo_save(p.Cr());
                    // Cells run left to right, then down: cell 3 lands at (260, 120). The clip is
                    // needed because clouds and ripples near an edge reach past the cell, and the
                    // restore removes both clip and shift before the next one.
                    cairo_translate(p.Cr(), (c % 2) * 260, (c / 2) * 120);
                    cairo_rectangle(p.Cr(), 0, 0, 260, 120);
                    cairo_clip(p.Cr());
                    Backdrop(p.Cr(), k, c);
                    cairo_restore(p.Cr());
                }
            },
            Grid{260, 120, 2, 3});
}

} // namespace artgen
