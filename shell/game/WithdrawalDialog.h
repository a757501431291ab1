#pragma once
// "Withdrawal Dialog": the formations that leave the battle, with their turn.

#include "shell/game/FormationListDialog.h"

class WithdrawalDialog : public FormationListDialog {
public:
    WithdrawalDialog(wxWindow* parent, const ScenarioState& battle,
                     std::unique_ptr<MemberCallback> onSelected)
        : FormationListDialog(parent, "Withdrawal Dialog", battle, std::move(onSelected)) {}

protected:
    std::vector<ReinforcementRows::FormationRow> Rows(const ScenarioState& battle) override {
        return ReinforcementRows::Withdrawals(battle);
    }
};
