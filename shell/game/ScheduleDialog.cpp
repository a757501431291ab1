/*
 * Gives ListDialog the texts of the scheduled rows and keeps the rows themselves, so that a row
 * number leads back to an entry hex or a unit group. BuildRows refills that copy, and the row
 * handlers index it afterwards.
 */
#include "shell/game/ScheduleDialog.h"

#include "common/ReinforcementEntry.h"
#include "shell/wx/CounterListDialog.h"

ScheduleDialog::ScheduleDialog(wxWindow* parent, const ScenarioState& battle,
                               std::unique_ptr<MemberCallback> onSelected, SymbolSource symbols)
    : ListDialog(parent, "Scheduled Reinforcements Dialog", std::move(onSelected)), battle_(battle),
      symbols_(std::move(symbols)) {}

std::vector<std::string> ScheduleDialog::BuildRows() {
    rows_ = ReinforcementRows::Schedule(battle_);
    // After a rebuild the old number may stand for another group, so the selection is dropped.
    selected_ = -1;
    std::vector<std::string> texts;
    for (const auto& r : rows_)
        texts.push_back(r.text);
    return texts;
}

HexPos ScheduleDialog::GetSelectedHex() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size()))
        return {};
    return rows_[static_cast<std::size_t>(selected_)].entry;
}

void ScheduleDialog::OnRowSelected(int row) {
    // Stored before Notify, so a callback that asks for the selected hex gets the new row's.
    selected_ = row;
    Notify();
}

void ScheduleDialog::OnRowDoubleClicked(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) ||
        !rows_[static_cast<std::size_t>(row)].group)
        return;
    const UnitGroup& group = rows_[static_cast<std::size_t>(row)].group->group;
    if (viewer_) {
        viewer_(group);
        return;
    }
    // The symbols are fetched at each opening; without a source the list gets null.
    CounterListDialog units(Window(), group, symbols_ ? symbols_() : nullptr);
    units.ShowModal();
}
