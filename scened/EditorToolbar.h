#pragma once
// The editor's toolbar: which buttons it shows for the screen's width and the Complete
// Toolbar option, and which image strip ("scenedToolbar1".."3") they take.

#include <vector>

struct EditorToolbar {
    int bitmap = 0;           // 1, 2 or 3
    std::vector<int> entries; // command ids, 0 a separator

    // The 40-entry set with `complete` or a screen at least 1024 pixels wide; the 23-entry
    // set below 800 pixels; else the 27-entry set.
    static EditorToolbar ForScreen(int screenWidth, bool complete);
};
