#pragma once
// "Arrived Reinforcements Dialog": the groups of the side to move that have arrived and wait
// to be placed. A double click on a row places that group at once (the place callback) and
// fills the list again; OK leaves the chosen group for the frame to place.

#include "shell/ReinforcementRows.h"
#include "shell/wx/ListDialog.h"

class ScenarioState;

class ArrivedDialog : public ListDialog {
public:
    ArrivedDialog(wxWindow* parent, const ScenarioState& battle,
                  std::unique_ptr<MemberCallback> place);

    // The group number of the chosen row (1-based in the side's arrived list), 0 when no
    // row is chosen. A placement clears the choice.
    int GetSelectedGroup() const;

protected:
    std::vector<std::string> BuildRows() override;
    void OnRowSelected(int row) override;
    void OnRowDoubleClicked(int row) override;
    void OnClosing() override;
    bool DoubleClickIsOk() const override { return false; }

private:
    const ScenarioState& battle_;
    std::vector<ReinforcementRows::ArrivedRow> rows_;
    int chosen_ = -1;
};
