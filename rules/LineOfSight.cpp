/*
 * Decides whether one hex can see another by walking the hexes between them and comparing ground
 * heights with the line joining the two ends. The range tests pass through RangeRules, which
 * settles off-map, adjacent and too distant pairs; TracePath then fills a Trace and picks the
 * walker for the line's direction. The walkers put quiet tests to hexes, hexsides and corners, and
 * the first hit is recorded and ends the walk. The blocked hex, the reason and the observer side
 * live in the object, so a caller must read a result before it starts another test.
 */
#include "rules/LineOfSight.h"

#include <bit>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "rules/HexSteps.h"

namespace {

// The terrain, smoke and units texts are completed with the blocked hex in RecordBlock; the range
// and failure texts are stored as they stand, since no single hex is to blame.
const char* const kTerrainText = "Line-Of-Sight is blocked by terrain";
const char* const kSmokeText = "Line-Of-Sight is blocked by smoke";
const char* const kUnitsText = "Line-Of-Sight is blocked by units";
const char* const kRangeText = "Range exceeds maximum visibility";
const char* const kFailureText = "Failure of general LOS algorithm";

// Parameters read by the tests.
constexpr int kTerrainHeightParam = 15; // + terrain code
// These are indices into params, not heights: the heights themselves are looked up at each test.
constexpr int kFlyingHeightParam = 231;
constexpr int kSmokeHeightParam = 233;

// The sides of a hex that hold a feature that may block a line (none off the map): those
// of the hexside layers that stand high enough to block the line.
inline HexsideSet BlockingSides(const HexMap& map, HexPos h) {
    // The general walk asks about hexes it has only just reached, and map.Cell must not be read
    // for a position outside the map.
    if (!map.Contains(h.x, h.y))
        return HexsideSet();
    const MapCell& cell = map.Cell(h.x, h.y);
    // The layers are bit sets over the same six sides, so a union answers for the four layers with
    // one Contains.
    return HexsideSet(cell.sides[kLayerHigh].Value() | cell.sides[kLayerHedgeRow].Value() |
                      cell.sides[kLayerDune].Value() | cell.sides[kLayerDike].Value());
}

// Units in a hex with one of these features do not block their own side's line; see HexBlockKind.
constexpr std::uint32_t kFortifiedFeatures = HexFeature::kBunker | HexFeature::kPillbox;

// Half the width of a hex's flat top and the distance from its centre to its side corners,
// in units of one hex height.
constexpr double kK1 = 0.28867513459481287;
// With a hex height of 1 the side length is 1/√3 = 0.577, which is also the distance from centre
// to corner; half the flat top is half of that, 0.289.
constexpr double kK2 = 0.5773502691896257;

// Restores the observer side and the fire-over byte when a test returns.
class ObserverScope {
public:
    // The old values are saved in the initializer list, before the body overwrites the same
    // variables through the references. Moving the saves after the assignments would restore the
    // new values instead.
    ObserverScope(int& side, bool& fireOver, int newSide, bool newFireOver)
        : side_(side), fireOver_(fireOver), oldSide_(side), oldFireOver_(fireOver) {
        side_ = newSide;
        fireOver_ = newFireOver;
    }
    ~ObserverScope() {
        side_ = oldSide_;
        fireOver_ = oldFireOver_;
    }
    // A copy would restore the saved values a second time, possibly over a newer setting.
    ObserverScope(const ObserverScope&) = delete;
    ObserverScope& operator=(const ObserverScope&) = delete;

private:
    int& side_;
    bool& fireOver_;
    int oldSide_;
    bool oldFireOver_;
};

} // namespace

LineOfSight::LineOfSight() = default;
LineOfSight::~LineOfSight() = default;

// ---- What the walkers ask of the battle ----

bool LineOfSight::OnMap(HexPos h) const {
    return map.Contains(h.x, h.y);
}

inline bool LineOfSight::Neighbour(HexPos h, HexsideSet side, HexPos& out) const {
    // A walk steps once a hex it passes: the step is worked out inline.
    const auto v = static_cast<std::uint32_t>(side.Value());
    // A direction must be exactly one bit no higher than NW, as countr_zero turns that bit into
    // the neighbour's index. For example 4 gives index 2, while 6 has two bits (6 & 5 = 4) and is
    // refused. A negative value becomes a huge unsigned one and fails the range test.
    if (v == 0 || v > static_cast<std::uint32_t>(HexsideSet::NW) || (v & (v - 1)) != 0)
        return false;
    return NeighbourAt(std::countr_zero(v), h.x, h.y, map.Width(), map.Height(), out);
}

inline std::int32_t LineOfSight::TerrainHeightAt(std::int32_t x, std::int32_t y) const {
    const std::int32_t terrain = map.TerrainUnderConditions(x, y, groundConditions);
    // A code outside the table counts as flat ground; without this the sum below would pick up an
    // unrelated parameter.
    if (terrain < 0 || terrain >= kTerrainCount)
        return 0;
    const std::int32_t height = params.Value(kTerrainHeightParam + terrain);
    // A height of exactly 1 marks terrain that hides men lying in it but does not block.
    return height == 1 ? 0 : height;
}

std::int32_t LineOfSight::SideOfHex(std::int32_t x, std::int32_t y) const {
    return NationSide(HexOwnerNation(x, y));
}

// Negative when h lies below the observer. With the observer aloft, t.base already holds the
// flying height, so the hexes and the target are lowered alike and the comparisons need no special
// case.
inline std::int32_t LineOfSight::HeightAbove(const Trace& t, HexPos h) const {
    return map.ElevationAt(h.x, h.y) - t.base;
}

// ---- Entry points ----

bool LineOfSight::RangeRules(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             int mode, bool withReasons) {
    // Cleared before the early returns, so that a refusal for range or an off-map end does not
    // leave the hex of an earlier test behind. The reason text is not cleared: it belongs to this
    // test only if the test failed and reasons were asked for.
    ClearBlockedHex();
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2)) {
        if (withReasons)
            losReason_.Assign(kFailureText);
        return false;
    }
    const std::int32_t distance = HexDistance(x1, y1, x2, y2);
    // Adjacent hexes, and a hex with itself, are settled here, before visibility and without a
    // trace, so TraceCount does not grow for them.
    if (distance <= 1)
        return true;
    // Light only lifts the range limit. With visibility 5 and distance 6, a lit target goes on to
    // the trace, where terrain can still block it; an unlit one is refused here. The observer's
    // own hex being lit makes no difference.
    if (distance > visibility && !IsHexLit(x2, y2)) {
        if (withReasons)
            losReason_.Assign(kRangeText);
        return false;
    }
    return TracePath(x1, y1, x2, y2, mode, withReasons);
}

// Outside HasLosForSide the observer side stays -1, so here units never block.
bool LineOfSight::HasLos(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         int mode, bool withReasons) {
    return RangeRules(x1, y1, x2, y2, mode, withReasons);
}

bool LineOfSight::HasLosForSide(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                int mode, bool fireOver, bool withReasons) {
    // The side comes from the nation owning the observer's hex. An off-map observer gets -1 rather
    // than a lookup outside the map, and RangeRules then refuses the pair.
    const int side = map.Contains(x1, y1) ? SideOfHex(x1, y1) : -1;
    // Must stay a named object that lives until the return: the walkers read the side and the
    // fire-over flag during RangeRules, and the destructor puts the old values back on every way
    // out.
    ObserverScope scope(losObserverSide_, losFireOver_, side, fireOver);
    return RangeRules(x1, y1, x2, y2, mode, withReasons);
}

bool LineOfSight::SideSees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           int mode, bool fireOver) {
    const bool seen = HasLosForSide(x1, y1, x2, y2, mode, fireOver, false);
    ClearBlockedHex();
    return seen;
}

bool LineOfSight::CanSee(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         int mode) {
    const bool seen = RangeRules(x1, y1, x2, y2, mode, false);
    ClearBlockedHex();
    return seen;
}

bool LineOfSight::SideCanSee(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             int mode, bool fireOver) {
    return SideSees(x1, y1, x2, y2, mode, fireOver);
}

// Adjacent hexes take the full trace here too, but have no hex in between that could block.
bool LineOfSight::PathClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            int mode) {
    const bool clear = TracePath(x1, y1, x2, y2, mode, false);
    ClearBlockedHex();
    return clear;
}

bool LineOfSight::TracePath(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            int mode, bool withReasons) {
    // Counted before the map check, so a trace refused for an off-map end is included.
    ++traceCount_;
    losHeightMode_ = mode;
    losGiveReasons_ = withReasons;
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2))
        return Fail(kFailureText);

    Trace t;
    t.observer = HexPos(x1, y1);
    t.target = HexPos(x2, y2);
    t.distance = HexDistance(x1, y1, x2, y2);
    // Raising the observer raises the base everything is measured from; raising the target only
    // lifts the far end, below. One mode is given, so the two never apply together.
    t.base =
        map.ElevationAt(x1, y1) + (mode == kObserverAloft ? params.Value(kFlyingHeightParam) : 0);
    t.height = HeightAbove(t, t.target);
    if (mode == kTargetAloft)
        t.height += params.Value(kFlyingHeightParam);

    // Columns must be taken out first: a vertical line has no slope, and the general walk works
    // with slope and intercept. Equal ends also land here, and WalkColumnUp then has an empty
    // range and reports a clear line.
    if (x1 == x2)
        return y2 > y1 ? WalkColumnDown(t) : WalkColumnUp(t);

    HexsideSet first;
    HexsideSet second;
    HexsideSet::Toward(x1, y1, x2, y2, first, second);
    const std::int32_t a = first.Value();
    const std::int32_t b = second.Value();
    // Two different sides mean that the line leaves the observer's hex by the corner they share,
    // so it follows a spine. The pairs are compared in the order Toward gives them; a pair not
    // listed fails rather than falling through to the general walk.
    if (a != b) {
        if (a == HexsideSet::NE && b == HexsideSet::SE)
            return WalkEast(t);
        if (a == HexsideSet::SW && b == HexsideSet::NW)
            return WalkWest(t);
        if (a == HexsideSet::N && b == HexsideSet::NE)
            return WalkNorthNorthEast(t);
        if (a == HexsideSet::SE && b == HexsideSet::S)
            return WalkSouthSouthEast(t);
        if (a == HexsideSet::NW && b == HexsideSet::N)
            return WalkNorthNorthWest(t);
        if (a == HexsideSet::S && b == HexsideSet::SW)
            return WalkSouthSouthWest(t);
        return Fail(kFailureText);
    }
    return WalkGeneral(t, first);
}

// ---- The tests along the line ----

LineOfSight::Block LineOfSight::HexBlockKind(const Trace& t, HexPos h) const {
    // The products below are 64-bit, and multiplying by the distance replaces a division, so ties
    // are exact.
    const std::int64_t dh = HexDistance(t.observer.x, t.observer.y, h.x, h.y);
    const std::int64_t c = HeightAbove(t, h);
    const std::int64_t line = dh * t.height; // the line's height at h, scaled by D
    const std::int64_t terrain = TerrainHeightAt(h.x, h.y);
    // With the observer at 100, the target at 120 and distance 4, t.height is 20. Two steps out
    // the scaled line is 2 × 20 = 40. A hex at 105 with terrain 8 gives (5 + 8) × 4 = 52 and
    // blocks; with terrain 5 it gives 40, and a tie lets the line pass.
    if (line < (c + terrain) * t.distance)
        return Block::Terrain;
    // Smoke is measured from the ground, not from the top of the terrain. It comes after terrain,
    // so a hex blocked by both is reported as terrain.
    if (smoke.At(h.x, h.y) != -1 && line < (c + params.Value(kSmokeHeightParam)) * t.distance)
        return Block::Smoke;
    // The terrain test has already let through only lines at or above ground plus terrain. For
    // terrain heights of zero or more, units therefore block only where the line exactly touches
    // bare ground, as between two ends on a flat plain. With fire over, the hex must also hold
    // live targets.
    if (losObserverSide_ != -1 && c * t.distance >= line && HexHasGroundUnits(h.x, h.y) &&
        SideOfHex(h.x, h.y) == losObserverSide_ && !HexHasFeature(h.x, h.y, kFortifiedFeatures) &&
        (!losFireOver_ || HexHasLiveTargets(h.x, h.y)))
        return Block::Units;
    return Block::None;
}

// A tie blocks here, unlike in the terrain test: on level ground a feature on the side stops the
// line. With a scaled line of 40 and distance 4, ground 10 above the observer blocks and ground 9
// above does not. The feature's own height plays no part.
bool LineOfSight::HexsideBlocksQuiet(const Trace& t, HexPos h, HexsideSet side) const {
    if (!BlockingSides(map, h).Contains(side))
        return false;
    const std::int64_t dh = HexDistance(t.observer.x, t.observer.y, h.x, h.y);
    const std::int64_t c = HeightAbove(t, h);
    // The side does not block when the line passes above the ground of h.
    return !(c * t.distance < dh * t.height);
}

void LineOfSight::RecordBlock(HexPos h, Block kind) {
    // Kept even when no reasons are wanted, since callers may ask for the hex alone; only the text
    // is skipped.
    losBlockedHex_ = h;
    if (!losGiveReasons_)
        return;
    const char* text = kTerrainText;
    if (kind == Block::Smoke)
        text = kSmokeText;
    else if (kind == Block::Units)
        text = kUnitsText;
    losReason_.Assign(text);
    FormatHexPos(losReason_, h.x, h.y);
}

bool LineOfSight::HexBlocks(const Trace& t, HexPos h) {
    const Block kind = HexBlockKind(t, h);
    if (kind == Block::None)
        return false;
    RecordBlock(h, kind);
    return true;
}

bool LineOfSight::HexsideBlocks(const Trace& t, HexPos h, HexsideSet side) {
    if (!HexsideBlocksQuiet(t, h, side))
        return false;
    RecordBlock(h, Block::Terrain);
    return true;
}

// A line through a corner slips past a feature on one side, so both sides must block. Both are
// read from h's own record and measured against h's ground.
bool LineOfSight::VertexBlocks(const Trace& t, HexPos h, HexsideSet s1, HexsideSet s2) {
    if (!HexsideBlocksQuiet(t, h, s1) || !HexsideBlocksQuiet(t, h, s2))
        return false;
    RecordBlock(h, Block::Terrain);
    return true;
}

bool LineOfSight::PairSidesBlock(const Trace& t, HexPos p, HexsideSet sp, HexPos q, HexsideSet sq) {
    if (!OnMap(p) || !OnMap(q))
        return false;
    if (!HexsideBlocksQuiet(t, p, sp) || !HexsideBlocksQuiet(t, q, sq))
        return false;
    RecordBlock(q, Block::Terrain);
    return true;
}

// The neighbour shares the edge the line runs along. In odd columns h is the upper hex, so its
// southern side meets the neighbour's northern one; in even columns the roles swap. Callers must
// pass the northern side as s1 and the southern as s2.
bool LineOfSight::EdgeBlocks(const Trace& t, HexPos h, HexsideSet s1, HexsideSet s2) {
    const bool odd = (h.x & 1) != 0;
    const HexPos neighbour(h.x, odd ? h.y + 1 : h.y - 1);
    return odd ? PairSidesBlock(t, h, s2, neighbour, s1) : PairSidesBlock(t, h, s1, neighbour, s2);
}

// The line runs between p and q, so one open hex is enough to see past. The map check must precede
// HexBlockKind, which reads both hexes' data. When both block, q and its kind are the ones
// reported, whatever blocked p.
bool LineOfSight::PairBlocks(const Trace& t, HexPos p, HexPos q) {
    if (!OnMap(p) || !OnMap(q))
        return false;
    const Block kp = HexBlockKind(t, p);
    if (kp == Block::None)
        return false;
    const Block kq = HexBlockKind(t, q);
    if (kq == Block::None)
        return false;
    RecordBlock(q, kq);
    return true;
}

// Every completed walk ends here, which also removes a blocked hex left by an earlier trace when
// TracePath is called directly.
bool LineOfSight::LineClear() {
    ClearBlockedHex();
    return true;
}

// Leaves the blocked hex as it was: these failures belong to no hex.
bool LineOfSight::Fail(const char* text) {
    if (losGiveReasons_)
        losReason_.Assign(text);
    return false;
}

// ---- Same column ----

bool LineOfSight::WalkColumnDown(const Trace& t) {
    const std::int32_t x = t.observer.x;
    const std::int32_t first = t.observer.y + 1;
    const std::int32_t last = t.target.y - 1;
    for (std::int32_t y = first; y <= last; ++y) {
        const HexPos h(x, y);
        if (HexBlocks(t, h))
            return false;
        if (y != first && HexsideBlocks(t, h, HexsideSet::N))
            return false;
        if (y != last && HexsideBlocks(t, h, HexsideSet::S))
            return false;
    }
    return LineClear();
}

// Mirrors WalkColumnDown with the sides exchanged; a change to one must be made in both.
bool LineOfSight::WalkColumnUp(const Trace& t) {
    const std::int32_t x = t.observer.x;
    const std::int32_t first = t.observer.y - 1;
    const std::int32_t last = t.target.y + 1;
    for (std::int32_t y = first; y >= last; --y) {
        const HexPos h(x, y);
        if (HexBlocks(t, h))
            return false;
        if (y != first && HexsideBlocks(t, h, HexsideSet::S))
            return false;
        if (y != last && HexsideBlocks(t, h, HexsideSet::N))
            return false;
    }
    return LineClear();
}

// ---- Along the observer's row (east and west) ----
//
// The line runs through the side corners of the hexes of every second column and along
// the edges between two hexes of the columns in between.

bool LineOfSight::WalkEast(const Trace& t) {
    // Even steps cross a hex through its centre, between its west and east corners; odd steps run
    // along the edge between two hexes of a column. With n = 4, step 1 tests the pair and its east
    // end, step 2 the whole hex with both corners, step 3 the west end and the pair. The ends
    // touching the observer or target are left out.
    const std::int32_t y0 = t.observer.y;
    const std::int32_t n = t.target.x - t.observer.x;
    for (std::int32_t k = 1; k < n; ++k) {
        const HexPos h(t.observer.x + k, y0);
        if (k % 2 == 0) {
            if (VertexBlocks(t, h, HexsideSet::NW, HexsideSet::SW) || HexBlocks(t, h) ||
                VertexBlocks(t, h, HexsideSet::NE, HexsideSet::SE))
                return false;
            continue;
        }
        const HexPos neighbour(h.x, (h.x & 1) ? y0 + 1 : y0 - 1);
        if (k != 1 && EdgeBlocks(t, h, HexsideSet::NW, HexsideSet::SW))
            return false;
        if (PairBlocks(t, h, neighbour))
            return false;
        if (k != n - 1 && EdgeBlocks(t, h, HexsideSet::NE, HexsideSet::SE))
            return false;
    }
    return LineClear();
}

// WalkEast mirrored: the corner entered is now the eastern one. The northern side still comes
// first in each pair, as EdgeBlocks requires.
bool LineOfSight::WalkWest(const Trace& t) {
    const std::int32_t y0 = t.observer.y;
    const std::int32_t n = t.observer.x - t.target.x;
    for (std::int32_t k = 1; k < n; ++k) {
        const HexPos h(t.observer.x - k, y0);
        if (k % 2 == 0) {
            if (VertexBlocks(t, h, HexsideSet::NE, HexsideSet::SE) || HexBlocks(t, h) ||
                VertexBlocks(t, h, HexsideSet::NW, HexsideSet::SW))
                return false;
            continue;
        }
        const HexPos neighbour(h.x, (h.x & 1) ? y0 + 1 : y0 - 1);
        if (k != 1 && EdgeBlocks(t, h, HexsideSet::NE, HexsideSet::SE))
            return false;
        if (PairBlocks(t, h, neighbour))
            return false;
        if (k != n - 1 && EdgeBlocks(t, h, HexsideSet::NW, HexsideSet::SW))
            return false;
    }
    return LineClear();
}

// ---- The four slanted spines ----
//
// From the corner of the observer's hex where sides a and b meet, the line runs along the
// edge between the neighbours through a and b, reaches a corner, crosses the next hex
// through its centre (one hex per column, the row given by the spine's row count), leaves
// it by the same corner, and so on to the target.

bool LineOfSight::WalkSpine(const Trace& t, HexsideSet a, HexsideSet b, int columnStep, bool up) {
    const std::int32_t x0 = t.observer.x;
    const std::int32_t y0 = t.observer.y;
    // The number of columns to the target, positive in either direction because columnStep carries
    // the sign. Each pass covers one column.
    const std::int32_t n = (t.target.x - x0) * columnStep;
    const HexsideSet oppA = a.Opposite();
    const HexsideSet oppB = b.Opposite();
    // Counted from the observer each time, not from the previous hex: a spine climbs one and a
    // half hex heights per column, so the whole rows per step alternate between one and two.
    auto crossed = [&](std::int32_t i) {
        const std::int32_t x = x0 + i * columnStep;
        return HexPos(x, up ? y0 - SpineRowsUp(x0, x) : y0 + SpineRowsDown(x0, x));
    };
    HexPos c = t.observer;
    for (std::int32_t i = 0; i < n; ++i) {
        const HexPos next = i + 1 == n ? t.target : crossed(i + 1);
        HexPos p;
        HexPos q;
        const bool pOn = Neighbour(c, a, p);
        const bool qOn = Neighbour(c, b, q);
        // A missing neighbour becomes the off-map position, which the pair tests recognize and let
        // pass.
        if (!pOn)
            p = HexPos();
        if (!qOn)
            q = HexPos();
        // Skipped at the observer, whose own corner never blocks. The same corner is tested from
        // both sides of the meeting hexsides: first with the record of c, then with those of p and
        // q.
        if (i > 0) {
            // The corner by which the line leaves the hex it crossed.
            if (VertexBlocks(t, c, a, b) || PairSidesBlock(t, p, oppA, q, oppB))
                return false;
        }
        if (PairBlocks(t, p, q))
            return false;
        // Not done for the last pass, where next is the target: neither its near corner nor its
        // own terrain blocks. Beyond the shared edge, next lies through side b of p and side a of
        // q, which is why the sides are crossed over here.
        if (i + 1 < n) {
            // The corner by which the line enters the next hex, then the hex itself.
            if (PairSidesBlock(t, p, b, q, a) || VertexBlocks(t, next, oppB, oppA) ||
                HexBlocks(t, next))
                return false;
        }
        c = next;
    }
    return LineClear();
}

bool LineOfSight::WalkNorthNorthEast(const Trace& t) {
    return WalkSpine(t, HexsideSet::N, HexsideSet::NE, 1, true);
}

bool LineOfSight::WalkSouthSouthEast(const Trace& t) {
    return WalkSpine(t, HexsideSet::SE, HexsideSet::S, 1, false);
}

bool LineOfSight::WalkNorthNorthWest(const Trace& t) {
    return WalkSpine(t, HexsideSet::NW, HexsideSet::N, -1, true);
}

bool LineOfSight::WalkSouthSouthWest(const Trace& t) {
    return WalkSpine(t, HexsideSet::S, HexsideSet::SW, -1, false);
}

// ---- Every other line ----

bool LineOfSight::InRangeSingle(double value, double a, double b) {
    const float v = static_cast<float>(value);
    float lo = static_cast<float>(a);
    float hi = static_cast<float>(b);
    if (lo > hi) {
        const float swap = lo;
        lo = hi;
        hi = swap;
    }
    return v >= lo && v <= hi;
}

// Finds where the two infinite lines cross and checks x alone, which suffices as the point lies on
// the edge's line. For the line y = 0 and the edge (1, -1) to (2, 1), the edge's slope is 2 and
// its intercept -3, so x = 1.5 and the edge is met. The edge must not be vertical; no side of a
// flat-topped hex is.
bool LineOfSight::EdgeIntersects(double slope, double intercept, double ex1, double ey1, double ex2,
                                 double ey2) {
    const double edgeSlope = (ey2 - ey1) / (ex2 - ex1);
    if (edgeSlope == slope)
        return false;
    const double edgeIntercept = ey1 - edgeSlope * ex1;
    const double x = (edgeIntercept - intercept) / (slope - edgeSlope);
    return InRangeSingle(x, ex1, ex2);
}

// Rows grow southward, so the north edge lies at cy - 0.5. The line has no ends here: it also
// meets the side it came in by, and the caller must choose which sides to ask about.
bool LineOfSight::CrossesHexside(HexsideSet side, std::int32_t x, std::int32_t y, double slope,
                                 double intercept) {
    const double cx = HexCentreX(x);
    const double cy = HexCentreY(x, y);
    switch (side.Value()) {
    case HexsideSet::N:
        return EdgeIntersects(slope, intercept, cx - kK1, cy - 0.5, cx + kK1, cy - 0.5);
    case HexsideSet::NE:
        return EdgeIntersects(slope, intercept, cx + kK1, cy - 0.5, cx + kK2, cy);
    case HexsideSet::SE:
        return EdgeIntersects(slope, intercept, cx + kK2, cy, cx + kK1, cy + 0.5);
    case HexsideSet::S:
        return EdgeIntersects(slope, intercept, cx + kK1, cy + 0.5, cx - kK1, cy + 0.5);
    case HexsideSet::SW:
        return EdgeIntersects(slope, intercept, cx - kK1, cy + 0.5, cx - kK2, cy);
    case HexsideSet::NW:
        return EdgeIntersects(slope, intercept, cx - kK2, cy, cx - kK1, cy - 0.5);
    default:
        return false;
    }
}

bool LineOfSight::WalkGeneral(const Trace& t, HexsideSet first) {
    double slope = 0;
    double intercept = 0;
    HexCentreLine(t.observer.x, t.observer.y, t.target.x, t.target.y, slope, intercept);
    // The opposites of these three are the other three sides, so the walk cannot turn back through
    // the side it entered by. Order matters at a corner, where two sides are met: the earlier
    // candidate wins.
    const HexsideSet candidates[3] = {first, first.Clockwise(), first.CounterClockwise()};
    HexPos current = t.observer;
    HexsideSet currentSides = BlockingSides(map, current);
    // Every step goes through the first side or one of its two neighbours, so it advances
    // at least half a hex along the first direction; the map spans at most width + height
    // hexes that way, so a walk that misses the target leaves it within twice that. Lines
    // running north or south zigzag between two columns and need about two steps a row.
    const std::int64_t maxSteps =
        2 * (static_cast<std::int64_t>(map.Width()) + static_cast<std::int64_t>(map.Height())) + 2;
    for (std::int64_t step = 0; step <= maxSteps; ++step) {
        // Checked before HexBlocks, so the target's own terrain, smoke and units never block the
        // line to it.
        if (current == t.target)
            return LineClear();
        const bool atObserver = current == t.observer;
        if (!atObserver && HexBlocks(t, current))
            return false;
        HexsideSet exit = HexsideSet::NoDirection;
        for (HexsideSet side : candidates) {
            if (CrossesHexside(side, current.x, current.y, slope, intercept)) {
                exit = side;
                break;
            }
        }
        // A line that meets none of the forward sides, or leaves the map, counts as no line of
        // sight instead of the walk guessing a way on.
        if (!exit.IsValid())
            return Fail(kFailureText);
        HexPos next;
        if (!Neighbour(current, exit, next))
            return Fail(kFailureText);
        // Most hexsides hold nothing that blocks: only those that do are tested.
        const HexsideSet nextSides = BlockingSides(map, next);
        // The feature may be recorded on either hex, so the side is tested from both, each against
        // its own ground. Sides of the observer's and target's hexes are exempt, as in the other
        // walkers.
        if (!atObserver && next != t.target &&
            (currentSides.Contains(exit) || nextSides.Contains(exit.Opposite())) &&
            (HexsideBlocks(t, current, exit) || HexsideBlocks(t, next, exit.Opposite())))
            return false;
        current = next;
        // Carried over so that each hex's layers are combined once per step; it must always
        // describe the hex now in current.
        currentSides = nextSides;
    }
    return Fail(kFailureText);
}
