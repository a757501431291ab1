/*
 * Runs the caller's draw function on a fresh Paint, then appends the pixels with their path and
 * grid to sheets_. Keyed sheets carry the transparent colour in their top-left pixel, while opaque
 * ones are made over a background colour.
 */
#include "tools/artgen/ArtSet.h"

namespace artgen {

void ArtSet::AddPair(const std::string& base, Grid grid, const DrawFn& draw,
                     const std::string& suffix) {
    const Size size = GridSize(grid);
    // Whole sheets keep even sizes so that the half one is exactly half of it.
    const int w = (size.width + 1) / 2 * 2, h = (size.height + 1) / 2 * 2;
    for (int half = 0; half < 2; ++half) {
        Paint p(w, h, half ? 0.5 : 1.0);
        draw(p);
        Sheet s;
        s.path = base + (half ? "50" : "100") + suffix + ".bmp";
        s.pixels = p.Keyed();
        s.keyed = true;
        // Halved() divides in integers, so cells, pitches and origins should be even: a pitch of
        // 65 becomes 32, and later cells drift from the drawing.
        s.grid = half ? grid.Halved() : grid;
        // The top-left pixel names the transparent colour.
        s.pixels.SetPixel(0, 0, kKey);
        sheets_.push_back(std::move(s));
    }
}

void ArtSet::AddKeyed(const std::string& path, int width, int height, Grid grid,
                      const DrawFn& draw) {
    Paint p(width, height, 1.0);
    draw(p);
    Sheet s;
    s.path = path;
    s.pixels = p.Keyed();
    s.pixels.SetPixel(0, 0, kKey);
    s.keyed = true;
    s.grid = grid;
    sheets_.push_back(std::move(s));
}

void ArtSet::AddOpaque(const std::string& path, int width, int height, Colour background,
                       const DrawFn& draw, Grid grid) {
    Paint p(width, height, 1.0);
    draw(p);
    Sheet s;
    s.path = path;
    s.pixels = p.Opaque(background);
    s.keyed = false;
    s.grid = grid;
    sheets_.push_back(std::move(s));
}

// The first sheet with the path wins. The pointer goes into sheets_, so adding another sheet may
// invalidate it.
const Sheet* ArtSet::Find(const std::string& path) const {
    for (const Sheet& s : sheets_)
        if (s.path == path)
            return &s;
    return nullptr;
}

} // namespace artgen
