#pragma once
// The unit panel's stack list: one entry per unit of the shown hex, in stack order, each
// with a name and a selected state. The selected entries are the selected units that the
// unit commands act on; the frame reads their 0-based stack positions from here.

#include <cstddef>
#include <string>
#include <vector>

class StackList {
public:
    // The most selected positions a reader is given.
    static constexpr int kMaxSelection = 128;

    void Clear() { entries_.clear(); }
    void Add(std::string name) { entries_.push_back({std::move(name), false}); }
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& Name(int index) const { return entries_.at(index).name; }

    // Indexes outside the list are ignored (and read as not selected).
    void SetSelected(int index, bool selected);
    bool IsSelected(int index) const;
    void ClearSelection();
    int SelectedCount() const;
    // The selected positions in list order, at most `max` of them.
    std::vector<int> SelectedIndexes(int max = kMaxSelection) const;

private:
    struct Entry {
        std::string name;
        bool selected = false;
    };
    std::vector<Entry> entries_;
};
