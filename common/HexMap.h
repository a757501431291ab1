#pragma once
// The terrain of a battle: a rectangle of hexes, each with a terrain code, an elevation
// level and twenty hexside-feature masks, plus the heights of the elevation levels, the
// labels drawn on the map, a compass orientation and a climate. It is filled by reading a
// map file; a map file of the older version names a base map file and cuts a rectangle
// out of it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "common/HexGrid.h"
#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/IntrusiveList.h"
#include "common/MapCell.h"
#include "common/MapLabel.h"
#include "common/MapTables.h"

using MapLabelList = IntrusiveList<MapLabel>;

class HexMap {
public:
    // A map file with more columns or rows than this is refused as damaged.
    static constexpr std::int32_t kMaxDimension = 1000;
    // How many derived maps may stand on top of one another.
    static constexpr int kMaxDerivedDepth = 8;

    // Opens a base map file that a derived map names; null when it cannot be opened.
    // The default opens regular files of the file system.
    using FileOpener = std::function<std::unique_ptr<std::istream>(const std::filesystem::path&)>;

    // A width below 2 becomes 1 and is otherwise rounded up to even; a height below 1
    // becomes 1. All cells cleared, default level heights, no labels.
    explicit HexMap(std::int32_t width = 1, std::int32_t height = 1);

    // Back to a cleared 1 × 1 map with default level heights, compass and climate.
    void Reset();

    // Reads a map file. A base map named by a derived map is looked for in `folder` (the
    // folder of the file being read) first, then as named. Returns false on any failure
    // and keeps what was read (after a checksum mismatch: a reset map).
    bool Read(std::istream& in, const std::filesystem::path& folder = {},
              const FileOpener& open = {});
    // Opens and reads a map file. A file that cannot be opened leaves the map unchanged.
    bool ReadFile(const std::filesystem::path& path, const FileOpener& open = {});
    // Replaces the labels by the records read to the end of the stream; the first record
    // that fails ends the list.
    void ReadLabels(std::istream& in);

    std::int32_t Version() const { return version_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t Compass() const { return compass_; }
    std::int32_t Climate() const { return climate_; }
    void SetCompass(std::int32_t compass) { compass_ = compass; }
    void SetClimate(std::int32_t climate) { climate_ = climate; }
    std::int32_t LevelHeight(int level) const;
    void SetLevelHeight(int level, std::int32_t metres);

    const MapLabelList& Labels() const { return labels_; }
    MapLabelList& Labels() { return labels_; }

    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < width_ && y >= 0 && y < height_;
    }
    // The cell of a hex on the map (the caller keeps (x, y) on the map).
    MapCell& Cell(std::int32_t x, std::int32_t y) { return cells_.At(x, y); }
    const MapCell& Cell(std::int32_t x, std::int32_t y) const { return cells_.At(x, y); }

    // Queries of one hex; a hex off the map answers as a cleared cell.
    std::int32_t TerrainAt(std::int32_t x, std::int32_t y) const;
    std::int32_t ElevationLevelAt(std::int32_t x, std::int32_t y) const;
    // The height in metres of the hex's level.
    std::int32_t ElevationAt(std::int32_t x, std::int32_t y) const;
    HexsideSet HexsideMask(std::int32_t x, std::int32_t y, int layer) const;

    // Terrain and hexside masks as the ground conditions change them: frozen water and
    // shallows are clear, snow and frost clear fields and marshes and turn swamps into
    // trees; trails vanish under snow and frost, frozen streams vanish, and a frozen gully
    // takes the stream's sides.
    std::int32_t TerrainUnderConditions(std::int32_t x, std::int32_t y,
                                        std::int32_t conditions) const;
    HexsideSet HexsideMaskUnderConditions(std::int32_t x, std::int32_t y, int layer,
                                          std::int32_t conditions) const;

    // The neighbour in one direction, on this map.
    bool Neighbour(HexsideSet direction, std::int32_t x, std::int32_t y, std::int32_t& nx,
                   std::int32_t& ny) const;
    // The box x ± r, y ± r clipped to the map.
    void ClampedBox(std::int32_t x, std::int32_t y, std::int32_t r, std::int32_t& xMin,
                    std::int32_t& xMax, std::int32_t& yMin, std::int32_t& yMax) const;

    // Bridges: a water or shallow hex with a road on some side.
    bool HasRoadSide(std::int32_t x, std::int32_t y, HexsideSet direction) const;
    bool IsBridgeHex(std::int32_t x, std::int32_t y) const;
    bool IsTrailBridge(std::int32_t x, std::int32_t y) const;
    bool IsSecondaryBridge(std::int32_t x, std::int32_t y) const;
    bool IsPrimaryBridge(std::int32_t x, std::int32_t y) const;
    bool IsRailBridge(std::int32_t x, std::int32_t y) const;

    // Moves every cell and label by (dx, dy); an odd dx is rounded away from zero to even
    // so that columns keep their parity. Cells that receive nothing are cleared, labels
    // that leave the map are deleted; the size stays.
    void Shift(std::int32_t dx, std::int32_t dy);
    // New size (rounded as in the constructor), keeping the overlapping cells; labels
    // beyond the new size are deleted; then MirrorHexsides.
    void Resize(std::int32_t width, std::int32_t height);
    // Copies every symmetric hexside feature to the opposite side of the neighbour.
    void MirrorHexsides();
    void MirrorHexsidesOf(std::int32_t x, std::int32_t y, HexsideSet direction);

    // The sum of width, height, the map key text and every cell's terrain and hexside
    // masks, wrapping at 32 bits.
    std::int32_t Checksum() const;

private:
    struct ReadContext {
        FileOpener open;
        std::vector<std::filesystem::path> chain; // files being read, outermost first
    };

    bool ReadStream(std::istream& in, const std::filesystem::path& folder, ReadContext& context);
    bool ReadCurrent(std::istream& in);
    bool ReadDerived(std::istream& in, const std::filesystem::path& folder, ReadContext& context);
    bool ReadOpenedFile(const std::filesystem::path& path, std::istream& in, ReadContext& context);
    void ApplyLabelEdit(const MapLabel& edit);
    void SetSize(std::int32_t width, std::int32_t height);

    std::int32_t version_ = 1;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;
    HexGrid<MapCell> cells_;
    std::int32_t levelHeight_[kLevelCount] = {};
    MapLabelList labels_;
    std::int32_t compass_ = 0;
    std::int32_t climate_ = 0;
};
