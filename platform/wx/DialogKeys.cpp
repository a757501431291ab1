#include "platform/wx/DialogKeys.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

// The casts below check the class before they convert (dynamic_cast): wxDynamicCast
// converts first and checks after, which is undefined for a window of another class.

namespace {

// Whether the focused window takes Enter itself.
bool TakesEnter(const wxWindow* focus) {
    if (!focus)
        return false;
    if (dynamic_cast<const wxButton*>(focus))
        return true;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

// The button Enter presses: the dialog's default item, else the button of its affirmative
// id (OK); null when there is none that can be pressed.
wxButton* DefaultButton(wxDialog& dialog) {
    auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
    if (!button)
        button = dynamic_cast<wxButton*>(dialog.FindWindow(dialog.GetAffirmativeId()));
    if (!button || !button->IsEnabled() || !button->IsShownOnScreen())
        return nullptr;
    return button;
}

} // namespace

DialogKeys::DialogKeys(wxEvtHandler& application) : application_(application) {
    application_.Bind(wxEVT_CHAR_HOOK, &DialogKeys::OnCharHook, this);
    application_.Bind(wxEVT_SHOW, &DialogKeys::OnShow, this);
}

DialogKeys::~DialogKeys() {
    application_.Unbind(wxEVT_CHAR_HOOK, &DialogKeys::OnCharHook, this);
    application_.Unbind(wxEVT_SHOW, &DialogKeys::OnShow, this);
}

void DialogKeys::OnShow(wxShowEvent& e) {
    // The OK button becomes the dialog's default: the toolkit marks it, and a list box,
    // which takes Enter before anyone else, presses it when its row's activation is not
    // taken.
    e.Skip();
    auto* dialog = dynamic_cast<wxDialog*>(e.GetEventObject());
    if (!dialog || !e.IsShown() || dialog->GetDefaultItem())
        return;
    if (wxButton* button = DefaultButton(*dialog))
        button->SetDefault();
}

void DialogKeys::OnCharHook(wxKeyEvent& e) {
    e.Skip();
    if (e.HasAnyModifiers())
        return;
    auto* focus = dynamic_cast<wxWindow*>(e.GetEventObject());
    auto* dialog = focus ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(focus)) : nullptr;
    if (!dialog || !dialog->IsShown())
        return;
    const int key = e.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        if (TakesEnter(focus))
            return;
        wxButton* button = DefaultButton(*dialog);
        if (!button)
            return;
        e.Skip(false);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    } else if (key == WXK_ESCAPE) {
        // No Cancel button took it: the dialog closes as its close box closes it.
        e.Skip(false);
        dialog->Close();
    }
}
