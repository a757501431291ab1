/*
 * Plugs the scenario's withdrawals into FormationEventDialog by supplying the row texts, the
 * count, the formation of a row and its removal.
 */
#pragma once
// "Withdrawal Dialog": the scenario's withdrawals of formations, with Delete.

#include "common/ScenarioState.h"
#include "scened/ScheduleEdit.h"
#include "scened/wx/FormationEventDialog.h"

class WithdrawDialog : public FormationEventDialog {
public:
    WithdrawDialog(wxWindow* parent, ScenarioState& scenario, Show show)
        : FormationEventDialog(parent, "Withdrawal Dialog", scenario, std::move(show)) {}

protected:
    std::vector<std::string> Rows() override { return ScheduleEdit::WithdrawalRows(scenario_); }
    std::size_t Count() const override { return scenario_.withdrawals.Count(); }
    // The row must name an existing withdrawal, because the result of At is dereferenced without a
    // check.
    const OobNode* FormationAt(std::size_t row) const override {
        return scenario_.withdrawals.At(row)->value.formation;
    }
    void RemoveAt(std::size_t row) override {
        scenario_.withdrawals.Remove(scenario_.withdrawals.At(row));
    }
};
