#pragma once
// The source of a map file: terrain, elevation levels, hexside features and labels,
// built from a compact hand-written text or by code, and written as a map file with its
// checksum. Two-sided hexside features are always written on both hexes that share the
// hexside, so the map reads correctly without any mirroring.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "common/HexPos.h"

class HexMap;

class MapSource {
public:
    static constexpr int kLayers = 20;
    static constexpr int kLevels = 14;

    MapSource() = default;
    // An all-Clear map at level 0 with the default level heights.
    MapSource(std::int32_t width, std::int32_t height);

    // Reads the text source; false with a message naming the line on any error.
    bool Parse(std::istream& in, std::string& error);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Contains(std::int32_t x, std::int32_t y) const;

    // Terrain as its map-file letter (' ' Clear, 'a' Water ...).
    char TerrainLetter(std::int32_t x, std::int32_t y) const;
    void SetTerrain(std::int32_t x, std::int32_t y, char letter);
    std::int32_t Level(std::int32_t x, std::int32_t y) const;
    void SetLevel(std::int32_t x, std::int32_t y, std::int32_t level);
    void SetLevelHeight(int level, std::int32_t metres);
    std::int32_t Mask(std::int32_t x, std::int32_t y, int layer) const;

    // Adds hexsides of one layer to a hex; a two-sided layer also gets the facing side of
    // each neighbour. False (with a message) when another feature of the same exclusive
    // group already holds one of those hexsides.
    bool AddSides(int layer, std::int32_t x, std::int32_t y, std::int32_t sides,
                  std::string& error);
    // A road, rail or waterway through a chain of hexes: from each point to the next it
    // steps to the neighbour nearest the next point, marking the hexside it crosses.
    // With keepExisting, a hexside already held by another feature of the same group
    // keeps it (a lane joining a road) instead of failing.
    bool AddPath(int layer, const std::vector<HexPos>& points, std::string& error,
                 bool keepExisting = false);
    void AddLabel(double x, double y, int font, int alignment, int colour, const std::string& text);

    // The battle model's map with this terrain, levels, heights and hexsides (labels,
    // compass and climate too).
    void Fill(HexMap& map) const;
    // The model's checksum of the map, mixed with the program's map key text.
    std::int32_t Checksum() const;
    // Writes the map file (version 1) with its checksum.
    bool Write(std::ostream& out) const;

    // Layer index of a feature name of the source ("trail" ... "fence"); -1 when unknown.
    static int LayerOfName(const std::string& name);
    static bool IsTwoSidedLayer(int layer);
    static int ExclusiveGroup(int layer);

private:
    struct Cell {
        char terrain = ' ';
        std::int32_t level = 0;
        std::int32_t masks[kLayers] = {};
    };
    struct Label {
        double x, y;
        int font, alignment, colour;
        std::string text;
    };

    Cell& At(std::int32_t x, std::int32_t y) { return cells_[x * height_ + y]; }
    const Cell& At(std::int32_t x, std::int32_t y) const { return cells_[x * height_ + y]; }
    bool SetOneSide(int layer, std::int32_t x, std::int32_t y, std::int32_t side,
                    std::string& error);
    // True when another feature of the layer's group holds the side.
    bool SideTaken(int layer, std::int32_t x, std::int32_t y, std::int32_t side) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t levelHeights_[kLevels] = {0,   50,  100, 150, 200, 250, 300,
                                           350, 400, 450, 500, 550, 600, 650};
    std::int32_t compass_ = 0;
    std::int32_t climate_ = 0;
    std::vector<Cell> cells_;
    std::vector<Label> labels_;
};
