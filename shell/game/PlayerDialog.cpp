/*
 * Asks for a player's name and side choice and keeps both in members, so a caller need not read
 * the controls. The constructor seeds the members from its arguments, then passes TakeValues to
 * FinishValueDialog as the callback that refreshes them.
 */
#include "shell/game/PlayerDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/net/NetHello.h"
#include "shell/game/ValueDialogLayout.h"

PlayerDialog::PlayerDialog(wxWindow* parent, const std::string& defaultName, bool host)
    : wxDialog(parent, wxID_ANY, kCaption), name_(defaultName), sameSide_(host) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Player name"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    edit_ = new wxTextCtrl(this, kName, wxString::FromUTF8(defaultName), wxDefaultPosition,
                           wxSize(240, -1));
    // The control counts characters, not bytes: 79 accented letters can still take 158 bytes in
    // UTF-8, hence the further cut in TakeValues.
    edit_->SetMaxLength(kMaxName);
    top->Add(edit_, 0, wxEXPAND | wxALL, 10);
    box_ = new wxCheckBox(this, kSameSide, "Play same side as Host player");
    if (host) {
        box_->SetValue(true);
        box_->Disable();
    }
    top->Add(box_, 0, wxLEFT | wxRIGHT, 10);
    FinishValueDialog(*this, top, [this] { TakeValues(); });
}

void PlayerDialog::TakeValues() {
    sameSide_ = box_->GetValue();
    // Whole characters only: the cut never splits one.
    name_ = CutHelloName(std::string(edit_->GetValue().utf8_str()));
}
