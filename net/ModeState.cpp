/*
 * Answers what this machine may command, see and show, from the mode flags and the battle's side
 * to move. ShouldShowRemoteAction builds on the fog test; nothing here changes state.
 */
#include "net/ModeState.h"

#include "common/RuleParams.h"

bool ModeState::LocalSideMayAct(std::int32_t sideToMove) const {
    // Checked before the mode, so a replay blocks commands even in kNone.
    if (replaying)
        return false;
    switch (mode) {
    case GameMode::kHost:
    case GameMode::kCaller:
    case GameMode::kHotSeat:
        return sideToMove == localSide;
    case GameMode::kEmail:
        return sideToMove == localSide && !completed;
    case GameMode::kNone:
    case GameMode::kRecord:
        return true;
    }
    return false; // a mode value no machine sends
}

bool ModeState::IsSeenByWatchingSide(const RuleParams& battle, std::int32_t x, std::int32_t y) {
    const std::int32_t moving = battle.turn.side;
    // Without fog this returns before the map check, so even an off-map hex counts as seen.
    if (!battle.IsHiddenByFog(moving))
        return true;
    if (!battle.OnMap(x, y))
        return false;
    const std::int32_t watching = 1 - moving;
    return battle.SightingAt(watching, x, y) != 0 || battle.HexHasFlyingAircraft(x, y);
}

bool ModeState::ShouldShowRemoteAction(const RuleParams& battle, std::int32_t x,
                                       std::int32_t y) const {
    // A replay also shows the local side's own actions.
    return scrollToEnemy && IsSeenByWatchingSide(battle, x, y) &&
           (battle.turn.side != localSide || replaying);
}

std::string ModeState::StatusSuffix(std::int32_t sideToMove) const {
    if (completed)
        return " (Completed)";
    if (IsLocalMode())
        return std::string();
    return sideToMove == localSide ? " (Local Control)" : " (Remote Control)";
}
