// The support dialog on the demo battle through its controls: Call rolls the arrival,
// the row reads "CALLED" and the button "Cancel"; Cancel withdraws it; an arrived mission
// is targeted, which spends it and ends the dialog with its unit and count.

#include <wx/button.h>
#include <wx/listbox.h>

#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "SupportOfSide.h"
#include "common/SupportEntry.h"
#include "shell/game/SupportDialog.h"

namespace {

// Drives the support dialog with simulated clicks while it is modal, and checks the entry behind
// it, the row's text and the dialog's result. SetUp leaves the battle a single support entry; the
// dialog works on that same entry, so a click shows up in it and a test can change it under the
// open dialog. The steps handed to RunModal end the dialog themselves.
class SupportDialogTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        type = OneSupportEntryOfTheSideToMove(frame->Battle());
        ASSERT_NE(type, nullptr);
    }
    std::string Row(SupportDialog& d) { return std::string(d.List()->GetString(0).utf8_str()); }
    const UnitNode* type = nullptr;
};

TEST_F(SupportDialogTest, CallCancelAndTargetThroughTheButton) {
    AiControl& b = frame->Battle();
    SupportEntry& entry = *b.support.begin();
    SupportDialog dialog(frame, b);
    const int answer = RunModal(dialog, [&] {
        wxButton* button = dialog.Button();
        MoveMouseTo(sim, dialog.List(), wxPoint(20, 8));
        sim.MouseClick();
        EXPECT_TRUE(RunEventsUntil([&] { return button->IsEnabled(); }));
        EXPECT_EQ(button->GetLabel(), "Call");
        ClickAndWait(sim, button, [&] { return button->GetLabel() == "Cancel"; });
        // The entry's minimum and maximum delay are both 1, so the roll has one outcome: called in
        // turn 1, it arrives in turn 2.
        EXPECT_EQ(entry.availableTurn, b.turn.turn + 1);
        EXPECT_NE(Row(dialog).find(", Missions = 2, CALLED"), std::string::npos);
        ClickAndWait(sim, button, [&] { return button->GetLabel() == "Call"; });
        EXPECT_EQ(entry.availableTurn, -1);
        EXPECT_EQ(Row(dialog).find("CALLED"), std::string::npos);
        // Arrived this turn: Target ends the dialog with the mission.
        entry.availableTurn = b.turn.turn;
        MoveMouseTo(sim, dialog.List(), wxPoint(20, 8));
        sim.MouseClick();
        RunEventsUntil([&] { return button->GetLabel() == "Target"; });
        ClickAndWait(sim, button, [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.SupportUnit(), type);
    EXPECT_EQ(dialog.Count(), 3);
    // Two missions less the one spent; the count of 3 is the entry's number, which Target leaves
    // alone.
    EXPECT_EQ(entry.missions, 1);
}

TEST_F(SupportDialogTest, AnEntryWithoutMissionsHasNoSuffixAndADisabledButton) {
    AiControl& b = frame->Battle();
    b.support.begin()->missions = 0;
    // With a mission left this turn would make the entry ready to target, so the zero count alone
    // holds back the suffix and the button.
    b.support.begin()->availableTurn = b.turn.turn;
    SupportDialog dialog(frame, b);
    const int answer = RunModal(dialog, [&] {
        EXPECT_NE(Row(dialog).find("Missions = 0"), std::string::npos);
        EXPECT_EQ(Row(dialog).find("AVAILABLE"), std::string::npos);
        MoveMouseTo(sim, dialog.List(), wxPoint(20, 8));
        sim.MouseClick();
        RunEventsUntil([&] { return dialog.List()->GetSelection() == 0; });
        // A button that stays disabled gives nothing to wait for, so events run on to let a late
        // enable show.
        RunEventsFor(30);
        EXPECT_FALSE(dialog.Button()->IsEnabled());
        ClickAndWait(sim, dialog.FindWindow(wxID_CANCEL), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(dialog.SupportUnit(), nullptr);
}

} // namespace
