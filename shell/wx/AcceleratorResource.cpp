#include "shell/wx/AcceleratorResource.h"

#include <wx/accel.h>
#include <wx/defs.h>

#include <sstream>

#include "res/ResourceTexts.h"

AcceleratorResource AcceleratorResource::Load(const char* name) {
    const char* text = ResourceText(name);
    return text ? Parse(text) : AcceleratorResource();
}

int AcceleratorResource::KeyCode(const std::string& name) {
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    if (name.size() == 4 && name.compare(0, 3, "Num") == 0 && name[3] >= '0' && name[3] <= '9')
        return WXK_NUMPAD0 + (name[3] - '0');
    if (name == "Delete")
        return WXK_DELETE;
    if (name == "PageDown")
        return WXK_PAGEDOWN;
    if (name == "Home")
        return WXK_HOME;
    if (name == "End")
        return WXK_END;
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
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
        if (!(words >> keys) || keys[0] == '#' || !(words >> e.command))
            continue;
        // Modifiers before the last '+', the key after it.
        std::string key = keys;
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

wxAcceleratorTable AcceleratorResource::CreateTable() const {
    std::vector<wxAcceleratorEntry> list;
    for (const Entry& e : entries) {
        int flags = wxACCEL_NORMAL;
        if (e.ctrl)
            flags |= wxACCEL_CTRL;
        if (e.alt)
            flags |= wxACCEL_ALT;
        if (e.shift)
            flags |= wxACCEL_SHIFT;
        list.emplace_back(flags, e.key, e.command);
    }
    return wxAcceleratorTable(static_cast<int>(list.size()), list.data());
}
