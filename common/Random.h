#pragma once
// The game's random generator: a 32-bit linear congruential generator
// (seed = seed * 1103515245 + 12345, value = low 31 bits / 2^31). The global instance
// feeds every rule and computer-opponent draw; network, e-mail and replay modes seed it
// so that both machines draw the same sequence.

#include <cstdint>
#include <memory>

class Random {
public:
    // Seeded from the seed source (the clock by default).
    Random();
    explicit Random(std::int32_t seed) : seed_(seed) {}
    virtual ~Random() = default;

    void Seed(std::int32_t seed) { seed_ = seed; }
    std::int32_t CurrentSeed() const { return seed_; }

    // A value in [0, 1). Virtual so that tests can script the draws.
    virtual double Next();
    // Makes n draws whose values nobody reads. The plain generator passes over them in one
    // step (n draws of a linear congruential generator are one affine map of its state); a
    // generator of another kind makes them one by one through Next.
    void Discard(std::uint32_t n);

private:
    std::int32_t seed_;
};

// The global generator.
void InitGlobalRandom();
void SeedRandom(std::int32_t seed);
Random& GlobalRandom();
double RandomUniform();
// An integer from 1 to n: RandomUniform() * n + 1, truncated.
int RandomInt(int n);

// Replaces the global generator for the life of the object (scripted tests).
class ScopedGlobalRandom {
public:
    explicit ScopedGlobalRandom(Random& replacement);
    ~ScopedGlobalRandom();
    ScopedGlobalRandom(const ScopedGlobalRandom&) = delete;
    ScopedGlobalRandom& operator=(const ScopedGlobalRandom&) = delete;

private:
    Random* previous_;
};

// Equal-chance choice among candidates met one at a time (reservoir sampling). The draws
// come from the holder's own generator and never touch the global one.
class RandomHolder {
public:
    RandomHolder();                           // seeded from the seed source
    explicit RandomHolder(std::int32_t seed); // RandomHolderSeeded
    explicit RandomHolder(std::unique_ptr<Random> generator);

    // Call once for each qualifying candidate in walk order; true when this candidate
    // becomes the current choice. The first candidate is always chosen.
    bool Choose();
    // Starts a new choice: the next candidate is the first again. The generator goes on.
    void Restart() { m_ = 1; }

private:
    std::unique_ptr<Random> random_;
    std::int32_t m_ = 1;
};
