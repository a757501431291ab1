/*
 * Keeps the cells, labels and level heights of a map consistent while it is built, resized,
 * shifted and queried. Every size passes through the rounding helpers or comes already checked
 * from the file reader, so a map has at least one hex. Shift and Resize build a fresh grid, swap
 * it in and then drop the labels that fall outside; Resize also mirrors the hexside features. Code
 * that writes cells_ directly has to call Changed itself, because only the non-const Cell does so
 * for its caller.
 */
#include "common/HexMap.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "common/HexGeometry.h"
#include "common/ProgramSettings.h"

namespace {

// Width below 2 becomes 1, otherwise even; height below 1 becomes 1.
std::int32_t RoundedWidth(std::int32_t width) {
    if (width < 2)
        return 1;
    // The largest int32 is odd and rounding it up would overflow, so it goes down to the even
    // number below it.
    if (width == std::numeric_limits<std::int32_t>::max())
        return width - 1;
    return width + (width & 1);
}

std::int32_t RoundedHeight(std::int32_t height) {
    return height < 1 ? 1 : height;
}

} // namespace

HexMap::HexMap(std::int32_t width, std::int32_t height) {
    for (int i = 0; i < kLevelCount; ++i)
        levelHeight_[i] = 50 * i;
    SetSize(RoundedWidth(width), RoundedHeight(height));
}

void HexMap::Changed() {
    // Shared by every map, so that a copy keeps its revision only while it is the same.
    static std::atomic<std::uint64_t> last{0};
    // The atomic increment hands each change a number of its own, even when maps change on several
    // threads.
    revision_ = ++last;
}

void HexMap::SetSize(std::int32_t width, std::int32_t height) {
    Changed();
    width_ = width;
    height_ = height;
    cells_.Reshape(width, height);
    // Reshape leaves the elements alone when the shape is unchanged, so the old cells must be
    // cleared here.
    cells_.Fill(MapCell());
}

void HexMap::Reset() {
    version_ = 1;
    Resize(1, 1);
    for (int i = 0; i < kLevelCount; ++i)
        levelHeight_[i] = 50 * i;
    compass_ = 0;
    climate_ = 0;
    // Resize keeps the overlapping cell (0, 0), so its old contents have to be cleared separately.
    cells_.At(0, 0).Clear();
    Changed();
}

std::int32_t HexMap::LevelHeight(int level) const {
    return level >= 0 && level < kLevelCount ? levelHeight_[level] : 0;
}

void HexMap::SetLevelHeight(int level, std::int32_t metres) {
    if (level >= 0 && level < kLevelCount) {
        levelHeight_[level] = metres;
        Changed();
    }
}

bool HexMap::Neighbour(HexsideSet direction, std::int32_t x, std::int32_t y, std::int32_t& nx,
                       std::int32_t& ny) const {
    HexPos n;
    if (!HexNeighbour(direction, x, y, n, width_, height_))
        return false;
    nx = n.x;
    ny = n.y;
    return true;
}

void HexMap::ClampedBox(std::int32_t x, std::int32_t y, std::int32_t r, std::int32_t& xMin,
                        std::int32_t& xMax, std::int32_t& yMin, std::int32_t& yMax) const {
    // The sums are made in 64 bits so that a large r cannot overflow. On a map 20 wide, x = 2 with
    // r = 5 gives columns 0 to 7. A box wholly off the map shrinks to the nearest edge instead of
    // becoming empty: x = 30 gives 19 to 19.
    auto clamp = [](std::int64_t v, std::int32_t hi) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, hi));
    };
    xMin = clamp(static_cast<std::int64_t>(x) - r, width_ - 1);
    xMax = clamp(static_cast<std::int64_t>(x) + r, width_ - 1);
    yMin = clamp(static_cast<std::int64_t>(y) - r, height_ - 1);
    yMax = clamp(static_cast<std::int64_t>(y) + r, height_ - 1);
}

bool HexMap::HasRoadSide(std::int32_t x, std::int32_t y, HexsideSet direction) const {
    // The loop relies on the road layers having consecutive numbers from trail to rail. Contains
    // is true when any side is shared, so passing All asks for a road on any side.
    for (int layer = kLayerTrail; layer <= kLayerRail; ++layer)
        if (HexsideMask(x, y, layer).Contains(direction))
            return true;
    return false;
}

namespace {

bool IsWaterHex(std::int32_t terrain) {
    return terrain == kTerrainWater || terrain == kTerrainShallow;
}

} // namespace

bool HexMap::IsBridgeHex(std::int32_t x, std::int32_t y) const {
    // This looks at the stored terrain, not the terrain under conditions, so a frozen river hex
    // still counts as a bridge. Off the map the terrain is clear and the answer is false.
    return IsWaterHex(TerrainAt(x, y)) && HasRoadSide(x, y, HexsideSet::All);
}

bool HexMap::IsTrailBridge(std::int32_t x, std::int32_t y) const {
    return IsWaterHex(TerrainAt(x, y)) && HexsideMask(x, y, kLayerTrail).Contains(HexsideSet::All);
}

bool HexMap::IsSecondaryBridge(std::int32_t x, std::int32_t y) const {
    return IsWaterHex(TerrainAt(x, y)) &&
           HexsideMask(x, y, kLayerSecondary).Contains(HexsideSet::All);
}

bool HexMap::IsPrimaryBridge(std::int32_t x, std::int32_t y) const {
    return IsWaterHex(TerrainAt(x, y)) &&
           HexsideMask(x, y, kLayerPrimary).Contains(HexsideSet::All);
}

bool HexMap::IsRailBridge(std::int32_t x, std::int32_t y) const {
    return IsWaterHex(TerrainAt(x, y)) && HexsideMask(x, y, kLayerRail).Contains(HexsideSet::All);
}

void HexMap::Shift(std::int32_t dx, std::int32_t dy) {
    std::int64_t sx = dx;
    // A dx of 3 becomes 4 and -3 becomes -4. Moving by an odd number of columns would change which
    // neighbours the diagonal sides point to.
    if (sx & 1)
        sx += sx > 0 ? 1 : -1;
    const std::int64_t sy = dy;
    // Cells go into a separate cleared grid, since moving them in place could overwrite cells not
    // yet copied.
    HexGrid<MapCell> moved;
    moved.Reshape(width_, height_);
    for (std::int64_t x = 0; x < width_; ++x) {
        const std::int64_t tx = x + sx;
        if (tx < 0 || tx >= width_)
            continue;
        for (std::int64_t y = 0; y < height_; ++y) {
            const std::int64_t ty = y + sy;
            if (ty >= 0 && ty < height_)
                moved.At(static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty)) =
                    cells_.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        }
    }
    cells_ = std::move(moved);
    Changed();

    for (auto* node = labels_.Head(); node;) {
        // The next node is fetched first because this one may be removed below.
        auto* next = node->next;
        MapLabel& label = node->value;
        // Labels move by the rounded sx, not by dx, so that they stay with their cells.
        label.x += static_cast<double>(sx);
        label.y += static_cast<double>(sy);
        if (label.x < 0 || label.x >= width_ || label.y < 0 || label.y >= height_)
            labels_.Remove(node);
        node = next;
    }
}

void HexMap::Resize(std::int32_t width, std::int32_t height) {
    width = RoundedWidth(width);
    height = RoundedHeight(height);
    HexGrid<MapCell> resized;
    resized.Reshape(width, height);
    const std::int32_t keepW = std::min(width, width_);
    const std::int32_t keepH = std::min(height, height_);
    for (std::int32_t x = 0; x < keepW; ++x)
        for (std::int32_t y = 0; y < keepH; ++y)
            resized.At(x, y) = cells_.At(x, y);
    cells_ = std::move(resized);
    // The new size must be stored before the labels are checked and the hexsides mirrored, as both
    // steps test against it.
    width_ = width;
    height_ = height;
    Changed();

    for (auto* node = labels_.Head(); node;) {
        auto* next = node->next;
        if (node->value.x >= width_ || node->value.y >= height_)
            labels_.Remove(node);
        node = next;
    }
    // A kept hex may now border a newly added cleared one, which needs the matching side of any
    // symmetric feature.
    MirrorHexsides();
}

void HexMap::MirrorHexsides() {
    for (std::int32_t x = 0; x < width_; ++x)
        for (std::int32_t y = 0; y < height_; ++y)
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next())
                MirrorHexsidesOf(x, y, d);
}

// Mirroring only adds: a feature missing here is not taken away from the neighbour. A symmetric
// feature on the NE side of (3, 4) is set on the SW side of (4, 3).
void HexMap::MirrorHexsidesOf(std::int32_t x, std::int32_t y, HexsideSet direction) {
    HexPos n;
    if (!Contains(x, y) || !HexNeighbour(direction, x, y, n, width_, height_))
        return;
    const HexsideSet back = direction.Opposite();
    for (int layer = 0; layer < kHexsideLayerCount; ++layer) {
        if (!IsSymmetricLayer(layer) || !cells_.At(x, y).sides[layer].Contains(direction))
            continue;
        MapCell& other = cells_.At(n.x, n.y);
        // Sides that already match are left alone, so mirroring a symmetric map does not change
        // its revision.
        if (!other.sides[layer].Contains(back)) {
            other.SetHexsideExclusive(back, layer);
            Changed();
        }
    }
}

// The sum is unsigned so that it wraps in a defined way. It depends on the map key in the current
// settings, so the same map gives another sum under a key with a different character sum.
// Elevation levels, level heights, labels, compass and climate take no part.
std::int32_t HexMap::Checksum() const {
    std::uint32_t sum = static_cast<std::uint32_t>(width_) + static_cast<std::uint32_t>(height_);
    for (const char c : ProgramSettings::Current().mapKey.str())
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    for (const MapCell& cell : cells_) {
        sum += static_cast<std::uint32_t>(cell.terrain);
        for (const HexsideSet& mask : cell.sides)
            sum += static_cast<std::uint32_t>(mask.Value());
    }
    return static_cast<std::int32_t>(sum);
}
