/*
 * Combines four conditions, each of which can prevent the save on its own.
 */
#include "shell/AutoSaveRule.h"

namespace AutoSaveRule {

bool ShouldSave(bool autoSaveOn, std::int32_t sideToMoveControl, std::int32_t gameMode,
                bool replaying) {
    return autoSaveOn && sideToMoveControl != 1 && gameMode != kCallerMode && !replaying;
}

} // namespace AutoSaveRule
