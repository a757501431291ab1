// The message line under a toolbar button's help, by real input: every refusal said while
// the pointer rests on a button shows at once, in the order said, each with its beep, and
// stays on the line when the pointer then leaves the buttons; the help comes back at the next
// hover. Said with the pointer on the map, a refusal shows at once with its beep too.

#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "platform/wx/WxWindowHost.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/shell/app/MainFrameFixture.h"

namespace {

// The main frame that tells a button's help.
class HelpFrame : public TestMainFrame {
public:
    using TestMainFrame::TestMainFrame;
    std::string HelpOf(int id) const { return ButtonHelp(id); }
};

// B asks for a berserk charge, which this game never allows; L turns the selected units,
// and none are selected.
constexpr const char* kBerserk = "Berserk attacks have not been enabled for this game";
constexpr const char* kNoneToTurn = "No units have been selected to change facing";

class MessageLineTest : public MainFrameTest {
protected:
    void OpenDemo() {
        settings.SetInt("Options", "prompt", 0);
        helpFrame_ = new HelpFrame(settings, Line("demo.scn"));
        ASSERT_NO_FATAL_FAILURE(Show(helpFrame_));
        ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
        RunEventsFor(50);
    }
    std::string LineText() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }
    std::string HelpOf(int id) const { return helpFrame_->HelpOf(id); }
    wxPoint ButtonPoint(int id) const {
        const Rect r = frame->ToolBar().ButtonRect(id);
        return frame->ToolBarWindow()->DrawingArea()->ClientToScreen(
            wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    wxPoint MapPoint() const {
        return frame->MapWindow()->DrawingArea()->ClientToScreen(wxPoint(300, 300));
    }
    // The pointer there, and the event loop run until the toolkit has seen it.
    void MoveTo(const wxPoint& screen) {
        sim_.MouseMove(screen);
        ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == screen; }, 3000));
    }
    // The pointer onto the button from the map, resting there until its help shows.
    void RestOn(int id) {
        ASSERT_NO_FATAL_FAILURE(MoveTo(MapPoint()));
        ASSERT_NO_FATAL_FAILURE(MoveTo(ButtonPoint(id)));
        ASSERT_TRUE(RunEventsUntil([&] { return LineText() == HelpOf(id); }, 3000)) << LineText();
    }
    // A letter key pressed and released, then each refusal on the line with its beep, at
    // once: within the time the key takes to be carried out, the pointer where it was.
    void SayBy(char key, const std::string& refusal) {
        const int beeps = prompts.Beeps();
        const wxPoint pointer = wxGetMousePosition();
        sim_.Char(key);
        EXPECT_TRUE(RunEventsUntil(
            [&] { return LineText() == refusal && prompts.Beeps() == beeps + 1; }, 3000))
            << "the line says \"" << LineText() << "\", " << prompts.Beeps() - beeps << " beeps";
        EXPECT_EQ(wxGetMousePosition(), pointer);
    }

    wxUIActionSimulator sim_;
    HelpFrame* helpFrame_ = nullptr;
};

TEST_F(MessageLineTest, RefusalsSaidUnderAButtonsHelpShowAtOnceEachWithItsBeep) {
    constexpr int kButton = 102, kOther = 103;
    struct Case {
        const char* name;
        std::vector<std::pair<char, const char*>> said;
    };
    const Case cases[] = {
        {"one refusal", {{'b', kBerserk}}},
        {"two refusals", {{'b', kBerserk}, {'l', kNoneToTurn}}},
        {"the same refusal twice", {{'l', kNoneToTurn}, {'l', kNoneToTurn}}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenDemo());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(RestOn(kButton));
        for (const auto& [key, refusal] : c.said)
            SayBy(key, refusal);
        // The hand still on the button: the last refusal stays, without another beep.
        const int beeps = prompts.Beeps();
        RunEventsFor(200);
        EXPECT_EQ(LineText(), c.said.back().second);
        // Off the buttons, the refusal stays on the line; the next hover shows the help.
        ASSERT_NO_FATAL_FAILURE(MoveTo(MapPoint()));
        RunEventsFor(100);
        EXPECT_EQ(LineText(), c.said.back().second);
        ASSERT_NO_FATAL_FAILURE(MoveTo(ButtonPoint(kOther)));
        EXPECT_TRUE(RunEventsUntil([&] { return LineText() == HelpOf(kOther); }, 3000))
            << LineText();
        EXPECT_EQ(prompts.Beeps(), beeps);
    }
    // With the pointer on the map, at once as well; the hover and its leave after it show
    // the help and then the status of the moment.
    ASSERT_NO_FATAL_FAILURE(MoveTo(MapPoint()));
    SayBy('b', kBerserk);
    ASSERT_NO_FATAL_FAILURE(RestOn(kButton));
    ASSERT_NO_FATAL_FAILURE(MoveTo(MapPoint()));
    EXPECT_TRUE(RunEventsUntil([&] { return LineText() != HelpOf(kButton); }, 3000));
    EXPECT_NE(LineText(), kBerserk);
    frame->SetModified(false);
}

} // namespace
