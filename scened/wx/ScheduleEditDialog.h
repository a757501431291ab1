#pragma once
// "Scheduled Dialog": the scenario's reinforcements, one row each in list order. Selecting
// a row centres the map on its arrival hex; a double click lists its units; Modify changes
// its date, probability, arrival hex, scatter and protection; Delete puts its units back on
// the map at its arrival hex and tells the frame, whose next Add Reinforcement then starts
// from the deleted entry's values.

#include <functional>
#include <vector>

#include "scened/ScheduleEdit.h"
#include "scened/wx/EditorListDialog.h"

class MaskedBitmap;
class ScenarioState;

class ScheduleEditDialog : public EditorListDialog {
public:
    static constexpr int kModify = 102, kDelete = 103;

    struct Callbacks {
        std::function<void(HexPos)> selected;
        // The deleted entry's values; whether its units went back on the map.
        std::function<void(const ReinforceDialogState&, bool)> deleted;
        std::function<const MaskedBitmap*()> symbols;
    };

    ScheduleEditDialog(wxWindow* parent, ScenarioState& scenario, Callbacks callbacks);

    // The arrival hex of each row, in row order.
    std::vector<HexPos> RowHexes() const;

protected:
    std::vector<std::string> Rows() override;
    void OnRowSelected(int row) override;
    void OnRowDoubleClicked(int row) override;
    void OnButton(int id) override;

private:
    void Modify(int row);
    void Delete(int row);
    bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

    ScenarioState& scenario_;
    Callbacks callbacks_;
    std::vector<ScheduleEdit::ScheduleRow> rows_;
};
