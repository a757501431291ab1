#pragma once
// The Cancel button of a dialog that must do its own cancelling (a modeless window that
// hides itself and tells its owner, rather than ending a modal loop): its click runs the
// given operation, which a dialog points at its virtual cancel so that the most derived
// handling runs. The click does not reach wx's default Cancel handling.

#include <functional>

class wxWindow;

void CancelButtonMeansCancel(wxWindow& button, std::function<void()> cancel);
