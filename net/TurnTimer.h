#pragma once
// The multi-player turn timer: the turn icon of the status bar and the frame timer that
// fires one minute before the turn's end, then once more at its end. Only the machine of
// the side's commander arms it; the others learn of the last minute by 'z' and of the end
// by 'p'. The frame owns the window timer; this says what to show and when to fire.

#include <cstdint>
#include <optional>
#include <string>

#include "net/GameMode.h"

enum class TurnIcon : std::int32_t {
    kNone = 0,              // no mode
    kMayAct = 1,            // the local side may act
    kLastMinuteMayAct = 2,  // last minute, the local side may act
    kLastMinuteWaiting = 3, // last minute, waiting for the other side
    kWaiting = 4,           // waiting for the other side
};

class TurnTimer {
public:
    static constexpr std::int32_t kMaxMinutes = 1440; // a day
    static constexpr std::int64_t kMinute = 60000;    // ms

    // The minutes typed in the timer dialog, read as a decimal integer from the start of
    // the first kMaxTypedChars characters (text that holds no number is 0); none when
    // the number is negative or more than a day.
    static std::optional<std::int32_t> ParseMinutes(const std::string& typed);
    static constexpr std::size_t kMaxTypedChars = 255;

    struct Restart {
        TurnIcon icon = TurnIcon::kNone;
        std::optional<std::int64_t> delay; // ms until the last minute; none: not armed
    };
    // At every phase start, battle load, session start, side change and timer change.
    static Restart OnRestart(GameMode mode, bool localSideMayAct, bool localCommanderMayAct,
                             std::int32_t minutes);

    struct Fire {
        bool endPhase = false;           // the turn is over: end the phase (and send 'p')
        TurnIcon icon = TurnIcon::kNone; // else: the last minute's icon,
        std::int64_t delay = kMinute;    // the timer armed again,
        bool sendWarning = false;        // and 'z' sent
    };
    static Fire OnFire(TurnIcon current, bool localSideMayAct);
    // A received 'z'.
    static TurnIcon OnWarning(bool localSideMayAct) {
        return localSideMayAct ? TurnIcon::kLastMinuteMayAct : TurnIcon::kLastMinuteWaiting;
    }
};
