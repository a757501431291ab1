#pragma once
// The first computer-opponent layer of the battle object. It keeps who plays each side
// (the computer or a person, and whether the side plays hidden by fog of war) and the two
// structures that the later computer-opponent layers walk: the scan cursor, which visits
// the map's hexes in one of eight orders so that the computer looks at its stacks in a
// varying sequence, and the distance grid, which gives every hex its distance in hexes to
// the nearest enemy. It answers the fog-of-war questions of the battle object, tells the
// frame whether a computer action may be shown to the human player, and books the
// computer's off-board support missions at the start of each phase.
//
// Fog of war hides a side from the person playing against it. The computer's distances
// and its support and assault targets take every enemy stack with combat units, seen or
// not; only the entry hexes of a hidden enemy's reinforcements are left out. Where its
// fire and aircraft need a target in sight, they ask what its side sees.

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "ai/DistanceGrid.h"
#include "ai/ScanCursor.h"
#include "common/Random.h"
#include "rules/MovePath.h"

class AiBase : public MovePath {
public:
    // What the computer's decisions cost, for the benchmarks: line-of-sight traces and path
    // searches that the computer-opponent layers asked for.
    struct WorkCounters {
        std::int64_t losTraces = 0;
        std::int64_t pathSearches = 0;
    };

    AiBase();
    ~AiBase() override;

    // The battle root's map tests (a rules layer hides them with a private one of its own).
    using ScenarioState::OnMap;

    // ---- Shared virtual operations ------------------------------------------------------
    bool LoadData() override;
    bool IsHiddenByFog(std::int32_t side) const override;
    bool IsAiSide(std::int32_t side) const override;
    bool HexShowsUnits(std::int32_t x, std::int32_t y) const override;

    // ---- Chains ---------------------------------------------------------------------------
    void Reset();
    bool StartScenario(std::istream& in, std::uint32_t options);
    bool ReadBattle(std::istream& in, bool raiseVersion);
    void BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                    std::vector<std::int32_t>& released, HexList& redraw);

    // ---- Scan cursor ----------------------------------------------------------------------
    // A random order from the layer's own generator; the cursor goes to its first hex.
    void NewRandomScanOrder();
    void SetScanOrder(std::int32_t order);
    void AdvanceScanCursor();
    // AdvanceScanCursor, repeated while the cursor stands on a hex without units: for the
    // walks to which such a hex means nothing but the step to the next.
    void SkipEmptyHexes();
    static bool ScanComesFirst(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               std::int32_t order) {
        return ScanCursor::ComesFirst(x1, y1, x2, y2, order);
    }

    // ---- Distance grid --------------------------------------------------------------------
    // Recomputes the grid for the side to move.
    void RebuildDistanceGrid();
    // Hexes from (x, y) to the nearest enemy; DistanceGrid::kUnreached when none, and for a
    // hex off the map.
    std::int32_t EnemyDistance(std::int32_t x, std::int32_t y) const {
        return distanceGrid.At(x, y);
    }

    // ---- Visibility -----------------------------------------------------------------------
    // Whether the side to move's action at (x, y) may be shown to its opponent.
    bool IsShownToOpponent(std::int32_t x, std::int32_t y) const;

    // The terrain protection of a hex from the parameter data (0 for a terrain code
    // outside the table).
    std::int32_t TerrainProtection(std::int32_t x, std::int32_t y) const;
    // Whether a hex holds units of the given side (by the owner of its stack).
    bool HeldBy(std::int32_t x, std::int32_t y, std::int32_t side) const {
        return OnMap(x, y) && HexHasUnits(x, y) && HexOwnerSide(x, y) == side;
    }

    // ---- Support ------------------------------------------------------------------------
    void RequestSupport();

    // The side to move (0 or 1) and its enemy.
    std::int32_t SideToMove() const { return turn.side == 1 ? 1 : 0; }
    std::int32_t EnemySide() const { return 1 - SideToMove(); }
    bool ComputerControls(std::int32_t side) const {
        return (side == 0 || side == 1) && aiControl[side] != 0;
    }

    const WorkCounters& Counters() const { return counters_; }
    void ResetCounters() { counters_ = WorkCounters(); }

    // ---- State ----------------------------------------------------------------------------
    DistanceGrid distanceGrid;
    std::int32_t aiControl[2] = {0, 0};
    std::uint8_t fogOfWar[2] = {0, 0};
    ScanCursor scanCursor;

protected:
    // The line-of-sight and path questions of the computer-opponent layers, counted.
    bool AiSideSees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                    bool fireOver);
    bool AiCanSee(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode);
    bool AiPathClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode);
    int AiPathToward(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     const int* positions, int count, HexList& path, bool keepGround);
    int AiPathTowardWithRetries(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                const int* positions, int count, HexList& path, bool keepGround);
    int AiPathForUnitType(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          const UnitNode* type, HexList& path);
    void CountLosTrace() { ++counters_.losTraces; }
    // SkipEmptyHexes for an order that walks rows, by the stack grid's marks.
    void SkipUnmarkedHexes();

    // The generator of the scan orders and the holder of the equal-chance choices among
    // candidates, restarted for a new choice: both seeded from the seed source on first
    // use, never the global generator.
    Random& ScanRandom();
    RandomHolder& TieBreak();

private:
    void SizeDistanceGrid();

    std::unique_ptr<Random> scanRandom_;
    std::unique_ptr<RandomHolder> tieBreak_;
    WorkCounters counters_;
};
