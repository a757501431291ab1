/*
 * Compares the clock with the time of the last present, which Start and Presented both set, to
 * hold back presents that follow too closely.
 */
#include "display/PresentPacer.h"

#include "platform/Clock.h"

bool PresentPacer::PresentDue(std::int32_t stepDelayMs, bool anotherStepArmed) const {
    if (stepDelayMs > 0 || !anotherStepArmed || !counting_)
        return true;
    // Unsigned: the millisecond counter may wrap between two presents.
    return Clock::Current().Milliseconds() - last_ >= kDisplayFrameMs;
}

void PresentPacer::Start() {
    Presented();
}

void PresentPacer::Presented() {
    counting_ = true;
    last_ = Clock::Current().Milliseconds();
}
