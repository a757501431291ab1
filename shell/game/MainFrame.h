#pragma once
// The most derived layer: the Help menu, the accelerators, the icons and the map's mouse callbacks.

#include "shell/game/FileFrame.h"

class MainFrame : public FileFrame {
public:
    explicit MainFrame(SettingsStore& settings) : FileFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
