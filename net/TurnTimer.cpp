/*
 * Decides which turn icon to show and how long the frame's timer runs, without keeping state or a
 * clock. OnRestart gives the wait up to the last minute; OnFire tells from the icon passed in
 * whether that minute begins or has ended.
 */
#include "net/TurnTimer.h"

#include "common/TextInput.h"

std::optional<std::int32_t> TurnTimer::ParseMinutes(const std::string& typed) {
    // Text with no number is 0; a negative number, or one beyond a day however many digits
    // follow, is refused.
    const std::int64_t v = LeadingInteger(typed.substr(0, kMaxTypedChars), kMaxMinutes);
    if (v < 0 || v > kMaxMinutes)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

TurnTimer::Restart TurnTimer::OnRestart(GameMode mode, bool localSideMayAct,
                                        bool localCommanderMayAct, std::int32_t minutes) {
    Restart r;
    if (mode == GameMode::kNone)
        return r;
    r.icon = localSideMayAct ? TurnIcon::kMayAct : TurnIcon::kWaiting;
    // 5 minutes give 240000 ms. 1 minute gives 0, which is still a delay and not "not armed".
    if (localCommanderMayAct && minutes > 0 && minutes <= kMaxMinutes)
        r.delay = static_cast<std::int64_t>(minutes) * kMinute - kMinute;
    return r;
}

TurnTimer::Fire TurnTimer::OnFire(TurnIcon current, bool localSideMayAct) {
    Fire f;
    if (current == TurnIcon::kLastMinuteMayAct || current == TurnIcon::kLastMinuteWaiting) {
        f.endPhase = true;
        f.icon = current;
        return f;
    }
    f.icon = OnWarning(localSideMayAct);
    f.sendWarning = true;
    return f;
}
