#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/Random.h"
#include "common/StackGrid.h"

namespace {

// The hexes of the grid with units, each of them marked.
bool EveryStackWithUnitsIsMarked(const StackGrid& grid) {
    for (std::int32_t x = 0; x < grid.Width(); ++x)
        for (std::int32_t y = 0; y < grid.Height(); ++y)
            if (!grid.At(x, y).IsEmpty() && !grid.IsMarked(x, y))
                return false;
    return true;
}

// NextMarkedInRow as a walk of IsMarked.
std::int32_t PlainNextMarked(const StackGrid& grid, std::int32_t x, std::int32_t y,
                             std::int32_t dx) {
    for (; x >= 0 && x < grid.Width(); x += dx)
        if (grid.IsMarked(x, y))
            return x;
    return -1;
}

} // namespace

// A stack taken for changing is marked; one read is not; a marked empty stack may lose
// its mark; a grid reshaped or cleared has none.
TEST(StackGrid, MarksTheStacksTakenForChanging) {
    StackGrid grid;
    EXPECT_TRUE(grid.Reshape(5, 3));
    for (std::int32_t x = 0; x < 5; ++x)
        for (std::int32_t y = 0; y < 3; ++y)
            EXPECT_FALSE(grid.IsMarked(x, y));
    EXPECT_TRUE(std::as_const(grid).At(2, 1).IsEmpty());
    EXPECT_FALSE(grid.IsMarked(2, 1));
    grid.At(2, 1).Append(PlacedUnit());
    EXPECT_TRUE(grid.IsMarked(2, 1));
    EXPECT_FALSE(grid.IsMarked(1, 2));
    EXPECT_FALSE(grid.IsMarked(3, 1));

    // Emptied, the stack keeps its mark until a walker takes it away.
    grid.At(2, 1).Clear();
    EXPECT_TRUE(grid.IsMarked(2, 1));
    grid.Unmark(2, 1);
    EXPECT_FALSE(grid.IsMarked(2, 1));

    grid.At(4, 2).Append(PlacedUnit());
    EXPECT_FALSE(grid.Reshape(5, 3)); // same shape: stacks and marks kept
    EXPECT_TRUE(grid.IsMarked(4, 2));
    grid.Clear();
    EXPECT_TRUE(std::as_const(grid).At(4, 2).IsEmpty());
    grid.Unmark(4, 2);
    EXPECT_FALSE(grid.IsMarked(4, 2));
    grid.At(0, 0).Append(PlacedUnit());
    EXPECT_TRUE(grid.Reshape(3, 5));
    EXPECT_TRUE(std::as_const(grid).At(0, 0).IsEmpty());
    EXPECT_FALSE(grid.IsMarked(0, 0));
}

// The walks that may change any stack mark every hex; settling marks just the stacks with
// units again. Reading walks mark nothing.
TEST(StackGrid, WholeGridChangesMarkEveryHexUntilSettled) {
    StackGrid grid;
    grid.Reshape(70, 4);
    const auto settledAndExact = [&grid] {
        grid.Settle();
        for (std::int32_t x = 0; x < 70; ++x)
            for (std::int32_t y = 0; y < 4; ++y)
                if (grid.IsMarked(x, y) != !std::as_const(grid).At(x, y).IsEmpty())
                    return false;
        return true;
    };
    // Through the column walk: the stack of (65, 3) at index 65 * 4 + 3.
    for (auto it = grid.begin(); it != grid.end(); ++it)
        if (it - grid.begin() == 65 * 4 + 3)
            it->Append(PlacedUnit());
    EXPECT_TRUE(grid.IsMarked(0, 0));
    EXPECT_TRUE(grid.IsMarked(69, 2));
    EXPECT_TRUE(settledAndExact());
    EXPECT_TRUE(grid.IsMarked(65, 3));
    EXPECT_FALSE(grid.IsMarked(0, 0));

    // Through an index, whose address reaches the next stacks of the column.
    UnitStack* column = &grid[7 * 4];
    column[2].Append(PlacedUnit());
    EXPECT_TRUE(grid.IsMarked(69, 0));
    EXPECT_TRUE(settledAndExact());
    EXPECT_TRUE(grid.IsMarked(7, 2));

    // Through the grid itself.
    grid.Cells().At(1, 1).Append(PlacedUnit());
    EXPECT_TRUE(grid.IsMarked(3, 3));
    EXPECT_TRUE(settledAndExact());
    EXPECT_TRUE(grid.IsMarked(1, 1));

    // Reading walks.
    std::size_t held = 0;
    for (const UnitStack& stack : std::as_const(grid))
        held += stack.IsEmpty() ? 0 : 1;
    held += std::as_const(grid)[0].Count() + std::as_const(grid).Cells().At(0, 1).Count();
    EXPECT_EQ(held, 3u);
    EXPECT_FALSE(grid.IsMarked(0, 0));

    // Swapped, the marks go with the stacks.
    StackGrid other;
    other.Reshape(2, 2);
    swap(grid, other);
    EXPECT_EQ(other.Width(), 70);
    EXPECT_TRUE(other.IsMarked(65, 3));
    EXPECT_FALSE(other.IsMarked(64, 3));
    EXPECT_EQ(grid.Width(), 2);
    EXPECT_FALSE(grid.IsMarked(1, 1));
    EXPECT_TRUE(EveryStackWithUnitsIsMarked(other));
}

// NextMarkedInRow finds what a hex-by-hex walk of the marks finds, from every hex of rows
// that begin and end inside words and across them, in both directions.
TEST(StackGrid, NextMarkedInRowFindsWhatTheWalkFinds) {
    Random random(17);
    for (std::int32_t width : {1, 5, 63, 64, 65, 130, 200}) {
        for (int round = 0; round < 6; ++round) {
            StackGrid grid;
            const std::int32_t height = 3;
            grid.Reshape(width, height);
            // Sparse rounds and dense ones; a row left without marks.
            const double density = round < 2 ? 0.02 : round < 4 ? 0.2 : 0.7;
            for (std::int32_t x = 0; x < width; ++x)
                for (std::int32_t y = 0; y < height - 1; ++y)
                    if (random.Next() < density)
                        grid.At(x, y).Append(PlacedUnit());
            ASSERT_TRUE(EveryStackWithUnitsIsMarked(grid));
            for (std::int32_t y = 0; y < height; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    for (std::int32_t dx : {1, -1}) {
                        ASSERT_EQ(grid.NextMarkedInRow(x, y, dx), PlainNextMarked(grid, x, y, dx))
                            << "width " << width << " round " << round << " from " << x << "," << y
                            << " step " << dx;
                    }
                }
            }
        }
    }
}
