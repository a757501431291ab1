/*
 * Answers the base dialog's row numbers straight from the scenario's release list, with no copy
 * kept, so a row number must equal the entry's position in that list.
 */
#pragma once
// "Release Dialog": the scenario's releases of fixed formations, with Delete.

#include "common/ScenarioState.h"
#include "scened/ScheduleEdit.h"
#include "scened/wx/FormationEventDialog.h"

class ReleaseEditDialog : public FormationEventDialog {
public:
    ReleaseEditDialog(wxWindow* parent, ScenarioState& scenario, Show show)
        : FormationEventDialog(parent, "Release Dialog", scenario, std::move(show)) {}

protected:
    std::vector<std::string> Rows() override { return ScheduleEdit::ReleaseRows(scenario_); }
    std::size_t Count() const override { return scenario_.releases.Count(); }
    const OobNode* FormationAt(std::size_t row) const override {
        // The row must be below Count(); the base checks this before it calls.
        return scenario_.releases.At(row)->value.formation;
    }
    void RemoveAt(std::size_t row) override {
        scenario_.releases.Remove(scenario_.releases.At(row));
    }
};
