#pragma once
// The File menu and everything that brings a battle into the game: the start-up action, scenarios,
// battle files by game mode, snapshots and replays.

#include "shell/game/ViewFrame.h"

class FileFrame : public ViewFrame {
public:
    explicit FileFrame(SettingsStore& settings) : ViewFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
