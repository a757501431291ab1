// The nation folders: each nation's flag, its counter sheet (plain, highlighted and
// alternatively highlighted counters for men and for vehicles and guns, and its objective
// marker) and its unit-panel card boxes, unselected half left and selected half right.

#include <cmath>
#include <string>

#include "tools/artgen/Counters.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Nations.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PanelStyle.h"

namespace artgen {

namespace {

const Grid kSymbolGrid{64, 64, 12, 1};

void DrawNationCell(cairo_t* cr, const NationStyle& s, int n) {
    if (n <= 5) {
        DrawCounterFace(cr, s.counter, n >= 3, n % 3);
        return;
    }
    // Objective marker: the nation's ring around a light disc for the value.
    CirclePath(cr, 32, 32, 15);
    SetColour(cr, s.counter);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(20, 20, 20));
    cairo_stroke(cr);
    CirclePath(cr, 32, 32, 10);
    SetColour(cr, Rgb(250, 246, 230));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb(20, 20, 20));
    cairo_stroke(cr);
}

} // namespace

void AddNationFolders(ArtSet& set) {
    for (int i = 0; i < int(std::size(kNations)); ++i) {
        const NationStyle& s = kNations[i];
        const std::string dir = s.keyword;
        set.AddPair(dir + "/2DSymbols", kSymbolGrid, [&](Paint& p) {
            cairo_t* cr = p.Cr();
            for (int n = 0; n < 7; ++n) {
                cairo_save(cr);
                cairo_translate(cr, 64 * n, 0);
                DrawNationCell(cr, s, n);
                cairo_restore(cr);
            }
        });
        set.AddOpaque(dir + "/Flag.bmp", 18, 12, Rgb(255, 255, 255),
                      [&](Paint& p) { DrawFlag(p.Cr(), 0, 0, 18, 12, i); });
        for (int kind = 0; kind < 4; ++kind) {
            const BoxSpec& b = kBoxes[kind];
            set.AddOpaque(dir + "/" + b.file, 2 * b.width, kBoxHeight, pal::Panel, [&](Paint& p) {
                for (int selected = 0; selected < 2; ++selected)
                    DrawCardBox(p.Cr(), selected * b.width, b.width, kBoxHeight, s.counter,
                                selected, i);
            });
        }
    }
}

} // namespace artgen
