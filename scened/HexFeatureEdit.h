#pragma once
// The Hexes menu's placement modes: a left click adds the mode's feature to a hex (clearing
// what cannot stand beside it and stamping the owner side), a right click in Place mode
// takes it away again; the mines mode steps through obstacles, barriers and the mines one
// kind per click, and back again. The fortification owner and facing grids follow.

#include <cstdint>

class ScenarioState;

struct HexFeatureEdit {
    // The mines mode: every obstacle and mine bit together.
    static constexpr std::uint32_t kMinesMode = 0x4881E;
    static constexpr std::uint32_t kFortificationAndMines = 0x499FE;
    static constexpr std::uint32_t kMinesAndCave = 0x4981E;
    static constexpr std::uint32_t kPassages = 0x30000;
    static constexpr std::uint32_t kFortifications = 0x311E0;
    static constexpr std::uint32_t kOwnedFeatures = 0x331E0;
    static constexpr std::uint32_t kFacingFeatures = 0x1180;

    // What a change asks to be redrawn beside the hex itself.
    enum class Redraw { kNone, kHex, kNeighbours, kWholeMap };

    // The mode of a Hexes command (404-415); 0 for any other command.
    static std::uint32_t ModeOfCommand(int id);
    // The mode after choosing a mode command: the same mode again turns placement off.
    static std::uint32_t Toggle(std::uint32_t current, std::uint32_t chosen) {
        return current == chosen ? 0 : chosen;
    }

    // Adds the mode's feature to (x, y), stamping owner side `owner` where the mode says;
    // kNone (nothing changed) with mode 0 or an unknown mode.
    static Redraw Place(ScenarioState& s, std::int32_t x, std::int32_t y, std::uint32_t mode,
                        std::int32_t owner);
    // Takes the mode's feature from (x, y) (one step back in the mines mode); kNone, with
    // nothing changed, with mode 0.
    static Redraw Remove(ScenarioState& s, std::int32_t x, std::int32_t y, std::uint32_t mode);

    // One step of the mine cycle on a feature word: none, obstacles, barriers, booby trap,
    // AP mine, tank mine, teller mine, flame mine (which stays); and one step back, which
    // clears obstacles and barriers together.
    static std::uint32_t MineStep(std::uint32_t features);
    static std::uint32_t MineStepBack(std::uint32_t features);
};
