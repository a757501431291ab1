/*
 * Lists the scheduled reinforcements and lets the user inspect, modify or delete them. rows_ holds
 * the text, hex and scenario entry behind each list row, so it must stay parallel to the list box:
 * Rows() rebuilds it, Modify refreshes one element and Delete erases one. Changes to the scenario
 * go through ScheduleEdit, and the owner hears of selections and deletions through optional
 * callbacks.
 */
#include "scened/wx/ScheduleEditDialog.h"

#include <wx/listbox.h>

#include "common/ScenarioState.h"
#include "platform/Prompts.h"
#include "scened/wx/ReinforceDialog.h"
#include "shell/ReinforcementRows.h"
#include "shell/wx/CounterListDialog.h"

ScheduleEditDialog::ScheduleEditDialog(wxWindow* parent, ScenarioState& scenario,
                                       Callbacks callbacks)
    : EditorListDialog(parent, "Scheduled Dialog", {{kModify, "Modify"}, {kDelete, "Delete"}}),
      scenario_(scenario), callbacks_(std::move(callbacks)) {}

std::vector<HexPos> ScheduleEditDialog::RowHexes() const {
    std::vector<HexPos> hexes;
    for (const auto& r : rows_)
        hexes.push_back(r.hex);
    return hexes;
}

std::vector<std::string> ScheduleEditDialog::Rows() {
    rows_ = ScheduleEdit::ScheduleRows(scenario_);
    std::vector<std::string> texts;
    for (const auto& r : rows_)
        texts.push_back(r.text);
    return texts;
}

void ScheduleEditDialog::OnRowSelected(int row) {
    if (Valid(row) && callbacks_.selected)
        callbacks_.selected(rows_[static_cast<std::size_t>(row)].hex);
}

void ScheduleEditDialog::OnRowDoubleClicked(int row) {
    if (!Valid(row))
        return;
    CounterListDialog units(this, rows_[static_cast<std::size_t>(row)].entry->value.group,
                            callbacks_.symbols ? callbacks_.symbols() : nullptr);
    units.ShowModal();
}

void ScheduleEditDialog::OnButton(int id) {
    if (id == kModify)
        Modify(Selection());
    else if (id == kDelete)
        Delete(Selection());
}

void ScheduleEditDialog::Modify(int row) {
    if (!Valid(row))
        return;
    ScheduleEdit::ScheduleRow& r = rows_[static_cast<std::size_t>(row)];
    // The dialog edits a separate set of values, so Cancel leaves the scheduled entry as it was.
    ReinforceDialogState values = ReinforceDialogState::Of(r.entry->value);
    ReinforceDialog dialog(this, values);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A null result means the change was accepted; otherwise it is the text to show, and the row
    // keeps its old text and hex.
    if (const char* refusal =
            ScheduleEdit::ModifyReinforcement(scenario_, r.entry->value, values)) {
        ::ShowMessage(refusal, "Reinforcement Modification Error", MessageButtons::Ok,
                      MessageIcon::Warning);
        return;
    }
    r.text = ReinforcementRows::ScheduleText(scenario_, r.entry->value);
    // Refreshed along with the text, so that selecting the row afterwards reports the new arrival
    // hex.
    r.hex = r.entry->value.group.entry;
    SetRowText(row, r.text);
    SetChanged();
}

void ScheduleEditDialog::Delete(int row) {
    if (!Valid(row))
        return;
    if (::ShowMessage("OK to delete selected reinforcement?", "Delete Reinforcement",
                      MessageButtons::OkCancel, MessageIcon::Question) != MessageResult::Ok)
        return;
    bool onMap = false;
    // The entry must not be used after this call; its values come back as the result, for the
    // callback below.
    const ReinforceDialogState values = ScheduleEdit::DeleteReinforcement(
        scenario_, rows_[static_cast<std::size_t>(row)].entry, &onMap);
    // rows_ shrinks together with the list box: after deleting row 1 of three, the former row 2 is
    // at index 1 in both.
    rows_.erase(rows_.begin() + row);
    DeleteRow(row);
    SetChanged();
    if (callbacks_.deleted)
        callbacks_.deleted(values, onMap);
}
