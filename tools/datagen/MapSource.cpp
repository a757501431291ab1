/*
 * Holds a map as a grid of cells, lets callers set terrain, levels and hexside features on it, and
 * turns the result into a battle model map or a map file. Hexside features are layers of six-bit
 * masks in each hex, and bits are added only through SetOneSide, which refuses a side held by
 * another layer of the same group. AddSides uses it to mark both hexes of a shared hexside, and
 * AddPath uses AddSides to run a feature from point to point. Write takes its checksum from a
 * HexMap made by Fill, so the file carries the model's own number.
 */
#include "tools/datagen/MapSource.h"

#include <cmath>

#include "common/HexGeometry.h"
#include "common/HexMap.h"
#include "common/HexsideSet.h"

namespace {

// The index is the layer number used by the masks, by kGroups and by the layer letters of the map
// file, so the order must not change. Layers 9 and 10 have no name, so a text source cannot reach
// them.
const char* const kLayerNames[MapSource::kLayers] = {
    "trail",  "secondary", "primary", "rail", "stream", "gully",  "hedgerow",
    "hedge",  "tankditch", "",        "",     "dune",   "embank", "dike",
    "escarp", "wall",      "reef",    "high", "cliff",  "fence"};

// Layers with the same number shut each other out on a hexside. Trail, secondary, primary and rail
// are all 0, so a hexside holds at most one of them, while a stream (1) may share it with a road.
// Reef is alone in group 5 and so never conflicts.
const int kGroups[MapSource::kLayers] = {0, 0, 0, 0, 1, 1, 4, 4, 4, 2,
                                         2, 3, 3, 3, 3, 4, 5, 4, 3, 4};

std::string HexText(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

// Cells lie column by column, in the order At expects: x * height_ + y.
MapSource::MapSource(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * height) {}

int MapSource::LayerOfName(const std::string& name) {
    // Unnamed layers are skipped, so an empty name gives -1 and not 9.
    for (int i = 0; i < kLayers; ++i)
        if (kLayerNames[i][0] != '\0' && name == kLayerNames[i])
            return i;
    return -1;
}

bool MapSource::IsTwoSidedLayer(int layer) {
    // Embank (12), escarp (14) and cliff (18) belong to one of the two hexes, so AddSides marks
    // them only on the hex it is given.
    return layer != 12 && layer != 14 && layer != 18;
}

int MapSource::ExclusiveGroup(int layer) {
    return kGroups[layer];
}

bool MapSource::Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
}

// The cell accessors down to Mask check no bounds: the caller must pass a hex for which Contains
// holds, because an index outside reaches another column's cell or leaves the vector.
char MapSource::TerrainLetter(std::int32_t x, std::int32_t y) const {
    return At(x, y).terrain;
}
void MapSource::SetTerrain(std::int32_t x, std::int32_t y, char letter) {
    At(x, y).terrain = letter;
}
std::int32_t MapSource::Level(std::int32_t x, std::int32_t y) const {
    return At(x, y).level;
}
void MapSource::SetLevel(std::int32_t x, std::int32_t y, std::int32_t level) {
    At(x, y).level = level;
}
void MapSource::SetLevelHeight(int level, std::int32_t metres) {
    if (level >= 0 && level < kLevels)
        levelHeights_[level] = metres;
}
std::int32_t MapSource::Mask(std::int32_t x, std::int32_t y, int layer) const {
    return At(x, y).masks[layer];
}

// The layer itself is passed over, so a side it already holds does not count as taken.
bool MapSource::SideTaken(int layer, std::int32_t x, std::int32_t y, std::int32_t side) const {
    const Cell& cell = At(x, y);
    for (int other = 0; other < kLayers; ++other)
        if (other != layer && kGroups[other] == kGroups[layer] && (cell.masks[other] & side))
            return true;
    return false;
}

bool MapSource::SetOneSide(int layer, std::int32_t x, std::int32_t y, std::int32_t side,
                           std::string& error) {
    // The conflict test comes before the write, so a refused side leaves the cell as it was.
    // Adding a side the layer already has changes nothing.
    Cell& cell = At(x, y);
    for (int other = 0; other < kLayers; ++other) {
        if (other != layer && kGroups[other] == kGroups[layer] && (cell.masks[other] & side)) {
            error = std::string("hexside of ") + HexText(x, y) + " already holds " +
                    kLayerNames[other] + ", cannot add " + kLayerNames[layer];
            return false;
        }
    }
    cell.masks[layer] |= side;
    return true;
}

bool MapSource::AddSides(int layer, std::int32_t x, std::int32_t y, std::int32_t sides,
                         std::string& error) {
    if (!Contains(x, y)) {
        error = "hex " + HexText(x, y) + " is off the map";
        return false;
    }
    // Sides are handled one at a time, and a conflict stops the loop with the earlier sides
    // already marked. After a false return the map is only partly changed, which is why Parse
    // gives up at once.
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        if (!(sides & d.Value()))
            continue;
        if (!SetOneSide(layer, x, y, d.Value(), error))
            return false;
        // At the map's edge there is no neighbour, and only the near side is marked. Elsewhere N
        // on this hex becomes S on the hex above it.
        HexPos n;
        if (IsTwoSidedLayer(layer) && HexNeighbour(d, x, y, n, width_, height_) &&
            !SetOneSide(layer, n.x, n.y, d.Opposite().Value(), error))
            return false;
    }
    return true;
}

bool MapSource::AddPath(int layer, const std::vector<HexPos>& points, std::string& error,
                        bool keepExisting) {
    // All points are checked before anything is marked, so a point off the map leaves the map
    // unchanged.
    for (const HexPos& p : points) {
        if (!Contains(p.x, p.y)) {
            error = "path point " + HexText(p.x, p.y) + " is off the map";
            return false;
        }
    }
    // Each pair of points is one leg. A single point, or the same point twice in a row, marks
    // nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        HexPos at = points[i - 1];
        const HexPos to = points[i];
        while (at.x != to.x || at.y != to.y) {
            // The neighbour nearest the target in steps, then by straight-line distance;
            // ties go to the first direction clockwise from N.
            HexsideSet best = HexsideSet::NoDirection;
            HexPos bestHex;
            std::int32_t bestSteps = 0;
            double bestLength = 0;
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                if (!HexNeighbour(d, at.x, at.y, n, width_, height_))
                    continue;
                const std::int32_t steps = HexDistance(n.x, n.y, to.x, to.y);
                const double dx = HexCentreX(n.x) - HexCentreX(to.x);
                const double dy = HexCentreY(n.x, n.y) - HexCentreY(to.x, to.y);
                const double length = std::sqrt(dx * dx + dy * dy);
                // The small margin keeps rounding noise from deciding between equal lengths, so
                // that ties stay with the earlier direction and the route is repeatable.
                if (!best.IsValid() || steps < bestSteps ||
                    (steps == bestSteps && length < bestLength - 1e-9)) {
                    best = d;
                    bestHex = n;
                    bestSteps = steps;
                    bestLength = length;
                }
            }
            // Both hexes are looked at, because a one-sided layer of the same group may be marked
            // on just one of them.
            const bool taken =
                keepExisting && (SideTaken(layer, at.x, at.y, best.Value()) ||
                                 SideTaken(layer, bestHex.x, bestHex.y, best.Opposite().Value()));
            if (taken) {
                // The path moves on without marking, and resumes marking at the next free hexside.
                at = bestHex;
                continue;
            }
            if (!AddSides(layer, at.x, at.y, best.Value(), error))
                return false;
            // AddSides leaves the far hex alone for a one-sided layer, but a path marks its
            // crossing from both hexes.
            if (!IsTwoSidedLayer(layer) &&
                !SetOneSide(layer, bestHex.x, bestHex.y, best.Opposite().Value(), error))
                return false;
            at = bestHex;
        }
    }
    return true;
}

void MapSource::AddLabel(double x, double y, int font, int alignment, int colour,
                         const std::string& text) {
    labels_.push_back({x, y, font, alignment, colour, text});
}

void MapSource::Fill(HexMap& map) const {
    // The target is replaced as a whole, so nothing it held before survives.
    map = HexMap(width_, height_);
    for (int level = 0; level < kLevels; ++level)
        map.SetLevelHeight(level, levelHeights_[level]);
    map.SetCompass(compass_);
    map.SetClimate(climate_);
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            const Cell& from = At(x, y);
            MapCell& to = map.Cell(x, y);
            to.terrain = TerrainFromLetter(static_cast<unsigned char>(from.terrain));
            to.level = from.level;
            for (int layer = 0; layer < kLayers; ++layer)
                to.sides[layer] = from.masks[layer];
        }
    }
}

std::int32_t MapSource::Checksum() const {
    HexMap map;
    Fill(map);
    return map.Checksum();
}

bool MapSource::Write(std::ostream& out) const {
    out << "1\n" << width_ << ' ' << height_ << ' ' << Checksum() << '\n';
    // The heights end with -1, which closes the list for the reader.
    for (std::int32_t h : levelHeights_)
        out << h << ' ';
    out << "-1\n" << compass_ << ' ' << climate_ << '\n';
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x)
            out << At(x, y).terrain;
        out << '\n';
    }
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            const std::int32_t level = At(x, y).level;
            // One character a level: 0 to 9 as digits, then letters from 'a', so 12 becomes 'c'.
            // Parse reads the same characters.
            out << static_cast<char>(level < 10 ? '0' + level : 'a' + level - 10);
        }
        out << '\n';
    }
    // Layers without any side are left out. The letters run from 'a' to 't', so the 'x' that opens
    // the labels cannot be taken for a layer.
    for (int layer = 0; layer < kLayers; ++layer) {
        bool used = false;
        for (const Cell& cell : cells_)
            used = used || cell.masks[layer] != 0;
        if (!used)
            continue;
        out << static_cast<char>('a' + layer) << '\n';
        for (std::int32_t y = 0; y < height_; ++y) {
            // Adding 32 makes each mask a printable character: no sides give a space, N and SE (1
            // + 4) give '%', and all six (63) give '_'.
            for (std::int32_t x = 0; x < width_; ++x)
                out << static_cast<char>(At(x, y).masks[layer] + 32);
            out << '\n';
        }
    }
    out << "x\n";
    for (const Label& label : labels_) {
        out << label.x << ' ' << label.y << ' ' << label.font << ' ' << label.alignment << ' '
            << label.colour << ' ' << label.text << '\n';
    }
    return static_cast<bool>(out);
}
