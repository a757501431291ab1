#pragma once
// The View menu: shading, highlighting, zoom, next stack, the organisation, find and jump dialogs.

#include "shell/game/AssaultFrame.h"

class ViewFrame : public AssaultFrame {
public:
    explicit ViewFrame(SettingsStore& settings) : AssaultFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
