// The frame's window-free parts: the toolbar sets, their wrapping and the layout, and the
// menu changes by title and by the files present.

#include <gtest/gtest.h>

#include <algorithm>

#include "scened/EditorLayout.h"
#include "scened/EditorMenuChanges.h"
#include "scened/EditorToolbar.h"
#include "shell/ToolbarLayout.h"

namespace {

// Checks the values the scenario editor's frame is built from, using plain numbers instead of a
// window: the toolbar set for a screen width, the entries where that toolbar wraps, the rectangles
// of map and panel, and the menu changes. The tests share no fixture; each one asks for a value
// and compares its fields. The wrapping test takes its entries from the set for a 1024-pixel
// screen, so a change to that set reaches it too.
TEST(EditorToolbar, TheSetFollowsTheScreenWidthAndCompleteToolbar) {
    const struct {
        int width;
        bool complete;
        int bitmap;
        std::size_t entries;
    } cases[] = {
        {640, false, 1, 23},  {799, false, 1, 23},  {800, false, 2, 27}, {1023, false, 2, 27},
        {1024, false, 3, 40}, {1920, false, 3, 40}, {640, true, 3, 40},  {800, true, 3, 40},
    };
    // The widths lie on both sides of each limit: 799 and 800 separate bitmap 1 from 2, and 1023
    // and 1024 separate 2 from 3. With the complete flag, even 640 gets the 40 entries of bitmap
    // 3.
    for (const auto& c : cases) {
        const EditorToolbar t = EditorToolbar::ForScreen(c.width, c.complete);
        EXPECT_EQ(t.bitmap, c.bitmap) << c.width;
        EXPECT_EQ(t.entries.size(), c.entries) << c.width;
        EXPECT_EQ(t.entries.front(), 1601);
    }
    const auto full = EditorToolbar::ForScreen(1024, false).entries;
    EXPECT_EQ(full.back(), 1301);
    // An entry of 0 is a separator, so the full set has 34 commands and 6 places where a row may
    // break.
    EXPECT_EQ(std::count(full.begin(), full.end(), 0), 6);
}

TEST(EditorToolbar, ANarrowFrameWrapsAtTheLastSeparatorBeforeTheEdge) {
    const auto entries = EditorToolbar::ForScreen(1024, false).entries;
    // Wide enough: one row.
    const auto wide = WrapToolBar(entries, 2000);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), true), 0);
    // 400 pixels: rows break only at separators, never at the first entry's.
    const auto wraps = WrapToolBar(entries, 400);
    // The checks below index wraps by positions in entries, so a different size has to end the
    // test here.
    ASSERT_EQ(wraps.size(), entries.size());
    EXPECT_FALSE(wraps[1]);
    EXPECT_GT(std::count(wraps.begin(), wraps.end(), true), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (wraps[i]) {
            EXPECT_EQ(entries[i], 0) << i;
        }
    }
}

TEST(EditorLayout, TheMapTakesWhatTheToolbarAndPanelLeave) {
    const EditorLayout normal = EditorLayout::For(1280, 800, 28, 20, false);
    EXPECT_EQ(normal.map.top, 28);
    EXPECT_EQ(normal.map.Width(), 1280);
    // The map runs from 28 to 655 and the panel from 655 to 780, which leaves the last 20 pixels
    // free.
    EXPECT_EQ(normal.map.Height(), 800 - 28 - 20 - 125);
    EXPECT_TRUE(normal.panelShown);
    EXPECT_EQ(normal.panel.top, normal.map.bottom);
    EXPECT_EQ(normal.panel.Height(), 125);
    const EditorLayout full = EditorLayout::For(1280, 800, 28, 20, true);
    EXPECT_EQ(full.map.Height(), 800 - 28 - 20);
    EXPECT_FALSE(full.panelShown);
    // A client area smaller than the bars gives an empty map, never a negative one.
    EXPECT_EQ(EditorLayout::For(100, 50, 56, 20, false).map.Height(), 0);
}

TEST(EditorMenuChanges, OwnerItemsTakeTheSideNamesAndMissingFeaturesLoseTheirItems) {
    const struct {
        bool views3D, mapHelp, unitsAlt;
        std::vector<int> removed;
    } cases[] = {
        {true, true, true, {}},
        {false, true, true, {712, 713, 1104, 1105, 305, 306}},
        {true, false, true, {1304}},
        {true, true, false, {320}},
        {false, false, false, {712, 713, 1104, 1105, 305, 306, 1304, 320}},
    };
    for (const auto& c : cases) {
        const auto changes =
            EditorMenuChanges::For("Allied", "Communist", c.views3D, c.mapHelp, c.unitsAlt);
        // The ids are compared in order: those for the 3D views first, then map help, then the
        // alternative units.
        EXPECT_EQ(changes.removed, c.removed);
        ASSERT_EQ(changes.texts.size(), 2u);
        EXPECT_EQ(changes.texts[0], std::make_pair(402, std::string("Allied Owner")));
        EXPECT_EQ(changes.texts[1], std::make_pair(403, std::string("Communist Owner")));
    }
}

} // namespace
