#pragma once
// The terrain of a battle: a rectangle of hexes, each with a terrain code, an elevation
// level and twenty hexside-feature masks, plus the heights of the elevation levels, the
// labels drawn on the map, a compass orientation and a climate. It is filled by reading a
// map file; a map file of the older version names a base map file and cuts a rectangle
// out of it.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    // A number that changes with every change of the map (its size, cells, levels) and that
    // no other state of any map has had: what is derived from a map can be kept while its
    // revision stays. Taking a cell for writing counts as a change, so a cell must be taken
    // again for each change made through it.
    std::uint64_t Revision() const { return revision_; }

    const MapLabelList& Labels() const { return labels_; }
    MapLabelList& Labels() { return labels_; }

    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < width_ && y >= 0 && y < height_;
    }
    // The cell of a hex on the map (the caller keeps (x, y) on the map).
    MapCell& Cell(std::int32_t x, std::int32_t y) {
        Changed();
        return cells_.At(x, y);
    }
    const MapCell& Cell(std::int32_t x, std::int32_t y) const { return cells_.At(x, y); }

    // Queries of one hex; a hex off the map answers as a cleared cell.
    // Movement costs and line of sight ask these for every step, so they are inline.
    std::int32_t TerrainAt(std::int32_t x, std::int32_t y) const {
        return Contains(x, y) ? cells_.At(x, y).terrain : kTerrainClear;
    }
    std::int32_t ElevationLevelAt(std::int32_t x, std::int32_t y) const {
        return Contains(x, y) ? cells_.At(x, y).level : 0;
    }
    // The height in metres of the hex's level.
    std::int32_t ElevationAt(std::int32_t x, std::int32_t y) const {
        const std::int32_t level = ElevationLevelAt(x, y);
        return levelHeight_[std::clamp(level, 0, kLevelCount - 1)];
    }
    HexsideSet HexsideMask(std::int32_t x, std::int32_t y, int layer) const {
        if (!Contains(x, y) || layer < 0 || layer >= kHexsideLayerCount)
            return HexsideSet();
        return cells_.At(x, y).sides[layer];
    }

    // Terrain and hexside masks as the ground conditions change them: frozen water and
    // shallows are clear, snow and frost clear fields and marshes and turn swamps into
    // trees; trails vanish under snow and frost, frozen streams vanish, and a frozen gully
    // takes the stream's sides.
    std::int32_t TerrainUnderConditions(std::int32_t x, std::int32_t y,
                                        std::int32_t conditions) const {
        const std::int32_t terrain = TerrainAt(x, y);
        const bool frozen = conditions == kConditionsFrozen;
        const bool snowOrFrozen = frozen || conditions == kConditionsSnow;
        switch (terrain) {
        case kTerrainWater:
        case kTerrainShallow:
            return frozen ? kTerrainClear : terrain;
        case kTerrainField:
        case kTerrainMarsh:
            return snowOrFrozen ? kTerrainClear : terrain;
        case kTerrainSwamp:
            return snowOrFrozen ? kTerrainTrees : terrain;
        default:
            return terrain;
        }
    }
    HexsideSet HexsideMaskUnderConditions(std::int32_t x, std::int32_t y, int layer,
                                          std::int32_t conditions) const {
        const int source = LayerUnderConditions(layer, conditions);
        return source < 0 ? HexsideSet() : HexsideMask(x, y, source);
    }
    // The layers (bit n for layer n) whose mask under the conditions shares a side with
    // `sides`: every layer at once, for the movement costs that ask about each of them.
    std::uint32_t LayersWithSides(std::int32_t x, std::int32_t y, HexsideSet sides,
                                  std::int32_t conditions) const {
        std::uint32_t layers = 0;
        if (!Contains(x, y))
            return layers;
        const MapCell& cell = cells_.At(x, y);
#if defined(__SSE2__)
        // Four layers per step: a lane is set where the mask shares no side.
        static_assert(sizeof(HexsideSet) == 4 && kHexsideLayerCount % 4 == 0);
        const __m128i s = _mm_set1_epi32(sides.Value());
        const __m128i zero = _mm_setzero_si128();
        for (int layer = 0; layer < kHexsideLayerCount; layer += 4) {
            const __m128i masks =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&cell.sides[layer]));
            const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(masks, s), zero);
            layers |= static_cast<std::uint32_t>(~_mm_movemask_ps(_mm_castsi128_ps(none)) & 15)
                      << layer;
        }
#else
        for (int layer = 0; layer < kHexsideLayerCount; ++layer)
            layers |= static_cast<std::uint32_t>(cell.sides[layer].Contains(sides)) << layer;
#endif
        // The layers that the conditions change.
        for (const int layer : {kLayerTrail, kLayerStream, kLayerGully}) {
            const int source = LayerUnderConditions(layer, conditions);
            layers &= ~(1u << layer);
            if (source >= 0 && cell.sides[source].Contains(sides))
                layers |= 1u << layer;
        }
        return layers;
    }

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
    // The layer whose mask stands for `layer` under the conditions, -1 for none: trails
    // vanish under snow and frost, frozen streams vanish, a frozen gully takes the
    // stream's sides. No other layer changes.
    static constexpr int LayerUnderConditions(int layer, std::int32_t conditions) {
        const bool frozen = conditions == kConditionsFrozen;
        const bool snowOrFrozen = frozen || conditions == kConditionsSnow;
        if (layer == kLayerTrail && snowOrFrozen)
            return -1;
        if (layer == kLayerStream && frozen)
            return -1;
        if (layer == kLayerGully && frozen)
            return kLayerStream;
        return layer;
    }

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
    // Gives the map a revision of its own.
    void Changed();

    std::int32_t version_ = 1;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;
    HexGrid<MapCell> cells_;
    std::int32_t levelHeight_[kLevelCount] = {};
    MapLabelList labels_;
    std::int32_t compass_ = 0;
    std::int32_t climate_ = 0;
    std::uint64_t revision_ = 0;
};
