/*
 * Turns resource text into a list of key entries and answers from that list. Load fetches the text
 * and Parse reads it line by line, with KeyCode translating each key name; a resource without text
 * gives an empty list. CreateTable, ShownEntry and Matches all read the same entries, kept in the
 * order of the text. Flags translates the modifiers both for the table and for the menu text, so
 * the two agree.
 */
#include "shell/wx/AcceleratorResource.h"

#include <wx/accel.h>
#include <wx/defs.h>

#include <sstream>
#include <utility>

#include "res/ResourceTexts.h"

AcceleratorResource AcceleratorResource::Load(const char* name) {
    const char* text = ResourceText(name);
    return text ? Parse(text) : AcceleratorResource();
}

// Names are matched exactly and with their case, so "a" and "delete" both give 0.
int AcceleratorResource::KeyCode(const std::string& name) {
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    if (name.size() == 4 && name.compare(0, 3, "Num") == 0 && name[3] >= '0' && name[3] <= '9')
        return WXK_NUMPAD0 + (name[3] - '0');
    static const std::pair<const char*, int> kNamed[] = {
        {"Delete", WXK_DELETE}, {"PageUp", WXK_PAGEUP}, {"PageDown", WXK_PAGEDOWN},
        {"Home", WXK_HOME},     {"End", WXK_END},       {"Esc", WXK_ESCAPE},
        {"Left", WXK_LEFT},     {"Up", WXK_UP},         {"Right", WXK_RIGHT},
        {"Down", WXK_DOWN},     {"Shift", WXK_SHIFT},   {"Ctrl", WXK_CONTROL}};
    for (const auto& [named, code] : kNamed)
        if (name == named)
            return code;
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        // Writing the number back and comparing refuses "F01" and "F1x", which atoi also reads as
        // 1. "F10" passes and gives WXK_F1 + 9.
        if (n >= 1 && n <= 12 && std::to_string(n) == name.substr(1))
            return WXK_F1 + n - 1;
    }
    return 0;
}

AcceleratorResource AcceleratorResource::Parse(const std::string& text) {
    AcceleratorResource r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keys;
        Entry e;
        // Blank lines, lines starting with '#' and lines without a number after the keys are
        // passed over. The keys end at the first space, so a combination must be written without
        // spaces.
        if (!(words >> keys) || keys[0] == '#' || !(words >> e.command))
            continue;
        // Modifiers before the last '+', the key after it.
        std::string key = keys;
        // "Ctrl+Shift+S" loses "Ctrl", then "Shift", and leaves "S". A '+' at the very end is not
        // taken as a separator.
        for (auto plus = key.find('+'); plus != std::string::npos && plus + 1 < key.size();
             plus = key.find('+')) {
            const std::string mod = key.substr(0, plus);
            e.ctrl |= mod == "Ctrl";
            e.alt |= mod == "Alt";
            e.shift |= mod == "Shift";
            key = key.substr(plus + 1);
        }
        e.key = KeyCode(key);
        if (e.key != 0)
            r.entries.push_back(e);
    }
    return r;
}

namespace {

int Flags(const AcceleratorResource::Entry& e) {
    int flags = wxACCEL_NORMAL;
    if (e.ctrl)
        flags |= wxACCEL_CTRL;
    if (e.alt)
        flags |= wxACCEL_ALT;
    if (e.shift)
        flags |= wxACCEL_SHIFT;
    return flags;
}

// Lower is simpler to type.
int Rank(const AcceleratorResource::Entry& e) {
    int rank;
    if ((e.key >= 'A' && e.key <= 'Z') || (e.key >= '0' && e.key <= '9'))
        rank = 0;
    else if (e.key >= WXK_F1 && e.key <= WXK_F24)
        rank = 1;
    else if (e.key >= WXK_NUMPAD0 && e.key <= WXK_NUMPAD9)
        rank = 3;
    else
        rank = 2;
    // Doubling leaves the lowest bit for the modifiers: they decide only within one class of key,
    // so Alt+O (1) still comes before F8 (2).
    return rank * 2 + (e.ctrl || e.alt || e.shift ? 1 : 0);
}

} // namespace

// The result points into entries and is valid only while that list is unchanged. On equal rank the
// earlier entry stays, because the comparison is strict.
const AcceleratorResource::Entry* AcceleratorResource::ShownEntry(int command) const {
    const Entry* shown = nullptr;
    for (const Entry& e : entries)
        if (e.command == command && (!shown || Rank(e) < Rank(*shown)))
            shown = &e;
    return shown;
}

std::string AcceleratorResource::KeyText(const Entry& e) {
    return std::string(wxAcceleratorEntry(Flags(e), e.key).ToString().utf8_str());
}

// wx copies the entries into its table, so the local list may go on return.
wxAcceleratorTable AcceleratorResource::CreateTable() const {
    std::vector<wxAcceleratorEntry> list;
    for (const Entry& e : entries)
        list.emplace_back(Flags(e), e.key, e.command);
    return wxAcceleratorTable(static_cast<int>(list.size()), list.data());
}

// Modifiers must agree in both directions: Ctrl+Shift+S does not match an entry for Ctrl+S. A
// command may have several entries, so the search goes on past a mismatch.
bool AcceleratorResource::Matches(const Entry& key, int command) const {
    for (const Entry& e : entries)
        if (e.command == command && e.key == key.key && e.ctrl == key.ctrl && e.alt == key.alt &&
            e.shift == key.shift)
            return true;
    return false;
}
