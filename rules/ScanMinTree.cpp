#include "rules/ScanMinTree.h"

#include <algorithm>

void ScanMinTree::Clear() {
    // Only positions below size_ are ever set (Set grows the row first), so the leaves from
    // size_ on and the inner nodes over them alone are still empty: only the nodes over the
    // first size_ leaves are cleared, level by level.
    if (size_ > 0)
        for (std::int32_t lo = leaves_, hi = leaves_ + size_; lo >= 1;
             lo /= 2, hi = (hi - 1) / 2 + 1)
            std::fill(nodes_.begin() + lo, nodes_.begin() + hi, kEmpty);
    size_ = 0;
}

void ScanMinTree::Grow(std::int32_t size) {
    std::int32_t leaves = std::max<std::int32_t>(leaves_, 64);
    while (leaves < size)
        leaves *= 2;
    if (leaves != leaves_) {
        std::vector<std::int32_t> nodes(static_cast<std::size_t>(leaves) * 2, kEmpty);
        std::copy(nodes_.begin() + leaves_, nodes_.begin() + leaves_ + size_,
                  nodes.begin() + leaves);
        for (std::int32_t k = leaves - 1; k >= 1; --k)
            nodes[k] = std::min(nodes[2 * k], nodes[2 * k + 1]);
        nodes_.swap(nodes);
        leaves_ = leaves;
    }
    size_ = size;
}

std::int32_t ScanMinTree::FirstAtMost(std::int32_t from, std::int32_t limit) const {
    if (from < 0)
        from = 0;
    if (from >= size_)
        return -1;
    // Empty positions are never found, nor those past the end.
    limit = std::min(limit, kEmpty - 1);
    // The rest of the group of eight leaves `from` lies in is read in a row: the next
    // candidate is often a neighbour of the last one.
    std::int32_t k = leaves_ + from;
    const std::int32_t groupEnd = (k | (kGroup - 1)) + 1;
    for (; k < groupEnd; ++k)
        if (nodes_[k] <= limit)
            return k - leaves_;
    // Climb from the node over that group: whenever the node is a left child, its right
    // sibling covers the positions that follow; the first such sibling holding a value <=
    // limit contains the answer, which is then found by descending to its leftmost group
    // with such a value and reading that group's leaves.
    k = (groupEnd - 1) / kGroup;
    for (;;) {
        while (k & 1) { // a right child: its parent's right part is already behind us
            k /= 2;
            if (k == 0)
                return -1;
        }
        ++k; // the right sibling
        if (nodes_[k] <= limit)
            break;
    }
    const std::int32_t groups = leaves_ / kGroup;
    while (k < groups)
        k = nodes_[2 * k] <= limit ? 2 * k : 2 * k + 1;
    for (k *= kGroup; nodes_[k] > limit; ++k) {
    }
    return k - leaves_;
}
