// Trees, jungle and villages with openings: for a hex crossed by roads, rail, streams or
// gullies, one tile per direction mask whose cover leaves a lane free along every spoke of
// the mask, so the line drawn underneath stays in sight.

#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Nature.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

const Grid kTileGrid{76, 62, 6, (kMaskTiles + 5) / 6};
constexpr double kCx = 38, kCy = 31;

// Distance from (x, y) to the nearest spoke of the mask.
double LaneDistance(double x, double y, int mask) {
    return SpokeDistance(x - kCx, y - kCy, mask, SideMid);
}

enum class Cover { Trees, Jungle, Village };

void DrawOpeningTile(cairo_t* cr, int index, Cover cover) {
    const int mask = MaskOfTile(index);
    Rng rng(40 + int(cover), index);
    cairo_save(cr);
    HexPath(cr, kCx, kCy, 0);
    cairo_clip(cr);
    if (cover == Cover::Village) {
        for (int i = 0; i < 40; ++i) {
            const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * 26;
            const double x = kCx + std::cos(a) * d * 1.2, y = kCy + std::sin(a) * d;
            const double lane = LaneDistance(x, y, mask);
            if (lane < 7 || lane > 14)
                continue;
            if (rng.Chance(0.3))
                DrawTree(cr, x, y, 3.5, pal::LeafLight, rng);
            else
                DrawHouse(cr, x, y, rng.Range(7, 10), rng.Range(5, 7), rng.Range(-0.6, 0.6),
                          Mix(pal::Roof, Rgb(130, 110, 100), rng.Range(0, 0.4)));
        }
    } else {
        const Colour base = cover == Cover::Jungle ? pal::Jungle : pal::Leaf;
        for (int i = 0; i < 60; ++i) {
            const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * 28;
            const double x = kCx + std::cos(a) * d * 1.2, y = kCy + std::sin(a) * d;
            const double r = rng.Range(4.5, 7);
            if (LaneDistance(x, y, mask) < r + 3.5)
                continue;
            if (cover == Cover::Jungle && rng.Chance(0.4))
                DrawPalm(cr, x, y, r + 1, Mix(base, Rgb(120, 170, 60), 0.3), rng);
            else
                DrawTree(cr, x, y, r, Mix(base, pal::LeafLight, rng.Range(0, 0.5)), rng);
        }
    }
    cairo_restore(cr);
}

} // namespace

void AddOpeningTiles(ArtSet& set) {
    const std::pair<const char*, Cover> sheets[] = {{"Map/2DTrees", Cover::Trees},
                                                    {"Map/2DJungle", Cover::Jungle},
                                                    {"Map/2DVillages", Cover::Village}};
    for (const auto& [base, cover] : sheets)
        set.AddPair(base, kTileGrid, [&](Paint& p) {
            ForCells(p, kTileGrid, kMaskTiles,
                     [&](int i, double, double) { DrawOpeningTile(p.Cr(), i, cover); });
        });
}

} // namespace artgen
