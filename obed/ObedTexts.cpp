/*
 * Supplies the editor's menus, shortcut key and command prompts as string literals, one entry a
 * line. The numbers repeat the command ids of ObedCommand as digits, so a change of an id there
 * has to be made here as well. The Data items are a macro because adjacent literals join when
 * compiled, which lets the menu bar and the pop-up menu share one list. The functions return
 * pointers to static text, which the caller must not free.
 */
#include "obed/ObedTexts.h"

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

// An "end" closes the menu opened last; the one after DATA_ITEMS closes Data. Within a menu the
// letters marked by '&' differ: Picture takes 'i', as Paste has 'P'.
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

// A line holds the id, the long text and the short text. Each id in MenuText has its line here, so
// a new menu item needs one too. The entry for 104 is split over two literals but stays one line,
// as the first ends without a line break.
const char* PromptText() {
    return "101 \"Create new Order of Battle\" \"New Order of Battle\"\n"
           "102 \"Open existing Order of Battle\" \"Old Order of Battle\"\n"
           "103 \"Save current Order of Battle\" \"Save Order of Battle\"\n"
           "104 \"Save current Order of Battle under different filename\" "
           "\"Save Order of Battle As\"\n"
           "107 \"Fix problems with indexing in file\" \"Fix Indexing\"\n"
           "108 \"Exit Order of Battle Editor\" \"Exit\"\n"
           "201 \"Add data to selected item\" \"Add Data\"\n"
           "202 \"Edit data associated with selected item\" \"Edit Data\"\n"
           "203 \"Delete data associated with selected item\" \"Delete Data\"\n"
           "204 \"Copy data associated with selected item\" \"Copy Data\"\n"
           "205 \"Paste deleted data into selected item\" \"Paste Data\"\n"
           "206 \"Raise data in its list\" \"Raise Data\"\n"
           "207 \"Lower data in its list\" \"Lower Data\"\n"
           "208 \"Assign random pictures to selected item\" \"Random Picture\"\n"
           "301 \"Display help file contents\" \"Help File\"\n"
           "302 \"Display info about program\" \"About\"\n";
}

#undef DATA_ITEMS

} // namespace ObedTexts
