// The find dialog on the demo battle through its controls: typed text, Search, the rows
// and the first copied into the edit, a chosen row among equal names (by OK and by a double
// click), no match, Cancel.

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "shell/OobSearch.h"
#include "shell/wx/FindDialog.h"

namespace {

// Types the text into the edit and presses Search.
void TypeAndSearch(wxUIActionSimulator& sim, FindDialog& dialog, const char* text) {
    // Simulated keys go to whichever window has the focus, so the typing waits until the edit
    // really has it.
    dialog.Edit()->SetFocus();
    RunEventsUntil([&] { return dialog.Edit()->HasFocus(); });
    // With the old text selected, the first typed character replaces it; otherwise the wait below
    // for exactly `text` would not be met.
    dialog.Edit()->SelectAll();
    sim.Text(text);
    RunEventsUntil([&] { return dialog.Edit()->GetValue() == text; });
    // Search leaves the dialog open, so there is no closing to wait for: the condition holds at
    // once and the short event run after it lets the results arrive.
    ClickAndWait(sim, dialog.FindWindow(FindDialog::kSearch), [] { return true; });
    RunEventsFor(30);
}

TEST_F(GameWindowTest, FindListsTheMatchesAndReturnsTheChosenOneOfEqualNames) {
    const std::vector<OobNode*> squads = SearchOob(frame->Battle().oob, "Rifle Squad");
    // Row 2 is chosen below and compared with squads[2], so at least three matches are needed.
    ASSERT_GT(squads.size(), 2u);
    FindDialog dialog(frame, frame->Battle());
    EXPECT_EQ(dialog.GetTitle(), "Find Unit Dialog");
    const int answer = RunModal(dialog, [&] {
        TypeAndSearch(sim, dialog, "Rifle Sq");
        // The shortened text must find as many units as the full name did in SearchOob.
        EXPECT_EQ(dialog.List()->GetCount(), squads.size());
        EXPECT_EQ(dialog.List()->GetSelection(), 0);
        // Only "Rifle Sq" was typed, so the full name shows that the first match was copied into
        // the edit.
        EXPECT_EQ(dialog.Edit()->GetValue(), "Rifle Squad");
        // The third of the equal names, by the keyboard.
        dialog.List()->SetFocus();
        RunEventsUntil([&] { return dialog.List()->HasFocus(); });
        // The search left row 0 selected, so two steps down reach row 2.
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        RunEventsUntil([&] { return dialog.List()->GetSelection() == 2; });
        ClickAndWait(sim, dialog.FindWindow(wxID_OK), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    // The names are equal, so only the node's address tells which row was returned.
    EXPECT_EQ(dialog.Result(), squads[2]);
}

TEST_F(GameWindowTest, ADoubleClickOnARowActsAsOkAndReturnsThatRow) {
    const std::vector<OobNode*> squads = SearchOob(frame->Battle().oob, "Rifle Squad");
    ASSERT_GT(squads.size(), 2u);
    FindDialog dialog(frame, frame->Battle());
    const int answer = RunModal(dialog, [&] {
        TypeAndSearch(sim, dialog, "Rifle Sq");
        // The second row's middle.
        const int rowHeight = dialog.List()->GetClientSize().y /
                              std::max(1, static_cast<int>(dialog.List()->GetCountPerPage()));
        // One and a half row heights down is the middle of row 1: with rows of 16 pixels, y is 16
        // + 8 = 24.
        MoveMouseTo(sim, dialog.List(), wxPoint(30, rowHeight + rowHeight / 2));
        sim.MouseDblClick();
        RunEventsUntil([&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.List()->GetSelection(), 1);
    EXPECT_EQ(dialog.Result(), squads[1]);
}

TEST_F(GameWindowTest, FindWithoutAMatchLeavesTheListEmptyAndReturnsNothing) {
    FindDialog dialog(frame, frame->Battle());
    const int answer = RunModal(dialog, [&] {
        TypeAndSearch(sim, dialog, "Zeppelin");
        EXPECT_EQ(dialog.List()->GetCount(), 0u);
        EXPECT_EQ(dialog.Edit()->GetValue(), "Zeppelin");
        ClickAndWait(sim, dialog.FindWindow(wxID_OK), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    // OK closes the dialog even without a match, so a caller has to expect a null result along
    // with wxID_OK.
    EXPECT_EQ(dialog.Result(), nullptr);
}

TEST_F(GameWindowTest, FindCancelledStillTakesTheEditsText) {
    FindDialog dialog(frame, frame->Battle());
    const int answer = RunModal(dialog, [&] {
        TypeAndSearch(sim, dialog, "Mortar Team");
        ClickAndWait(sim, dialog.FindWindow(wxID_CANCEL), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // A result is set even after Cancel, so only the modal answer tells the two endings apart.
    ASSERT_NE(dialog.Result(), nullptr);
    EXPECT_EQ(dialog.Result()->Name(), "Mortar Team");
}

} // namespace
