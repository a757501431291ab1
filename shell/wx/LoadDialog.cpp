/*
 * Shows the caller's rows in a modal list and hands back the index of the one picked. Ask builds
 * the dialog, runs it and reads the selection only after OK; Help is answered while the dialog
 * stays open.
 */
#include "shell/wx/LoadDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "shell/wx/DoubleClickMeansOk.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ListWidth.h"

LoadDialog::LoadDialog(wxWindow* parent, const std::vector<std::string>& rows,
                       std::int32_t currentLoad)
    : wxDialog(parent, wxID_ANY, kCaption) {
    // Without wxLB_SORT the rows keep the caller's order, so a selection index is also an index
    // into rows.
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(320, 160), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL);
    // Filled before ListWidth measures the list, since its best size depends on the rows.
    for (const std::string& row : rows)
        list_->Append(wxString::FromUTF8(row));
    // As wide as the longest row, within the screen; a longer one scrolls.
    list_->SetMinSize(wxSize(ListWidth(*list_, 320, 48), 160));
    // With three rows, 0 to 2 select a row; -1 or 3 leaves the constructor's selection untouched.
    if (currentLoad >= 0 && currentLoad < static_cast<std::int32_t>(rows.size()))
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
    Bind(wxEVT_BUTTON, &LoadDialog::OnButton, this);
}

std::optional<std::int32_t> LoadDialog::Ask(wxWindow* parent, const std::vector<std::string>& rows,
                                            std::int32_t currentLoad) {
    LoadDialog dialog(parent, rows, currentLoad);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.ChosenRow();
}

std::int32_t LoadDialog::ChosenRow() const {
    const int row = list_->GetSelection();
    return row == wxNOT_FOUND ? -1 : row;
}

void LoadDialog::OnButton(wxCommandEvent& e) {
    if (e.GetId() == kHelp) {
        HelpBook::ShowKeyword(kCaption);
        return;
    }
    // Skipped so that wxDialog's own handling of OK and Cancel still ends the modal loop.
    e.Skip();
}
