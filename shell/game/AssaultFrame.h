#pragma once
// The assault into an adjacent hex.

#include "shell/game/CommandFrame.h"

class AssaultFrame : public CommandFrame {
public:
    explicit AssaultFrame(SettingsStore& settings) : CommandFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
