#pragma once
// The scenario editor's options in the settings' section "Options", the section the game
// uses: each an integer, nonzero on. All keys but "confirm" are the game's too, so both
// programs read and write the same values. Save writes only these fifteen keys (the
// settings store merges them into the file as it is on disk), so what the game saved
// while the editor ran stays.

class SettingsStore;

struct ScenedOptions {
    bool prompt = true;
    bool beep = true;
    bool blink = true;
    bool smooth = false;
    bool outlines = true;
    bool last = false;
    int initial = 0; // 0 2D normal, 1 2D zoom-out, 2 3D normal, 3 3D zoom-out
    bool autoScroll = true;
    bool confirm = true;
    bool complete = false;
    bool highlight = false;
    bool company = false;
    bool contours = false;
    bool nato = false;
    bool altlabels = false;

    // Reads the fifteen keys with their defaults; an "initial" outside 0..3 counts as 0.
    void Load(SettingsStore& settings);
    // Writes the fifteen keys and flushes; "initial" is the view mode in use when "last"
    // is on, else the chosen initial view. False when the settings could not be written.
    bool Save(SettingsStore& settings, int viewMode) const;

    friend bool operator==(const ScenedOptions&, const ScenedOptions&) = default;
};
