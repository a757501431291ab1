// The message line under a toolbar button's help, by real input: a refusal said while the
// pointer rests on a button waits under the help and shows, with its beep, once the pointer
// has left the buttons; said with the pointer on the map it shows at once, with its beep.

#include <X11/keysym.h>
#include <wx/statusbr.h>

#include <string>

#include "platform/wx/WxWindowHost.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/QuietInput.h"
#include "tests/shell/app/MainFrameFixture.h"

namespace {

// The main frame that tells a button's help.
class HelpFrame : public TestMainFrame {
public:
    using TestMainFrame::TestMainFrame;
    std::string HelpOf(int id) const { return ButtonHelp(id); }
};

class MessageLineTest : public MainFrameTest {
protected:
    std::string LineText() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }
    wxPoint ButtonPoint(int id) const {
        const Rect r = frame->ToolBar().ButtonRect(id);
        return frame->ToolBarWindow()->DrawingArea()->ClientToScreen(
            wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    wxPoint MapPoint() const {
        return frame->MapWindow()->DrawingArea()->ClientToScreen(wxPoint(300, 300));
    }
    void MoveTo(const wxPoint& screen) {
        QuietInput::MoveMouse(screen);
        QuietInput::Sync();
    }
};

// B asks for a berserk charge, which this game never allows: the refusal goes to the message
// line with a beep. The battle counts a refused charge as a change, which tells that the key
// was carried out.
TEST_F(MessageLineTest, ARefusalUnderAButtonsHelpShowsWithItsBeepWhenThePointerLeaves) {
    constexpr const char* kRefusal = "Berserk attacks have not been enabled for this game";
    constexpr int kButton = 102;
    for (const bool onButton : {false, true}) {
        SCOPED_TRACE(onButton ? "the pointer on a button" : "the pointer on the map");
        settings.SetInt("Options", "prompt", 0);
        auto* helpFrame = new HelpFrame(settings, Line("demo.scn"));
        ASSERT_NO_FATAL_FAILURE(Show(helpFrame));
        ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
        RunEventsFor(50);
        frame->SetModified(false);
        const std::string help = helpFrame->HelpOf(kButton);
        MoveTo(MapPoint());
        RunEventsFor(50);
        if (onButton) {
            MoveTo(ButtonPoint(kButton));
            ASSERT_TRUE(RunEventsUntil([&] { return LineText() == help; }, 3000)) << LineText();
        }
        const int beeps = prompts.Beeps();
        QuietInput::Key(XK_b, true);
        QuietInput::Key(XK_b, false);
        QuietInput::Sync();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->IsModified(); }, 3000))
            << "the key was not carried out";
        RunEventsFor(100);
        if (onButton) {
            // The help stays while the pointer rests on the button, and so does the beep.
            EXPECT_EQ(LineText(), help);
            EXPECT_EQ(prompts.Beeps(), beeps);
            MoveTo(MapPoint());
            EXPECT_TRUE(RunEventsUntil([&] { return LineText() != help; }, 3000));
        }
        EXPECT_EQ(LineText(), kRefusal);
        EXPECT_EQ(prompts.Beeps(), beeps + 1);
        // The next hover shows the help again, and its leave the status of the moment.
        MoveTo(ButtonPoint(kButton));
        EXPECT_TRUE(RunEventsUntil([&] { return LineText() == help; }, 3000)) << LineText();
        MoveTo(MapPoint());
        EXPECT_TRUE(RunEventsUntil([&] { return LineText() != help; }, 3000));
        EXPECT_NE(LineText(), kRefusal);
        EXPECT_EQ(prompts.Beeps(), beeps + 1);
        frame->SetModified(false);
        frame->Close(true);
        frame = nullptr;
        RunEventsFor(20);
    }
}

} // namespace
