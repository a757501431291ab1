#include <gtest/gtest.h>

#include "common/HexGrid.h"

TEST(HexGrid, StoresColumnMajorAndReshapesOnDimensionsNotCount) {
    HexGrid<int> grid;
    EXPECT_EQ(grid.Size(), 0u);
    EXPECT_TRUE(grid.Reshape(3, 4, -1));
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 4);
    grid.At(2, 1) = 7;
    EXPECT_EQ(grid[2 * 4 + 1], 7); // (x, y) at x * height + y
    EXPECT_EQ(grid.At(0, 0), -1);

    // Same shape: nothing changes.
    EXPECT_FALSE(grid.Reshape(3, 4, 0));
    EXPECT_EQ(grid.At(2, 1), 7);

    // Same element count, other shape: reshaped, so (x, y) keeps meaning x * height + y.
    EXPECT_TRUE(grid.Reshape(4, 3, 0));
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_EQ(grid.At(3, 2), 0);
    grid.At(3, 2) = 5;
    EXPECT_EQ(grid[3 * 3 + 2], 5);

    EXPECT_TRUE(grid.Contains(3, 2));
    EXPECT_FALSE(grid.Contains(4, 0));
    EXPECT_FALSE(grid.Contains(0, -1));
    grid.Fill(9);
    for (int v : grid)
        EXPECT_EQ(v, 9);
}
