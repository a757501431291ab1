// Next before any battle is loaded, by real input: the game started with its file selection
// cancelled shows Next greyed on the toolbar and in the menu bar (the Turn menu holds Next
// alone), and neither a click on the button nor the menu's letters save, ask or change
// anything. Once a battle is loaded, Next is offered.

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/TurnFrame.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/FrameKeys.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/support/SurfaceDiff.h"

namespace {

class NextWithoutBattleTest : public MainFrameTest {
protected:
    std::string LineText() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }
    // The Next button on the screen.
    Rect NextOnScreen() const {
        const Rect r = frame->ToolBar().ButtonRect(TurnFrame::kNext);
        const wxPoint p =
            frame->ToolBarWindow()->DrawingArea()->ClientToScreen(wxPoint(r.left, r.top));
        return Rect::FromSize(p.x, p.y, r.right - r.left, r.bottom - r.top);
    }
    std::set<std::string> FolderFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Every modal box of the game that comes up is noted by its title and closed, so that
    // a Next that went ahead fails the test instead of holding it.
    void CloseBoxes() {
        boxCloser_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
                    boxes.push_back(d->GetTitle().utf8_string());
                    d->EndModal(wxID_CANCEL);
                }
        });
        boxCloser_.Start(50);
    }
    void StopClosingBoxes() { boxCloser_.Stop(); }
    void TearDown() override {
        StopClosingBoxes();
        MainFrameTest::TearDown();
    }
    // The Turn menu's item and the menu's title in the menu bar.
    bool NextItemEnabled() const {
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(TurnFrame::kNext);
        return item && item->IsEnabled();
    }
    bool TurnMenuEnabled() const {
        return frame->GetMenuBar()->IsEnabledTop(frame->GetMenuBar()->FindMenu("Turn"));
    }
    // The menus greyed in the menu bar, by title.
    std::vector<std::string> GreyedMenus() const {
        std::vector<std::string> titles;
        const wxMenuBar* bar = frame->GetMenuBar();
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
            if (!bar->IsEnabledTop(i))
                titles.push_back(bar->GetMenuLabelText(i).utf8_string());
        return titles;
    }

    std::vector<std::string> boxes;

private:
    wxTimer boxCloser_;
};

TEST_F(NextWithoutBattleTest, NextWithNoBattleIsGreyedAndWritesNoFileAndOpensNoBox) {
    // Ask Before Advancing on: a Next that went ahead would ask.
    settings.SetInt("Options", "ask", 1);
    CloseBoxes();
    ASSERT_NO_FATAL_FAILURE(Open(Line(""), true));
    ASSERT_EQ(frame->selections, 1);
    ASSERT_FALSE(frame->BattleLoaded());
    RunEventsFor(100);
    const std::set<std::string> files = FolderFiles();
    EXPECT_FALSE(frame->ToolBar().State(TurnFrame::kNext).enabled);
    EXPECT_FALSE(NextItemEnabled());
    EXPECT_FALSE(TurnMenuEnabled());
    EXPECT_EQ(GreyedMenus(), std::vector<std::string>{"Turn"});
    const Surface greyed = GrabScreenRect(NextOnScreen());

    // The pointer on the button shows its help, and off it the status line of the moment:
    // what the line shows after the clicks below too.
    wxUIActionSimulator sim;
    const Rect button = NextOnScreen();
    const wxPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const wxPoint away = frame->GetStatusBar()->GetScreenPosition() + wxPoint(40, 8);
    const std::string idle = LineText();
    sim.MouseMove(centre);
    ASSERT_TRUE(RunEventsUntil([&] { return LineText() != idle; }, 3000));
    sim.MouseMove(away);
    ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == away; }, 2000));
    RunEventsFor(100);
    const std::string line = LineText();

    // A click on the button.
    sim.MouseMove(centre);
    ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == centre; }, 2000));
    sim.MouseClick();
    RunEventsFor(300);

    // The Turn menu holds Next alone and is greyed with it: Alt+T opens nothing (N alone
    // is the map's key for the next stack).
    {
        FrameKeys keys(*frame);
        keys.Key('t', wxMOD_ALT);
        RunEventsFor(300);
        EXPECT_FALSE(keys.MenuOpen());
    }
    RunEventsFor(100);

    EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front().text;
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(FolderFiles(), files);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(LineText(), line);
    EXPECT_FALSE(frame->BattleLoaded());
    StopClosingBoxes();
    frame->SetModified(false);
    frame->Close(true);
    frame = nullptr;
    RunEventsFor(20);

    // With the demo loaded the same button is drawn offered.
    ASSERT_NO_FATAL_FAILURE(Open(Line("demo.scn"), false));
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
    RunEventsFor(100);
    ASSERT_TRUE(frame->BattleLoaded());
    EXPECT_TRUE(frame->ToolBar().State(TurnFrame::kNext).enabled);
    EXPECT_TRUE(NextItemEnabled());
    EXPECT_TRUE(TurnMenuEnabled());
    EXPECT_TRUE(GreyedMenus().empty()) << GreyedMenus().front();
    EXPECT_GT(DifferingPixels(GrabScreenRect(NextOnScreen()), greyed), 20);
}

} // namespace
