#pragma once
// The one source of seeds for every generator that the game seeds from the clock.
// By default it gives the clock formula; tests and replays install a fixed source.

#include <cstdint>
#include <functional>

using SeedProvider = std::function<std::int32_t()>;

// (t << 16) + ((t >> 16) & 0x7fff) of the calendar time in seconds, in 32 bits.
std::int32_t ClockSeed();
std::int32_t ClockSeedOf(std::int64_t seconds);

// The seed for a generator that would otherwise be seeded from the clock.
std::int32_t NextSeed();

// Installs a provider; an empty one restores the clock.
void SetSeedProvider(SeedProvider provider);

// Installs a provider for the life of the object (tests).
class ScopedSeedProvider {
public:
    explicit ScopedSeedProvider(SeedProvider provider);
    // A provider that gives first, first + 1, first + 2, ...
    static SeedProvider Counting(std::int32_t first);
    ~ScopedSeedProvider();
    ScopedSeedProvider(const ScopedSeedProvider&) = delete;
    ScopedSeedProvider& operator=(const ScopedSeedProvider&) = delete;

private:
    SeedProvider previous_;
};
