#pragma once
// The rows of the View/Delete Support list over the scenario's support list: one row per
// entry, sorted by its text, each row knowing its entry. Increase and Decrease change an
// entry's number; its row text changes, the rows are sorted again and the selection
// follows the entry to its new row. Delete takes the selected entry out of the scenario;
// the row at the same index (the new last one after deleting the last) is selected next.

#include <string>
#include <vector>

#include "common/SupportEntry.h"

class SupportListModel {
public:
    struct Row {
        std::string text;
        SupportList::Node* entry = nullptr;
    };

    explicit SupportListModel(SupportList& list);

    const std::vector<Row>& Rows() const { return rows_; }
    // The selected row, -1 for none.
    int Selection() const { return selection_; }
    // Selects a row (-1 or a row outside the list: none).
    void Select(int row);
    bool Changed() const { return changed_; }

    // Each false, changing nothing, without a selected row. Decrease also keeps a number
    // of 1 (nothing to do: false).
    bool Delete();
    bool Increase();
    bool Decrease();

private:
    void Build();
    void SelectEntry(const SupportList::Node* entry);
    bool ChangeNumber(int by);

    SupportList& list_;
    std::vector<Row> rows_;
    int selection_ = -1;
    bool changed_ = false;
};
