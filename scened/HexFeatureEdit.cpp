/*
 * Turns Hexes menu commands into feature masks and applies them to a hex's feature word. The mask
 * from ModeOfCommand is both the case that Place and Remove switch on and the bits they set or
 * clear. The mines mode is the exception: its mask covers a whole group, and MineStep or
 * MineStepBack picks the single kind to change. Owner and facing lie in grids of their own, so the
 * branches that affect them bring them into line with the features.
 */
#include "scened/HexFeatureEdit.h"

#include "common/HexFeature.h"
#include "common/ScenarioState.h"

namespace {

using namespace HexFeature;

// The facing of a hex means something only while it holds a bunker, a pillbox or a cave:
// it goes back to no direction once none of them is left.
void ResetFacingUnlessFortified(ScenarioState& s, std::int32_t x, std::int32_t y) {
    if (!s.HexHasFeature(x, y, HexFeatureEdit::kFacingFeatures))
        s.fortificationFacing.At(x, y) = HexsideSet(HexsideSet::NoDirection);
}

} // namespace

std::uint32_t HexFeatureEdit::ModeOfCommand(int id) {
    switch (id) {
    case 404:
        return kImproved;
    case 405:
        return kTrench;
    case 406:
        return kMinesMode;
    case 407:
        return kBunker;
    case 408:
        return kPillbox;
    case 409:
        return kCave;
    case 410:
        return kSewer;
    case 411:
        return kTunnel;
    case 412:
        return kGrappling;
    case 413:
        return kImpassible;
    case 414:
        return kDestroyed;
    case 415:
        return kCratered;
    // 0 is also what Toggle gives when placement is turned off, and Place and Remove do nothing
    // with it.
    default:
        return 0;
    }
}

std::uint32_t HexFeatureEdit::MineStep(std::uint32_t f) {
    if ((f & kMinesMode) == 0)
        return f | kObstacles;
    // The first kind present is replaced by its successor and every other bit is kept. A word with
    // obstacles and a tank mine therefore gets barriers and keeps the tank mine.
    static constexpr std::uint32_t kCycle[][2] = {
        {kObstacles, kBarriers}, {kBarriers, kBoobyTrap},  {kBoobyTrap, kApMine},
        {kApMine, kTankMine},    {kTankMine, kTellerMine}, {kTellerMine, kFlameMine}};
    for (const auto& [present, next] : kCycle)
        if (f & present)
            return (f & ~present) | next;
    return f; // flame mine only: it stays
}

std::uint32_t HexFeatureEdit::MineStepBack(std::uint32_t f) {
    if (f & (kObstacles | kBarriers))
        return f & ~(kObstacles | kBarriers);
    if (f & kBoobyTrap)
        return f & ~kBoobyTrap;
    // Lowest kind first, as in the forward cycle. A teller mine takes four steps to clear: tank
    // mine, AP mine, booby trap, none.
    static constexpr std::uint32_t kBack[][2] = {{kApMine, kBoobyTrap},
                                                 {kTankMine, kApMine},
                                                 {kTellerMine, kTankMine},
                                                 {kFlameMine, kTellerMine}};
    for (const auto& [present, previous] : kBack)
        if (f & present)
            return (f & ~present) | previous;
    return f;
}

HexFeatureEdit::Redraw HexFeatureEdit::Place(ScenarioState& s, std::int32_t x, std::int32_t y,
                                             std::uint32_t mode, std::int32_t owner) {
    // Tested before any grid is indexed, so a position off the map changes nothing.
    if (!s.OnMap(x, y))
        return Redraw::kNone;
    const auto stamp = [&] { s.fortificationOwner.At(x, y) = owner; };
    switch (mode) {
    case kImpassible:
        s.SetHexFeature(x, y, mode);
        return Redraw::kHex;
    case kImproved:
    case kTrench:
        s.ClearHexFeature(x, y, kFortificationAndMines);
        s.SetHexFeature(x, y, mode);
        stamp();
        ResetFacingUnlessFortified(s, x, y);
        return Redraw::kNeighbours;
    case kBunker:
    case kPillbox:
        // The clear has to come before the set: 0x499FE contains all of kFacingFeatures (0x1180),
        // the mode's own bit among them. The facing is left alone because the hex still holds
        // something it applies to, so a pillbox put over a bunker takes over its direction.
        s.ClearHexFeature(x, y, kFortificationAndMines);
        s.SetHexFeature(x, y, mode);
        stamp();
        return Redraw::kHex;
    case kCave:
        s.ClearHexFeature(x, y, kFortificationAndMines);
        // The passage bits need a clear of their own, as 0x30000 shares no bit with 0x499FE.
        s.ClearHexFeature(x, y, kPassages);
        s.SetHexFeature(x, y, mode);
        stamp();
        return Redraw::kHex;
    case kGrappling:
        s.SetHexFeature(x, y, mode);
        stamp();
        return Redraw::kHex;
    case kDestroyed:
    // Nothing is cleared or stamped here: these marks stand beside other features and leave the
    // owner as it is.
    case kCratered:
        s.SetHexFeature(x, y, mode);
        return Redraw::kWholeMap;
    case kSewer:
    case kTunnel:
        // Of the facing features only the cave falls to this mask, since 0x4981E and 0x1180 share
        // just 0x1000. A passage that replaces a cave thus loses the facing below.
        s.ClearHexFeature(x, y, kMinesAndCave);
        s.ClearHexFeature(x, y, kPassages);
        s.SetHexFeature(x, y, mode);
        stamp();
        // A sewer beside a bunker or a pillbox keeps their facing.
        ResetFacingUnlessFortified(s, x, y);
        return Redraw::kHex;
    case kMinesMode:
        s.ClearHexFeature(x, y, kFortifications);
        // The mode is a mask of many kinds, so setting it as the other cases do would put them all
        // in the hex at once. One step is written to the whole word instead, read after the
        // fortifications are cleared so that they don't come back.
        s.features.At(x, y) = MineStep(s.HexFeatures(x, y));
        stamp();
        ResetFacingUnlessFortified(s, x, y);
        return Redraw::kHex;
    default:
        return Redraw::kNone;
    }
}

HexFeatureEdit::Redraw HexFeatureEdit::Remove(ScenarioState& s, std::int32_t x, std::int32_t y,
                                              std::uint32_t mode) {
    if (!s.OnMap(x, y))
        return Redraw::kNone;
    switch (mode) {
    case kImpassible:
        s.ClearHexFeature(x, y, mode);
        return Redraw::kHex;
    case kImproved:
    case kTrench:
    case kBunker:
    case kPillbox:
    case kCave:
    case kGrappling:
    case kSewer:
    case kTunnel:
        s.ClearHexFeature(x, y, mode);
        // The side stays while another owned feature remains, so taking a sewer from beside a
        // bunker keeps the bunker's owner.
        if (!s.HexHasFeature(x, y, kOwnedFeatures))
            s.fortificationOwner.At(x, y) = -1;
        // A trench cleared beside a bunker keeps the bunker's facing.
        ResetFacingUnlessFortified(s, x, y);
        return Redraw::kNeighbours;
    case kDestroyed:
    case kCratered:
        s.ClearHexFeature(x, y, mode);
        return Redraw::kWholeMap;
    case kMinesMode: {
        const std::uint32_t f = s.HexFeatures(x, y);
        // Tested on the word before the step: each of these kinds alone steps back to nothing, so
        // the owner goes with it. An AP mine steps back to a booby trap and keeps its side.
        if (f & (kObstacles | kBarriers | kBoobyTrap))
            s.fortificationOwner.At(x, y) = -1;
        s.features.At(x, y) = MineStepBack(f);
        return Redraw::kHex;
    }
    default:
        return Redraw::kNone;
    }
}
