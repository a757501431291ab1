// Explosion strips: each row is one explosion of 20 frames (64 x 64 cells): a flash that
// swells into fire and smoke and thins away. Rows differ in size and colour (shell burst,
// hexside blast, small arms, heavy blast, smoke shell, flame). The 3D strips are the same
// explosions seen from the side: their fire and smoke climb higher as they grow.

#include <cmath>
#include <utility>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

constexpr int kRows = 8;
const Grid kGrid{64, 64, 20, kRows};

void Frame(cairo_t* cr, int row, int f, double climb) {
    Rng rng(110 + row, f / 2);
    const double t = f / 19.0;
    const double size = row == 2 ? 0.5 : row == 3 || row == 6 ? 1.0 : 0.8;
    const bool smokeOnly = row == 4, flame = row == 5;
    const double r = (6 + 22 * std::sqrt(t)) * size;
    const int puffs = 10;
    for (int i = 0; i < puffs; ++i) {
        const double a = i * 2 * M_PI / puffs + rng.Range(-0.3, 0.3);
        const double d = r * rng.Range(0.2, 0.6);
        const double pr = r * rng.Range(0.35, 0.55) * (1 - t * 0.3);
        Colour c;
        if (smokeOnly)
            c = Mix(Rgb(230, 230, 226), Rgb(160, 160, 156), t);
        else if (t < 0.35)
            c = Mix(pal::FireHot, flame ? Rgb(250, 120, 20) : pal::Fire, t / 0.35);
        else
            c = Mix(flame ? Rgb(220, 90, 20) : Rgb(200, 90, 30), Rgb(70, 66, 60),
                    (t - 0.35) / 0.65);
        SetColour(cr, c);
        CirclePath(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d - t * climb * size, pr);
        cairo_fill(cr);
    }
    if (!smokeOnly && t < 0.3) {
        SetColour(cr, Rgb(255, 255, 230));
        CirclePath(cr, 32, 32, r * 0.35 * (1 - t));
        cairo_fill(cr);
    }
}

} // namespace

void AddExplosions(ArtSet& set) {
    for (const auto& [base, climb] :
         {std::pair{"Map/2DExplosions", 8.0}, std::pair{"Map/3DExplosions", 18.0}})
        set.AddPair(base, kGrid, [climb](Paint& p) {
            ForCells(p, kGrid, 20 * kRows, [&](int i, double left, double top) {
                Frame(p.Cr(), i / 20, i % 20, climb);
                const int f = i % 20;
                if (f >= 15) { // holes let the map show through as the blast fades
                    const double s = p.Scale();
                    p.Pixels(Rect::FromSize(int(left), int(top), 64, 64),
                             [&](double x, double y, Px& px) {
                                 const int dx = int(std::floor(x * s)), dy = int(std::floor(y * s));
                                 if ((dx * 7 + dy * 13) % 5 < f - 14)
                                     px.a = 0;
                             });
                }
            });
        });
}

} // namespace artgen
