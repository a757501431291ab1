// Every button of every toolbar layout of the scenario editor, on the demo: enabled as its
// command's update handler says, and a click sends that command.

#include "tests/scened/wx/EditorWindowFixture.h"
#include "tests/shell/wx/ToolbarWalk.h"

namespace {

class EditorToolbarTest : public EditorWindowTest {};

TEST_F(EditorToolbarTest, EveryToolbarButtonOfEveryLayoutRunsItsCommand) {
    ASSERT_NO_FATAL_FAILURE(OpenFrame((dir / "demo.scn").string()));
    // The layouts follow the screen's width: the complete one, the middle and the smallest.
    for (const int width : {1280, 900, 700}) {
        frame->SetScreenSizeSource([width] { return Size{width, kHeight}; });
        frame->RebuildToolbar();
        RunEventsFor(50);
        WalkToolbar(*frame, "screen " + std::to_string(width));
    }
}

} // namespace
