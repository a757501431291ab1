#pragma once
// The game's user settings in the section "Options" of the settings file: one integer per
// setting, read when the main window is created and written when it closes, and the
// optional-rule bits "rules" and "rules32" read and written around every scenario start.
// The frame hands each value to its holder (the frame itself, the map view, the unit
// panel, the battle object) after Read and collects them from the holders before Write.

#include <cstdint>

class SettingsStore;

struct GameOptions {
    bool intro = true;
    bool prompt = true;
    bool beep = true;
    bool blink = true;
    bool smooth = false;
    bool sound = true;
    bool background = true;
    bool song = true;
    bool outlines = true;
    bool save = true;
    int initial = 0; // map view at start: 0 2D normal, 1 2D zoom-out, 2 3D normal, 3 3D zoom-out
    bool last = false;
    bool autoScroll = true;
    bool complete = false;
    bool highlight = false;
    bool encrypt = false;
    bool ask = false;
    bool unload = false;
    bool company = false;
    bool contours = false;
    bool nato = false;
    bool altlabels = false;
    bool single = true;
    bool leaders = false;
    bool fast = false;

    // Reads every value; a missing key gives its default, any other value than "initial"
    // reads as a truth value, and an "initial" outside 0..3 reads as 0.
    void Read(SettingsStore& store);
    // Writes every value in the table's order, truth values as 0 or 1. "initial" is written
    // as given: the caller passes the view in use when "last" is on.
    void Write(SettingsStore& store) const;

    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// "rules" OR ("rules32" shifted left by 16).
std::int32_t ReadRuleOptions(SettingsStore& store);
// "rules" = the value, "rules32" = the value shifted right by 16 (arithmetic shift).
void WriteRuleOptions(SettingsStore& store, std::int32_t rules);
