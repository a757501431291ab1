/*
 * Offers session names in a list and reports the pick as an index into the vector passed in; rows
 * are appended in vector order, so the two agree. TakeChoice copies the selection into a member,
 * both as FinishValueDialog's callback and once during construction.
 */
#include "shell/game/SessionDialog.h"
#include "shell/game/ValueDialogLayout.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/wx/ListWidth.h"

SessionDialog::SessionDialog(wxWindow* parent, std::vector<std::string> sessions)
    : wxDialog(parent, wxID_ANY, kCaption), sessions_(std::move(sessions)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Select session:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(260, 120), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL);
    for (const std::string& s : sessions_)
        list_->Append(wxString::FromUTF8(s));
    // As wide as the longest name, within the screen; a longer one scrolls.
    list_->SetMinSize(wxSize(ListWidth(*list_, 260, 48), 120));
    if (!sessions_.empty())
        list_->SetSelection(0);
    top->Add(list_, 1, wxEXPAND | wxALL, 10);
    FinishValueDialog(*this, top, [this] { TakeChoice(); });
    // Makes Chosen() valid before the dialog is shown.
    TakeChoice();
}

void SessionDialog::TakeChoice() {
    const int row = list_->GetSelection();
    // With nothing selected, three sessions give 2 and an empty list gives 0 - 1 = -1.
    chosen_ = row != wxNOT_FOUND ? row : static_cast<int>(sessions_.size()) - 1;
}
