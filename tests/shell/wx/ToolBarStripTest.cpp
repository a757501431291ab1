/*
 * Runs the toolbar strip in a headless host, so that layout, mouse handling and drawing are tested
 * without a real window. The fixture gives the strip its texts and buttons, creates it in the host
 * and then sizes the host to the height the strip asks for. The tests send mouse events through
 * the host and read the recorded command and hover ids, or look at pixels of the host's screen.
 */
#include "shell/wx/ToolBarStrip.h"

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"

namespace {

// A mouse event of the action at the point, the rest as default.
MouseEvent MouseAt(MouseAction action, Point pos) {
    MouseEvent e;
    e.action = action;
    e.pos = pos;
    return e;
}

// 1705 | 201 | 305 301, wrapped after 201 into a second row.
class ToolBarStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        strip.SetTextSource([](int id) { return id == 1705 ? "Move/Fire" : "Next"; });
        // The two lists run in parallel: a 0 is a separator, and the one true flag belongs to the
        // separator after 201, which ends the first row.
        strip.SetButtons({1705, 0, 201, 0, 305, 301}, {false, false, false, true, false, false});
        ASSERT_TRUE(strip.Create(host));
        host.Resize(200, strip.StripHeight());
        strip.onCommand = [this](int id) { commands.push_back(id); };
        strip.onHover = [this](int id) { hovers.push_back(id); };
    }
    void Click(Point p) {
        host.SendMouse(MouseAt(MouseAction::Move, p));
        host.SendMouse(MouseAt(MouseAction::LeftDown, p));
        host.SendMouse(MouseAt(MouseAction::LeftUp, p));
    }
    static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Pixels of a rectangle on the screen that differ from the face colour.
    int Marked(const Rect& r) const {
        // Each comparison adds 1 or 0. The right and bottom edges are left out, so buttons that
        // share an edge are not counted into each other.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (host.Screen().Pixel(x, y) & kColourMask) != ToolBarStrip::kFace;
        return n;
    }

    // Pixels of a rectangle that differ between an earlier copy of the screen and the screen now;
    // the rectangle must lie inside both.
    int Changed(const Surface& before, const Rect& r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += before.Pixel(x, y) != host.Screen().Pixel(x, y);
        return n;
    }

    // Declared before the strip and so destroyed after it, as the strip is created in this host.
    HeadlessHost host{200, 60};
    ToolBarStrip strip;
    std::vector<int> commands;
    std::vector<int> hovers;
};

TEST_F(ToolBarStripTest, ButtonsSitInTheirRowsAndTheStripIsTallEnough) {
    EXPECT_EQ(strip.RowCount(), 2);
    EXPECT_EQ(strip.StripHeight(), 2 * ToolBarStrip::kRowHeight + 2);
    EXPECT_EQ(strip.ButtonRect(1705), (Rect{0, 2, 27, 28}));
    // Button 1705 ends at x 27 and the separator takes 8 pixels, so 201 starts at 35; the point
    // (30, 10) tested below falls in that gap.
    EXPECT_EQ(strip.ButtonRect(201), (Rect{35, 2, 62, 28}));
    // The wrapped separator is not drawn: the second row starts at the left edge.
    EXPECT_EQ(strip.ButtonRect(305), (Rect{0, 30, 27, 56}));
    EXPECT_EQ(strip.ButtonRect(301), (Rect{27, 30, 54, 56}));
    EXPECT_EQ(strip.CommandAt({30, 10}), 0); // the separator
    host.Update();
    for (const int id : {1705, 201, 305, 301})
        EXPECT_GT(Marked(strip.ButtonRect(id)), 20) << id;
    EXPECT_EQ(Marked(Rect{70, 2, 190, 28}), 0); // nothing right of the first row
}

TEST_F(ToolBarStripTest, ClicksSendTheCommandOfAnEnabledButtonOnly) {
    Click(Centre(strip.ButtonRect(201)));
    EXPECT_EQ(commands, (std::vector<int>{201}));
    strip.SetState(201, {false, false});
    Click(Centre(strip.ButtonRect(201)));
    EXPECT_EQ(commands, (std::vector<int>{201}));
    // Pressed on one button and released on another sends nothing.
    host.SendMouse(MouseAt(MouseAction::LeftDown, Centre(strip.ButtonRect(305))));
    host.SendMouse(MouseAt(MouseAction::Move, Centre(strip.ButtonRect(301))));
    host.SendMouse(MouseAt(MouseAction::LeftUp, Centre(strip.ButtonRect(301))));
    EXPECT_EQ(commands, (std::vector<int>{201}));
    // The release must end the capture even when it sends no command, or later mouse input would
    // still be held.
    EXPECT_FALSE(host.HasCapture());
}

TEST_F(ToolBarStripTest, HoverTellsTheCommandAndLeavingTellsNone) {
    host.SendMouse(MouseAt(MouseAction::Move, Centre(strip.ButtonRect(1705))));
    host.SendMouse(MouseAt(MouseAction::Move, Centre(strip.ButtonRect(1705))));
    host.SendMouse(MouseAt(MouseAction::Move, {30, 10}));
    host.SendMouse(MouseAt(MouseAction::Move, Centre(strip.ButtonRect(305))));
    host.SendMouse(MouseAt(MouseAction::Leave, {}));
    // Five events give four calls: the second move stays on the same button and is not told again,
    // while the separator and leaving each give 0.
    EXPECT_EQ(hovers, (std::vector<int>{1705, 0, 305, 0}));
}

TEST_F(ToolBarStripTest, CheckedAndDisabledButtonsLookDifferent) {
    host.Update();
    const Rect r = strip.ButtonRect(1705);
    // A copy, since the host's screen is compared with it after the state has changed.
    const Surface before = host.Screen();
    strip.SetState(1705, {true, true});
    EXPECT_GT(Changed(before, r), 50);
    // Its top-left edge is dark when sunk, light when raised.
    EXPECT_EQ(host.Screen().Pixel(r.left, r.top + 5) & kColourMask, Rgb(128, 128, 128));
    EXPECT_EQ(before.Pixel(r.left, r.top + 5) & kColourMask, Rgb(255, 255, 255));
    const Surface enabled = host.Screen();
    strip.SetState(201, {false, false});
    EXPECT_GT(Changed(enabled, strip.ButtonRect(201)), 20);
    EXPECT_EQ(Changed(enabled, strip.ButtonRect(305)), 0);
}

TEST_F(ToolBarStripTest, ImagesComeFromTheSheetByButtonOrder) {
    Surface sheet(4 * ToolBarStrip::kImageSize, ToolBarStrip::kImageSize, Rgb(255, 255, 255));
    sheet.Fill(Rect{40, 5, 60, 15}, Rgb(255, 0, 0)); // the third button's image: 305
    strip.SetImages(&sheet);
    host.Update();
    const Rect r = strip.ButtonRect(305);
    // The image sits 3 pixels inside the button, so this reads image point (10, 8), which is sheet
    // point (50, 8) in the red rows 5 to 14. The check after it reads image row 2, above the red,
    // where the sheet is white.
    EXPECT_EQ(host.Screen().Pixel(r.left + 3 + 10, r.top + 3 + 8) & kColourMask, Rgb(255, 0, 0));
    // White is the face: the button's own colour shows through.
    EXPECT_EQ(host.Screen().Pixel(r.left + 3 + 10, r.top + 3 + 2) & kColourMask,
              ToolBarStrip::kFace);
}

} // namespace
