/*
 * Checks which toolbar is chosen for a screen, how it is broken into rows, and the menu texts for
 * two side names. ForScreen gives a list of command ids in which 0 is a separator, WrapToolBar
 * marks the separators where a new row starts, and ToolBarRows turns list and marks into rows of
 * indexes into that list. The marks must come from the same list that is passed with them.
 */
#include "shell/ToolbarLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/MenuTexts.h"

TEST(ToolbarLayout, ChosenByScreenWidthAndTheCompleteOption) {
    struct Case {
        int width;
        bool complete;
        int bitmap;
        std::size_t entries;
    };
    // The pairs 799/800 and 1023/1024 sit on both sides of the width limits. The complete option
    // gives the largest bar at any of the widths tried.
    const Case cases[] = {
        {640, false, 1, 26},  {799, false, 1, 26},  {800, false, 2, 32}, {1023, false, 2, 32},
        {1024, false, 3, 39}, {1600, false, 3, 39}, {640, true, 3, 39},  {800, true, 3, 39},
    };
    for (const Case& c : cases) {
        const ToolbarLayout l = ToolbarLayout::ForScreen(c.width, c.complete);
        EXPECT_EQ(l.bitmap, c.bitmap) << c.width << " " << c.complete;
        EXPECT_EQ(l.entries.size(), c.entries) << c.width << " " << c.complete;
    }
    const auto small = ToolbarLayout::ForScreen(640, false).entries;
    const std::vector<int> expected = {1705, 0,   201,  0,   305,  301, 302, 304, 303,
                                       0,    401, 402,  502, 1008, 0,   701, 702, 801,
                                       805,  707, 1503, 0,   901,  904, 905, 903};
    EXPECT_EQ(small, expected);
    const auto full = ToolbarLayout::ForScreen(1280, false).entries;
    EXPECT_EQ(full.front(), 1705);
    EXPECT_EQ(full.back(), 1401);
    EXPECT_EQ(std::count(full.begin(), full.end(), 0), 7);
}

TEST(WrapToolBar, ABarThatFitsHasNoMarks) {
    const auto entries = ToolbarLayout::ForScreen(1280, false).entries;
    // With 27 per button and 8 per separator, the 32 buttons and 7 separators take 864 + 56 = 920,
    // well below 1280.
    const auto wraps = WrapToolBar(entries, 1280);
    EXPECT_EQ(wraps.size(), entries.size());
    EXPECT_EQ(std::count(wraps.begin(), wraps.end(), true), 0);
    EXPECT_EQ(ToolBarRows(entries, wraps).size(), 1u);
}

TEST(WrapToolBar, MarksTheLastSeparatorBeforeTheButtonThatReachesTheEdge) {
    // 1705 | 201 | 305 301 302 : edges 27, 35, 62, 70, 97, 124, 151.
    const std::vector<int> entries = {1705, 0, 201, 0, 305, 301, 302};
    // 302's edge plus half its width: 151 + 13 = 164.
    EXPECT_EQ(WrapToolBar(entries, 165), std::vector<bool>(7, false));
    // Reaching the width exactly is enough to wrap: 164 breaks the bar where 165 did not. The mark
    // goes back to index 3, the separator nearest before 302.
    const auto wraps = WrapToolBar(entries, 164);
    EXPECT_EQ(wraps, (std::vector<bool>{false, false, false, true, false, false, false}));
    const auto rows = ToolBarRows(entries, wraps);
    ASSERT_EQ(rows.size(), 2u);
    // The marked separator at index 3 belongs to neither row.
    EXPECT_EQ(rows[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rows[1], (std::vector<int>{4, 5, 6}));
}

TEST(WrapToolBar, NeverWrapsAtALeadingSeparatorOrWithoutOne) {
    // The second entry already passes 30, but a break at index 0 would leave an empty first row.
    const std::vector<int> leading = {0, 101, 102, 103, 104};
    EXPECT_EQ(WrapToolBar(leading, 30), std::vector<bool>(5, false));
    const std::vector<int> none = {101, 102, 103, 104};
    EXPECT_EQ(WrapToolBar(none, 30), std::vector<bool>(4, false));
}

TEST(WrapToolBar, EveryRowOfANarrowFrameFitsWhereItCan) {
    const auto entries = ToolbarLayout::ForScreen(1280, true).entries;
    for (const int width : {800, 640, 400}) {
        const auto wraps = WrapToolBar(entries, width);
        const auto rows = ToolBarRows(entries, wraps);
        EXPECT_GT(rows.size(), 1u) << width;
        std::size_t shown = 0;
        for (const auto& row : rows) {
            int x = 0;
            for (const int i : row)
                x += entries[i] == 0 ? kToolSeparatorWidth : kToolButtonWidth;
            // A row is only wider than the frame when it has no separator to break at.
            const bool breakable =
                std::any_of(row.begin() + 1, row.end(), [&](int i) { return entries[i] == 0; });
            if (breakable) {
                EXPECT_LE(x, width) << width;
            }
            shown += row.size();
        }
        // Each entry is either in a row or a separator used up by a break, so the two numbers add
        // up to the whole list.
        EXPECT_EQ(shown + std::count(wraps.begin(), wraps.end(), true), entries.size());
    }
}

TEST(MenuTexts, SideNamesOnTheAiItemsAndTheUnofferedItemsRemoved) {
    const MenuTexts m = MenuTexts::For("Blue", "Red");
    const std::vector<std::pair<int, std::string>> expected = {
        {1000, "Blue (Manual)"},
        {1003, "Red (Manual)"},
        {1001, "Blue (Automatic)"},
        {1004, "Red (Automatic)"},
        {1002, "Blue (Automatic with Fog-of-War)"},
        {1005, "Red (Automatic with Fog-of-War)"},
    };
    // The order of the texts is checked too, while the removed ids are sorted first because their
    // order does not matter here.
    EXPECT_EQ(m.texts, expected);
    auto removed = m.removed;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{403, 712, 713, 906, 1304, 1305}));
}
