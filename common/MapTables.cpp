/*
 * Answers lookups of terrain, hexside layers, climates and elevations from constant tables and
 * range checks. A code outside a table gets a fallback (a name, an empty text, -1 or false)
 * instead of an index past the array. The layer functions share one table in which the row
 * position is the layer number.
 */
#include "common/MapTables.h"

#include <limits>

namespace {

struct LayerRow {
    const char* name;
    int group;
    bool symmetric;
};

// The row order must match HexsideLayer: row 4 is Stream, as kLayerStream is 4. Rows 9 and 10 have
// no name but hold their places, so that Dune stays at 11.
constexpr LayerRow kLayers[kHexsideLayerCount] = {
    {"Trail", 0, true},      {"Secondary", 0, true}, {"Primary", 0, true},   {"Rail", 0, true},
    {"Stream", 1, true},     {"Gully", 1, true},     {"Hedge Row", 4, true}, {"Hedge", 4, true},
    {"Tank Ditch", 4, true}, {"", 2, true},          {"", 2, true},          {"Dune", 3, true},
    {"Embank", 3, false},    {"Dike", 3, true},      {"Escarp", 3, false},   {"Wall", 4, true},
    {"Reef", 5, true},       {"High", 4, true},      {"Cliff", 3, false},    {"Fence", 4, true},
};

constexpr const char* kTerrainNames[kTerrainCount] = {
    "Clear", "Water",      "Field",      "Brush",   "Vineyard",   "Orchard",    "Trees",   "Marsh",
    "Swamp", "Jungle",     "Hard",       "Broken",  "Sand",       "Rough",      "Village", "Town",
    "City",  "Industrial", "Rice Paddy", "Shallow", "High Grass", "Impassible",
};

bool IsLayer(int layer) {
    return layer >= 0 && layer < kHexsideLayerCount;
}

} // namespace

const char* TerrainName(std::int32_t terrain) {
    return terrain >= 0 && terrain < kTerrainCount ? kTerrainNames[terrain] : "Unknown";
}

// The letters do not follow the codes throughout: 'i' is Hard (10) but 'j' is Jungle (9), and 'k'
// and 's' fall to Impassible. Computing the code from the letter would go wrong from 'i' on.
std::int32_t TerrainFromLetter(int letter) {
    switch (letter) {
    case ' ':
        return kTerrainClear;
    case 'a':
        return kTerrainWater;
    case 'b':
        return kTerrainField;
    case 'c':
        return kTerrainBrush;
    case 'd':
        return kTerrainVineyard;
    case 'e':
        return kTerrainOrchard;
    case 'f':
        return kTerrainTrees;
    case 'g':
        return kTerrainMarsh;
    case 'h':
        return kTerrainSwamp;
    case 'i':
        return kTerrainHard;
    case 'j':
        return kTerrainJungle;
    case 'l':
        return kTerrainBroken;
    case 'm':
        return kTerrainSand;
    case 'n':
        return kTerrainRough;
    case 'o':
        return kTerrainVillage;
    case 'p':
        return kTerrainTown;
    case 'q':
        return kTerrainCity;
    case 'r':
        return kTerrainIndustrial;
    case 't':
        return kTerrainRicePaddy;
    case 'u':
        return kTerrainShallow;
    case 'v':
        return kTerrainHighGrass;
    default:
        return kTerrainImpassible;
    }
}

const char* HexsideFeatureName(int layer) {
    return IsLayer(layer) ? kLayers[layer].name : "";
}

int HexsideLayerIndex(int letter) {
    return letter >= 'a' && letter <= 't' ? letter - 'a' : -1;
}

int HexsideLayerGroup(int layer) {
    return IsLayer(layer) ? kLayers[layer].group : -1;
}

bool IsSymmetricLayer(int layer) {
    return IsLayer(layer) && kLayers[layer].symmetric;
}

// Relies on the four road layers being consecutive, 0 to 3.
bool IsRoadLayer(int layer) {
    return layer >= kLayerTrail && layer <= kLayerRail;
}

bool IsWaterwayLayer(int layer) {
    return layer == kLayerStream || layer == kLayerGully;
}

const char* ClimateName(std::int32_t climate) {
    static constexpr const char* kNames[] = {"", "Jungle", "Desert", "Mild", "Moderate", "Severe"};
    return climate >= 0 && climate < 6 ? kNames[climate] : "";
}

int ElevationFromChar(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // 'c' gives 12; capital letters are not accepted and give -1.
    if (c >= 'a' && c <= 'd')
        return c - 'a' + 10;
    return -1;
}

void SkipLine(std::istream& in) {
    // The largest streamsize means no limit, so a line of any length is dropped.
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
