#pragma once
// Line of sight between two hexes: the visibility range and lit hexes, terrain heights
// against the line between the two ends, hexside features, smoke and, for a given side,
// that side's own units in the way. The layer keeps the reason and the hex where the last
// test failed, so that callers can report them.
//
// The line runs from the observer's ground (or flying height) to the target's. A hex in
// between blocks when the line passes below its ground plus its terrain height; heights are
// compared scaled by the distance, so the test is in integers. Lines that run exactly along
// the corners of hexes (the six spines) have walkers of their own; every other line is
// walked hex by hex across the edges it crosses.

#include <cstdint>

#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/String.h"
#include "rules/MoveUndo.h"

class LineOfSight : public MoveUndo {
public:
    // Height modes of a trace.
    static constexpr int kBothOnGround = 0;
    static constexpr int kObserverAloft = 1;
    static constexpr int kTargetAloft = 2;

    LineOfSight();
    ~LineOfSight() override;

    // With the range rules: the visibility range, unless the target hex is lit; adjacent
    // hexes always see each other. The blocked hex is cleared first.
    bool HasLos(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                bool withReasons);
    // The same, with the units of the side of (x1, y1) blocking. With fire over, those
    // units block only when they stand up as targets.
    bool HasLosForSide(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                       bool fireOver, bool withReasons);
    // The quiet forms: no reasons, and the blocked hex is cleared afterwards.
    bool SideSees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                  bool fireOver);
    bool CanSee(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode);
    bool SideCanSee(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                    bool fireOver);
    // The line alone, without the range rules; the blocked hex is cleared afterwards.
    bool PathClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode);
    // The line alone, without the range rules.
    bool TracePath(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                   bool withReasons);

    // Where and why the last test failed. The hex is (-1, -1) when none did.
    HexPos BlockedHex() const { return losBlockedHex_; }
    void ClearBlockedHex() { losBlockedHex_ = HexPos(); }
    // Puts a blocked hex back, for readers (the map view) whose queries clear it.
    void SetBlockedHex(const HexPos& hex) { losBlockedHex_ = hex; }
    const String& Reason() const { return losReason_; }
    // The number of lines traced (TracePath, also under every test above) since the battle
    // was made; the benchmarks report their costs per line.
    std::int64_t TraceCount() const { return traceCount_; }

    // The state that callers set around a test; kept here so that tests can inspect it.
    int LosObserverSide() const { return losObserverSide_; }
    bool LosFireOver() const { return losFireOver_; }
    int LosHeightMode() const { return losHeightMode_; }

    // Whether the line y = slope × x + intercept meets one edge of the hex (x, y). An edge
    // parallel to the line is not met; otherwise the crossing's x must lie between the
    // edge's ends, both included, compared in single precision.
    static bool CrossesHexside(HexsideSet side, std::int32_t x, std::int32_t y, double slope,
                               double intercept);
    static bool EdgeIntersects(double slope, double intercept, double ex1, double ey1, double ex2,
                               double ey2);
    static bool InRangeSingle(double value, double a, double b);

protected:
    // One trace: its two ends, the distance D between them and the target's height H above
    // the observer. Heights along the line are compared scaled by D.
    struct Trace {
        HexPos observer;
        HexPos target;
        std::int64_t distance = 0;
        std::int64_t height = 0;
        // The observer's height in metres, raised by the flying height when it is aloft:
        // what every hex's height along the line is compared with.
        std::int32_t base = 0;
    };
    enum class Block { None, Terrain, Smoke, Units };
    // The height of hex h above the observer's ground in metres, less the flying height
    // while the observer is aloft.
    std::int32_t HeightAbove(const Trace& t, HexPos h) const;

    // Dispatch by the direction toward the target.
    bool WalkColumnDown(const Trace& t);
    bool WalkColumnUp(const Trace& t);
    bool WalkEast(const Trace& t);
    bool WalkWest(const Trace& t);
    bool WalkNorthNorthEast(const Trace& t);
    bool WalkSouthSouthEast(const Trace& t);
    bool WalkNorthNorthWest(const Trace& t);
    bool WalkSouthSouthWest(const Trace& t);
    bool WalkGeneral(const Trace& t, HexsideSet first);

    // The tests along the line. Each records the blocked hex and the reason when it blocks.
    bool HexBlocks(const Trace& t, HexPos h);
    bool HexsideBlocks(const Trace& t, HexPos h, HexsideSet side);
    // Both sides of h that meet at a corner the line passes through.
    bool VertexBlocks(const Trace& t, HexPos h, HexsideSet s1, HexsideSet s2);
    // At an end of the edge between h and its column neighbour (the row below in odd
    // columns, above in even ones): s2 of h in odd columns, else s1, and the other side of
    // the neighbour.
    bool EdgeBlocks(const Trace& t, HexPos h, HexsideSet s1, HexsideSet s2);

private:
    // The pure tests, without recording.
    Block HexBlockKind(const Trace& t, HexPos h) const;
    bool HexsideBlocksQuiet(const Trace& t, HexPos h, HexsideSet side) const;
    void RecordBlock(HexPos h, Block kind);
    // Range rules shared by the tests that apply them.
    bool RangeRules(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int mode,
                    bool withReasons);
    // The walk along one of the four slanted spines: the hexes crossed through their
    // centres, the pairs of hexes whose common edge the line runs along, and the corners
    // between them. a and b are the two sides of the observer's hex that meet at the corner
    // the line leaves by, in clockwise order.
    bool WalkSpine(const Trace& t, HexsideSet a, HexsideSet b, int columnStep, bool up);
    // Both ends of an edge pair at one corner: side sp of p and side sq of q; a hex off the
    // map never blocks.
    bool PairSidesBlock(const Trace& t, HexPos p, HexsideSet sp, HexPos q, HexsideSet sq);
    // Both hexes of a pair; a pair reaching off the map never blocks.
    bool PairBlocks(const Trace& t, HexPos p, HexPos q);
    bool LineClear();
    bool Fail(const char* text);

    // What the walkers ask of the battle.
    std::int32_t TerrainHeightAt(std::int32_t x, std::int32_t y) const;
    std::int32_t SideOfHex(std::int32_t x, std::int32_t y) const;
    bool OnMap(HexPos h) const;
    bool Neighbour(HexPos h, HexsideSet side, HexPos& out) const;

    String losReason_;
    HexPos losBlockedHex_;
    int losObserverSide_ = -1;
    bool losFireOver_ = false;
    int losHeightMode_ = kBothOnGround;
    bool losGiveReasons_ = false;
    std::int64_t traceCount_ = 0;
};
