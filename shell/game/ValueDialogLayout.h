#pragma once
// The end of the layout the game's small value dialogs share (the player, key, timer,
// session and connection dialogs): an OK and a Cancel button under the controls, the dialog
// fitted and centred on its parent, and the values read from the controls on every way out
// (either button or the close box), before the dialog ends.

#include <functional>

class wxDialog;
class wxSizer;

void FinishValueDialog(wxDialog& dialog, wxSizer* controls, std::function<void()> takeValues);
