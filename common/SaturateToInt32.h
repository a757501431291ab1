#pragma once
// Narrowing a 64-bit result to the 32-bit numbers the battle stores. Products of values
// read from data files (a record's speed or crew times a unit's strength) are computed in
// 64 bits and then held at the ends of the 32-bit range instead of wrapping round.

#include <algorithm>
#include <cstdint>
#include <limits>

constexpr std::int32_t SaturateToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
