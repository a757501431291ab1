/*
 * Puts an order of battle tree beside a turn field and copies both out on OK. Neither is checked
 * here: the turn stays text as typed.
 */
#include "scened/wx/WithAddDialog.h"

#include <wx/sizer.h>

#include "common/ScenarioState.h"
#include "shell/wx/OrgTreeCtrl.h"

WithAddDialog::WithAddDialog(wxWindow* parent, const ScenarioState& scenario)
    : EditorDialog(parent, "Add Withdrawal Dialog") {
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    tree_ = AddOrgTree(body, kTree, &scenario.oob.TopNodes());
    wxFlexGridSizer* g = Grid(2);
    AddEdit(g, kTurn, "Turn", "1");
    body->Add(g, 0, wxEXPAND);
    Finish(body);
}

bool WithAddDialog::TransferDataFromWindow() {
    node_ = tree_->GetSelectedData();
    turn_ = Text(kTurn);
    return true;
}
