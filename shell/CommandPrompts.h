#pragma once
// The prompts of a program's commands: for each command id, the help that the status bar
// shows while its menu item is highlighted or the pointer is over its toolbar button, and
// the button's tooltip, kept as one text of the two halves joined by a line feed. The table
// is a resource text (the scenario editor's "ScenedPrompts") or a program's own text in the
// same form: one `ID "status help" "tooltip"` a line, '#' starting a comment.

#include <map>
#include <string>

class CommandPrompts {
public:
    // The resource of that name; an empty table when there is none.
    static CommandPrompts Load(const char* name);
    // Reads the text form; lines it cannot read are skipped.
    static CommandPrompts Parse(const std::string& text);

    // The prompt of a command: the status help, a line feed, the tooltip; "" for an id
    // without one.
    std::string Prompt(int id) const;
    // The two halves; "" for an id without a prompt.
    std::string StatusHelp(int id) const;
    std::string Tooltip(int id) const;
    bool Has(int id) const { return prompts_.count(id) != 0; }
    std::size_t Size() const { return prompts_.size(); }

private:
    struct Halves {
        std::string status, tooltip;
    };
    std::map<int, Halves> prompts_;
};
