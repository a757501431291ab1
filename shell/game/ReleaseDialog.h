#pragma once
// "Release Dialog": the releases of fixed formations with their date and chance.

#include "shell/game/FormationListDialog.h"

class ReleaseDialog : public FormationListDialog {
public:
    ReleaseDialog(wxWindow* parent, const ScenarioState& battle,
                  std::unique_ptr<MemberCallback> onSelected)
        : FormationListDialog(parent, "Release Dialog", battle, std::move(onSelected)) {}

protected:
    std::vector<ReinforcementRows::FormationRow> Rows(const ScenarioState& battle) override {
        return ReinforcementRows::Releases(battle);
    }
};
