// The programs' small pictures: toolbar strips (20 x 20 images, white standing for the
// button face), the tree images "Star" and "Orgs", the player numbers, the program icons
// and the map cursors. They go to res/ in the run folder.

#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Counters.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/GameToolbarArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UnitArt.h"

namespace artgen {

namespace {

// A strip of the game's toolbar: the buttons' glyphs side by side, separators left out, in
// the order of the layout (the game cuts the strip by position).
void Strip(ArtSet& set, const std::string& path, const std::vector<int>& ids) {
    std::vector<int> buttons;
    for (int id : ids)
        if (id)
            buttons.push_back(id);
    set.AddOpaque(
        path, 20 * int(buttons.size()), 20, Rgb(255, 255, 255),
        [&](Paint& p) {
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                cairo_save(p.Cr());
                cairo_translate(p.Cr(), 20.0 * i, 0);
                DrawGameToolbarGlyph(p.Cr(), buttons[i]);
                cairo_restore(p.Cr());
            }
        },
        Grid{20, 20, int(buttons.size()), 1});
}

} // namespace

void AddResources(ArtSet& set) {
    Strip(set, "res/kvToolbar3.bmp",
          {1705, 0,   101, 102, 103,  0,    201, 0,    305,  301, 302, 304, 303,
           306,  0,   401, 402, 502,  1008, 0,   1500, 1501, 708, 701, 702, 801,
           805,  704, 703, 707, 1503, 0,    902, 901,  904,  905, 903, 0,   1401});
    Strip(set, "res/kvToolbar2.bmp",
          {1705, 0,    201, 0,   305, 301, 302, 304, 303, 306,  0, 401, 402, 502, 1008, 0,
           1500, 1501, 708, 701, 702, 801, 805, 704, 707, 1503, 0, 902, 901, 904, 905,  903});
    Strip(set, "res/kvToolbar1.bmp",
          {1705, 0, 201, 0,   305, 301, 302, 304,  303, 0,   401, 402, 502,
           1008, 0, 701, 702, 801, 805, 707, 1503, 0,   901, 904, 905, 903});
    // Tree images, 18 x 12, white as mask.
    set.AddOpaque("res/Star.bmp", 18, 12, Rgb(255, 255, 255), [](Paint& p) {
        StarPath(p.Cr(), 9, 6.5, 6);
        SetColour(p.Cr(), pal::Gold);
        cairo_fill_preserve(p.Cr());
        cairo_set_line_width(p.Cr(), 0.8);
        SetColour(p.Cr(), Rgb(90, 60, 10));
        cairo_stroke(p.Cr());
    });
    set.AddOpaque(
        "res/Orgs.bmp", 180, 12, Rgb(255, 255, 255),
        [](Paint& p) {
            cairo_t* cr = p.Cr();
            for (int i = 0; i < 10; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 18 * i, 0);
                SetColour(cr, i < 6 ? Rgb(176, 208, 236) : Rgb(236, 226, 196));
                cairo_rectangle(cr, 2, 3, 14, 8);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1);
                SetColour(cr, Rgb(20, 20, 20));
                cairo_stroke(cr);
                if (i < 6) { // echelon marks above the box: XX, X, III, II, I, dots
                    const int n = i == 0 ? 2 : i == 1 ? 1 : i <= 4 ? 5 - i : 3;
                    for (int k = 0; k < n; ++k) {
                        const double x = 9 + (k - (n - 1) / 2.0) * 3;
                        cairo_rectangle(cr, x - 0.5, 0, 1, 2.5);
                    }
                    cairo_fill(cr);
                } else {
                    Text(cr, std::string(1, "VSLW"[i - 6]), 9, 7, 7, true, Rgb(20, 20, 20));
                }
                cairo_restore(cr);
            }
        },
        Grid{18, 12, 10, 1});
    // The players' number icons of the multi-player dialog: 18 x 12 cells, cell 0 blank
    // (an organisation nobody holds), cells 1 to 16 the players' positions in their side.
    set.AddOpaque(
        "res/Players.bmp", 18 * 17, 12, Rgb(255, 255, 255),
        [](Paint& p) {
            for (int i = 1; i <= 16; ++i) {
                cairo_t* cr = p.Cr();
                cairo_rectangle(cr, 18 * i + 2.5, 0.5, 13, 11);
                SetColour(cr, i % 2 ? Rgb(50, 80, 160) : Rgb(180, 50, 40));
                cairo_fill(cr);
                Text(cr, std::to_string(i), 18 * i + 9, 6, 8, true, Rgb(255, 255, 255));
            }
        },
        Grid{18, 12, 17, 1});
    for (int size : {32, 16})
        for (const char* prog : {"kv", "scened", "obed"}) {
            const std::string name =
                std::string("res/") + prog + (size == 32 ? "Icon_lg.bmp" : "Icon_sm.bmp");
            set.AddKeyed(name, size, size, {}, [&](Paint& p) {
                cairo_t* cr = p.Cr();
                cairo_scale(cr, size / 32.0, size / 32.0);
                cairo_move_to(cr, 8, 2);
                cairo_line_to(cr, 24, 2);
                cairo_line_to(cr, 31, 16);
                cairo_line_to(cr, 24, 30);
                cairo_line_to(cr, 8, 30);
                cairo_line_to(cr, 1, 16);
                cairo_close_path(cr);
                SetColour(cr, std::string(prog) == "kv"       ? pal::Grass
                              : std::string(prog) == "scened" ? pal::Dirt
                                                              : pal::Slate);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 2);
                SetColour(cr, Rgb(20, 20, 16));
                cairo_stroke(cr);
                Text(cr, std::string(1, char(std::toupper(prog[0]))), 16, 16, 16, true, pal::Paper);
            });
        }
    // Map cursors: a move arrow and a fire cross-hair, hot spot at the centre.
    for (int c = 1; c <= 2; ++c)
        set.AddKeyed("res/Cursor" + std::to_string(c) + ".bmp", 32, 32, {}, [&](Paint& p) {
            cairo_t* cr = p.Cr();
            cairo_set_line_width(cr, 3);
            SetColour(cr, Rgb(255, 255, 255));
            CirclePath(cr, 16, 16, c == 1 ? 6 : 9);
            cairo_move_to(cr, 16, 2);
            cairo_line_to(cr, 16, 30);
            cairo_move_to(cr, 2, 16);
            cairo_line_to(cr, 30, 16);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            SetColour(cr, c == 1 ? Rgb(20, 20, 20) : pal::Red);
            cairo_stroke(cr);
        });
}

} // namespace artgen
