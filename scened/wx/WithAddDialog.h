#pragma once
// "Add Withdrawal Dialog": a formation or unit of the order of battle and the turn it
// leaves the map. Its values are read back on OK.

#include "scened/wx/EditorDialog.h"

class OrgTreeCtrl;
class ScenarioState;

class WithAddDialog : public EditorDialog {
public:
    static constexpr int kTree = 101, kTurn = 102;

    WithAddDialog(wxWindow* parent, const ScenarioState& scenario);

    bool TransferDataFromWindow() override;

    OrgTreeCtrl* Tree() const { return tree_; }
    const OobNode* Node() const { return node_; }
    const std::string& Turn() const { return turn_; }

private:
    OrgTreeCtrl* tree_ = nullptr;
    const OobNode* node_ = nullptr;
    std::string turn_;
};
