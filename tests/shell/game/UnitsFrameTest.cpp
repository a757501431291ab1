/*
 * Drives the dialogs for arrived groups, scheduled reinforcements and releases over the demo
 * battle, with simulated clicks and list events sent by hand. A test calls OpenFrame first, since
 * the frame is null until then. It next queues its script steps and only then issues the menu
 * command, because the command does not return while the modal dialog it opened is still running.
 * Results are read back from the battle's lists and stacks, the status line, the recorded prompts
 * and the map.
 */
#include <wx/button.h>
#include <wx/listbox.h>

#include "TurnFrameFixture.h"
#include "shell/game/ArrivedDialog.h"
#include "shell/game/ReleaseDialog.h"
#include "shell/game/ScheduleDialog.h"
#include "shell/wx/HexStatusBar.h"

namespace {

class UnitsFrameTest : public TurnFrameTest {
protected:
    // An arrived group of side 0: the demo's first scheduled group at an empty hex.
    UnitGroup& AddArrived(HexPos entry) {
        AiControl& b = frame->Battle();
        EXPECT_FALSE(b.reinforcements.IsEmpty());
        // A copy, so the schedule keeps its own entry and the changes below touch only the arrived
        // group.
        UnitGroup g = b.reinforcements.Head()->value.group;
        // With no scatter the group is expected exactly on the entry hex, where the tests count
        // the stack.
        g.entry = entry;
        g.scatter = 0;
        g.protection = 0;
        // The reference points into the list and dies with its node, so callers read the unit
        // count from it before Next can place the group or Clear can drop it.
        return b.arrived[0].Append(g)->value;
    }
    // Takes the first hex without units, column by column from (2, 2). When every hex tried is
    // occupied it returns a default HexPos.
    HexPos EmptyHex() {
        AiControl& b = frame->Battle();
        for (int x = 2; x < b.Width(); ++x)
            for (int y = 2; y < b.Height(); ++y)
                if (!b.HexHasUnits(x, y))
                    return {x, y};
        return {};
    }
    bool ArrivedUp() {
        ListDialogWindow* w = frame->Arrived()->Window();
        return w && w->IsShownOnScreen();
    }
    // Queues the step only; call it before the command that opens the dialog. With one group in
    // the list the row is 1 - 1 = 0.
    void DoubleClickLastArrivedRow() {
        script.Add(
            "arrived double click", [this] { return ArrivedUp(); },
            [this] {
                wxListBox* list = frame->Arrived()->Window()->List();
                DoubleClickRow(list, static_cast<int>(list->GetCount()) - 1);
            });
    }
    // Takes a function rather than a pointer because the dialog's window need not exist yet when
    // the step is queued; it is looked up again at each use. The lambdas copy it, as they run
    // after this method has returned.
    void ClickButtonOf(std::function<ListDialogWindow*()> window, int id, const char* name) {
        script.Add(
            name, [window] { return window() && window()->IsShownOnScreen(); },
            [this, window, id] {
                wxWindow* button = window()->FindWindow(id);
                // A failure here leaves only this step, with the dialog still open; the fixture's
                // watchdog then ends it after about 8 seconds.
                ASSERT_NE(button, nullptr);
                window()->Raise();
                MoveTo(button->ClientToScreen(
                    wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
                sim.MouseClick();
            });
    }
    std::string MessageLine() {
        return std::string(frame->StatusBar()->GetStatusText(0).utf8_str());
    }
};

TEST_F(UnitsFrameTest, NextWithArrivedGroupsPlacesTheLastByDoubleClickAndDoesNotAdvance) {
    OpenFrame();
    AiControl& b = frame->Battle();
    const HexPos hex = EmptyHex();
    ASSERT_TRUE(b.OnMap(hex));
    // Counted before Next runs, while the group is still in the arrived list.
    const std::size_t units = AddArrived(hex).units.Count();
    DoubleClickLastArrivedRow();
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_TRUE(b.arrived[0].IsEmpty());
    EXPECT_EQ(b.StackAt(hex.x, hex.y).Count(), units); // placed once, nothing more
    EXPECT_EQ(b.turn.side, 0);                         // Next stopped there
    EXPECT_EQ(frame->Arrived()->GetSelectedGroup(), 0);
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(UnitsFrameTest, CancellingTheArrivedDialogAdvancesWithTheGroupsUnplaced) {
    OpenFrame();
    AiControl& b = frame->Battle();
    AddArrived(EmptyHex());
    // The steps are queued in the order the windows appear: Cancel lets Next go on to the phase
    // end, whose turn box then needs its click.
    ClickButtonOf([this] { return frame->Arrived()->Window(); }, wxID_CANCEL, "arrived cancel");
    ClickTurnBox();
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_EQ(b.turn.side, 1);
    EXPECT_EQ(b.arrived[0].Count(), 1u);
}

// OK ends the Arrived dialog's part of Next whatever it placed: an entry hex off the map and
// one the enemy holds are each refused, the whole group stays, and Next stops there without
// asking to advance.
TEST_F(UnitsFrameTest, AnOkThatPlacesNothingKeepsTheGroupAndStopsNext) {
    OpenFrame();
    AiControl& b = frame->Battle();
    HexPos enemy;
    // Both loop conditions test IsNone, so the search stops at the first hex held by side 1
    // instead of overwriting it with a later one.
    for (int x = 0; x < b.Width() && enemy.IsNone(); ++x)
        for (int y = 0; y < b.Height() && enemy.IsNone(); ++y)
            if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == 1)
                enemy = {x, y};
    ASSERT_FALSE(enemy.IsNone());
    const struct {
        const char* name;
        HexPos entry;
        const char* messageLine;
    } cases[] = {
        {"an entry hex off the map", HexPos{-1, -1}, "Entry hex is not on the map"},
        {"an entry hex the enemy holds", enemy, "Cannot place unit with enemy units"},
    };
    // With this option on, a Next that went on would leave an "Ask Before Advancing" prompt, so
    // the check at the end of each case has something to catch.
    frame->RootOptions().ask = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The group refused in the case before is still here; without the clear the second case
        // would count 2 groups instead of 1.
        b.arrived[0].Clear();
        const std::size_t units = AddArrived(c.entry).units.Count();
        const std::size_t enemyUnits = b.StackAt(enemy.x, enemy.y).Count();
        // Empties the recorded messages by assignment, so the object keeps its address and the
        // pointer installed in SetUp stays valid.
        prompts = ScriptedPrompts();
        // The first row is chosen when the dialog opens: OK places it.
        ClickButtonOf([this] { return frame->Arrived()->Window(); }, wxID_OK, "arrived OK");
        Command(TurnFrame::kNext);
        ASSERT_TRUE(ScriptDone()) << script.Pending();
        ASSERT_EQ(b.arrived[0].Count(), 1u);
        EXPECT_EQ(b.arrived[0].Head()->value.units.Count(), units);
        EXPECT_EQ(b.StackAt(enemy.x, enemy.y).Count(), enemyUnits);
        EXPECT_EQ(MessageLine(), c.messageLine);
        EXPECT_EQ(b.turn.side, 0);
        for (const auto& m : prompts.Messages())
            EXPECT_NE(m.caption, "Ask Before Advancing") << "Next went on after OK";
    }
}

TEST_F(UnitsFrameTest, AScheduleRowMovesTheMapAndReleasesLoseTheHighlightOnCancel) {
    OpenFrame();
    AiControl& b = frame->Battle();
    ASSERT_FALSE(b.reinforcements.IsEmpty());
    const HexPos entry = b.reinforcements.Head()->value.group.entry;
    ASSERT_TRUE(b.OnMap(entry));
    // Starts the map at its top-left corner and lets the scrolling settle, so that a later change
    // of position comes from the chosen row.
    frame->CenterOnHex(0, 0, true);
    RunEventsFor(50);
    const Point before{frame->Map().HPos(), frame->Map().VPos()};
    bool selected = false;
    script.Add(
        "schedule row",
        [this] {
            return frame->Schedule()->Window() && frame->Schedule()->Window()->IsShownOnScreen();
        },
        [&] {
            wxListBox* list = frame->Schedule()->Window()->List();
            ASSERT_GT(list->GetCount(), 0u);
            list->SetSelection(0);
            // SetSelection sends no event in wxWidgets, so the one a user's click would cause is
            // built here. ProcessWindowEvent handles it before returning, which lets the next
            // lines read the result at once.
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetInt(0);
            select.SetEventObject(list);
            list->ProcessWindowEvent(select);
            selected = frame->Schedule()->GetSelectedHex() == entry;
            frame->Schedule()->Window()->EndModal(wxID_OK);
        });
    Command(UnitsFrame::kScheduled);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_TRUE(selected);
    EXPECT_NE((Point{frame->Map().HPos(), frame->Map().VPos()}), before);

    // Releases: a row highlights its formation; Cancel takes the highlight away.
    ASSERT_FALSE(b.releases.IsEmpty());
    // Filled while the dialog is up, since the highlight is expected to be gone by the time the
    // command returns.
    const OobNode* shown = nullptr;
    script.Add(
        "release row",
        [this] {
            return frame->Releases()->Window() && frame->Releases()->Window()->IsShownOnScreen();
        },
        [&] {
            wxListBox* list = frame->Releases()->Window()->List();
            ASSERT_GT(list->GetCount(), 0u);
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetInt(0);
            select.SetEventObject(list);
            list->ProcessWindowEvent(select);
            shown = frame->Map().HighlightedOrg();
        });
    // A second step for the same dialog: the row step leaves it open, and this one closes it by
    // Cancel after the highlight has been noted.
    ClickButtonOf([this] { return frame->Releases()->Window(); }, wxID_CANCEL, "release cancel");
    Command(UnitsFrame::kReleases);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_EQ(shown, b.releases.Head()->value.formation);
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
}

} // namespace
