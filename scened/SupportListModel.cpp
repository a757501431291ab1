/*
 * Keeps a sorted, selectable view of a support list that it refers to but doesn't own. Each row
 * pairs a text with its list node, and edits go through that node into the scenario's own list. A
 * changed number means new text and perhaps a new place, so the rows are built again and the
 * selection is found by node. Entries added or removed elsewhere don't show up in the rows.
 */
#include "scened/SupportListModel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "scened/ScheduleEdit.h"
#include "scened/SupportDefaults.h"

namespace {

// The list's order: by text, letters compared without regard to case.
bool TextBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast is needed because tolower is undefined for negative char values, such as
        // accented letters where char is signed.
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

SupportListModel::SupportListModel(SupportList& list) : list_(list) {
    Build();
}

void SupportListModel::Build() {
    rows_.clear();
    for (SupportList::Node* n = list_.Head(); n; n = n->next)
        rows_.push_back({SupportRowText(n->value), n});
    // Stable, so entries with equal texts stay in the order of the support list.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Row& a, const Row& b) { return TextBefore(a.text, b.text); });
}

void SupportListModel::Select(int row) {
    selection_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

void SupportListModel::SelectEntry(const SupportList::Node* entry) {
    // Searched by node, since two entries may have the same text.
    const auto it =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.entry == entry; });
    selection_ = it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

bool SupportListModel::Delete() {
    if (selection_ < 0)
        return false;
    const int deleted = selection_;
    // The node is removed while its row still holds the pointer; the erase then drops that row.
    list_.Remove(rows_[static_cast<std::size_t>(deleted)].entry);
    rows_.erase(rows_.begin() + deleted);
    // Deleting row 4 of five leaves four rows and selects row 3; deleting row 1 keeps 1.
    selection_ = ScheduleEdit::SelectionAfterDelete(deleted, static_cast<int>(rows_.size()));
    changed_ = true;
    return true;
}

bool SupportListModel::ChangeNumber(int by) {
    if (selection_ < 0)
        return false;
    SupportList::Node* entry = rows_[static_cast<std::size_t>(selection_)].entry;
    std::int32_t& number = entry->value.number;
    // Adding to the largest value would overflow, so it is refused first.
    if (by > 0 && number == INT32_MAX)
        return false;
    if (by < 0 && number < 2)
        return false;
    number += by;
    // The rows change but the node stays, so the pointer taken above still finds the entry.
    Build();
    SelectEntry(entry);
    changed_ = true;
    return true;
}

bool SupportListModel::Increase() {
    return ChangeNumber(1);
}

bool SupportListModel::Decrease() {
    return ChangeNumber(-1);
}
