#pragma once
// The game's toolbar: which buttons it shows for the screen's width and the Complete
// Toolbar option (the layouts are the resource "ToolbarLayouts"), and how its entries
// wrap into rows when the frame is narrower than the bar.

#include <vector>

struct ToolbarLayout {
    int bitmap = 0;           // 1, 2 or 3: which button sheet ("kvToolbar1".."kvToolbar3")
    std::vector<int> entries; // command ids, 0 a separator

    // The complete layout with `complete` on or a screen at least 1024 pixels wide, the
    // 32-entry one from 800 pixels, else the 26-entry one.
    static ToolbarLayout ForScreen(int screenWidth, bool complete);
};

// Button and separator widths of the toolbar, in pixels.
constexpr int kToolButtonWidth = 27;
constexpr int kToolButtonHeight = 26;
constexpr int kToolSeparatorWidth = 8;

// Wrap marks for a bar of `entries` (0 a separator) in a frame `width` pixels wide: walking
// the entries, when a button's right edge plus half its width reaches the width and a
// separator other than the first entry has been seen on the row, the last such separator
// is marked and a new row begins after it. The result holds one mark per entry.
std::vector<bool> WrapToolBar(const std::vector<int>& entries, int width);

// The rows a wrapped bar shows: the entries' indexes per row, the marked separators left
// out (they end their row).
std::vector<std::vector<int>> ToolBarRows(const std::vector<int>& entries,
                                          const std::vector<bool>& wraps);
