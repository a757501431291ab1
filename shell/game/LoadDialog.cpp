/*
 * Lists a weapon's loads and turns the selected row into the load to store. The records are copied
 * in list order and each adds one row, so a row's number is its load's number. OK and Cancel are
 * left to wxDialog, while Help opens its page and keeps the dialog open.
 */
#include "shell/game/LoadDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "shell/UnitCommandRows.h"
#include "shell/wx/DoubleClickMeansOk.h"
#include "shell/wx/HelpBook.h"

LoadDialog::LoadDialog(wxWindow* parent, const LoadRecordList& loads, std::int32_t currentLoad,
                       std::int32_t smokeAvailable, std::int32_t illuminationAvailable)
    : wxDialog(parent, wxID_ANY, kCaption), currentLoad_(currentLoad) {
    for (const LoadRecord& l : loads)
        loads_.push_back(l);
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(320, 160));
    for (const LoadRecord& l : loads_)
        list_->Append(wxString::FromUTF8(LoadRowText(l, smokeAvailable, illuminationAvailable)));
    // A current load outside the list selects nothing: with 3 loads, 0 to 2 are valid, and -1 or 3
    // leave the list without a selection.
    if (currentLoad >= 0 && currentLoad < static_cast<std::int32_t>(loads_.size()))
        list_->SetSelection(currentLoad);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    row->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnScreen();
    DoubleClickMeansOk(*this, *list_);
    // Button events travel up from the buttons to the dialog, so one handler sees all three.
    Bind(wxEVT_BUTTON, &LoadDialog::OnButton, this);
}

std::int32_t LoadDialog::ChosenRow() const {
    const int row = list_->GetSelection();
    return row == wxNOT_FOUND ? -1 : row;
}

std::int32_t LoadDialog::Chosen() const {
    // ChosenLoad gets the row, the fallback and the count together, so a missing selection (-1) is
    // settled there.
    return ChosenLoad(ChosenRow(), currentLoad_, static_cast<std::int32_t>(loads_.size()));
}

void LoadDialog::OnButton(wxCommandEvent& e) {
    if (e.GetId() == kHelp) {
        HelpBook::ShowKeyword(kCaption);
        return;
    }
    // Without Skip the event would end here, and OK and Cancel would no longer close the dialog.
    e.Skip();
}
