#pragma once
// A keyboard accelerator table read from its resource text ("ProgramAccel"): one key with
// its modifiers and the command it sends per entry. Reading is window-free; CreateTable
// builds the toolkit's table.

#include <string>
#include <vector>

class wxAcceleratorTable;

struct AcceleratorResource {
    struct Entry {
        bool ctrl = false;
        bool alt = false;
        bool shift = false;
        int key = 0; // the toolkit's key code (WXK_..., or the letter or digit)
        int command = 0;
    };
    std::vector<Entry> entries;

    static AcceleratorResource Load(const char* name);
    // Lines whose key is unknown are skipped.
    static AcceleratorResource Parse(const std::string& text);
    // The key code of a name ("A", "1", "F10", "Num7", "Delete", "PageUp", "PageDown",
    // "Home", "End", "Esc", the arrows "Left", "Up", "Right", "Down", and the modifier keys
    // "Shift" and "Ctrl" pressed alone); 0 when unknown.
    static int KeyCode(const std::string& name);

    wxAcceleratorTable CreateTable() const;
    // Whether the key with its modifiers (`key`'s command aside) is an entry of `command`.
    bool Matches(const Entry& key, int command) const;

    // The key a menu item of the command shows, of the command's entries the simplest to
    // type: a letter or digit alone, then a function key, then another named key, then a
    // keypad key, each without modifiers before one with them; null without an entry.
    const Entry* ShownEntry(int command) const;
    // The key as menus write it ("R", "F8", "Alt+O", "KP_0", "Page Down").
    static std::string KeyText(const Entry& e);
};
