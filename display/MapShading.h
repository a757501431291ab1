#pragma once
// The Shade menu's state of the map view and its test of each hex: a hex that fails is
// drawn with the hex mark over it. Modes: 1 "Visible Hexes" (seen from the hot spot),
// 2 "Hexes In Range" (of the range source's current load), 3 "Command Radius" (of the
// range source's leader), 4 "Illuminated Hexes", 5 "Reachable Hexes" (the list the frame
// fills from the movement flood); 0 off.

#include <cstdint>

#include "common/HexPos.h"
#include "common/PlacedUnit.h"

class PhaseControl;

class MapShading {
public:
    enum Mode : std::int32_t {
        kOff = 0,
        kVisibleHexes = 1,
        kHexesInRange = 2,
        kCommandRadius = 3,
        kIlluminatedHexes = 4,
        kReachableHexes = 5,
    };

    explicit MapShading(PhaseControl& battle) : battle_(battle) {}

    std::int32_t ShadeMode() const { return mode_; }
    // Chooses a mode, or turns shading off when it is the current one (the menu toggles);
    // true when the view is to be redrawn now: off, visible and illuminated hexes at once,
    // range and command radius once they have a source; the reachable hexes wait for
    // their list, which this empties.
    bool SetShadeMode(std::int32_t mode);
    // The unit (copied) and hex that range and command radius are measured from.
    void SetRangeSource(const PlacedUnit& unit, std::int32_t x, std::int32_t y);
    // Copies the list; true when the view is to be redrawn (reachable hexes shown).
    bool SetReachableHexes(const HexList& hexes);
    // After a new map or battle: shading off, no range source (its unit names a type of
    // the order of battle being replaced) and no reachable hexes.
    void Reset();

    // Whether a hex is left clear. Visible hexes are traced from the hot spot; the line of
    // sight's blocked-hex marker is left as it was.
    bool HexPassesShade(std::int32_t x, std::int32_t y, HexPos hotSpot) const;

    const PlacedUnit& RangeUnit() const { return rangeUnit_; }
    HexPos RangeHex() const { return rangeHex_; }
    const HexList& ReachableHexes() const { return reachable_; }

private:
    PhaseControl& battle_;
    std::int32_t mode_ = kOff;
    PlacedUnit rangeUnit_;
    HexPos rangeHex_{-1, -1};
    HexList reachable_;
};
