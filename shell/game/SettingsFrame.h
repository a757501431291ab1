#pragma once
// The Settings menu of the game's main frame: each command switches one option's holder at
// once (the settings file is written when the frame closes), chooses the initial map view,
// or shows the battle's optional rules.

#include "shell/game/GameFrame.h"

class SettingsFrame : public GameFrame {
public:
    explicit SettingsFrame(SettingsStore& settings) : GameFrame(settings) {}

    void OnOptionalRules();
    // The state an item 1201-1220 shows, and Last View (1301) or the initial view
    // (1302-1305) for the Initial View items.
    bool SettingShown(int id) const;

private:
    void OnSetting(wxCommandEvent& e);
    void OnInitialView(wxCommandEvent& e);
    void OnOptionalRulesCommand(wxCommandEvent& e);
    void OnUpdateSettings(wxUpdateUIEvent& e);

    wxDECLARE_EVENT_TABLE();
};
