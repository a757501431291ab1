#pragma once
// The facing dialog's radio buttons: 101-106 the six directions N, NE, SE, S, SW, NW, and
// 1026 "None" for no direction (64), which is also what a facing of several or no
// directions shows.

#include <cstdint>

struct FacingChoice {
    static constexpr int kNoneButton = 1026;
    static int ButtonOf(std::int32_t facing);
    static std::int32_t FacingOf(int button);
};
