#include "net/TurnTimer.h"

#include <charconv>

std::optional<std::int32_t> TurnTimer::ParseMinutes(const std::string& typed) {
    std::size_t b = typed.find_first_not_of(' ');
    std::size_t e = typed.find_last_not_of(' ');
    if (b == std::string::npos)
        return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(typed.data() + b, typed.data() + e + 1, v);
    if (ec != std::errc() || end != typed.data() + e + 1 || v < 0 || v > kMaxMinutes)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

TurnTimer::Restart TurnTimer::OnRestart(GameMode mode, bool localSideMayAct,
                                        bool localCommanderMayAct, std::int32_t minutes) {
    Restart r;
    if (mode == GameMode::kNone)
        return r;
    r.icon = localSideMayAct ? TurnIcon::kMayAct : TurnIcon::kWaiting;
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
