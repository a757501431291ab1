// The map view on the demo battle in a real window: clicks, drags and right clicks sent to
// the host's drawing area report their hexes, the hot spot blinks on the real timer, and
// what the X server shows of the client area is the view's composite buffer.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "common/ProgramSettings.h"
#include "display/AnimationView.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tests/display/window/DisplayWindowSupport.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

// Targets for the view's callbacks. Counting, rather than setting a flag, also shows a callback
// that ran twice for one action.
struct Calls {
    int click = 0, right = 0, dragEnd = 0;
    int Click() { return ++click; }
    int Right() { return ++right; }
    int DragEnd() { return ++dragEnd; }
};

struct MapViewWindowTest : ::testing::Test, display_window_test::DemoViewWindow<AnimationView> {
    Calls calls;

    void SetUp() override {
        Open(wxSize(640, 480), 300);
        // A failed ASSERT in Open leaves only Open itself; without this check the lines below
        // would use a view that was never made.
        if (HasFatalFailure())
            return;
        // The callbacks point at calls, a member of the fixture. TearDown destroys the view while
        // calls still exists.
        view->SetClickCallback(std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::Click));
        view->SetRightClickCallback(
            std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::Right));
        view->SetDragEndCallback(
            std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::DragEnd));
    }
    void TearDown() override { Close(); }
    // Valid only for the current scroll position, so a test has to scroll before it asks for
    // points.
    wxPoint ClientPointOf(HexPos h) const {
        return wxPoint(view->HexCentreX(h.x, h.y) - view->ScrollOffsetX(),
                       view->HexCentreY(h.x, h.y) - view->ScrollOffsetY());
    }
    // Goes directly to the drawing area's handler; the real pointer does not move.
    void Send(wxEventType type, wxPoint at) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.SetEventObject(host->DrawingArea());
        host->DrawingArea()->GetEventHandler()->ProcessEvent(e);
    }
    bool ScreenShowsComposite() const {
        Surface shown;
        return display_window_test::ScreenShowsBuffer(host->DrawingArea(), *view->CompositeBuffer(),
                                                      shown);
    }
};

TEST_F(MapViewWindowTest, ClicksDragsAndRightClicksReportTheirHexes) {
    view->ScrollTo(2, 1);
    // Press and release in the same hex make a click and no drag.
    Send(wxEVT_LEFT_DOWN, ClientPointOf({5, 4}));
    Send(wxEVT_LEFT_UP, ClientPointOf({5, 4}));
    EXPECT_EQ(calls.click, 1);
    EXPECT_EQ(calls.dragEnd, 0);
    EXPECT_EQ(view->HotSpot(), HexPos(5, 4));
    Send(wxEVT_LEFT_DOWN, ClientPointOf({6, 3}));
    // Released in another hex, the same pair of events is a drag: the hot spot stays where the
    // button went down, (6, 3), and the target is where it came up, (8, 5).
    Send(wxEVT_LEFT_UP, ClientPointOf({8, 5}));
    EXPECT_EQ(calls.dragEnd, 1);
    EXPECT_EQ(view->HotSpot(), HexPos(6, 3));
    EXPECT_EQ(view->TargetHex(), HexPos(8, 5));
    // The press alone reports a right click, with no release sent, and moves the target from (8,
    // 5) to (7, 6).
    Send(wxEVT_RIGHT_DOWN, ClientPointOf({7, 6}));
    EXPECT_EQ(calls.right, 1);
    EXPECT_EQ(view->TargetHex(), HexPos(7, 6));
}

TEST_F(MapViewWindowTest, HotSpotBlinksOnTheTimerAndTheScreenShowsTheComposite) {
    view->MoveHotSpot(4, 4);
    ASSERT_TRUE(RunEventsUntil([&] { return ScreenShowsComposite(); }));
    // The blink may be in either phase by now, so the test notes the phase and waits for it to
    // change and to come back: one whole cycle. The screen is compared after each change, because
    // a new state in the view has yet to reach the X server.
    const bool shown = view->HotSpotShown();
    ASSERT_TRUE(RunEventsUntil([&] { return view->HotSpotShown() != shown; }));
    EXPECT_TRUE(RunEventsUntil([&] { return ScreenShowsComposite(); }));
    ASSERT_TRUE(RunEventsUntil([&] { return view->HotSpotShown() == shown; }));
    EXPECT_TRUE(RunEventsUntil([&] { return ScreenShowsComposite(); }));
}

} // namespace
