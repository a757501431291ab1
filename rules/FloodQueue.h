#pragma once
// The candidate steps of the reachable flood, given back in the order of the key cost,
// entry, direction: the cheapest first, and on equal costs the one of the entry added first,
// then the first direction from N clockwise.
//
// The flood expands its entries in the order it adds them, so the candidates of one cost
// arrive already in that order: a list per cost, filled at the back and taken from the
// front, gives them back in key order at a constant cost per step. A flood whose costs leave
// the range of the lists (negative costs, as odd parameter data may give, or a limit too
// large for lists) falls back on a heap of the whole key.

#include <cstdint>
#include <vector>

#include "common/HexPos.h"

class FloodQueue {
public:
    struct Candidate {
        std::int32_t cost = 0;
        std::uint32_t entry = 0; // index of the entry the step leaves
        int direction = 0;       // 0 for N, clockwise
        HexPos to;
    };

    // Empties the queue for a flood whose steps cost at most `limit` in all: candidates
    // above it are never given back. Room is kept.
    void Reset(std::int32_t limit);
    // Entries must be pushed in the order they were added (their index never decreasing
    // from one push to the next) and directions of one entry in ascending order.
    void Push(std::int32_t cost, std::uint32_t entry, int direction, HexPos to);
    // The first candidate in key order, taken out of the queue; false when it is empty.
    bool Pop(Candidate& out);

private:
    // Lists cover costs 0 .. limit for limits below this.
    static constexpr std::int32_t kMaxLists = 1 << 12;

    struct Item {
        std::uint64_t key; // cost with its sign bit flipped, entry, direction (high to low)
        HexPos to;
        std::int32_t next; // the next item of its cost's list, -1 none
    };
    static std::uint64_t Key(std::int32_t cost, std::uint32_t entry, int direction);
    void PushHeap(std::uint64_t key, HexPos to);
    // Moves what the lists hold into the heap, which serves from then on.
    void SwitchToHeap();

    std::int32_t limit_ = 0;
    bool heap_ = false;
    std::int32_t lowest_ = 0; // no list below it holds an item
    std::vector<Item> items_;
    // Per cost, the items at the front and back of its list, meaningful where the cost's
    // bit is set in `filled_` (one bit per cost, set while its list holds an item), so that
    // a reset clears only the bits and a pop skips 64 empty costs at a time.
    std::vector<std::int32_t> first_;
    std::vector<std::int32_t> last_;
    std::vector<std::uint64_t> filled_;
    std::vector<Item> heapItems_;
};
