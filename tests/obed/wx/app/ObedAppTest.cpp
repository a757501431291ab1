// The order-of-battle editor started as a user starts it: its own application object on a
// file of the command line. Its window is maximised: on a display without a window manager
// (which would do the maximising) it takes the whole screen, 1600 x 1200 under make test.
#include <gtest/gtest.h>
#include <wx/display.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "obed/wx/OobEditorApp.h"
#include "obed/wx/OobEditorFrame.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

OobEditorFrame* Frame() {
    return dynamic_cast<OobEditorFrame*>(wxTheApp->GetTopWindow());
}

TEST(ObedAppTest, TheEditorIsShownMaximisedOnItsFile) {
    ASSERT_NE(Frame(), nullptr);
    OobEditorFrame& frame = *Frame();
    ASSERT_TRUE(RunEventsUntil([&] { return frame.FirstShowDone(); }, 10000));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(RunEventsUntil([&] { return frame.GetScreenRect() == screen; }, 5000))
        << frame.GetScreenRect().width << " x " << frame.GetScreenRect().height << " on "
        << screen.width << " x " << screen.height;
    EXPECT_TRUE(frame.IsShownOnScreen());
    EXPECT_GT(frame.Document().TopNodes().Count(), 0u);
    EXPECT_NE(frame.GetTitle().Find("demo.oob"), wxNOT_FOUND);
}

} // namespace

int main(int argc, char** argv) {
    const bool listOnly = ListsTestsOnly(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listOnly)
        return RUN_ALL_TESTS();
    // The editor's own start: the data folder of the build, the demo order of battle named
    // on its command line.
    setenv("KV_DATA_DIR", KV_BUILD_DIR "/run", 1);
    std::string program = "obed", file = KV_BUILD_DIR "/run/demo.oob";
    char* editorArgs[] = {program.data(), file.data(), nullptr};
    int editorArgc = 2;
    if (!StartWindowTests(new OobEditorApp(), editorArgc, editorArgs))
        return 1;
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "obed did not start\n");
        wxEntryCleanup();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    if (wxWindow* top = wxTheApp->GetTopWindow()) {
        if (auto* frame = dynamic_cast<DocFrame*>(top))
            frame->SetModified(false);
        top->Destroy();
    }
    RunEventsFor(50);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
