#include "shell/game/ArrivedDialog.h"

ArrivedDialog::ArrivedDialog(wxWindow* parent, const ScenarioState& battle,
                             std::unique_ptr<MemberCallback> place)
    : ListDialog(parent, "Arrived Reinforcements Dialog", std::move(place)), battle_(battle) {}

std::vector<std::string> ArrivedDialog::BuildRows() {
    rows_ = ReinforcementRows::Arrived(battle_);
    chosen_ = -1;
    std::vector<std::string> texts;
    for (const auto& r : rows_)
        texts.push_back(r.text);
    return texts;
}

int ArrivedDialog::GetSelectedGroup() const {
    if (chosen_ < 0 || chosen_ >= static_cast<int>(rows_.size()))
        return 0;
    return rows_[static_cast<std::size_t>(chosen_)].group;
}

void ArrivedDialog::OnRowSelected(int row) {
    chosen_ = row;
}

void ArrivedDialog::OnRowDoubleClicked(int row) {
    chosen_ = row;
    Notify(); // places the group; may end the dialog when none is left
    // The choice is spent: a later OK must not place the same row again.
    Refill();
}

void ArrivedDialog::OnClosing() {
    if (Window())
        chosen_ = Window()->Selection();
}
