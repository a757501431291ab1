/*
 * Binds handlers that send a dialog's ways of cancelling to one given operation.
 */
#include "shell/wx/CancelButtonMeansCancel.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/window.h>

void CancelButtonMeansCancel(wxWindow& button, std::function<void()> cancel) {
    button.Bind(wxEVT_BUTTON, [cancel = std::move(cancel)](wxCommandEvent&) {
        if (cancel)
            cancel();
    });
}

void EscapeAndCloseMeanCancel(wxDialog& dialog, std::function<void()> cancel) {
    wxDialog* d = &dialog;
    dialog.Bind(wxEVT_CHAR_HOOK, [d, cancel](wxKeyEvent& e) {
        // Esc with a modifier, a modeless dialog or an empty cancel falls through to wx's own
        // handling. A handled key is not skipped, so wx does not end the dialog as well.
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers() && d->IsModal() && cancel) {
            cancel();
            return;
        }
        e.Skip();
    });
    dialog.Bind(wxEVT_CLOSE_WINDOW, [d, cancel](wxCloseEvent& e) {
        if (d->IsModal() && cancel) {
            cancel();
            return;
        }
        e.Skip();
    });
}
