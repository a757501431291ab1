#pragma once
// A bag of n slots drawn in random order without replacement: each draw takes one of the
// slots still in the bag, every one equally likely. The draws come from a generator of the
// bag's own (seeded from the seed source), never from the game's global one.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/Random.h"

class DrawBag {
public:
    // All n slots in the bag; a negative n gives an empty bag.
    explicit DrawBag(std::int32_t n);
    // The same with a generator of the caller's (scripted tests).
    DrawBag(std::int32_t n, std::unique_ptr<Random> generator);

    // One slot among those still in the bag, taken out of it; -1 when the bag is empty.
    std::int32_t Draw();

    std::int32_t Size() const { return static_cast<std::int32_t>(inBag_.size()); }
    std::int32_t Left() const { return left_; }

private:
    std::vector<std::uint8_t> inBag_; // 1 while the slot is in the bag
    std::int32_t left_ = 0;
    RandomHolder holder_;
};
