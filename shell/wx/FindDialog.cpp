/*
 * Keeps the nodes found in rows_ in step with the list box, so that one row number serves both.
 * Search fills the two together, BattleReplaced empties them together, and TakeResult turns the
 * selected row, its text and the edit's text into the node that the caller reads afterwards. The
 * ending buttons and the close event both go through TakeResult before the default handling ends
 * the dialog.
 */
#include "shell/wx/FindDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

#include "common/ScenarioState.h"
#include "shell/OobSearch.h"
#include "shell/wx/DoubleClickMeansOk.h"
#include "shell/wx/HelpBook.h"

namespace {
std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}
} // namespace

FindDialog::FindDialog(wxWindow* parent, ScenarioState& battle)
    : wxDialog(parent, wxID_ANY, kCaption), battle_(battle) {
    edit_ = new wxTextCtrl(this, kEdit, "", wxDefaultPosition, wxSize(300, -1));
    edit_->SetMaxLength(80);
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(300, 180));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(edit_, 0, wxEXPAND | wxALL, 8);
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(this, kSearch, "Search"), 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    row->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnParent();
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        const int row = list_->GetSelection();
        if (row != wxNOT_FOUND)
            edit_->ChangeValue(list_->GetString(static_cast<unsigned>(row)));
    });
    // OK takes the result (OnButton), so a double click does too.
    DoubleClickMeansOk(*this, *list_);
    Bind(wxEVT_BUTTON, &FindDialog::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &FindDialog::OnClose, this);
}

void FindDialog::Search() {
    list_->Clear();
    rows_ = SearchOob(battle_.oob, Utf8(edit_->GetValue()));
    for (const OobNode* n : rows_)
        list_->Append(wxString::FromUTF8(n->Name().c_str()));
    if (!rows_.empty()) {
        // SetSelection sends no wxEVT_LISTBOX, so the handler bound in the constructor does not
        // run and the edit is set here.
        list_->SetSelection(0);
        edit_->ChangeValue(list_->GetString(0));
    }
}

// rows_ and result_ hold plain pointers into the battle's nodes, so they are dropped here before
// TakeResult could pass on one from the battle replaced.
void FindDialog::BattleReplaced() {
    rows_.clear();
    result_ = nullptr;
    list_->Clear();
}

void FindDialog::TakeResult() {
    const int row = list_->GetSelection();
    // Before a search, after one without matches or after BattleReplaced no row is selected:
    // FindResult then gets null and an empty row text beside the edit's text.
    const bool selected = row != wxNOT_FOUND && row < static_cast<int>(rows_.size());
    result_ = FindResult(battle_.oob, Utf8(edit_->GetValue()), selected ? rows_[row] : nullptr,
                         selected ? Utf8(list_->GetString(static_cast<unsigned>(row))) : "");
}

void FindDialog::OnButton(wxCommandEvent& e) {
    switch (e.GetId()) {
    case kSearch:
        Search();
        return;
    case kHelp:
        HelpBook::ShowKeyword(kCaption);
        return;
    default:
        TakeResult();
        e.Skip(); // OK and Cancel end the dialog
    }
}

void FindDialog::OnClose(wxCloseEvent& e) {
    TakeResult();
    e.Skip();
}
