#pragma once
// Whether the battle is saved before a phase ends ("Auto Save"): with the option on, unless
// the computer plays the side to move on its own (control value 1), the game is the caller
// of a network game (mode 2), or a replay runs.

#include <cstdint>

namespace AutoSaveRule {

constexpr std::int32_t kCallerMode = 2;

bool ShouldSave(bool autoSaveOn, std::int32_t sideToMoveControl, std::int32_t gameMode,
                bool replaying);

} // namespace AutoSaveRule
