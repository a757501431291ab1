/*
 * Drives dialogs with simulated mouse input and hand-made events and checks how they end.
 * ShowModal blocks its caller, so the modal tests queue their actions with CallAfter beforehand
 * and these run inside the dialog's own loop. The modeless test needs no such queue and runs
 * events itself between showing, clicking and checking.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "WxTestSupport.h"
#include "shell/wx/CancelButtonMeansCancel.h"
#include "shell/wx/DoubleClickMeansOk.h"

namespace {

// A dialog with a list of three entries and OK and Cancel buttons.
struct ListDialog : wxDialog {
    ListDialog() : wxDialog(nullptr, wxID_ANY, "List") {
        const wxString items[] = {"first", "second", "third"};
        list = new wxListBox(this, 101, wxDefaultPosition, wxSize(200, 120), 3, items);
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(list, 1, wxEXPAND | wxALL, 5);
        top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
        SetSizerAndFit(top);
        Move(50, 50);
    }
    wxListBox* list;
};

// Double-clicks the middle of an entry of the list and runs events until the dialog ends.
void DoubleClickEntry(wxUIActionSimulator& sim, wxListBox* list, int entry) {
    // An estimate, not a height asked of the list: a client height of 120 gives 20, which puts
    // entry 0 at y 10 and entry 2 at y 50. With much taller rows the click would land on another
    // entry.
    const int rowHeight = list->GetClientSize().y / 6;
    const wxPoint p = list->ClientToScreen(wxPoint(20, rowHeight / 2 + entry * rowHeight));
    sim.MouseMove(p);
    RunEventsUntil([&] { return wxGetMousePosition() == p; });
    sim.MouseDblClick();
}

TEST(DoubleClickMeansOk, ADoubleClickOnAnEntryEndsTheDialogWithOk) {
    ListDialog dialog;
    DoubleClickMeansOk(dialog, *dialog.list);
    wxUIActionSimulator sim;
    bool ended = false;
    dialog.CallAfter([&] {
        RunEventsUntil([&] { return dialog.IsShownOnScreen(); });
        dialog.Raise();
        dialog.list->SetFocus();
        DoubleClickEntry(sim, dialog.list, 0);
        ended = RunEventsUntil([&] { return !dialog.IsModal(); }, 5000);
        // Without this a double click that had no effect would leave ShowModal blocked; the abort
        // code makes the test fail instead.
        if (!ended)
            dialog.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialog.list->GetSelection(), 0);
}

TEST(DoubleClickMeansOk, TheDialogsOwnOkHandlingRuns) {
    ListDialog dialog;
    int okHandled = 0;
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        if (e.GetId() == wxID_OK)
            ++okHandled;
        // Skipping passes the event on to the dialog's own handler, which ends the modal loop;
        // consuming it here would leave the dialog open.
        e.Skip();
    });
    DoubleClickMeansOk(dialog, *dialog.list);
    dialog.CallAfter([&] {
        RunEventsUntil([&] { return dialog.IsShownOnScreen(); });
        wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, 101);
        dclick.SetInt(2);
        dclick.SetEventObject(dialog.list);
        // Handed straight to the list's handlers, so neither pointer nor focus matters.
        dialog.list->ProcessWindowEvent(dclick);
        // A notice for no entry (-1) changes nothing; the first one already ended it.
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(okHandled, 1);
}

TEST(CancelButtonMeansCancel, TheClickRunsTheGivenCancelInsteadOfTheDefault) {
    wxDialog dialog(nullptr, wxID_ANY, "Modeless");
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
    dialog.SetClientSize(200, 80);
    cancel->Move(10, 10);
    int cancelled = 0;
    CancelButtonMeansCancel(*cancel, [&] {
        ++cancelled;
        dialog.Hide();
    });
    dialog.Show();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog.IsShownOnScreen(); }, 5000));
    dialog.Raise();
    wxUIActionSimulator sim;
    const wxPoint p = cancel->ClientToScreen(wxPoint(10, cancel->GetClientSize().y / 2));
    sim.MouseMove(p);
    RunEventsUntil([&] { return wxGetMousePosition() == p; });
    sim.MouseClick();
    // The count goes up before Hide within one handler call, so once the wait sees 1 the dialog is
    // already hidden.
    EXPECT_TRUE(RunEventsUntil([&] { return cancelled == 1; }, 5000));
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_FALSE(dialog.IsModal());
}

} // namespace
