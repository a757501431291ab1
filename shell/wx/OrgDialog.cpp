/*
 * Shows the battle's organisations in a modal tree and keeps the node selected there. Each run
 * refills the tree first, so it shows the current nodes and fog state. While the dialog is open, a
 * selection is stored and then reported through the callback.
 */
#include "shell/wx/OrgDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "common/ScenarioState.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ListWidth.h"
#include "shell/wx/OrgTreeCtrl.h"

OrgDialog::OrgDialog(wxWindow* parent, ScenarioState& battle)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      battle_(battle) {
    tree_ = new OrgTreeCtrl(this, kTree, "Organizations", &battle.oob.TopNodes());
    tree_->SetMinSize(wxSize(300, 320));
    tree_->LoadImages(18, 12, "Star", "Orgs", Rgb(255, 255, 255));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tree_, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    row->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, &OrgDialog::OnSelection, this);
    // Only Help is handled here. Skip passes OK and Cancel on to wxDialog, which ends the modal
    // loop.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == kHelp)
            HelpBook::ShowKeyword(kCaption);
        else
            e.Skip();
    });
}

OrgDialog::~OrgDialog() = default;

int OrgDialog::Run() {
    selected_ = nullptr;
    FillTree();
    // As wide as the longest name, within the screen; a longer one scrolls.
    tree_->SetMinSize(wxSize(ListWidth(*tree_, 300, 48), 320));
    GetSizer()->SetSizeHints(this);
    PlaceOverParent();
    const int answer = ShowModal();
    // Read from the tree whatever the answer was, so it also covers a selection whose event was
    // ignored during filling.
    selected_ = tree_->GetSelectedData();
    return answer;
}

void OrgDialog::BattleReplaced() {
    // The old pointer may refer to a node of the replaced battle, so it is cleared before the
    // refill.
    selected_ = nullptr;
    FillTree();
}

void OrgDialog::FillTree() {
    for (int side = 0; side < 2; ++side)
        tree_->hideSide[side] = battle_.IsHiddenByFog(side);
    tree_->Fill();
}

void OrgDialog::OnSelection(wxTreeEvent& e) {
    // Refilling can itself raise selection events, which are not the player's choice.
    if (tree_->Filling())
        return;
    selected_ = tree_->NodeOf(e.GetItem());
    if (callback_)
        callback_->Invoke();
}

void OrgDialog::PlaceOverParent() {
    const wxWindow* parent = GetParent();
    if (!parent)
        return;
    const wxRect r = parent->GetScreenRect();
    const wxSize size = GetSize();
    // Centres the dialog two thirds across and three quarters down the parent. For a 1200 by 800
    // parent at 0, 0 and a 300 by 400 dialog, the corner is 650, 400.
    Move(r.x + r.width * 2 / 3 - size.x / 2, r.y + r.height * 3 / 4 - size.y / 2);
}
