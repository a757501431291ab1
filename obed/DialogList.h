#pragma once
// One entry of a dialog's drop-down list: its text and the number it stands for.

#include <string>
#include <vector>

struct DialogListItem {
    std::string text;
    int data = 0;
    friend bool operator==(const DialogListItem&, const DialogListItem&) = default;
};

using DialogList = std::vector<DialogListItem>;

// The position of the item with that data; -1 when none has it.
int FindData(const DialogList& list, int data);
