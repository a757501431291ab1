/*
 * Appends the button row to the caller's sizer, hands that sizer to the dialog and binds the
 * handlers that collect the values.
 */
#include "shell/game/ValueDialogLayout.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

void FinishValueDialog(wxDialog& dialog, wxSizer* controls, std::function<void()> takeValues) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    controls->Add(row, 0, wxALIGN_CENTER | wxALL, 5);
    dialog.SetSizerAndFit(controls);
    dialog.CentreOnParent();
    dialog.Bind(wxEVT_BUTTON, [takeValues](wxCommandEvent& e) {
        takeValues();
        e.Skip(); // OK and Cancel end the dialog
    });
    // wx answers the close box by emulating Cancel, so takeValues can run twice and must bear it.
    dialog.Bind(wxEVT_CLOSE_WINDOW, [takeValues](wxCloseEvent& e) {
        takeValues();
        e.Skip();
    });
}
