#pragma once
// The scenario editor's Command menu on the units selected at a hex, without windows:
// stack order, facing, display sides, ground, strength, effectiveness, movement, state
// bits, wrecking, breakdown and removal. The frame runs them on the unit panel's selection
// and shows the hex again as the result says. The weapon load (314) and the palette (325)
// need dialogs and stay with the frame.

#include <cstdint>
#include <vector>

class PhaseControl;
class UnitPlacement;

namespace UnitCommands {

constexpr int kToTop = 301;
constexpr int kToBottom = 302;
constexpr int kTurnClockwise = 303;
constexpr int kTurnCounterClockwise = 304;
constexpr int kMoveForward = 305;
constexpr int kMoveBackward = 306;
constexpr int kIncreaseStrength = 307;
constexpr int kDecreaseStrength = 308;
constexpr int kIncreaseEffectiveness = 309;
constexpr int kDecreaseEffectiveness = 310;
constexpr int kIncreaseMovement = 311;
constexpr int kDecreaseMovement = 312;
constexpr int kToggleOnGround = 313;
constexpr int kSelectLoad = 314;
constexpr int kToggleFixed = 315;
constexpr int kToggleDisrupted = 316;
constexpr int kTogglePinned = 317;
constexpr int kToggleDemoralized = 318;
constexpr int kToggleSetup = 319;
constexpr int kToggleGasMask = 320;
constexpr int kMakeWreck = 321;
constexpr int kToggleImmobile = 322;
constexpr int kBreakdown = 323;
constexpr int kRemove = 324;
constexpr int kDisplayPalette = 325;

// The step of the strength, effectiveness and movement commands: 10 with Alt held.
constexpr int StepFor(bool altDown) {
    return altDown ? 10 : 1;
}

struct Outcome {
    // The command is one of this table's.
    bool handled = false;
    // Only the hex is redrawn; the panel keeps what it shows.
    bool hexOnly = false;
    // The 1-based stack positions to show selected afterwards.
    std::vector<std::int32_t> select;
};

// Runs command `id` on the units at the 1-based `positions` of (x, y). The turn commands
// also turn the placement's facing and Toggle On Ground flips its place-on-ground byte.
Outcome Run(PhaseControl& scenario, UnitPlacement& placement, int id, std::int32_t x,
            std::int32_t y, const std::vector<std::int32_t>& positions, int step);

} // namespace UnitCommands
