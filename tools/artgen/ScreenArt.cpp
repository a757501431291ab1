// Full pictures: the cover, the three end-of-battle pictures and the turn box strips.

#include <cmath>
#include <string>

#include "tools/artgen/Counters.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"
#include "tools/artgen/UnitArt.h"

namespace artgen {

namespace {

// A landscape at dusk or dawn with a ridge, trees and silhouettes of men and a tank.
void Scene(cairo_t* cr, double w, double h, Colour skyTop, Colour skyLow, Colour ground,
           std::uint64_t seed) {
    // The seed picks both this sequence and the ridge noise below, so each picture passes its own
    // number to get a different landscape.
    Rng rng(120, seed);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h * 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, RedOf(skyTop) / 255.0, GreenOf(skyTop) / 255.0,
                                     BlueOf(skyTop) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, RedOf(skyLow) / 255.0, GreenOf(skyLow) / 255.0,
                                     BlueOf(skyLow) / 255.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient while it is the source; this gives up
    // the one from creation.
    cairo_pattern_destroy(g);
    // Ridges go from far to near, each painted over the one before. For h = 600 their base lines
    // are at 330, 402 and 474 and the crests rise by at most 90, 60 and 30, so the far ridge is
    // the most rugged.
    for (int layer = 0; layer < 3; ++layer) {
        const double base = h * (0.55 + layer * 0.12);
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w; x += w / 40)
            cairo_line_to(
                cr, x, base - h * 0.05 * FractalNoise(x / w * 4, layer, 3 + seed, 2) * (3 - layer));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        // The share of ground colour grows from 0.45 to 0.72 to 0.99, which leaves the far ridge
        // hazy with the low sky's colour.
        SetColour(cr, Mix(skyLow, ground, 0.45 + layer * 0.27));
        cairo_fill(cr);
        // The trees are painted between the middle and the front ridge, so the front one covers
        // whatever reaches below its crest.
        if (layer == 1)
            for (int i = 0; i < 14; ++i)
                DrawTree(cr, rng.Range(0, w), base + rng.Range(0, h * 0.04), rng.Range(6, 12),
                         Mix(ground, skyLow, 0.2), rng);
    }
    cairo_save(cr);
    cairo_translate(cr, w * 0.58, h * 0.7);
    DrawVehicle(cr, 1, w * 0.3, h * 0.16);
    cairo_restore(cr);
    // For w = 800 the groups stand at x = 96, 176 and 256, left of the vehicle at 464.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * (0.12 + i * 0.1), h * 0.66);
        DrawMen(cr, 2 + i, w * 0.1, h * 0.24, false);
        cairo_restore(cr);
    }
}

// The dark copy goes first, 2 pixels right and down, so that the coloured text lies over its own
// shadow and stays readable on a bright sky.
void Title(cairo_t* cr, double w, double y, const std::string& text, double size, Colour c) {
    Text(cr, text, w / 2 + 2, y + 2, size, true, Rgb(10, 10, 8), true, "DejaVu Serif");
    Text(cr, text, w / 2, y, size, true, c, true, "DejaVu Serif");
}

} // namespace

void AddScreens(ArtSet& set) {
    set.AddOpaque("cover.bmp", 800, 600, Rgb(0, 0, 0), [](Paint& p) {
        cairo_t* cr = p.Cr();
        Scene(cr, 800, 600, Rgb(40, 36, 60), Rgb(226, 140, 70), Rgb(30, 34, 20), 1);
        Title(cr, 800, 120, "KALVARO", 96, pal::Gold);
        Title(cr, 800, 200, "Tactical Combat in the Highlands", 26, pal::Paper);
    });
    struct Victory {
        const char* file;
        const char* title;
        Colour top, low, ground;
        // Flag number for DrawFlag; a negative value means no flag, as for the draw.
        int flag;
    };
    const Victory pictures[] = {
        {"avictory.bmp", "ALLIED VICTORY", Rgb(70, 110, 170), Rgb(220, 214, 170), Rgb(60, 80, 40),
         0},
        {"xvictory.bmp", "COMMUNIST VICTORY", Rgb(90, 40, 40), Rgb(230, 150, 80), Rgb(50, 40, 24),
         1},
        {"nvictory.bmp", "THE BATTLE IS A DRAW", Rgb(90, 96, 104), Rgb(170, 170, 160),
         Rgb(50, 54, 44), -1},
    };
    int seed = 2;
    for (const Victory& v : pictures) {
        // Takes v and seed by reference, so the function must run before this turn of the loop
        // ends and seed is raised.
        set.AddOpaque(v.file, 640, 480, Rgb(0, 0, 0), [&](Paint& p) {
            cairo_t* cr = p.Cr();
            Scene(cr, 640, 480, v.top, v.low, v.ground, seed);
            if (v.flag >= 0)
                DrawFlag(cr, 270, 150, 100, 66, v.flag);
            Title(cr, 640, 90, v.title, 40, pal::Paper);
        });
        ++seed;
    }
    set.AddOpaque("TurnBox.bmp", 266, 274, Rgb(0, 0, 0), [](Paint& p) {
        cairo_t* cr = p.Cr();
        // Both sides share one picture, the second strip starting at y = 137.
        for (int side = 0; side < 2; ++side) {
            cairo_save(cr);
            cairo_translate(cr, 0, side * 137);
            cairo_rectangle(cr, 0, 0, 266, 137);
            // Keeps the scenery of one strip out of the other. A clip can only shrink, so without
            // the restore at the end of the turn the second strip would be clipped to nothing.
            cairo_clip(cr);
            Scene(cr, 266, 137, side ? Rgb(80, 30, 30) : Rgb(40, 70, 120),
                  side ? Rgb(200, 120, 60) : Rgb(180, 190, 170), Rgb(30, 34, 20), 10 + side);
            RoundRectPath(cr, 4, 4, 258, 129, 6);
            cairo_set_line_width(cr, 3);
            SetColour(cr, pal::Gold);
            cairo_stroke(cr);
            DrawFlag(cr, 12, 12, 42, 28, side ? 1 : 0);
            Text(cr, side ? "Communist" : "Allied", 150, 26, 20, true, pal::Paper, true,
                 "DejaVu Serif");
            // The field of the two numbers, which the game prints with their tops at
            // y = 115, centred on x = 44 and x = 78, inside the frame's lower edge.
            RoundRectPath(cr, 20, 110, 90, 21, 4);
            SetColour(cr, Rgb(20, 20, 16), 0.85);
            cairo_fill(cr);
            // Halfway between the two numbers: (44 + 78) / 2 = 61.
            Text(cr, "of", 61, 122, 10, false, pal::Paper);
            Text(cr, "TURN", 165, 121, 14, true, pal::Paper);
            cairo_restore(cr);
        }
    });
}

} // namespace artgen
