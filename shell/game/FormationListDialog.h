#pragma once
// The base of the release and withdrawal dialogs: rows of formations; selecting one stores
// it and tells the frame, which highlights it and centres the map on its units. A double
// click acts as OK.

#include "shell/ReinforcementRows.h"
#include "shell/wx/ListDialog.h"

class ScenarioState;

class FormationListDialog : public ListDialog {
public:
    // The formation of the selected row; null when none is selected.
    const OobNode* SelectedFormation() const { return selected_; }

protected:
    FormationListDialog(wxWindow* parent, std::string caption, const ScenarioState& battle,
                        std::unique_ptr<MemberCallback> onSelected);
    virtual std::vector<ReinforcementRows::FormationRow> Rows(const ScenarioState& battle) = 0;
    std::vector<std::string> BuildRows() override;
    void OnRowSelected(int row) override;

private:
    const ScenarioState& battle_;
    std::vector<ReinforcementRows::FormationRow> rows_;
    const OobNode* selected_ = nullptr;
};
