/*
 * Drives the frame's location, victory, strength and objective dialogs through their menu
 * commands. A test first adds a step to the script: a name, a condition that tells when the dialog
 * is up, and an action to run while it is. Only then does it issue the command, and ScriptDone
 * afterwards proves that the step ran. What the action sees is stored in locals captured by
 * reference, because the dialog has ended by the time most of the checks are made.
 */
#include <wx/listbox.h>

#include <map>
#include <wx/treectrl.h>

#include "TurnFrameFixture.h"
#include "shell/VictoryReport.h"
#include "shell/game/VictoryDialog.h"
#include "shell/wx/LocationDialog.h"
#include "shell/wx/ObjectiveDialog.h"
#include "shell/wx/StrengthDialog.h"

namespace {

TEST_F(TurnFrameTest, LocationLabelsShowOnlyWhileTheLocationDialogRuns) {
    OpenFrame();
    ASSERT_FALSE(frame->Map().LocationLabelsShown());
    bool shownDuring = false;
    HexPos chosen;
    script.Add(
        "locations",
        [this] {
            // The pointer is tested first because Window() is null whenever the dialog is not
            // running, as the end of the test checks.
            return frame->Locations()->Window() && frame->Locations()->Window()->IsShownOnScreen();
        },
        [&] {
            shownDuring = frame->Map().LocationLabelsShown();
            wxListBox* list = frame->Locations()->Window()->List();
            if (list->GetCount() > 0) {
                // A double click on a row: it is chosen, and it acts as OK.
                wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
                // wxWidgets sends no event for a selection made in code, so the test sets the row
                // and also sends the event a user's click would cause. Either one alone would
                // leave the list and its handler in disagreement.
                select.SetInt(0);
                select.SetEventObject(list);
                list->SetSelection(0);
                list->ProcessWindowEvent(select);
                // The hex is read before the double click, which ends the dialog.
                chosen = frame->Locations()->SelectedHex();
                wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, list->GetId());
                dclick.SetInt(0);
                dclick.SetEventObject(list);
                list->ProcessWindowEvent(dclick);
            } else {
                // With no rows there is nothing to double click, but the modal loop must still be
                // ended.
                frame->Locations()->Window()->EndModal(wxID_CANCEL);
            }
        });
    Command(InfoFrame::kLocations);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(frame->Map().LocationLabelsShown());
    EXPECT_EQ(frame->Locations()->Window(), nullptr);
    // On a map without labels no row was chosen, so there is no hex to check.
    if (!frame->Battle().map.Labels().IsEmpty()) {
        EXPECT_TRUE(frame->Battle().OnMap(chosen) || chosen == HexPos{});
    }
}

TEST_F(TurnFrameTest, TheVictoryAndStrengthReportsShowWhatTheBuildersGive) {
    OpenFrame();
    AiControl& b = frame->Battle();
    // The counts lie in pairs, one entry per side, so kind * 2 + 1 is side 1. The values 37 and 12
    // differ, so losses and points shown in each other's place would fail the checks below.
    b.lossCounts[ScenarioState::kMenLoss * 2 + 1] = 37;
    b.lossPoints[ScenarioState::kMenLoss * 2 + 1] = 12;
    // Built after the two values are set, so that it describes the same battle as the dialog
    // opened below.
    const VictoryReport::Report r = VictoryReport::Build(b);
    std::map<int, std::string> seen;
    script.Add(
        "victory", [] { return ShownDialog("Victory Dialog") != nullptr; },
        [&] {
            auto* d = dynamic_cast<VictoryDialog*>(ShownDialog("Victory Dialog"));
            ASSERT_NE(d, nullptr);
            for (int id : {VictoryDialog::kMenLoss[1], VictoryDialog::kMenPoints[1],
                           VictoryDialog::kFirstSide, VictoryDialog::kObjectivePoints,
                           VictoryDialog::kFirstLevel, VictoryDialog::kFirstLevel + 3,
                           VictoryDialog::kTotal, VictoryDialog::kOutcome})
                seen[id] = d->Text(id);
            d->EndModal(wxID_OK);
        });
    Command(InfoFrame::kVictory);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_EQ(seen[VictoryDialog::kMenLoss[1]], "37");
    EXPECT_EQ(seen[VictoryDialog::kMenPoints[1]], "12");
    EXPECT_EQ(seen[VictoryDialog::kFirstSide], r.firstSide);
    EXPECT_EQ(seen[VictoryDialog::kObjectivePoints], r.objectivePoints);
    EXPECT_EQ(seen[VictoryDialog::kFirstLevel], "-30");
    EXPECT_EQ(seen[VictoryDialog::kFirstLevel + 3], "30");
    EXPECT_EQ(seen[VictoryDialog::kTotal], r.totalText);
    EXPECT_EQ(seen[VictoryDialog::kOutcome], r.outcome);

    std::size_t roots[2] = {};
    std::string label;
    script.Add(
        "strength", [] { return ShownDialog("Strength Dialog") != nullptr; },
        [&] {
            auto* d = dynamic_cast<StrengthDialog*>(ShownDialog("Strength Dialog"));
            ASSERT_NE(d, nullptr);
            // The false argument leaves out deeper levels: only the direct children of each side's
            // root are counted.
            for (int side = 0; side < 2; ++side)
                roots[side] = d->Tree(side)->GetChildrenCount(d->Tree(side)->GetRootItem(), false);
            label = std::string(d->FindWindow(StrengthDialog::kSide0Label)->GetLabel().utf8_str());
            d->EndModal(wxID_OK);
        });
    Command(InfoFrame::kStrength);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_GT(roots[0], 0u);
    EXPECT_GT(roots[1], 0u);
    EXPECT_EQ(label, "Allied Strength");
}

TEST_F(TurnFrameTest, AnObjectiveRowMovesTheMapWhileTheDialogRuns) {
    OpenFrame();
    HexPos selected;
    script.Add(
        "objectives",
        [this] {
            return frame->Objectives()->Window() &&
                   frame->Objectives()->Window()->IsShownOnScreen();
        },
        [&] {
            wxListBox* list = frame->Objectives()->Window()->List();
            ASSERT_GT(list->GetCount(), 0u);
            // GetCount is unsigned; the assertion above keeps an empty list from giving row -1
            // here.
            const int last = static_cast<int>(list->GetCount()) - 1;
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetInt(last);
            select.SetEventObject(list);
            list->SetSelection(last);
            list->ProcessWindowEvent(select);
            selected = frame->Objectives()->SelectedHex();
            frame->Objectives()->Window()->EndModal(wxID_OK);
        });
    Command(InfoFrame::kObjectives);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_TRUE(frame->Battle().OnMap(selected));
    // The map must stay on the chosen hex after the dialog has closed, not only while it runs.
    EXPECT_EQ(frame->Map().HotSpot(), selected);
}

} // namespace
