/*
 * Hands out seeds from one program-wide provider and falls back to a formula over the clock while
 * that provider is empty.
 */
#include "common/SeedSource.h"

#include <ctime>
#include <memory>
#include <utility>

namespace {
SeedProvider& Provider() {
    static SeedProvider provider;
    return provider;
}
} // namespace

std::int32_t ClockSeedOf(std::int64_t seconds) {
    // Seconds 0x00012345 give 0x23450000 + 1 = 0x23450001. The lower 16 bits of high are zero, so
    // adding low never carries into them.
    const auto t = static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
    const auto high = static_cast<std::uint32_t>(t) << 16;
    const auto low = static_cast<std::uint32_t>(t >> 16) & 0x7fffu; // arithmetic shift
    return static_cast<std::int32_t>(high + low);
}

std::int32_t ClockSeed() { return ClockSeedOf(static_cast<std::int64_t>(std::time(nullptr))); }

std::int32_t NextSeed() {
    const SeedProvider& p = Provider();
    return p ? p() : ClockSeed();
}

void SetSeedProvider(SeedProvider provider) { Provider() = std::move(provider); }

ScopedSeedProvider::ScopedSeedProvider(SeedProvider provider) : previous_(Provider()) {
    Provider() = std::move(provider);
}

ScopedSeedProvider::~ScopedSeedProvider() { Provider() = std::move(previous_); }

SeedProvider ScopedSeedProvider::Counting(std::int32_t first) {
    // The counter is shared, so copies of the returned provider continue one sequence instead of
    // each restarting at first.
    auto next = std::make_shared<std::int32_t>(first);
    return [next]() { return (*next)++; };
}
