/*
 * Maps a one-bit facing to its radio button and back: facing 4 is bit 2, button 103.
 */
#include "scened/FacingChoice.h"

int FacingChoice::ButtonOf(std::int32_t facing) {
    for (int i = 0; i < 6; ++i)
        if (facing == (1 << i))
            return 101 + i;
    return kNoneButton;
}

std::int32_t FacingChoice::FacingOf(int button) {
    if (button >= 101 && button <= 106)
        return 1 << (button - 101);
    return 64;
}
