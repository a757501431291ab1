#pragma once
// The game's modes. The values are stored and exchanged as signed 32-bit numbers.

#include <cstdint>

enum class GameMode : std::int32_t {
    kNone = 0,    // plain play; replay files are played in this mode
    kHost = 1,    // network host
    kCaller = 2,  // network caller
    kEmail = 3,   // play by e-mail
    kRecord = 4,  // record battle
    kHotSeat = 5, // two-player hot-seat
};
