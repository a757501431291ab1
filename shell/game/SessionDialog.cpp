#include "shell/game/SessionDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

SessionDialog::SessionDialog(wxWindow* parent, std::vector<std::string> sessions)
    : wxDialog(parent, wxID_ANY, kCaption), sessions_(std::move(sessions)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Select session:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(260, 120));
    for (const std::string& s : sessions_)
        list_->Append(wxString::FromUTF8(s));
    if (!sessions_.empty())
        list_->SetSelection(0);
    top->Add(list_, 1, wxEXPAND | wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    TakeChoice();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        TakeChoice();
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        TakeChoice();
        e.Skip();
    });
}

void SessionDialog::TakeChoice() {
    const int row = list_->GetSelection();
    chosen_ = row != wxNOT_FOUND ? row : static_cast<int>(sessions_.size()) - 1;
}
