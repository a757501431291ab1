#pragma once
// "Objective Dialog": every objective hex with its owner and value.

#include "shell/wx/HexListDialog.h"

class ObjectiveDialog : public HexListDialog {
public:
    ObjectiveDialog(wxWindow* parent, const ScenarioState& battle,
                    std::unique_ptr<MemberCallback> onSelected)
        : HexListDialog(parent, "Objective Dialog", battle, std::move(onSelected)) {}

protected:
    std::vector<ReportRows::HexRow> Rows(const ScenarioState& battle) override {
        return ReportRows::Objectives(battle);
    }
};
