#pragma once
// The base of the location and objective dialogs: rows that each keep a hex; selecting one
// stores its hex and tells the frame, which centres the map there. A double click acts as
// OK.

#include "common/HexPos.h"
#include "shell/ReportRows.h"
#include "shell/wx/ListDialog.h"

class ScenarioState;

class HexListDialog : public ListDialog {
public:
    // The hex of the last selected row; (-1, -1) until one is selected, and for a row whose
    // place lies off the map.
    HexPos SelectedHex() const { return selected_; }

protected:
    HexListDialog(wxWindow* parent, std::string caption, const ScenarioState& battle,
                  std::unique_ptr<MemberCallback> onSelected);
    virtual std::vector<ReportRows::HexRow> Rows(const ScenarioState& battle) = 0;
    std::vector<std::string> BuildRows() override;
    void OnRowSelected(int row) override;

private:
    const ScenarioState& battle_;
    std::vector<ReportRows::HexRow> rows_;
    HexPos selected_;
};
