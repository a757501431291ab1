// Waiting with the events running: the player's input held during a wait runs after it, in
// the order it came, and input that comes after the wait while that work still waits for
// its turn lines up behind it instead of overtaking it.

#include "platform/wx/WxEventWait.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "tests/platform/wx/WxTestSupport.h"

namespace {

TEST(WxEventWaitTest, InputAfterAWaitLinesUpBehindTheHeldWork) {
    const int owner = 0;
    std::vector<std::string> order;
    bool holdsWhileHeldWorkRuns = true, laterHeld = true, timerHeldAfterWait = true;
    wxGUIEventLoop loop;
    // A press comes while the program waits.
    wxTimer press;
    press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ASSERT_TRUE(WxEventWait::Active());
        ASSERT_TRUE(WxEventWait::HoldInput(&owner, [&] {
            order.push_back("press");
            holdsWhileHeldWorkRuns = WxEventWait::HoldsInput();
        }));
    });
    // The program's handler: a wait, then its release comes before the held press has run.
    wxTimer handler;
    handler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        EXPECT_FALSE(WxEventWait::HoldsInput());
        press.StartOnce(1);
        WxEventWait::Run(60);
        ASSERT_EQ(WxEventWait::HeldCount(), 1u) << "the press did not come in the wait";
        EXPECT_FALSE(WxEventWait::Active());
        EXPECT_TRUE(WxEventWait::HoldsInput());
        EXPECT_TRUE(WxEventWait::HoldInput(&owner, [&] { order.push_back("release"); }));
        // What is not input (a timer's tick) runs at once after the wait, as it always did.
        timerHeldAfterWait = WxEventWait::Hold(&owner, [] {});
    });
    wxTimer done;
    done.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (order.size() == 2) {
            // Nothing waits any more: input is carried out at once.
            laterHeld = WxEventWait::HoldsInput() ||
                        WxEventWait::HoldInput(&owner, [&] { order.push_back("later"); });
            loop.ScheduleExit();
        }
    });
    handler.StartOnce(1);
    done.Start(5);
    EXPECT_TRUE(RunLoopUntilExit(loop, 5000));
    done.Stop();
    EXPECT_EQ(order, (std::vector<std::string>{"press", "release"}));
    EXPECT_FALSE(holdsWhileHeldWorkRuns) << "a dialog the held work opens would not answer";
    EXPECT_FALSE(timerHeldAfterWait);
    EXPECT_FALSE(laterHeld);
    EXPECT_EQ(WxEventWait::HeldCount(), 0u);
}

} // namespace
