/*
 * Asks for a key in a masked edit and keeps it as UTF-8. Enter in the edit and the exits set up by
 * FinishValueDialog both go through TakeKey, so Key() matches the edit at the moment the dialog
 * ended.
 */
#include "shell/game/KeyDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/GameTables.h"
#include "common/String.h"
#include "shell/game/ValueDialogLayout.h"

KeyDialog::KeyDialog(wxWindow* parent, std::int32_t side)
    : wxDialog(parent, wxID_ANY, kCaption), side_(side) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    label_ = new wxStaticText(this, kLabel, wxString::FromUTF8(LabelFor(side)));
    top->Add(label_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    edit_ = new wxTextCtrl(this, kEdit, "", wxDefaultPosition, wxSize(240, -1),
                           wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    edit_->SetMaxLength(kMaxKeyChars);
    top->Add(edit_, 0, wxEXPAND | wxALL, 10);
    FinishValueDialog(*this, top, [this] { TakeKey(); });
    edit_->SetFocus();
    // With wxTE_PROCESS_ENTER the edit gets Enter instead of the default button, so the key must
    // be taken here before the dialog ends.
    edit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        TakeKey();
        EndModal(wxID_OK);
    });
}

std::string KeyDialog::LabelFor(std::int32_t side) {
    // A negative side has no name to look up, so it is answered before SideName is called.
    if (side < 0)
        return "Encryption key:";
    String name;
    SideName(name, side);
    return std::string(name.c_str()) + " encryption key:";
}

void KeyDialog::TakeKey() {
    wxString typed = edit_->GetValue();
    // The edit's own limit holds for typing; this one also covers text set by the program.
    if (typed.length() > kMaxKeyChars)
        typed.Truncate(kMaxKeyChars); // whole characters, never a split UTF-8 sequence
    key_ = std::string(typed.utf8_str());
}
