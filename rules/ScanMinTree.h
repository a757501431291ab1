#pragma once
// A row of int32 values in a fixed order, with "the first position at or after p whose value
// is at most v" answered in logarithmic time. The greedy path search keeps its candidate
// steps in it in the order a full scan would meet them, so that it can visit, in that
// order, exactly the candidates a scan would find as cheap as the cheapest seen so far.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

class ScanMinTree {
public:
    // The value of an empty position: never found.
    static constexpr std::int32_t kEmpty = std::numeric_limits<std::int32_t>::max();

    // Every position empty, room kept.
    void Clear();
    // Positions 0 .. Size() - 1 exist; Set beyond them grows the row.
    std::int32_t Size() const { return size_; }
    void Set(std::int32_t position, std::int32_t value) {
        if (position >= size_) {
            if (position < leaves_)
                size_ = position + 1; // within the leaves there are: they are empty
            else
                Grow(position + 1);
        }
        std::int32_t k = leaves_ + position;
        nodes_[k] = value;
        for (k /= 2; k >= 1; k /= 2) {
            const std::int32_t m = std::min(nodes_[2 * k], nodes_[2 * k + 1]);
            if (nodes_[k] == m)
                break;
            nodes_[k] = m;
        }
    }
    std::int32_t Value(std::int32_t position) const { return nodes_[leaves_ + position]; }
    // The first position at or after `from` holding a value <= limit; -1 when there is none.
    std::int32_t FirstAtMost(std::int32_t from, std::int32_t limit) const;

private:
    // Leaves are read in groups of this many at the bottom of the tree; a power of two
    // below the smallest number of leaves.
    static constexpr std::int32_t kGroup = 8;

    void Grow(std::int32_t size);

    // A complete binary tree over `leaves_` leaves: node k has children 2k and 2k + 1, the
    // leaf of position p is node leaves_ + p, and each inner node holds its children's minimum.
    std::vector<std::int32_t> nodes_;
    std::int32_t leaves_ = 0;
    std::int32_t size_ = 0;
};
