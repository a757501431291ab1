/*
 * Checks what Esc and a close request do to a modal dialog without a Cancel button, first with Esc
 * under the toolkit's defaults, then with both and a cancel action attached. The input is queued
 * before ShowModal and runs inside its loop, and the tests compare the code ShowModal returns.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "WxTestSupport.h"
#include "shell/wx/CancelButtonMeansCancel.h"

namespace {

// A dialog whose only closing button is OK.
struct OkOnlyDialog : wxDialog {
    OkOnlyDialog() : wxDialog(nullptr, wxID_ANY, "OK only") {
        ok = new wxButton(this, wxID_OK, "OK");
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(ok, 0, wxALL, 20);
        SetSizerAndFit(top);
        Move(60, 60);
    }
    wxButton* ok;
};

// Runs the dialog, presses Esc in it (or asks it to close, as its close box does) and
// returns how it ended.
int EndBy(OkOnlyDialog& dialog, bool escape) {
    wxUIActionSimulator sim;
    dialog.CallAfter([&] {
        RunEventsUntil([&] { return dialog.IsShownOnScreen(); });
        dialog.Raise();
        dialog.ok->SetFocus();
        // A simulated key goes to whichever window has the focus, so the key press waits for the
        // button to get it.
        RunEventsUntil([&] { return wxWindow::FindFocus() == dialog.ok; }, 2000);
        if (escape)
            sim.Char(WXK_ESCAPE);
        else
            dialog.Close();
        if (!RunEventsUntil([&] { return !dialog.IsModal(); }, 5000))
            dialog.EndModal(wxID_ABORT);
    });
    return dialog.ShowModal();
}

TEST(EscapeAndCloseMeanCancel, WithoutItEscapeEndsAnOkOnlyDialogWithOk) {
    OkOnlyDialog dialog;
    EXPECT_EQ(EndBy(dialog, true), wxID_OK);
}

TEST(EscapeAndCloseMeanCancel, EscapeAndTheCloseBoxRunTheCancel) {
    for (const bool escape : {true, false}) {
        // Each way of closing gets a new dialog and a count from zero, so the second result owes
        // nothing to the first.
        OkOnlyDialog dialog;
        int cancelled = 0;
        EscapeAndCloseMeanCancel(dialog, [&] {
            ++cancelled;
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(EndBy(dialog, escape), wxID_CANCEL) << escape;
        EXPECT_EQ(cancelled, 1) << escape;
    }
}

} // namespace
