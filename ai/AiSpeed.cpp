/*
 * Moves three delays together through a few speed changes, with values that could grow too large
 * computed in 64 bits and clamped before they are stored.
 */
#include "ai/AiSpeed.h"

std::int32_t AiSpeed::Bounded(std::int64_t value, std::int32_t normal) {
    const std::int64_t max = static_cast<std::int64_t>(normal) * kMaxFactor;
    if (value < 0)
        return 0;
    // A step delay of 20000 doubled gives 40000, above 500 * 64 = 32000, so 32000 is returned.
    if (value > max)
        return static_cast<std::int32_t>(max);
    return static_cast<std::int32_t>(value);
}

void AiSpeed::Fastest() {
    step_ = tracer_ = explosion_ = 0;
}

void AiSpeed::Faster() {
    // Repeated halving reaches 0, since 1 / 2 is 0, and doubling cannot leave it again; Normal or
    // the setters can.
    step_ /= 2;
    tracer_ /= 2;
    explosion_ /= 2;
}

void AiSpeed::Normal() {
    step_ = kNormalStep;
    tracer_ = kNormalTracer;
    explosion_ = kNormalExplosion;
}

void AiSpeed::Slower() {
    step_ = Bounded(static_cast<std::int64_t>(step_) * 2, kNormalStep);
    tracer_ = Bounded(static_cast<std::int64_t>(tracer_) * 2, kNormalTracer);
    explosion_ = Bounded(static_cast<std::int64_t>(explosion_) * 2, kNormalExplosion);
}

void AiSpeed::ToggleFast() {
    if (step_ != 0)
        Fastest();
    else
        Normal();
}

void AiSpeed::OnBattleLoaded() {
    if (tracer_ == 0)
        step_ = 0;
}

void AiSpeed::SetStepDelay(std::int32_t ms) {
    step_ = Bounded(ms, kNormalStep);
}

void AiSpeed::SetAnimationDelays(std::int32_t tracer, std::int32_t explosion) {
    tracer_ = Bounded(tracer, kNormalTracer);
    explosion_ = Bounded(explosion, kNormalExplosion);
}
