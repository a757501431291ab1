// The scrolling window and the back-buffered drawing window on a headless host.
#include <gtest/gtest.h>

#include "display/DirectDrawWindow.h"
#include "display/SpriteSheetPair.h"
#include "platform/HeadlessHost.h"
#include "platform/Prompts.h"

namespace {

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kKey = Rgb(255, 0, 255);

// Records the scroll notifications and paints map pixel (x, y) in buffer colour
// x + 1000 * y (offset by the scroll position), so every shift can be checked.
class TestWindow : public DirectDrawWindow {
public:
    TestWindow() : DirectDrawWindow(0, 0) {}
    std::vector<std::string> log;

    // The base class goes first and its failure stops the creation. The composite buffer is made
    // here because the tests read and fill it directly.
    int OnCreate() override {
        if (DirectDrawWindow::OnCreate() < 0)
            return -1;
        CreateCompositeBuffer();
        return 0;
    }
    // Each override logs and then calls the base class, so a test can check the order of the steps
    // as well as the pixels they really moved. The sign is the way the picture moves: -10 shifts
    // it left.
    void ScrollBuffersX(int dx) override {
        log.push_back("bx" + std::to_string(dx));
        DirectDrawWindow::ScrollBuffersX(dx);
    }
    void ScrollBuffersY(int dy) override {
        log.push_back("by" + std::to_string(dy));
        DirectDrawWindow::ScrollBuffersY(dy);
    }
    void PresentStripX(int dx) override {
        log.push_back("px" + std::to_string(dx));
        DirectDrawWindow::PresentStripX(dx);
    }
    void PresentStripY(int dy) override {
        log.push_back("py" + std::to_string(dy));
        DirectDrawWindow::PresentStripY(dy);
    }
    // Logs without calling the base class, so a full redraw shows up in the log but paints
    // nothing.
    void RedrawAll() override { log.push_back("all"); }
};

struct DrawingWindowTest : ::testing::Test {
    HeadlessHost host{100, 80};
    TestWindow w;
    void SetUp() override {
        // The screen size has to be set before Create, because the window was built with 0 x 0 and
        // takes its buffer size from the screen.
        host.SetScreenSize({200, 160});
        ASSERT_TRUE(w.Create(host));
        // A column is 10 pixels wide with positions 0 to 20 and a row is 8 pixels high with
        // positions 0 to 30, so the 100 x 80 client shows 10 of each.
        w.SetHorizontalRange(10, 20);
        w.SetVerticalRange(8, 30);
    }
};

TEST_F(DrawingWindowTest, RangesClampAndPages) {
    EXPECT_EQ(w.BufferWidth(), 200); // 0 means the screen's size
    EXPECT_EQ(w.PageCols(), 10);
    EXPECT_EQ(w.PageRows(), 10);
    EXPECT_EQ(host.Bar(Orientation::Horizontal).max, 20);
    w.SetColumnPos(15);
    w.SetHorizontalRange(10, -4); // a negative max becomes 0 and lowers the position
    EXPECT_EQ(w.HMax(), 0);
    EXPECT_EQ(w.HPos(), 0);
    w.ScrollToColumn(5); // nothing to scroll on this axis
    EXPECT_EQ(w.HPos(), 0);
    // Setting positions and ranges directly shifts no buffer and draws nothing; that is left to
    // the ScrollTo calls.
    EXPECT_TRUE(w.log.empty());
}

TEST_F(DrawingWindowTest, ScrollBarCodes) {
    struct Case {
        ScrollCode code;
        int pos;
        int expected;
    };
    w.SetRowPos(12);
    // The cases run in order on one window, each starting from the position the last one left: 12,
    // 13, 12, 22, 12, 17, then 99 held to 30, 0, 30. The given position counts only for the two
    // thumb codes, so EndScroll's 5 changes nothing.
    for (const Case& c : {Case{ScrollCode::LineDown, 0, 13}, Case{ScrollCode::LineUp, 0, 12},
                          Case{ScrollCode::PageDown, 0, 22}, Case{ScrollCode::PageUp, 0, 12},
                          Case{ScrollCode::ThumbTrack, 17, 17},
                          Case{ScrollCode::ThumbPosition, 99, 30}, Case{ScrollCode::Top, 0, 0},
                          Case{ScrollCode::Bottom, 0, 30}, Case{ScrollCode::EndScroll, 5, 30}}) {
        host.SendScroll(Orientation::Vertical, c.code, c.pos);
        EXPECT_EQ(w.VPos(), c.expected) << int(c.code);
        EXPECT_EQ(host.Bar(Orientation::Vertical).pos, c.expected);
    }
    // With tracking off, dragging the thumb is ignored and the window stays at 30.
    w.SetThumbTrack(false);
    host.SendScroll(Orientation::Vertical, ScrollCode::ThumbTrack, 3);
    EXPECT_EQ(w.VPos(), 30);
}

// Each notch of the wheel is one line step, shifting the buffers as the scroll bars' arrows
// do; a turn past either end stops there.
TEST_F(DrawingWindowTest, WheelStepsByLinesAlongItsAxis) {
    w.SetColumnPos(3);
    w.SetRowPos(4);
    host.SendWheel(Orientation::Vertical, 2);
    EXPECT_EQ(w.VPos(), 6);
    EXPECT_EQ(w.HPos(), 3);
    // Two notches make two separate steps of one 8-pixel row, not a single shift of 16.
    EXPECT_EQ(w.log, (std::vector<std::string>{"by-8", "py-8", "by-8", "py-8"}));
    EXPECT_EQ(host.Bar(Orientation::Vertical).pos, 6);
    w.log.clear();
    host.SendWheel(Orientation::Horizontal, -1);
    EXPECT_EQ(w.HPos(), 2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"bx10", "px10"}));
    // From column 2 a turn of five stops at 0, and below a turn of 40 from row 6 stops at 30.
    host.SendWheel(Orientation::Horizontal, -5);
    EXPECT_EQ(w.HPos(), 0);
    host.SendWheel(Orientation::Vertical, 40);
    EXPECT_EQ(w.VPos(), 30);
    w.log.clear();
    host.SendWheel(Orientation::Vertical, 1); // at the end: nothing moves or draws
    EXPECT_TRUE(w.log.empty());
}

TEST_F(DrawingWindowTest, LineStepShiftsBuffersAndPresentsOnlyTheStrip) {
    Surface& comp = *w.CompositeBuffer();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            comp.SetPixel(x, y, x + 1000 * y);
    // Puts the pattern on the screen first, so that the later check can tell shifted pixels from
    // newly presented ones.
    w.PresentAll();
    host.ClearPresented();
    w.ScrollTo(1, 0); // one column right: the picture moves 10 pixels left
    EXPECT_EQ(w.log, (std::vector<std::string>{"bx-10", "px-10"}));
    // The pixel now at x = 0 stood at x = 10 before the shift, so in row 5 it holds 10 + 1000 * 5.
    EXPECT_EQ(comp.Pixel(0, 5), 10u + 5000);
    EXPECT_EQ(host.Screen().Pixel(0, 5), 10u + 5000);
    ASSERT_EQ(host.Presented().size(), 1u);
    // Only the 10 columns uncovered at the right edge are presented; the rest of the screen was
    // moved, not drawn again.
    EXPECT_EQ(host.Presented()[0], (Rect{90, 0, 100, 80}));
    EXPECT_TRUE(host.InvalidRegion().IsEmpty()); // the strip was validated
    w.log.clear();
    w.ScrollTo(1, 0); // already there: nothing
    EXPECT_TRUE(w.log.empty());
    w.ScrollTo(1, 1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"by-8", "py-8"}));
    w.log.clear();
    w.ScrollTo(5, 9); // both axes jump: one full redraw
    EXPECT_EQ(w.log, (std::vector<std::string>{"all"}));
    EXPECT_EQ(w.HPos(), 5);
    EXPECT_EQ(w.VPos(), 9);
    w.log.clear();
    w.ScrollTo(-3, 9); // a column before the start scrolls to 0
    EXPECT_EQ(w.HPos(), 0);
    // Going from column 5 to 0 moves the picture 5 * 10 pixels right. The row is unchanged, so
    // even a jump of several columns is done by shifting and not by a full redraw.
    EXPECT_EQ(w.log, (std::vector<std::string>{"bx50", "px50"}));
}

TEST_F(DrawingWindowTest, EdgeScrollOneAxisPerTickAndBarsComeBack) {
    w.SetColumnPos(5);
    w.SetRowPos(5);
    w.SetAutoScroll(true);
    EXPECT_FALSE(host.ScrollBarsShown());
    EXPECT_EQ(host.TimerPeriod(ScrollingWindow::kEdgeScrollTimer), 50u);
    host.SetCursorScreenPos({0, 0});
    // The cursor is in the top left corner and so touches two edges, but a tick moves one axis
    // only and the column wins: it goes from 5 to 4 while the row stays.
    host.FireTimer(1);
    EXPECT_EQ(w.HPos(), 4);
    EXPECT_EQ(w.VPos(), 5);
    host.SetCursorScreenPos({199, 159});
    host.FireTimer(1);
    host.FireTimer(1);
    EXPECT_EQ(w.HPos(), 6);
    EXPECT_EQ(w.VPos(), 5);
    // Away from the side edges only the bottom edge is touched, so now the row moves.
    host.SetCursorScreenPos({100, 159});
    host.FireTimer(1);
    EXPECT_EQ(w.VPos(), 6);
    w.SuspendEdgeScroll(true);
    host.FireTimer(1);
    EXPECT_EQ(w.VPos(), 6);
    w.SetAutoScroll(false);
    EXPECT_TRUE(host.ScrollBarsShown());
    EXPECT_FALSE(host.TimerRunning(1));
    // The bars were hidden while the positions changed, so they must show the current ones when
    // they return.
    EXPECT_EQ(host.Bar(Orientation::Horizontal).pos, 6);
    EXPECT_EQ(host.Bar(Orientation::Vertical).pos, 6);
}

TEST_F(DrawingWindowTest, BlitsAreTrimmedInProportionAndKeyed) {
    BitmapSurface sheet;
    ASSERT_TRUE(sheet.Create(8, 4));
    Surface& px = *sheet.Pixels();
    px.Fill(kKey);
    // Column 0 keeps the key colour and column x gets blue x * 20, so a pixel's blue value tells
    // which source column it came from.
    for (int x = 1; x < 8; ++x)
        px.Fill({x, 0, x + 1, 4}, Rgb(0, 0, x * 20));
    // Unkeyed: opaque.
    w.BlitToBufferAt({0, 0, 8, 4}, sheet, {0, 0}, BlitFlags::SourceColourKey, false);
    // The key flag has no effect while the sheet has no key, so the key-coloured column is copied
    // like the others.
    EXPECT_EQ(w.CompositeBuffer()->Pixel(0, 0), kKey);
    // From here the first pixel's colour is the sheet's key, so in the next blit column 0 leaves
    // the white beneath it.
    ASSERT_TRUE(sheet.SetColourKeyFromFirstPixel());
    w.CompositeBuffer()->Fill(kWhite);
    w.BlitToBufferAt({0, 10, 8, 14}, sheet, {0, 0}, BlitFlags::SourceColourKey, false);
    EXPECT_EQ(w.CompositeBuffer()->Pixel(0, 10), kWhite);
    EXPECT_EQ(w.CompositeBuffer()->Pixel(3, 10), Rgb(0, 0, 60));
    // Partly left of the buffer, after scrolling: source trimmed by the same share.
    w.SetColumnPos(1); // offset 10 pixels
    // Map x 6 to 14 less the 10-pixel offset is -4 to 4 in the buffer. The four source columns on
    // the left are cut off, so buffer pixel 0 shows column 4 (80) and pixel 3 shows column 7
    // (140).
    w.BlitToBufferAt({6, 20, 14, 24}, sheet, {0, 0}, BlitFlags::None, true);
    EXPECT_EQ(w.TerrainBuffer()->Pixel(0, 20), Rgb(0, 0, 80));
    EXPECT_EQ(w.TerrainBuffer()->Pixel(3, 20), Rgb(0, 0, 140));
    // Wholly outside: nothing.
    w.BlitToBufferAt({-100, 0, -92, 4}, sheet, {0, 0}, BlitFlags::None, false);
    // A stretched blit into the composite buffer doubles every pixel.
    w.SetColumnPos(0);
    // At double size, target column 3 comes from source column 3 / 2 = 1, whose blue is 20.
    w.BlitToBuffer({0, 30, 16, 38}, sheet, {0, 0, 8, 4}, BlitFlags::None, false);
    EXPECT_EQ(w.CompositeBuffer()->Pixel(3, 31), Rgb(0, 0, 20));
}

TEST_F(DrawingWindowTest, ClipStackIntersectsAndPops) {
    BitmapSurface solid;
    ASSERT_TRUE(solid.Create(200, 160));
    solid.Pixels()->Fill(Rgb(1, 2, 3));
    auto fill = [&] {
        w.CompositeBuffer()->Fill(kWhite);
        w.BlitToBufferAt({0, 0, 200, 160}, solid, {0, 0}, BlitFlags::None, false);
    };
    w.PushClipRegion(std::make_unique<Region>(Region::FromRect({0, 0, 50, 50})), false);
    // The second region is cut with the first and does not replace it: (30, 30) lies in both, (10,
    // 10) only in the first and (60, 60) only in the second, so only (30, 30) may be painted.
    w.PushClipRegion(std::make_unique<Region>(Region::FromRect({25, 25, 75, 75})), false);
    fill();
    EXPECT_EQ(w.CompositeBuffer()->Pixel(30, 30), Rgb(1, 2, 3));
    EXPECT_EQ(w.CompositeBuffer()->Pixel(10, 10), kWhite);
    EXPECT_EQ(w.CompositeBuffer()->Pixel(60, 60), kWhite);
    // A null region takes the top one off, which leaves the first clip in force.
    w.PushClipRegion(nullptr, false);
    fill();
    EXPECT_EQ(w.CompositeBuffer()->Pixel(10, 10), Rgb(1, 2, 3));
    EXPECT_EQ(w.CompositeBuffer()->Pixel(60, 60), kWhite);
    // A canvas over the buffer honours the clip too, in map pixels.
    {
        w.SetColumnPos(1);
        MapBufferDC dc(w, false);
        // At column 1 the canvas's x of 10 is buffer pixel 0, so the fill starts at the left edge
        // of the buffer and ends at the clip's edge at 50.
        dc.FillRect({10, 0, 200, 160}, {BrushStyle::Solid, Rgb(9, 9, 9)});
        w.SetColumnPos(0);
    }
    EXPECT_EQ(w.CompositeBuffer()->Pixel(0, 0), Rgb(9, 9, 9));
    EXPECT_EQ(w.CompositeBuffer()->Pixel(49, 0), Rgb(9, 9, 9));
    EXPECT_EQ(w.CompositeBuffer()->Pixel(50, 0), kWhite); // outside the clip
    w.PushClipRegion(nullptr, false);
    EXPECT_EQ(w.ClipDepth(), 0);
    fill();
    EXPECT_EQ(w.CompositeBuffer()->Pixel(60, 60), Rgb(1, 2, 3));
}

TEST_F(DrawingWindowTest, PresentIsClippedToTheClientArea) {
    w.CompositeBuffer()->Fill(Rgb(7, 7, 7));
    w.Present({50, 50, 180, 150});
    ASSERT_EQ(host.Presented().size(), 1u);
    // The rectangle reaches past the 100 x 80 client area though not past the buffer, so its right
    // and bottom are cut to 100 and 80.
    EXPECT_EQ(host.Presented()[0], (Rect{50, 50, 100, 80}));
    host.ClearPresented();
    w.Invalidate({0, 0, 10, 10});
    w.Update(); // a paint presents the invalid area
    ASSERT_EQ(host.Presented().size(), 1u);
    EXPECT_EQ(host.Screen().Pixel(5, 5), Rgb(7, 7, 7));
}

TEST_F(DrawingWindowTest, SheetPairsAndMissingSheets) {
    SpriteSheetPair pair;
    pair.full = std::make_unique<BitmapSurface>();
    ASSERT_TRUE(pair.full->Create(76, 62));
    pair.full->Pixels()->Fill(Rgb(0, 200, 0));
    w.CompositeBuffer()->Fill(kWhite);
    pair.Draw(w, false, 50, 40, 76, 62, 0, 0, false);
    // The given point is the middle of the picture: the left edge is 50 - 76 / 2 = 12 and the top
    // is 40 - 62 / 2 = 9, so this is the first painted pixel.
    EXPECT_EQ(w.CompositeBuffer()->Pixel(12, 9), Rgb(0, 200, 0)); // left 50 - 38
    EXPECT_EQ(w.CompositeBuffer()->Pixel(11, 9), kWhite);
    pair.Draw(w, true, 50, 40, 76, 62, 0, 0, false); // no half sheet: nothing
    // The scripted prompts collect messages in place of showing them. They must be installed
    // before the load and removed before this local object ends.
    ScriptedPrompts prompts;
    Prompts::Install(&prompts);
    BitmapSurface broken;
    EXPECT_FALSE(broken.Load("/nonexistent/2DTrees100.bmp"));
    Prompts::Install(nullptr);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "Failure to create bitmap surface: /nonexistent/2DTrees100.bmp");
    EXPECT_EQ(prompts.Messages()[0].caption, "Direct Draw Message");
}

TEST_F(DrawingWindowTest, CursorsFollowTheIndex) {
    struct WithCursors : TestWindow {
        void Load() {
            SetCursors({StockCursor::Arrow, nullptr, {}}, {StockCursor::Cross, nullptr, {}});
        }
    };
    HeadlessHost h(50, 50);
    WithCursors c;
    ASSERT_TRUE(c.Create(h));
    EXPECT_FALSE(h.HoverCursor()); // no cursors loaded yet
    c.Load();
    EXPECT_TRUE(h.HoverCursor());
    EXPECT_EQ(h.CurrentCursor()->stock, StockCursor::Arrow);
    // A change of index shows at once, without another hover over the window.
    c.SetCursorIndex(1);
    EXPECT_EQ(h.CurrentCursor()->stock, StockCursor::Cross);
}

} // namespace
