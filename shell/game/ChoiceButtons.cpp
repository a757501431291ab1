/*
 * Builds the button row for the start-up choice dialogs and handles the two buttons that leave the
 * dialog open.
 */
#include "shell/game/ChoiceButtons.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <string>

#include "shell/game/RuleDialog.h"
#include "shell/wx/HelpBook.h"

wxSizer* ChoiceButtons::CreateRow(wxDialog* dialog, int rulesId) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    if (rulesId != 0)
        row->Add(new wxButton(dialog, rulesId, "Rules..."), 0, wxALL, 5);
    row->Add(new wxButton(dialog, kHelp, "Help"), 0, wxALL, 5);
    return row;
}

bool ChoiceButtons::Handle(wxDialog* dialog, int buttonId, int rulesId, std::int32_t& rules) {
    if (rulesId != 0 && buttonId == rulesId) {
        // The editor works on its own copy of the bits; the caller's rules change only on OK.
        RuleDialog editor(dialog, rules, false);
        if (editor.ShowModal() == wxID_OK)
            rules = editor.Rules();
        return true;
    }
    if (buttonId == kHelp) {
        // The caption is the help keyword, so renaming a dialog also changes the page it looks up.
        HelpBook::ShowKeyword(std::string(dialog->GetTitle().utf8_str()));
        return true;
    }
    return false;
}
