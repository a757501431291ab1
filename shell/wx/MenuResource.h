#pragma once
// A menu bar read from its resource text ("MainMenu"): menus with their items, check
// items, separators and submenus. Reading is window-free; CreateMenuBar builds the
// toolkit's menu bar from it.

#include <string>
#include <vector>

class wxMenuBar;

struct MenuResource {
    struct Node {
        enum class Kind { Menu, Item, Check, Separator };
        Kind kind = Kind::Item;
        int id = 0;
        std::string text;
        std::vector<Node> children; // a menu's entries
    };
    std::vector<Node> menus; // the bar, left to right

    // The resource of that name; an empty bar when there is none.
    static MenuResource Load(const char* name);
    // Reads the text form; lines it cannot read are skipped.
    static MenuResource Parse(const std::string& text);

    // Every command id, in menu order.
    std::vector<int> CommandIds() const;
    // The text of a command's item without its mnemonic mark; empty when there is none.
    std::string PlainText(int id) const;

    wxMenuBar* CreateMenuBar() const;
};
