/*
 * Builds the list's texts and keeps the matching hex rows, so that a row number from the window
 * finds its hex.
 */
#include "shell/wx/HexListDialog.h"

HexListDialog::HexListDialog(wxWindow* parent, std::string caption, const ScenarioState& battle,
                             std::unique_ptr<MemberCallback> onSelected)
    : ListDialog(parent, std::move(caption), std::move(onSelected)), battle_(battle) {}

std::vector<std::string> HexListDialog::BuildRows() {
    rows_ = Rows(battle_);
    std::vector<std::string> texts;
    for (const auto& r : rows_)
        texts.push_back(r.text);
    return texts;
}

void HexListDialog::OnRowSelected(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // Stored before Notify, so that the callback can already read SelectedHex.
    selected_ = rows_[static_cast<std::size_t>(row)].hex;
    Notify();
}
