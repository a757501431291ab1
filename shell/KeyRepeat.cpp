/*
 * Judges each press against the one before it, which Pressed records and Released or Forget
 * clears.
 */
#include "shell/KeyRepeat.h"

bool KeyRepeat::Pressed(int key, std::int64_t nowMs) {
    const bool repeat = key != 0 && key == key_ && nowMs - lastPressMs_ >= 0 &&
                        nowMs - lastPressMs_ < kRepeatWithinMs;
    // Repeats move the time on too, so a key held for longer than a second still counts as
    // repeating.
    key_ = key;
    lastPressMs_ = nowMs;
    return repeat;
}

void KeyRepeat::Released(int key) {
    if (key == key_)
        key_ = 0;
}

void KeyRepeat::Forget() {
    key_ = 0;
}
