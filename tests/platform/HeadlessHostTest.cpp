/*
 * Drives a window through a host that has no real display: the test fires timers, sends mouse
 * events and reads the host's screen and invalid region directly. ProbeWindow records the
 * callbacks it receives, so each test can compare what went into the host with what reached the
 * window. The later tests cover the link between the two, which has to be cut cleanly whichever is
 * destroyed first, and the dialog result the host keeps.
 */
#include "platform/HeadlessHost.h"

#include <gtest/gtest.h>

namespace {

// A mouse event of the action at the point, the rest as default.
MouseEvent MouseAt(MouseAction action, Point pos) {
    MouseEvent e;
    e.action = action;
    e.pos = pos;
    return e;
}

// A window that fills its buffer with one colour and presents what it is asked to paint.
class ProbeWindow : public SurfaceWindow {
public:
    Surface buffer{20, 10, Rgb(0, 0, 255)};
    std::vector<int> timers;
    std::vector<MouseEvent> mouse;
    std::vector<Rect> paints;
    int created = 0;

    int OnCreate() override {
        ++created;
        // Create must attach the host before it calls OnCreate, or this timer would not be
        // registered there.
        StartTimer(3, 100);
        return 0;
    }
    void OnPaint(const Rect& r) override {
        paints.push_back(r);
        PresentBuffer(buffer, r);
    }
    void OnTimer(int id) override { timers.push_back(id); }
    void OnMouse(const MouseEvent& e) override { mouse.push_back(e); }
};

TEST(HeadlessHostTest, CreateTimersMouseAndPaint) {
    HeadlessHost host(20, 10);
    ProbeWindow w;
    ASSERT_TRUE(w.Create(host));
    EXPECT_EQ(w.created, 1);
    EXPECT_EQ(host.TimerPeriod(3), 100u);
    EXPECT_TRUE(host.FireTimer(3));
    EXPECT_FALSE(host.FireTimer(4));
    EXPECT_EQ(w.timers, std::vector<int>{3});

    host.SendMouse(MouseAt(MouseAction::LeftDown, {5, 6}));
    ASSERT_EQ(w.mouse.size(), 1u);
    EXPECT_EQ(w.mouse[0].pos, (Point{5, 6}));

    w.Invalidate({2, 2, 4, 4});
    // Rectangles exclude their right and bottom edges: columns 2 and 3 were invalid, column 2 is
    // now valid, so {3, 2, 4, 4} is left to paint.
    w.Validate({2, 2, 3, 4});
    w.Update();
    ASSERT_EQ(w.paints.size(), 1u);
    EXPECT_EQ(w.paints[0], (Rect{3, 2, 4, 4}));
    EXPECT_EQ(host.Screen().Pixel(3, 3), Rgb(0, 0, 255));
    // Column 2 was validated before the update, so nothing was presented there and the screen
    // keeps its initial 0.
    EXPECT_EQ(host.Screen().Pixel(2, 3), 0u);
    w.Update(); // nothing left to paint
    EXPECT_EQ(w.paints.size(), 1u);
}

TEST(HeadlessHostTest, ScrollingTheScreenInvalidatesTheUncoveredStrip) {
    HeadlessHost host(20, 10);
    ProbeWindow w;
    ASSERT_TRUE(w.Create(host));
    w.buffer.SetPixel(10, 5, Rgb(255, 0, 0));
    w.PresentBuffer(w.buffer, w.buffer.Bounds());
    // Content moves left by 4, taking the red pixel from x = 10 to 6 and uncovering columns 16 to
    // 19.
    w.ScrollContents(-4, 0);
    EXPECT_EQ(host.Screen().Pixel(6, 5), Rgb(255, 0, 0));
    EXPECT_EQ(host.InvalidRegion().BoundingBox(), (Rect{16, 0, 20, 10}));
}

TEST(HeadlessHostTest, EitherSideMayGoFirst) {
    auto host = std::make_unique<HeadlessHost>(10, 10);
    {
        ProbeWindow w;
        ASSERT_TRUE(w.Create(*host));
        EXPECT_FALSE(ProbeWindow().Create(*host)); // one window per host
    }
    // Destroying the window detached it and stopped timer 3, which OnCreate had started; the host
    // can then take another window.
    EXPECT_EQ(host->Client(), nullptr);
    EXPECT_FALSE(host->TimerRunning(3));
    ProbeWindow w;
    ASSERT_TRUE(w.Create(*host));
    host.reset();
    EXPECT_FALSE(w.IsCreated());
    w.StartTimer(1, 10); // a window without a host does nothing
    EXPECT_EQ(w.ClientSize(), (Size{0, 0}));
}

TEST(HeadlessHostTest, RecordsHowTheWindowEndsItsDialog) {
    HeadlessHost host(10, 10);
    ProbeWindow w;
    w.EndDialog(DialogResult::Ok); // not created: nothing happens
    ASSERT_TRUE(w.Create(host));
    EXPECT_FALSE(host.EndedDialog().has_value());
    w.EndDialog(DialogResult::Cancel);
    EXPECT_EQ(host.EndedDialog(), DialogResult::Cancel);
}

} // namespace
