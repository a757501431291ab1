#include "net/TurnTimer.h"

#include <cctype>

std::optional<std::int32_t> TurnTimer::ParseMinutes(const std::string& typed) {
    // As the C library reads a decimal integer: white space, a sign, the digits up to the
    // first other character; text with no number is 0.
    const std::string text = typed.substr(0, kMaxTypedChars);
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > kMaxMinutes)
            return std::nullopt; // beyond a day, however many digits follow
    }
    if (negative && v != 0)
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
