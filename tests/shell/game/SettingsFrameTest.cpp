/*
 * Sends menu commands into the game frame and reads back the values they switch, the check marks,
 * the toolbar strip and the window layout. The plain on/off settings run through one table that
 * pairs a command id with a reader of its value. The two dialog tests open their dialog modally,
 * drive it from a lambda with simulated clicks, and read the results once the modal loop has
 * ended. The frame, the prompts and the recorded effects come from GameWindowTest.
 */
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "common/GameTables.h"
#include "shell/ToolbarLayout.h"
#include "shell/game/ChooseDialog.h"
#include "shell/game/RuleDialog.h"
#include "shell/wx/ToolBarStrip.h"

#include <functional>
#include <set>

namespace {

// Each toggle and the holder it switches.
struct Toggle {
    int id;
    // Reads the current value on each call. The frame is passed in rather than captured, because
    // the table is static and outlives the frame of a single test.
    std::function<bool(TestGameFrame&)> holder;
};

const std::vector<Toggle>& Toggles() {
    static const std::vector<Toggle> toggles = {
        {1201, [](TestGameFrame& f) { return f.RootOptions().intro; }},
        {1202, [](TestGameFrame& f) { return f.RootOptions().prompt; }},
        {1203, [](TestGameFrame& f) { return f.Map().BeepOnError(); }},
        {1204, [](TestGameFrame& f) { return f.Map().BlinkHotSpot(); }},
        {1205, [](TestGameFrame& f) { return f.Map().SmoothScroll(); }},
        {1206, [](TestGameFrame& f) { return f.Map().AutoScroll(); }},
        {1207, [](TestGameFrame& f) { return f.RootOptions().sound; }},
        {1208, [](TestGameFrame& f) { return f.RootOptions().background; }},
        {1209, [](TestGameFrame& f) { return f.RootOptions().song; }},
        {1210, [](TestGameFrame& f) { return f.Map().HexOutlinesShown(); }},
        {1211, [](TestGameFrame& f) { return f.RootOptions().save; }},
        {1212, [](TestGameFrame& f) { return f.RootOptions().complete; }},
        {1213, [](TestGameFrame& f) { return f.Map().AlternativeHighlighting(); }},
        {1214, [](TestGameFrame& f) { return f.RootOptions().encrypt; }},
        {1215, [](TestGameFrame& f) { return f.RootOptions().ask; }},
        {1216, [](TestGameFrame& f) { return f.RootOptions().unload; }},
        {1217, [](TestGameFrame& f) { return f.Map().NatoSymbols(); }},
        {1218, [](TestGameFrame& f) { return f.Map().AltLabelStyle(); }},
        {1219, [](TestGameFrame& f) { return f.Panel().SelectSingleUse(); }},
        {1220, [](TestGameFrame& f) { return f.Battle().leadersOnTop; }},
    };
    return toggles;
}

TEST_F(GameWindowTest, EverySettingSwitchesItsHolderAndItsCheckMark) {
    // Two commands per toggle: the first must flip both value and check mark, the second must
    // restore the value, so one setting's test does not leave its change behind for the next.
    for (const Toggle& t : Toggles()) {
        const bool before = t.holder(*frame);
        EXPECT_EQ(MenuChecked(t.id), before) << t.id;
        Command(t.id);
        EXPECT_EQ(t.holder(*frame), !before) << t.id;
        EXPECT_EQ(MenuChecked(t.id), !before) << t.id;
        Command(t.id);
        EXPECT_EQ(t.holder(*frame), before) << t.id;
    }
    // Background Sounds off stops the music at once, on starts a track.
    effects.played.clear();
    Command(1208);
    Command(1208);
    EXPECT_EQ(effects.played, (std::vector<std::string>{"background off", "background on"}));
}

TEST_F(GameWindowTest, TheInitialViewItemsAndLastView) {
    EXPECT_TRUE(MenuChecked(1302));
    EXPECT_FALSE(MenuChecked(1301));
    // Choosing an initial view also clears the last-view flag. The stored number follows the id:
    // 1303 - 1302 = 1, and 1304 further down gives 2.
    Command(1303);
    EXPECT_EQ(frame->RootOptions().initial, 1);
    EXPECT_FALSE(frame->RootOptions().last);
    EXPECT_TRUE(MenuChecked(1303));
    EXPECT_FALSE(MenuChecked(1302));
    Command(1301);
    Command(1301); // a second click leaves it set
    EXPECT_TRUE(frame->RootOptions().last);
    EXPECT_TRUE(MenuChecked(1301));
    EXPECT_FALSE(MenuChecked(1303));
    // The current view is not changed by either.
    EXPECT_EQ(frame->Map().GetViewMode(), ViewMode::Normal2D);
    // The 3D items are gone from the menu; their commands still set the initial view.
    Command(1304);
    EXPECT_EQ(frame->RootOptions().initial, 2);
    // The last view was switched on above, so this shows that picking an initial view turns it off
    // again.
    EXPECT_FALSE(frame->RootOptions().last);
}

TEST_F(GameWindowTest, CompleteToolbarRebuildsTheStripAtOnce) {
    // The entries depend on the screen width, so the fixture's frame is replaced by one of 800 x
    // 600.
    CloseFrame();
    OpenFrame(800, 600);
    EXPECT_EQ(ToolbarLayout::ForScreen(800, false).entries.size(), 32u);
    // An empty rectangle stands for a button that the strip does not have.
    EXPECT_EQ(frame->ToolBar().ButtonRect(1401), Rect{}); // not in the 32-entry bar
    EXPECT_EQ(frame->ToolBar().RowCount(), 1);
    // Taken while the strip has one row; the later checks measure the map's shift against it.
    const int mapTop = frame->MapWindow()->GetPosition().y;
    Command(1212);
    EXPECT_NE(frame->ToolBar().ButtonRect(1401), Rect{});
    // 39 entries do not fit 800 pixels: the strip wraps and the map moves down.
    EXPECT_EQ(frame->ToolBar().RowCount(), 2);
    // One row more pushes the map down by exactly one row height.
    EXPECT_EQ(frame->MapWindow()->GetPosition().y, mapTop + ToolBarStrip::kRowHeight);
    EXPECT_EQ(frame->ToolBarWindow()->GetSize().y, frame->ToolBar().StripHeight());
    Command(1212);
    EXPECT_EQ(frame->ToolBar().RowCount(), 1);
    EXPECT_EQ(frame->MapWindow()->GetPosition().y, mapTop);
}

TEST_F(GameWindowTest, FullScreenMapGivesThePanelsPixelsToTheMap) {
    const int mapHeight = frame->MapWindow()->GetSize().y;
    frame->ToggleFullScreenMap();
    EXPECT_FALSE(frame->PanelWindow()->IsShown());
    // The map must grow by exactly the panel's height: a smaller gain would leave a gap, a larger
    // one would overlap a neighbour.
    EXPECT_EQ(frame->MapWindow()->GetSize().y, mapHeight + GameFrame::kPanelHeight);
    frame->ToggleFullScreenMap();
    EXPECT_TRUE(frame->PanelWindow()->IsShown());
    EXPECT_EQ(frame->MapWindow()->GetSize().y, mapHeight);
}

TEST_F(GameWindowTest, EveryToolbarButtonIsACommand) {
    const auto menuIds = frame->Menus().CommandIds();
    std::set<int> commands(menuIds.begin(), menuIds.end());
    // Accepted as commands whether or not the menus list them; inserting an id that is already in
    // the set changes nothing.
    for (const int id : {1500, 1501, 1503, 1705})
        commands.insert(id);
    // Checks 2 * 3 = 6 layouts. An entry of 0 carries no command and is let through.
    for (const bool complete : {false, true})
        for (const int width : {640, 800, 1024})
            for (const int id : ToolbarLayout::ForScreen(width, complete).entries)
                EXPECT_TRUE(id == 0 || commands.count(id)) << id;
}

TEST_F(GameWindowTest, OptionalRulesDuringABattleOnlyShowThem) {
    // Binary 101: boxes 0 and 2 are ticked and box 1 is clear, so a click on box 1 that took
    // effect would be seen as a tick.
    frame->Battle().options = 0x5;
    bool refused = false;
    wxCheckBox* second = nullptr;
    std::int32_t shown = -1;
    RuleDialog dialog(frame, static_cast<std::int32_t>(frame->Battle().options), true);
    RunModal(dialog, [&] {
        second = dialog.Box(1);
        EXPECT_TRUE(dialog.Box(0)->GetValue());
        EXPECT_FALSE(second->GetValue());
        // Waits for the message, not for the box: a refused click leaves the box as it was, so the
        // box gives no sign to wait for.
        refused = ClickAndWait(sim, second, [&] { return !prompts.Messages().empty(); });
        // Gives a late change of the box time to show before it is checked again.
        RunEventsFor(50);
        EXPECT_FALSE(second->GetValue());
        dialog.Close();
    });
    // The dialog lives on the stack, so its state can still be read after the modal loop has
    // ended.
    shown = dialog.Rules();
    EXPECT_TRUE(refused);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages()[0].text,
              "Optional rules can only be changed at the beginning of a scenario");
    EXPECT_EQ(prompts.Messages()[0].caption, "Optional Rule Dialog");
    EXPECT_EQ(shown, 0x5);
    EXPECT_EQ(frame->Battle().options, 0x5u);
}

TEST_F(GameWindowTest, TheChoiceDialogLetsTheComputerPlayOneSideAtMost) {
    ChooseDialog dialog(frame, 0x2);
    // Prefilled with values that differ from the results expected for side 0, so GetChoice has to
    // write them for the test to pass.
    int ai[2] = {-1, -1};
    bool fog[2] = {true, true};
    RunModal(dialog, [&] {
        EXPECT_TRUE(dialog.Radio(0, 0)->GetValue());
        EXPECT_TRUE(dialog.Radio(1, 0)->GetValue());
        // Automatic with FOW for the first side, then Automatic for the second.
        EXPECT_TRUE(
            ClickAndWait(sim, dialog.Radio(0, 2), [&] { return dialog.Radio(0, 2)->GetValue(); }));
        // The computer already plays side 0 here. Giving it side 1 must push side 0 back to choice
        // 0, which the check after the pause confirms.
        EXPECT_TRUE(
            ClickAndWait(sim, dialog.Radio(1, 1), [&] { return dialog.Radio(1, 1)->GetValue(); }));
        RunEventsFor(50);
        EXPECT_TRUE(dialog.Radio(0, 0)->GetValue());
        // The close button still returns the choices shown.
        dialog.Close();
    });
    dialog.GetChoice(ai, fog);
    // Side 0 ends without computer and without fog, although fog was picked for it first; side 1
    // ends with the computer and no fog.
    EXPECT_EQ(ai[0], 0);
    EXPECT_FALSE(fog[0]);
    EXPECT_EQ(ai[1], 1);
    EXPECT_FALSE(fog[1]);
    // Choosing players leaves the rules given to the constructor as they were.
    EXPECT_EQ(dialog.Rules(), 0x2);
    String side0;
    SideName(side0, 0);
    EXPECT_EQ(std::string(dialog.FindWindow(101)->GetLabel().utf8_str()),
              std::string(side0.c_str()) + " A/I");
}

} // namespace
