/*
 * Keeps one flag per slot and a count of the flags still set; a draw from a non-empty bag scans
 * all the flags.
 */
#include "ai/DrawBag.h"

DrawBag::DrawBag(std::int32_t n)
    : inBag_(n > 0 ? static_cast<std::size_t>(n) : 0u, 1), left_(n > 0 ? n : 0) {}

DrawBag::DrawBag(std::int32_t n, std::unique_ptr<Random> generator)
    : inBag_(n > 0 ? static_cast<std::size_t>(n) : 0u, 1), left_(n > 0 ? n : 0),
      holder_(std::move(generator)) {}

std::int32_t DrawBag::Draw() {
    if (left_ == 0)
        return -1;
    // Reservoir sampling over the slots still in the bag.
    std::int32_t choice = -1;
    holder_.Restart();
    for (std::size_t i = 0; i < inBag_.size(); ++i) {
        // Even odds need the k-th slot offered to be accepted with chance 1/k, the first for
        // certain.
        if (inBag_[i] && holder_.Choose())
            choice = static_cast<std::int32_t>(i);
    }
    inBag_[static_cast<std::size_t>(choice)] = 0;
    --left_;
    return choice;
}
