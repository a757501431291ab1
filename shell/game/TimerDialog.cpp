#include "shell/game/TimerDialog.h"

#include <wx/button.h>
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
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    auto take = [this] { typed_ = std::string(edit_->GetValue().utf8_str()); };
    Bind(wxEVT_BUTTON, [take](wxCommandEvent& e) {
        take();
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [take](wxCloseEvent& e) {
        take();
        e.Skip();
    });
}
