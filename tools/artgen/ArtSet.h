#pragma once
// The whole art set as it is being made: every sheet and picture with the path it is
// written to under the run folder and the grid its readers cut it into.

#include <functional>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "tools/artgen/Paint.h"

namespace artgen {

// How a reader cuts a picture into cells: cell n at (x0 + pitchX * (n % cols),
// y0 + pitchY * (n / cols)), cellW x cellH. A single picture has cols 0.
struct Grid {
    int cellW = 0, cellH = 0, cols = 0, rows = 0;
    int pitchX = 0, pitchY = 0; // 0: the cell size
    int x0 = 0, y0 = 0;

    int PitchX() const { return pitchX ? pitchX : cellW; }
    int PitchY() const { return pitchY ? pitchY : cellH; }
    Rect Cell(int n) const {
        return Rect::FromSize(x0 + PitchX() * (n % cols), y0 + PitchY() * (n / cols), cellW, cellH);
    }
    Grid Halved() const {
        return {cellW / 2, cellH / 2, cols, rows, pitchX / 2, pitchY / 2, x0 / 2, y0 / 2};
    }
};

struct Sheet {
    std::string path; // relative to the run folder, '/' separated
    Surface pixels;
    bool keyed = false;
    Grid grid;
};

using DrawFn = std::function<void(Paint&)>;

class ArtSet {
public:
    void Add(Sheet sheet) { sheets_.push_back(std::move(sheet)); }

    // A keyed pair "<base>100<suffix>.bmp" and "<base>50<suffix>.bmp" of the grid's
    // full-size pixels, the half one drawn by the same function at scale 0.5.
    void AddPair(const std::string& base, Grid grid, const DrawFn& draw,
                 const std::string& suffix = "");

    // One keyed picture, or (background given) an opaque one.
    void AddKeyed(const std::string& path, int width, int height, Grid grid, const DrawFn& draw);
    void AddOpaque(const std::string& path, int width, int height, Colour background,
                   const DrawFn& draw, Grid grid = {});

    const std::vector<Sheet>& Sheets() const { return sheets_; }
    std::vector<Sheet>& Sheets() { return sheets_; }
    const Sheet* Find(const std::string& path) const;

private:
    std::vector<Sheet> sheets_;
};

// The grid's whole picture size.
inline Size GridSize(const Grid& g) {
    return {g.x0 + g.PitchX() * (g.cols - 1) + g.cellW, g.y0 + g.PitchY() * (g.rows - 1) + g.cellH};
}

} // namespace artgen
