#include "obed/ObedTexts.h"

#include <cstring>

namespace ObedTexts {

// The Data menu's items, which the tree's pop-up menu offers as well.
#define DATA_ITEMS                                                                                 \
    "item 201 \"&Add\"\n"                                                                          \
    "item 202 \"&Edit\"\n"                                                                         \
    "separator\n"                                                                                  \
    "item 203 \"&Delete\"\n"                                                                       \
    "item 204 \"&Copy\"\n"                                                                         \
    "item 205 \"&Paste\"\n"                                                                        \
    "item 206 \"&Raise\"\n"                                                                        \
    "item 207 \"&Lower\"\n"                                                                        \
    "item 208 \"P&icture\"\n"

const char* MenuText() {
    return "menu \"&File\"\n"
           "item 101 \"&New\"\n"
           "item 102 \"&Open...\"\n"
           "item 103 \"&Save\"\n"
           "item 104 \"Save &As...\"\n"
           "separator\n"
           "item 107 \"&Fix Indexing Errors\"\n"
           "separator\n"
           "item 108 \"E&xit\"\n"
           "end\n"
           "menu \"&Data\"\n" DATA_ITEMS "end\n"
           "menu \"&Help\"\n"
           "item 301 \"&Contents\"\n"
           "item 302 \"&About\"\n"
           "end\n";
}

const char* PopupMenuText() {
    return "menu \"Data\"\n" DATA_ITEMS "end\n";
}

const char* AcceleratorText() {
    return "F1 301\n";
}

const char* Prompt(int id) {
    switch (id) {
    case 101:
        return "Create new Order of Battle\nNew Order of Battle";
    case 102:
        return "Open existing Order of Battle\nOld Order of Battle";
    case 103:
        return "Save current Order of Battle\nSave Order of Battle";
    case 104:
        return "Save current Order of Battle under different filename\nSave Order of Battle As";
    case 107:
        return "Fix problems with indexing in file\nFix Indexing";
    case 108:
        return "Exit Order of Battle Editor\nExit";
    case 201:
        return "Add data to selected item\nAdd Data";
    case 202:
        return "Edit data associated with selected item\nEdit Data";
    case 203:
        return "Delete data associated with selected item\nDelete Data";
    case 204:
        return "Copy data associated with selected item\nCopy Data";
    case 205:
        return "Paste deleted data into selected item\nPaste Data";
    case 206:
        return "Raise data in its list\nRaise Data";
    case 207:
        return "Lower data in its list\nLower Data";
    case 208:
        return "Assign random pictures to selected item\nRandom Picture";
    case 301:
        return "Display help file contents\nHelp File";
    case 302:
        return "Display info about program\nAbout";
    default:
        return "";
    }
}

std::string StatusHelp(int id) {
    const char* p = Prompt(id);
    const char* lf = std::strchr(p, '\n');
    return lf ? std::string(p, lf) : std::string(p);
}

std::string Tooltip(int id) {
    const char* p = Prompt(id);
    const char* lf = std::strchr(p, '\n');
    return lf ? std::string(lf + 1) : std::string(p);
}

#undef DATA_ITEMS

} // namespace ObedTexts
