#pragma once
// "Add Release Dialog": a formation or unit of the order of battle, the release date, the
// probability and "Is Triggered". Choosing a tree item shows that organisation on the map.
// Its values are read back on OK.

#include <functional>

#include "scened/wx/EditorDialog.h"

class OrgTreeCtrl;
class ScenarioState;

class RelAddDialog : public EditorDialog {
public:
    static constexpr int kTree = 101;
    static constexpr std::array<int, 5> kDateIds = {102, 103, 104, 105, 106};
    static constexpr int kProbability = 107, kTriggered = 108;

    RelAddDialog(wxWindow* parent, const ScenarioState& scenario,
                 std::function<void(const OobNode*)> selected);

    bool TransferDataFromWindow() override;

    OrgTreeCtrl* Tree() const { return tree_; }
    // The values read on OK.
    const OobNode* Node() const { return node_; }
    const GameDate& ReleaseDate() const { return date_; }
    const std::string& Probability() const { return probability_; }
    bool Triggered() const { return triggered_; }

private:
    OrgTreeCtrl* tree_ = nullptr;
    DateBoxes shown_;
    const OobNode* node_ = nullptr;
    GameDate date_;
    std::string probability_;
    bool triggered_ = false;
};
