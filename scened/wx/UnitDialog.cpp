/*
 * Fills a tree with the whole order of battle, then prunes it to the units the scenario does not
 * hold. Rebuild does this from scratch, while TakeSelected drops just the selected item and moves
 * the selection on, so taking a unit needs no refill.
 */
#include "scened/wx/UnitDialog.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include "common/ScenarioState.h"
#include "platform/Colour.h"
#include "scened/HeldUnits.h"
#include "shell/DialogPlacement.h"
#include "shell/wx/OrgTreeCtrl.h"

UnitDialog::UnitDialog(wxWindow* parent, const ScenarioState& scenario)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT),
      scenario_(scenario) {
    tree_ = new OrgTreeCtrl(this, kTree, kTitle, &scenario.oob.TopNodes());
    tree_->includeUnits = true;
    tree_->unitsCarryDataOnly = true;
    tree_->SetMinSize(wxSize(260, 320));
    tree_->LoadImages(18, 12, "Star", "Orgs", Rgb(255, 255, 255));
    tree_->CreateItemIndex();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tree_, 1, wxEXPAND | wxALL, 4);
    SetSizerAndFit(top);
    Bind(wxEVT_CLOSE_WINDOW, &UnitDialog::OnClose, this);
    Rebuild();
}

void UnitDialog::Rebuild() {
    const OrgTreeCtrl::RefillScope refill(*tree_);
    // The selection is remembered as a node, since Fill makes the tree items anew. If the unit is
    // now held, its item is gone by the lookup below and nothing is reselected.
    const OobNode* remembered = tree_->GetSelectedData();
    tree_->Fill();
    for (const OobNode* held : HeldUnits(scenario_))
        if (const wxTreeItemId item = tree_->FindItem(held); item.IsOk())
            tree_->RemoveItem(item);
    if (const wxTreeItemId item = tree_->FindItem(remembered); item.IsOk()) {
        tree_->SelectItem(item);
        tree_->EnsureVisible(item);
    }
}

void UnitDialog::ShowPalette(const Size& screen) {
    const wxSize own = GetSize();
    const Point at =
        PlaceAtThreeQuarters(Rect{0, 0, screen.width, screen.height}, Size{own.x, own.y});
    Move(at.x, at.y);
    if (!IsShown())
        ShowWithoutActivating();
}

const OobNode* UnitDialog::Selected() const {
    return tree_->GetSelectedData();
}

void UnitDialog::TakeSelected() {
    const OrgTreeCtrl::RefillScope refill(*tree_);
    tree_->SelectFirstLeaf(tree_->RemoveItem());
}

void UnitDialog::OnClose(wxCloseEvent& e) {
    // A close that cannot be vetoed, such as a forced one, has to go through, so it is skipped on
    // to the default handling instead of hiding the window.
    if (e.CanVeto()) {
        e.Veto();
        Hide();
        return;
    }
    e.Skip();
}
