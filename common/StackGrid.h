#pragma once
// The unit stacks of a map's hexes (a HexGrid of stacks, column-major) with a mark for
// every hex that may hold units: one bit a hex, kept row by row (the bit of (x, y) is
// y * width + x), so that a walk along the rows of the map passes over sixty-four unmarked
// hexes at a time instead of reading each of their stacks across the columns.
//
// The marks are a superset of the hexes that hold units. Every way to change a stack
// marks it: the stack of one hex taken for changing marks that hex; a walk over every
// stack that may change them, or an element taken by its index (whose address reaches
// the whole column), marks them all. Reading through the const accessors marks nothing.
// A walker that finds a marked stack empty may take its mark away (Unmark); only code
// that holds no stack of the grid for changing may, so the top-level walks of the
// computer opponent do it and nothing else.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/HexGrid.h"
#include "common/PlacedUnit.h"

class StackGrid {
public:
    std::int32_t Width() const { return cells_.Width(); }
    std::int32_t Height() const { return cells_.Height(); }
    std::size_t Size() const { return cells_.Size(); }
    bool Contains(std::int32_t x, std::int32_t y) const { return cells_.Contains(x, y); }

    // Gives the grid a new shape when its dimensions differ (every stack then empty, no
    // hex marked); true when it was reshaped.
    bool Reshape(std::int32_t width, std::int32_t height) {
        if (!cells_.Reshape(width, height))
            return false;
        marks_.assign((cells_.Size() + 63) / 64, 0);
        allMarked_ = false;
        return true;
    }
    // Empties every stack; no hex is marked.
    void Clear() {
        for (UnitStack& stack : cells_)
            stack.Clear();
        std::fill(marks_.begin(), marks_.end(), 0);
        allMarked_ = false;
    }

    // The stack of (x, y); the caller keeps (x, y) on the grid. Taken for changing, it
    // marks the hex.
    UnitStack& At(std::int32_t x, std::int32_t y) {
        const std::size_t bit = RowIndex(x, y);
        marks_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
        return cells_.At(x, y);
    }
    const UnitStack& At(std::int32_t x, std::int32_t y) const { return cells_.At(x, y); }

    // The stack at a column-major index. Taken for changing, it marks every hex (its
    // address reaches the rest of the grid).
    UnitStack& operator[](std::size_t index) {
        allMarked_ = true;
        return cells_[index];
    }
    const UnitStack& operator[](std::size_t index) const { return cells_[index]; }

    // Column-major walks; the changing one marks every hex.
    auto begin() {
        allMarked_ = true;
        return cells_.begin();
    }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

    // The grid itself, for the edits that treat it as a whole (every hex marked).
    HexGrid<UnitStack>& Cells() {
        allMarked_ = true;
        return cells_;
    }
    const HexGrid<UnitStack>& Cells() const { return cells_; }

    // ---- Marks ----------------------------------------------------------------------------
    // Whether (x, y) is marked (every hex, after a walk that marked them all).
    bool IsMarked(std::int32_t x, std::int32_t y) const {
        if (allMarked_)
            return true;
        const std::size_t bit = RowIndex(x, y);
        return (marks_[bit >> 6] >> (bit & 63) & 1) != 0;
    }
    // Takes the mark of (x, y) away; its stack must be empty.
    void Unmark(std::int32_t x, std::int32_t y) {
        Settle();
        const std::size_t bit = RowIndex(x, y);
        marks_[bit >> 6] &= ~(std::uint64_t{1} << (bit & 63));
    }
    // After a walk that marked every hex, marks just the hexes whose stacks hold units
    // (one pass over the stacks in their order).
    void Settle() {
        if (!allMarked_)
            return;
        allMarked_ = false;
        std::fill(marks_.begin(), marks_.end(), 0);
        const std::int32_t w = Width(), h = Height();
        if (cells_.Size() == 0)
            return;
        const UnitStack* stack = &*cells_.begin();
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t y = 0; y < h; ++y, ++stack) {
                if (!stack->IsEmpty()) {
                    const std::size_t bit = RowIndex(x, y);
                    marks_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
                }
            }
        }
    }
    // The first marked hex of row y from column x on in the direction dx (+1 towards the
    // right, -1 towards the left), x included; -1 when there is none. The marks must be
    // settled; x must be on the row.
    std::int32_t NextMarkedInRow(std::int32_t x, std::int32_t y, std::int32_t dx) const {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(Width());
        std::size_t bit = row + static_cast<std::size_t>(x);
        if (dx > 0) {
            const std::size_t end = row + static_cast<std::size_t>(Width());
            while (bit < end) {
                const std::uint64_t word = marks_[bit >> 6] >> (bit & 63);
                if (word != 0) {
                    bit += static_cast<std::size_t>(std::countr_zero(word));
                    return bit < end ? static_cast<std::int32_t>(bit - row) : -1;
                }
                bit = (bit | 63) + 1;
            }
            return -1;
        }
        for (;;) {
            // The bits of the word from its first up to `bit`.
            const std::uint64_t word = marks_[bit >> 6] << (63 - (bit & 63));
            if (word != 0) {
                const std::size_t found = bit - static_cast<std::size_t>(std::countl_zero(word));
                return found >= row ? static_cast<std::int32_t>(found - row) : -1;
            }
            if ((bit | 63) - 63 <= row)
                return -1;
            bit = (bit | 63) - 64;
        }
    }

    friend void swap(StackGrid& a, StackGrid& b) noexcept {
        using std::swap;
        swap(a.cells_, b.cells_);
        swap(a.marks_, b.marks_);
        swap(a.allMarked_, b.allMarked_);
    }

private:
    std::size_t RowIndex(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
               static_cast<std::size_t>(x);
    }

    HexGrid<UnitStack> cells_;
    std::vector<std::uint64_t> marks_;
    bool allMarked_ = false;
};
