/*
 * Reads a line-based menu description into a tree of nodes and builds wxWidgets menus from that
 * tree. Parsing keeps a stack of open menus, so the nesting follows the "menu" and "end" lines.
 * The id and text queries walk the finished tree depth first, and menu building recurses through
 * it the same way, taking key names and status help from the optional accelerator and prompt
 * tables.
 */
#include "shell/wx/MenuResource.h"

#include <wx/menu.h>

#include <functional>
#include <sstream>

#include "res/ResourceTexts.h"
#include "shell/CommandPrompts.h"
#include "shell/wx/AcceleratorResource.h"

namespace {

using Node = MenuResource::Node;

// The quoted text that ends a line.
std::string QuotedText(const std::string& line) {
    // Taking the first and the last quote keeps quotes inside the text. With no quote, or just
    // one, the result is empty.
    const auto first = line.find('"');
    const auto last = line.rfind('"');
    if (first == std::string::npos || last <= first)
        return {};
    return line.substr(first + 1, last - first - 1);
}

void Walk(const std::vector<Node>& nodes, const std::function<void(const Node&)>& visit) {
    for (const Node& n : nodes) {
        visit(n);
        Walk(n.children, visit);
    }
}

} // namespace

MenuResource MenuResource::Load(const char* name) {
    const char* text = ResourceText(name);
    return text ? Parse(text) : MenuResource();
}

MenuResource MenuResource::Parse(const std::string& text) {
    MenuResource r;
    // These pointers go into the nodes' own vectors. They stay valid because a new node is added
    // only to the innermost open menu, so a vector that holds an open menu does not grow until
    // that menu is closed.
    std::vector<Node*> open; // the menus being read, innermost last
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        if (word == "end") {
            // A surplus "end" is ignored.
            if (!open.empty())
                open.pop_back();
            continue;
        }
        Node n;
        if (word == "menu") {
            n.kind = Node::Kind::Menu;
            n.text = QuotedText(line);
        } else if (word == "item" || word == "check") {
            n.kind = word == "item" ? Node::Kind::Item : Node::Kind::Check;
            // An item without a readable number is dropped, since it would have no command to
            // send.
            if (!(words >> n.id))
                continue;
            n.text = QuotedText(line);
        } else if (word == "separator") {
            n.kind = Node::Kind::Separator;
        } else {
            continue;
        }
        std::vector<Node>& into = open.empty() ? r.menus : open.back()->children;
        if (open.empty() && n.kind != Node::Kind::Menu)
            continue; // the bar holds menus only
        into.push_back(n);
        // The copy inside the vector is opened, not the local `n`, so that later children land in
        // the tree.
        if (n.kind == Node::Kind::Menu)
            open.push_back(&into.back());
    }
    return r;
}

std::vector<int> MenuResource::CommandIds() const {
    std::vector<int> ids;
    Walk(menus, [&](const Node& n) {
        if (n.kind == Node::Kind::Item || n.kind == Node::Kind::Check)
            ids.push_back(n.id);
    });
    return ids;
}

std::string MenuResource::PlainText(int id) const {
    std::string text;
    Walk(menus, [&](const Node& n) {
        // The kind test keeps menus and separators, whose id stays 0, from matching. The walk
        // doesn't stop at a match, so the last item with the id supplies the text.
        if ((n.kind == Node::Kind::Item || n.kind == Node::Kind::Check) && n.id == id)
            text = n.text;
    });
    std::string plain;
    for (char c : text)
        if (c != '&')
            plain += c;
    return plain;
}

std::string MenuResource::Label(const Node& item, const AcceleratorResource* keys) {
    const AcceleratorResource::Entry* key = keys ? keys->ShownEntry(item.id) : nullptr;
    if (!key)
        return item.text;
    const std::string name = AcceleratorResource::KeyText(*key);
    if (item.text.find("(" + name + ")") != std::string::npos)
        return item.text;
    // wxWidgets takes what follows the tab as the accelerator: "&Open" with a key named Ctrl+O
    // becomes "&Open", a tab, "Ctrl+O".
    return item.text + "\t" + name;
}

wxMenu* MenuResource::CreateMenu(const Node& menu, const AcceleratorResource* keys,
                                 const CommandPrompts* prompts) {
    // A submenu passes to the menu it is appended to, and a top menu to its bar. A caller that
    // uses the returned menu on its own has to dispose of it.
    auto* m = new wxMenu;
    for (const Node& n : menu.children) {
        const wxString label = wxString::FromUTF8(Label(n, keys));
        const wxString help = prompts ? wxString::FromUTF8(prompts->StatusHelp(n.id)) : "";
        switch (n.kind) {
        case Node::Kind::Menu:
            m->AppendSubMenu(CreateMenu(n, keys, prompts), wxString::FromUTF8(n.text));
            break;
        case Node::Kind::Item:
            m->Append(n.id, label, help);
            break;
        case Node::Kind::Check:
            m->AppendCheckItem(n.id, label, help);
            break;
        case Node::Kind::Separator:
            m->AppendSeparator();
            break;
        }
    }
    return m;
}

wxMenuBar* MenuResource::CreateMenuBar(const AcceleratorResource* keys,
                                       const CommandPrompts* prompts) const {
    auto* bar = new wxMenuBar;
    for (const Node& menu : menus)
        bar->Append(CreateMenu(menu, keys, prompts), wxString::FromUTF8(menu.text));
    return bar;
}
