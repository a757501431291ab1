#pragma once
// "Scheduled Reinforcements Dialog": the reinforcement groups still to come. Selecting a row
// tells the frame, which centres the map on the row's entry hex; a double click shows the
// group's units in the unit list dialog.

#include <functional>

#include "shell/ReinforcementRows.h"
#include "shell/wx/ListDialog.h"

class MaskedBitmap;
class ScenarioState;

class ScheduleDialog : public ListDialog {
public:
    using SymbolSource = std::function<const MaskedBitmap*()>;

    ScheduleDialog(wxWindow* parent, const ScenarioState& battle,
                   std::unique_ptr<MemberCallback> onSelected, SymbolSource symbols = {});

    // The entry hex of the selected row; (-1, -1) when none is selected.
    HexPos GetSelectedHex() const;
    // Set by a double click, for tests: the dialog that shows the group's units.
    void SetGroupViewer(std::function<void(const UnitGroup&)> viewer) {
        viewer_ = std::move(viewer);
    }

protected:
    std::vector<std::string> BuildRows() override;
    void OnRowSelected(int row) override;
    void OnRowDoubleClicked(int row) override;
    bool DoubleClickIsOk() const override { return false; }
    bool AtThreeQuarters() const override { return false; }

private:
    const ScenarioState& battle_;
    SymbolSource symbols_;
    std::vector<ReinforcementRows::ScheduleRow> rows_;
    int selected_ = -1;
    std::function<void(const UnitGroup&)> viewer_;
};
