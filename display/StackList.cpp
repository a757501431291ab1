/*
 * Keeps the selected flag of each stack entry and answers questions about it by walking the list,
 * so counts and index lists follow the current entries.
 */
#include "display/StackList.h"

void StackList::SetSelected(int index, bool selected) {
    if (index >= 0 && index < Count())
        entries_[index].selected = selected;
}

bool StackList::IsSelected(int index) const {
    return index >= 0 && index < Count() && entries_[index].selected;
}

void StackList::ClearSelection() {
    for (Entry& e : entries_)
        e.selected = false;
}

int StackList::SelectedCount() const {
    int n = 0;
    for (const Entry& e : entries_)
        n += e.selected ? 1 : 0;
    return n;
}

std::vector<int> StackList::SelectedIndexes(int max) const {
    std::vector<int> out;
    // The size is tested before each push, so a max of zero or less gives an empty list.
    for (int i = 0; i < Count() && static_cast<int>(out.size()) < max; ++i)
        if (entries_[i].selected)
            out.push_back(i);
    return out;
}
