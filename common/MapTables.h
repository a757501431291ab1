#pragma once
// The vocabulary of the hex map: terrain codes and their map-file letters, the twenty
// hexside-feature layers with their section letters and exclusive groups, climates,
// elevation characters, and the line skipper of the map reader.

#include <cstdint>
#include <istream>

constexpr int kHexsideLayerCount = 20;
constexpr int kLevelCount = 14;

enum Terrain : std::int32_t {
    kTerrainClear = 0,
    kTerrainWater = 1,
    kTerrainField = 2,
    kTerrainBrush = 3,
    kTerrainVineyard = 4,
    kTerrainOrchard = 5,
    kTerrainTrees = 6,
    kTerrainMarsh = 7,
    kTerrainSwamp = 8,
    kTerrainJungle = 9,
    kTerrainHard = 10,
    kTerrainBroken = 11,
    kTerrainSand = 12,
    kTerrainRough = 13,
    kTerrainVillage = 14,
    kTerrainTown = 15,
    kTerrainCity = 16,
    kTerrainIndustrial = 17,
    kTerrainRicePaddy = 18,
    kTerrainShallow = 19,
    kTerrainHighGrass = 20,
    kTerrainImpassible = 21,
};
constexpr int kTerrainCount = 22;

enum HexsideLayer : int {
    kLayerTrail = 0,
    kLayerSecondary = 1,
    kLayerPrimary = 2,
    kLayerRail = 3,
    kLayerStream = 4,
    kLayerGully = 5,
    kLayerHedgeRow = 6,
    kLayerHedge = 7,
    kLayerTankDitch = 8,
    kLayerDune = 11,
    kLayerEmbank = 12,
    kLayerDike = 13,
    kLayerEscarp = 14,
    kLayerWall = 15,
    kLayerReef = 16,
    kLayerHigh = 17,
    kLayerCliff = 18,
    kLayerFence = 19,
};

enum GroundConditions : std::int32_t {
    kConditionsNormal = 0,
    kConditionsSoft = 1,
    kConditionsMud = 2,
    kConditionsSnow = 3,
    kConditionsFrozen = 4,
};

// The name of a terrain code; "Unknown" outside 0..21.
const char* TerrainName(std::int32_t terrain);
// The terrain of a map-file letter: blank Clear, 'a' Water ... 'v' High Grass; every other
// character Impassible.
std::int32_t TerrainFromLetter(int letter);

// The name of a hexside layer; layers 9 and 10 have none (empty text), and so has any
// value outside 0..19.
const char* HexsideFeatureName(int layer);
// 'a' -> 0 ... 't' -> 19; -1 for any other character.
int HexsideLayerIndex(int letter);
// A hexside holds at most one feature of each group; -1 outside 0..19.
int HexsideLayerGroup(int layer);
// A symmetric feature lies on both hexes of a hexside; embankment, escarpment and cliff
// are seen from one side only.
bool IsSymmetricLayer(int layer);
bool IsRoadLayer(int layer);     // trail, secondary, primary, rail
bool IsWaterwayLayer(int layer); // stream, gully

// 0 "" (the default pictures), 1 "Jungle", 2 "Desert", 3 "Mild", 4 "Moderate",
// 5 "Severe"; "" for any other value.
const char* ClimateName(std::int32_t climate);

// The level of a map file's elevation character: '0'-'9' give 0-9, 'a'-'d' 10-13;
// -1 for any other character.
int ElevationFromChar(int c);

// Reads and drops characters up to and including the next newline or the end of the
// stream.
void SkipLine(std::istream& in);
