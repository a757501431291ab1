/*
 * Decides which marks a hex of the 3D view gets below and above its units, and in what order,
 * without drawing anything. Both functions read only the hex they are given and return a list of
 * sheet cells. BelowUnits works through groups of features: within an else-if chain the first
 * match wins, so one chain adds at most one mark, while marks from different groups add up.
 */
#include "display/Marks3DPlan.h"

#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "display/OpeningTileTable3D.h"

namespace {

using Mark = Marks3DPlan::Mark;
using Kind = Mark::Kind;

Mark Symbol(int cell) {
    return {Kind::Symbol, cell, 0};
}
Mark TerrainCell(int column, int row) {
    return {Kind::Terrain, column, row};
}

} // namespace

std::vector<Mark> Marks3DPlan::BelowUnits(const Hex& h) {
    using namespace HexFeature;
    std::vector<Mark> marks;
    const auto has = [&](std::uint32_t bit) { return (h.features & bit) != 0; };
    const bool wet = h.mapTerrain == kTerrainWater || h.mapTerrain == kTerrainShallow;
    // Alternates between 0 and 1 from hex to hex to vary the picture: improved ground in a town at
    // (2, 3) has v = 1 and takes column 3 of row 10.
    const int v = (h.x + h.y) % 2;
    if (has(kTrench) && h.trenchSheet)
        marks.push_back({Kind::Trench, OpeningTileTable3D::MaskTile(h.trenchMask), 0});
    if (!h.hidden || h.seen) {
        if (has(kObstacles))
            marks.push_back(Symbol(4));
        else if (has(kBarriers))
            marks.push_back(TerrainCell(wet || h.mapTerrain == kTerrainSand ? 5 : 4, 10));
        else if (has(kTellerMine) && !wet)
            marks.push_back(Symbol(8));
    }
    if (h.humanSide) {
        if (has(kSewer))
            marks.push_back(Symbol(20));
        if (has(kTunnel))
            marks.push_back(Symbol(21));
    }
    if (!h.hidden || h.mayShowContents) {
        // A hidden hex gets this far through mayShowContents, but its mines also need special; the
        // works below do not.
        const bool mines = !h.hidden || h.special;
        if (mines && has(kBoobyTrap))
            marks.push_back(Symbol(1));
        else if (mines && has(kApMine))
            marks.push_back(Symbol(2));
        else if (mines && has(kTankMine))
            marks.push_back(Symbol(3));
        else if (mines && has(kTellerMine) && (!h.hidden || h.special || !wet))
            marks.push_back(Symbol(8));
        else if (mines && has(kFlameMine))
            marks.push_back(Symbol(9));
        const bool builtUp = h.mapTerrain >= kTerrainTown && h.mapTerrain <= kTerrainIndustrial;
        // A trench with trenchSheet set has its mark already and is passed over here, so a bunker
        // in the same hex still gets one.
        if (has(kImproved))
            marks.push_back(TerrainCell(v + (builtUp ? 2 : 0), 10));
        else if (has(kTrench) && !h.trenchSheet)
            marks.push_back(TerrainCell(v, 8));
        else if (has(kBunker))
            marks.push_back(TerrainCell(v + 2, 8));
        else if (has(kPillbox))
            marks.push_back(TerrainCell(v + 4, 8));
        else if (has(kCave))
            marks.push_back(TerrainCell(v + 4, 9));
        else if (has(kGrappling))
            marks.push_back(Symbol(19));
    }
    return marks;
}

std::vector<Mark> Marks3DPlan::AboveUnits(const Hex& h) {
    std::vector<Mark> marks;
    // The two tests are independent: a hex with both gets two marks, smoke first.
    if (h.smoke)
        marks.push_back(Symbol(6));
    if (h.illuminated)
        marks.push_back(Symbol(7));
    return marks;
}
