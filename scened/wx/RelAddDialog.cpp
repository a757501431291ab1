/*
 * Pairs the order of battle tree with the release's date, probability and trigger boxes, and
 * copies the choices into members on OK for the caller to read. Before that, Node() is null and
 * ReleaseDate() is the scenario's date.
 */
#include "scened/wx/RelAddDialog.h"

#include <wx/sizer.h>

#include "common/ScenarioState.h"
#include "shell/wx/OrgTreeCtrl.h"

RelAddDialog::RelAddDialog(wxWindow* parent, const ScenarioState& scenario,
                           std::function<void(const OobNode*)> selected)
    : EditorDialog(parent, "Add Release Dialog"), shown_(DateBoxes::For(scenario.turn.date)),
      date_(scenario.turn.date) {
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    tree_ = AddOrgTree(body, kTree, &scenario.oob.TopNodes());
    wxFlexGridSizer* g = Grid(2);
    AddDateChoices(g, kDateIds, shown_);
    AddEdit(g, kProbability, "Probability", "100");
    AddCheck(g, kTriggered, "Is Triggered", false);
    body->Add(g, 0, wxEXPAND);
    // Selection changes raised while the tree is being filled are ignored, so that only later
    // choices reach the callback; an item without a node is skipped too.
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this, selected = std::move(selected)](wxTreeEvent& e) {
        if (tree_->Filling() || !selected)
            return;
        if (const OobNode* node = tree_->NodeOf(e.GetItem()))
            selected(node);
    });
    Finish(body);
}

bool RelAddDialog::TransferDataFromWindow() {
    node_ = tree_->GetSelectedData();
    date_ = Date(kDateIds, shown_).Date();
    probability_ = Text(kProbability);
    triggered_ = Checked(kTriggered);
    return true;
}
