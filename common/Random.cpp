#include "common/Random.h"

#include <typeinfo>

#include "common/SeedSource.h"

Random::Random() : seed_(NextSeed()) {}

namespace {
constexpr std::uint32_t kMultiplier = 1103515245u;
constexpr std::uint32_t kIncrement = 12345u;
} // namespace

double Random::Next() {
    // Unsigned arithmetic: the product wraps in 32 bits as the generator requires.
    const std::uint32_t s = static_cast<std::uint32_t>(seed_) * kMultiplier + kIncrement;
    seed_ = static_cast<std::int32_t>(s);
    return static_cast<double>(s & 0x7fffffffu) * (1.0 / 2147483648.0);
}

void Random::Discard(std::uint32_t n) {
    if (typeid(*this) != typeid(Random)) {
        for (std::uint32_t i = 0; i < n; ++i)
            Next();
        return;
    }
    // s -> a * s + c applied n times, by squaring: the powers of one map commute, so the
    // map of n draws is the product of the maps of n's binary digits.
    std::uint32_t a = kMultiplier, c = kIncrement; // the map of 2^k draws
    std::uint32_t s = static_cast<std::uint32_t>(seed_);
    for (; n != 0; n >>= 1) {
        if (n & 1u)
            s = a * s + c;
        c = a * c + c;
        a *= a;
    }
    seed_ = static_cast<std::int32_t>(s);
}

namespace {
// Built on first use from the clock directly, so that merely touching the global generator
// takes no seed from an installed seed source; InitGlobalRandom seeds it from that source.
Random& DefaultGlobal() {
    static Random global(ClockSeed());
    return global;
}
Random*& CurrentGlobal() {
    static Random* current = &DefaultGlobal();
    return current;
}
} // namespace

void InitGlobalRandom() {
    DefaultGlobal().Seed(NextSeed());
}
void SeedRandom(std::int32_t seed) {
    GlobalRandom().Seed(seed);
}
Random& GlobalRandom() {
    return *CurrentGlobal();
}
double RandomUniform() {
    return GlobalRandom().Next();
}
int RandomInt(int n) {
    return static_cast<int>(RandomUniform() * n + 1.0);
}

ScopedGlobalRandom::ScopedGlobalRandom(Random& replacement) : previous_(CurrentGlobal()) {
    CurrentGlobal() = &replacement;
}
ScopedGlobalRandom::~ScopedGlobalRandom() {
    CurrentGlobal() = previous_;
}

RandomHolder::RandomHolder() : random_(std::make_unique<Random>()) {}
RandomHolder::RandomHolder(std::int32_t seed) : random_(std::make_unique<Random>(seed)) {}
RandomHolder::RandomHolder(std::unique_ptr<Random> generator) : random_(std::move(generator)) {}

bool RandomHolder::Choose() {
    const double x = random_->Next();
    const std::int32_t old = m_;
    m_ = old + 1;
    return x < 1.0 / old;
}
