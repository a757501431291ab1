/*
 * Lists the support entries of the side to move and lets one button act on the selected one. Rows
 * and entry pointers are filled together, so a row number leads to the entry that a press changes.
 * A press that targets a mission stores its type and count for the caller and ends a modal dialog;
 * another effective press refills the list and updates the button.
 */
#include "shell/game/SupportDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "common/ScenarioState.h"
#include "common/SupportEntry.h"
#include "shell/UnitCommandRows.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ListWidth.h"

SupportDialog::SupportDialog(wxWindow* parent, ScenarioState& battle)
    : wxDialog(parent, wxID_ANY, kCaption), battle_(battle) {
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(560, 160), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL);
    // The rows must be in place before ListWidth measures the list.
    FillList();
    // As wide as the longest row ("... AVAILABLE"), within the screen; a longer one scrolls.
    list_->SetMinSize(wxSize(ListWidth(*list_, 560, 48), 160));
    button_ = new wxButton(this, kButton, "Call");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(button_, 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    row->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnParent();
    UpdateButton();
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButton(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        Press(); // a targeted mission has already ended the dialog
        // After a call, a cancelled call or a press on a disabled row, unit_ is still null and the
        // double click closes the dialog itself. The test keeps EndModal from running twice.
        if (!unit_ && IsModal())
            EndModal(wxID_OK);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == kButton)
            Press();
        else if (e.GetId() == kHelp)
            HelpBook::ShowKeyword(kCaption);
        else
            e.Skip();
    });
}

// Clearing loses the selection, so its row number is saved and restored if the new list is long
// enough. It is a position only: a different entry may now stand there.
void SupportDialog::FillList() {
    const int selected = list_->GetSelection();
    list_->Clear();
    entries_ = SupportEntriesOfSideToMove(battle_);
    for (const SupportEntry* e : entries_)
        list_->Append(wxString::FromUTF8(SupportRowText(battle_, *e)));
    if (selected != wxNOT_FOUND && selected < static_cast<int>(entries_.size()))
        list_->SetSelection(selected);
}

void SupportDialog::BattleReplaced() {
    unit_ = nullptr;
    count_ = 0;
    // Deselecting first keeps FillList from carrying the old row over to the new battle.
    list_->SetSelection(wxNOT_FOUND);
    FillList();
    UpdateButton();
}

SupportEntry* SupportDialog::Selected() const {
    const int row = list_->GetSelection();
    return row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[row] : nullptr;
}

void SupportDialog::UpdateButton() {
    // With no row selected this passes null, and the answer still sets the label and state.
    const SupportButton b = SupportButtonFor(battle_, Selected());
    button_->SetLabel(b.label);
    button_->Enable(b.enabled);
}

void SupportDialog::Press() {
    SupportEntry* e = Selected();
    // A double click gets here even while the button is disabled, so the state is asked again.
    if (!e || !SupportButtonFor(battle_, e).enabled)
        return;
    if (PressSupportButton(battle_, *e) == SupportAction::Target) {
        unit_ = e->type;
        count_ = e->number;
        if (IsModal())
            EndModal(wxID_OK);
        return;
    }
    // The press may have changed the row's text and what the button offers next.
    FillList();
    UpdateButton();
}
