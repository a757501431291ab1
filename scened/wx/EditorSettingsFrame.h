#pragma once
// The scenario editor's frame layer of the Settings menu: 1001-1011 flip one option each
// (those the map view holds through the map view's switches; Complete Toolbar rebuilds the
// toolbar), Initial View's Last View (1101) and the four view modes (1102-1105). Each item
// is checked while its option is on; a mode while Last View is off and it is the chosen one.

#include "scened/wx/EditorFrame.h"

class EditorSettingsFrame : public EditorFrame {
public:
    static constexpr int kFirstSetting = 1001, kLastSetting = 1011;
    static constexpr int kLastView = 1101, kFirstInitialView = 1102, kLastInitialView = 1105;

    explicit EditorSettingsFrame(SettingsStore& settings);

    // Flips the setting of a command of 1001-1011.
    void FlipSetting(int id);
    // Whether the item of a command of 1001-1011 is checked.
    bool SettingOn(int id);

private:
    void OnSetting(wxCommandEvent& e);
    void OnUpdateSetting(wxUpdateUIEvent& e);
    void OnInitialView(wxCommandEvent& e);
    void OnUpdateInitialView(wxUpdateUIEvent& e);
};
