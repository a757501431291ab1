// The scan-order tree against a plain scan of the same row, through growth, clearing and
// values set back to empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/Random.h"
#include "rules/ScanMinTree.h"

namespace {

std::int32_t ScanFirstAtMost(const std::vector<std::int32_t>& row, std::int32_t from,
                             std::int32_t limit) {
    for (std::int32_t p = std::max(from, 0); p < static_cast<std::int32_t>(row.size()); ++p)
        if (row[static_cast<std::size_t>(p)] <= limit)
            return p;
    return -1;
}

TEST(ScanMinTree, FindsWhatAScanFinds) {
    Random r(7);
    ScanMinTree tree;
    std::vector<std::int32_t> row;
    // After growing, rows shorter and longer again than the one cleared, so that a clear
    // must leave every position empty whatever the row before it held.
    const std::int32_t later[] = {1000, 30, 600, 2, 129, 64, 65};
    for (int round = 0; round < 4 + 7; ++round) {
        tree.Clear();
        row.clear();
        // Rows of 1 to about 700 positions, so that the tree grows past its first size.
        const auto size = round < 4
                              ? static_cast<std::int32_t>(1 + r.Next() * 700 * (round + 1) / 4)
                              : later[round - 4];
        for (int op = 0; op < 3000; ++op) {
            const auto p = static_cast<std::int32_t>(r.Next() * size);
            const std::int32_t value =
                r.Next() < 0.3 ? ScanMinTree::kEmpty : static_cast<std::int32_t>(r.Next() * 50);
            tree.Set(p, value);
            if (row.size() <= static_cast<std::size_t>(p))
                row.resize(static_cast<std::size_t>(p) + 1, ScanMinTree::kEmpty);
            row[static_cast<std::size_t>(p)] = value;
            ASSERT_EQ(tree.Size(), static_cast<std::int32_t>(row.size()));
            const auto from = static_cast<std::int32_t>(r.Next() * (size + 2)) - 1;
            const auto limit = static_cast<std::int32_t>(r.Next() * 50);
            ASSERT_EQ(tree.FirstAtMost(from, limit), ScanFirstAtMost(row, from, limit))
                << "from " << from << " limit " << limit;
            ASSERT_EQ(tree.Value(p), value);
        }
    }
    EXPECT_EQ(ScanMinTree().FirstAtMost(0, 10), -1) << "an empty tree finds nothing";
}

} // namespace
