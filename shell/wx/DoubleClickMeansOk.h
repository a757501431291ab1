#pragma once
// A double click on an entry of a dialog's list acts as the dialog's OK button: the OK
// command goes to the dialog, so its own OK handling (or wx's default, which ends a modal
// dialog with OK) runs exactly as for a click on the button. Works for wxListBox and
// wxVListBox (both send wxEVT_LISTBOX_DCLICK) and for tree controls (item activation).

class wxDialog;
class wxWindow;

void DoubleClickMeansOk(wxDialog& dialog, wxWindow& list);
