#pragma once
// A menu bar read from its resource text ("MainMenu"): menus with their items, check
// items, separators and submenus. Reading is window-free; CreateMenuBar builds the
// toolkit's menu bar from it, with the accelerators' keys and the commands' prompts.

#include <string>
#include <vector>

class AcceleratorResource;
class CommandPrompts;
class wxMenu;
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

    // The toolkit's menu bar. With `keys`, an item whose command has an accelerator shows
    // its key at its right, as desktop menus do (unless its text names the key already, as
    // "General Help (F1)" does); with `prompts`, each item carries its status-bar help.
    wxMenuBar* CreateMenuBar(const AcceleratorResource* keys = nullptr,
                             const CommandPrompts* prompts = nullptr) const;
    // One menu of the resource built alike (a frame's pop-up menu).
    static wxMenu* CreateMenu(const Node& menu, const AcceleratorResource* keys = nullptr,
                              const CommandPrompts* prompts = nullptr);
    // An item's label: its text, and the accelerator's key after a tab when it shows one.
    static std::string Label(const Node& item, const AcceleratorResource* keys);
};
