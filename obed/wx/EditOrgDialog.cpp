/*
 * Shows a formation's values in a modest form and hands back the edited result. The constructor
 * fills the controls from the state object. A change of nation goes to the state at once, because
 * the picture sets and the OK button are refreshed from it; the other controls are read only in
 * Collect.
 */
#include "obed/wx/EditOrgDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "obed/wx/DialogControls.h"
#include "shell/wx/HelpBook.h"

// The parameter is moved into the member, so the body must use state_ and not state.
EditOrgDialog::EditOrgDialog(wxWindow* parent, EditOrgDialogState state)
    : wxDialog(parent, wxID_ANY, kCaption), state_(std::move(state)) {
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    nation_ = new wxChoice(this, kNation);
    category_ = new wxChoice(this, kCategory);
    // No control has been read yet, so this Collect serves only to fetch the starting name.
    name_ = new wxTextCtrl(this, kName, wxString::FromUTF8(state_.Collect().name.str()),
                           wxDefaultPosition, wxSize(220, -1));
    name_->SetMaxLength(255);
    quality_ = new wxChoice(this, kQuality);
    pictures_ = new wxChoice(this, kPictures);
    AddRow(this, grid, "Nation", nation_);
    AddRow(this, grid, "Category", category_);
    AddRow(this, grid, "Name", name_);
    AddRow(this, grid, "Quality", quality_);
    AddRow(this, grid, "Pictures", pictures_);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    ok_ = new wxButton(this, wxID_OK, "OK");
    buttons->Add(ok_);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxLEFT, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);

    FillChoice(nation_, state_.Nations(), state_.NationSelection());
    FillChoice(category_, state_.Categories(), state_.CategorySelection());
    FillChoice(quality_, state_.Qualities(), 0);
    FillChoice(pictures_, state_.PictureSets(), 0);
    ok_->Enable(state_.OkEnabled());
    Bind(wxEVT_CHOICE, &EditOrgDialog::OnNation, this, kNation);
    Bind(wxEVT_BUTTON, &EditOrgDialog::OnHelp, this, wxID_HELP);
    Centre();
}

void EditOrgDialog::OnNation(wxCommandEvent&) {
    state_.SelectNation(nation_->GetSelection());
    // The sets are fetched anew for the chosen nation, and the selection falls back to the first
    // one, whatever was picked before.
    FillChoice(pictures_, state_.PictureSets(), 0);
    ok_->Enable(state_.OkEnabled());
}

void EditOrgDialog::OnHelp(wxCommandEvent&) {
    HelpBook::ShowKeyword(kCaption);
}

// Category, name, quality and picture set reach the state here, so this must run while the
// controls still exist.
OrgChoice EditOrgDialog::Collect() {
    state_.SelectCategory(category_->GetSelection());
    state_.SetName(name_->GetValue().utf8_string());
    state_.SelectQuality(quality_->GetSelection());
    state_.SelectPictureSet(pictures_->GetSelection());
    return state_.Collect();
}
