// Every button of every toolbar layout of the game, on the demo as the player starts it:
// enabled as its command's update handler says, and a click sends that command.

#include "tests/shell/app/MainFrameFixture.h"
#include "tests/shell/wx/ToolbarWalk.h"

namespace {

TEST_F(MainFrameTest, EveryToolbarButtonOfEveryLayoutRunsItsCommand) {
    ASSERT_NO_FATAL_FAILURE(Open(Line("demo.scn"), false));
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
    // The layouts follow the screen's width: the complete one, the 800 and the smallest.
    for (const int width : {1024, 800, 640}) {
        frame->SetScreenSizeSource([width] { return Size{width, 768}; });
        frame->RebuildToolbar();
        RunEventsFor(50);
        WalkToolbar(*frame, "screen " + std::to_string(width));
    }
}

} // namespace
