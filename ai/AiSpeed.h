#pragma once
// The pace of the computer opponent: the delay between two of its steps and the frame
// delays of the tracer and explosion animations, which move with it. The speed keys set
// them to zero (fastest), halve them, reset them or double them.
//
// Each delay stays within 0 and 64 times its normal value, so that a key pressed many
// times can neither overflow it nor make the computer seem to stop.

#include <cstdint>

class AiSpeed {
public:
    static constexpr std::int32_t kNormalStep = 500;      // ms
    static constexpr std::int32_t kNormalTracer = 50;     // ms per frame
    static constexpr std::int32_t kNormalExplosion = 100; // ms per frame
    static constexpr std::int32_t kMaxFactor = 64;

    std::int32_t StepDelay() const { return step_; }
    std::int32_t TracerDelay() const { return tracer_; }
    std::int32_t ExplosionDelay() const { return explosion_; }

    // F8: everything instant.
    void Fastest();
    // F7: halved, rounding toward zero.
    void Faster();
    // F6: the normal delays.
    void Normal();
    // F5: doubled (a zero delay stays zero), at most kMaxFactor times the normal one.
    void Slower();
    // "Fast A/I Processing": fastest when the step delay is not 0, else normal.
    void ToggleFast();
    bool IsFast() const { return step_ == 0; }

    // A battle was loaded while the tracer animation is instant: the steps are instant too.
    void OnBattleLoaded();
    // Sets the step delay alone (a test or a fast run uses 0), kept within bounds.
    void SetStepDelay(std::int32_t ms);
    void SetAnimationDelays(std::int32_t tracer, std::int32_t explosion);

private:
    static std::int32_t Bounded(std::int64_t value, std::int32_t normal);

    std::int32_t step_ = kNormalStep;
    std::int32_t tracer_ = kNormalTracer;
    std::int32_t explosion_ = kNormalExplosion;
};
