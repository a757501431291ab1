/*
 * Builds the dialog that asks for the turn timer's minutes and keeps the answer as unchecked text.
 */
#include "shell/game/TimerDialog.h"
#include "shell/game/ValueDialogLayout.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

TimerDialog::TimerDialog(wxWindow* parent, std::int32_t minutes)
    : wxDialog(parent, wxID_ANY, kCaption), typed_(std::to_string(minutes)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Enter timeout value in minutes"), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    edit_ = new wxTextCtrl(this, kEdit, typed_, wxDefaultPosition, wxSize(120, -1));
    edit_->SetMaxLength(255);
    top->Add(edit_, 0, wxEXPAND | wxALL, 10);
    // typed_ starts as the given minutes, so Typed() has a value even before the edit field is
    // first read.
    FinishValueDialog(*this, top, [this] { typed_ = std::string(edit_->GetValue().utf8_str()); });
}
