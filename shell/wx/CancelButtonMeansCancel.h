#pragma once
// The Cancel button of a dialog that must do its own cancelling (a modeless window that
// hides itself and tells its owner, rather than ending a modal loop): its click runs the
// given operation, which a dialog points at its virtual cancel so that the most derived
// handling runs. The click does not reach wx's default Cancel handling.
//
// A dialog whose only closing button is OK: wx ends it with OK on Esc and on its close box.
// EscapeAndCloseMeanCancel makes both run the given cancel instead (while the dialog is
// modal; the cancel ends it).

#include <functional>

class wxDialog;
class wxWindow;

void CancelButtonMeansCancel(wxWindow& button, std::function<void()> cancel);
void EscapeAndCloseMeanCancel(wxDialog& dialog, std::function<void()> cancel);
