#pragma once
// Tells a key's first press from the presses its auto-repeat sends while it is held. The
// toolkit's own repeat flag is not filled in for every key event on this platform (its
// value is left undefined), so the frame works it out: a press of the key last pressed,
// with no release seen since, within a second of that press, is a repeat (the repeats of
// a held key come many times a second). The time limit and Forget, called when the
// window loses the focus, keep a release that went to another window from turning the
// next real press into a repeat.

#include <cstdint>

class KeyRepeat {
public:
    static constexpr std::int64_t kRepeatWithinMs = 1000;

    // A press of key at the time (milliseconds, any steady origin): true if it repeats.
    bool Pressed(int key, std::int64_t nowMs);
    void Released(int key);
    void Forget();

private:
    int key_ = 0; // the key held, 0 none
    std::int64_t lastPressMs_ = 0;
};
