#pragma once
// Enter and Esc in every dialog of a program, as desktop dialogs answer them: Enter presses
// the dialog's default button (the OK button where there is one), Esc cancels. The keys
// reach this only when the dialog and its controls left them alone (wx's dialog already
// turns Esc into a click on its Cancel button), so a dialog keeps any handling of its own.
// Enter stays with the control that has the focus where it means something there: a button
// (it presses itself), a multi-line edit (a new line), an edit that asked for Enter, a list
// box (the toolkit activates its row as a double click does; a dialog where that means
// nothing gets its default button pressed). A disabled or hidden default button is not
// pressed. When a dialog is shown without a default button, its OK becomes the default.
//
// The program's application object holds one for its life (the window tests install one as
// well): it listens to the keys and the show events that reach the application after the
// windows.

class wxEvtHandler;
class wxKeyEvent;
class wxShowEvent;

class DialogKeys {
public:
    explicit DialogKeys(wxEvtHandler& application);
    ~DialogKeys();
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

private:
    void OnCharHook(wxKeyEvent& e);
    void OnShow(wxShowEvent& e);

    wxEvtHandler& application_;
};
