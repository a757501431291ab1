#pragma once
// A fixture art set for the map view's tests: every sheet the view reads, written into a
// folder of the build tree, each cell one flat colour that says which sheet, column and
// row it came from (red = sheet id, green = column, blue = row), so that one pixel read
// back tells which cell landed where. Pixel (0, 0) of every sheet is the key colour.
// The program's data folder points at the set while the fixture lives.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ProgramSettings.h"
#include "display/DibImage.h"
#include "platform/Colour.h"
#include "platform/Surface.h"

namespace fixture_art {

constexpr Colour kKey = Rgb(255, 0, 255);

struct Sheet {
    std::string path; // relative to the set's folder, without "100.bmp" / "50.bmp"
    int id;           // red of the full sheet; the half sheet has id + 1
    int cellWidth, cellHeight, columns, rows;
    std::string suffix = ""; // after the size: "3DInfantry100a.bmp"
};

// The sheets of the map view, by id.
inline const std::vector<Sheet>& Sheets() {
    static const std::vector<Sheet> sheets = {
        {"Map/2DSymbols", 2, 64, 64, 12, 8},
        {"Map/2DNormal", 4, 76, 62, 6, 14},
        {"Map/2DSoft", 6, 76, 62, 6, 14},
        {"Map/2DSnow", 8, 76, 62, 6, 14},
        {"Map/2DTerrain", 10, 76, 62, 6, 35},
        {"Map/2DTrees", 12, 76, 62, 6, 12},
        {"Map/2DJungle", 14, 76, 62, 6, 12},
        {"Map/2DVillages", 16, 76, 62, 6, 12},
        {"Map/2DTrails", 18, 76, 62, 6, 12},
        {"Map/2DStreams", 20, 76, 62, 6, 12},
        {"Map/2DGully", 22, 76, 62, 6, 12},
        {"Map/2DPrimary", 24, 76, 62, 6, 12},
        {"Map/2DSecondary", 26, 76, 62, 6, 12},
        {"Map/2DTrench", 28, 76, 62, 6, 12},
        {"Map/2DRail", 30, 76, 62, 6, 12},
        {"Map/2DSides", 32, 76, 62, 6, 13},
        {"Map/2DExplosions", 34, 64, 64, 20, 8},
        {"Map/2DUnits", 36, 44, 38, 5, 4},
        {"Map/2DWeapons", 38, 10, 34, 10, 2},
        {"Map/2DHvyWeapons", 40, 34, 20, 3, 2},
        {"Map/2DGuns", 42, 56, 26, 2, 2},
        {"Map/2DVehicles", 44, 50, 24, 4, 4},
        {"Map/2DMisc", 46, 34, 34, 5, 2},
        {"American/2DSymbols", 48, 64, 64, 12, 1},
        {"German/2DSymbols", 50, 64, 64, 12, 1},
        // The 3D views.
        {"Map/3DNormal", 52, 200, 124, 6, 18},
        {"Map/3DSoft", 54, 200, 124, 6, 18},
        {"Map/3DSnow", 56, 200, 124, 6, 18},
        {"Map/3DWater", 58, 200, 124, 6, 2},
        {"Map/3DTrees", 60, 200, 125, 6, 6},
        {"Map/3DTerrain", 62, 200, 125, 6, 19},
        {"Map/3DTrails", 64, 164, 86, 6, 11},
        {"Map/3DSecondary", 66, 164, 86, 6, 11},
        {"Map/3DPrimary", 68, 164, 86, 6, 11},
        {"Map/3DRail", 70, 164, 86, 6, 11},
        {"Map/3DStreams", 72, 164, 86, 6, 11},
        {"Map/3DGully", 74, 164, 86, 6, 11},
        {"Map/3DTrench", 76, 164, 86, 6, 11},
        {"Map/3DBridges", 78, 200, 124, 3, 2},
        {"Map/3DEdges", 80, 690, 176, 1, 1},
        {"Map/3DHexSides", 82, 126, 100, 3, 6},
        {"Map/3DSides", 84, 108, 64, 3, 12},
        {"Map/3DSymbols", 86, 128, 128, 12, 2},
        {"Map/3DVehicles", 88, 140, 108, 6, 24},
        {"American/3DBases", 90, 128, 128, 2, 1},
        {"American/3DInfantry", 92, 100, 100, 12, 4, "a"},
        {"American/3DInfantry", 94, 100, 100, 12, 4, "b"},
        {"American/3DInfantry", 96, 100, 100, 12, 4, "g"},
    };
    return sheets;
}

// The colour of a cell of a sheet (half: the half-size sheet).
constexpr Colour CellColour(int id, int column, int row, bool half = false) {
    return Rgb(id + (half ? 1 : 0), column, row);
}

inline void WriteSheet(const std::filesystem::path& folder, const Sheet& s, bool half) {
    const int cw = half ? s.cellWidth / 2 : s.cellWidth;
    const int ch = half ? s.cellHeight / 2 : s.cellHeight;
    Surface pixels(cw * s.columns, ch * s.rows);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c)
            pixels.Fill(Rect::FromSize(c * cw, r * ch, cw, ch), CellColour(s.id, c, r, half));
    pixels.SetPixel(0, 0, kKey);
    const std::filesystem::path file =
        folder / (s.path + (half ? "50" : "100") + s.suffix + ".bmp");
    std::filesystem::create_directories(file.parent_path());
    DibImage::FromSurface(pixels).Save(file.string());
}

// Writes the set (all sheets but those named in `leaveOut`) and points the data folder at
// it; the destructor puts the program settings back and removes the folder. The folder is
// the process's own: ctest runs the tests of one program side by side.
class Set {
public:
    explicit Set(const std::string& name, const std::vector<std::string>& leaveOut = {})
        : folder_(std::filesystem::path(KV_BUILD_DIR) / "tests" / "fixture-art" /
                  (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        for (const Sheet& s : Sheets()) {
            bool skip = false;
            for (const std::string& l : leaveOut)
                skip = skip || l == s.path;
            if (skip)
                continue;
            WriteSheet(folder_, s, false);
            WriteSheet(folder_, s, true);
        }
        ProgramSettings::Current().dataFolder = folder_.string();
    }
    ~Set() {
        ProgramSettings::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace fixture_art
