/*
 * Keeps the pending steps of a flood in linked lists, one per cost, threaded through one shared
 * item array, or in a binary heap when the costs don't fit lists. Reset picks the mode and must
 * come before the first Push. Push appends to the list of its cost and Pop scans the bit words for
 * the first filled one. A negative cost moves everything into the heap until the next Reset.
 */
#include "rules/FloodQueue.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kSign = 0x80000000u;

// The heap keeps the smallest key on top.
constexpr auto kLater = [](const auto& a, const auto& b) { return a.key > b.key; };

} // namespace

// The entry must stay below 2^29 and the direction below 8, or their bits run into the field
// above. Cost 2, entry 5, direction 3 gives 0x80000002 in the high half and 5 * 8 + 3 = 43 in the
// low.
std::uint64_t FloodQueue::Key(std::int32_t cost, std::uint32_t entry, int direction) {
    // The sign bit flipped orders negative costs below the others as unsigned numbers.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(cost) ^ kSign) << 32 |
           static_cast<std::uint64_t>(entry) << 3 | static_cast<std::uint64_t>(direction);
}

void FloodQueue::Reset(std::int32_t limit) {
    limit_ = limit;
    heap_ = limit < 0 || limit >= kMaxLists;
    lowest_ = 0;
    items_.clear();
    heapItems_.clear();
    if (!heap_) {
        const auto costs = static_cast<std::size_t>(limit) + 1;
        // The lists only grow and keep stale indices, which do no harm because a clear bit in the
        // words hides them.
        if (first_.size() < costs) {
            first_.resize(costs);
            last_.resize(costs);
        }
        filled_.assign(costs / 64 + 1, 0);
    }
}

void FloodQueue::PushHeap(std::uint64_t key, HexPos to) {
    heapItems_.push_back(Item{key, to, -1});
    std::push_heap(heapItems_.begin(), heapItems_.end(), kLater);
}

void FloodQueue::Push(std::int32_t cost, std::uint32_t entry, int direction, HexPos to) {
    if (cost > limit_)
        return;
    if (!heap_ && cost < 0)
        SwitchToHeap();
    const std::uint64_t key = Key(cost, entry, direction);
    if (heap_) {
        PushHeap(key, to);
        return;
    }
    const auto c = static_cast<std::size_t>(cost);
    const auto index = static_cast<std::int32_t>(items_.size());
    items_.push_back(Item{key, to, -1});
    std::uint64_t& word = filled_[c / 64];
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    if ((word & bit) == 0) {
        first_[c] = index;
        word |= bit;
    } else {
        items_[static_cast<std::size_t>(last_[c])].next = index;
    }
    last_[c] = index;
    // A push may undercut the cost last popped, so the scan has to step back to it.
    lowest_ = std::min(lowest_, cost);
}

bool FloodQueue::Pop(Candidate& out) {
    const Item* item = nullptr;
    Item top;
    if (heap_) {
        if (heapItems_.empty())
            return false;
        std::pop_heap(heapItems_.begin(), heapItems_.end(), kLater);
        top = heapItems_.back();
        heapItems_.pop_back();
        item = &top;
    } else {
        // The first filled cost at or above the lowest.
        auto w = static_cast<std::size_t>(lowest_) / 64;
        // The mask drops costs below the lowest within its word: for 70 that is word 1 without
        // bits 0 to 5.
        std::uint64_t bits = filled_[w] & (~std::uint64_t{0} << (lowest_ % 64));
        while (bits == 0) {
            if (++w == filled_.size())
                return false;
            bits = filled_[w];
        }
        lowest_ = static_cast<std::int32_t>(w * 64 + std::countr_zero(bits));
        const auto c = static_cast<std::size_t>(lowest_);
        item = &items_[static_cast<std::size_t>(first_[c])];
        first_[c] = item->next;
        if (first_[c] < 0)
            filled_[w] &= ~(std::uint64_t{1} << (c % 64));
    }
    out.cost = static_cast<std::int32_t>(static_cast<std::uint32_t>(item->key >> 32) ^ kSign);
    out.entry = static_cast<std::uint32_t>(item->key & 0xFFFFFFFFu) >> 3;
    out.direction = static_cast<int>(item->key & 7u);
    out.to = item->to;
    return true;
}

void FloodQueue::SwitchToHeap() {
    heapItems_.clear();
    // Walking from the list fronts leaves out items already popped, which stay in the array until
    // the next reset.
    for (std::int32_t c = lowest_; c <= limit_; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if ((filled_[k / 64] >> (k % 64) & 1) == 0)
            continue;
        for (std::int32_t i = first_[k]; i >= 0; i = items_[static_cast<std::size_t>(i)].next)
            heapItems_.push_back(items_[static_cast<std::size_t>(i)]);
    }
    std::make_heap(heapItems_.begin(), heapItems_.end(), kLater);
    items_.clear();
    heap_ = true;
}
