#pragma once
// When a run of instant steps (the computer's moves at no step delay, one per timer tick)
// presents what it drew: at most once per display frame, not after every step. A screen
// shows no more pictures than that, and each present costs the catch-up of the scroll and
// a repaint. Each step still draws into the gathered drawing; only the present waits, so
// the picture shown is the one the steps would have shown one by one, later. What must be
// seen or waited on (a pause, a box, the player's input, the end of the run) the caller
// presents at once, and tells the pacer. Time comes from the installed Clock, so a test
// moves it by hand; nothing here waits.

#include <cstdint>

class PresentPacer {
public:
    // About one frame of a 60 Hz display.
    static constexpr std::uint32_t kDisplayFrameMs = 16;

    // A run of steps starts: the screen is up to date, so its first display frame counts
    // from now, and its first step is held like the others.
    void Start();
    // Whether what a step drew is to be presented when it ends: always after a step with a
    // delay (the pause between steps is seen) and after the last step of a run (no other
    // step armed); at no delay, once a display frame has passed since the run's start or
    // the last present (at once when neither was told).
    bool PresentDue(std::int32_t stepDelayMs, bool anotherStepArmed) const;
    // What was gathered has been presented (for the step, or for any other reason): the
    // next display frame counts from now.
    void Presented();

private:
    bool counting_ = false;
    std::uint32_t last_ = 0;
};
