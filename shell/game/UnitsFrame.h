#pragma once
// The Units menu and the reinforcement dialogs.

#include "shell/game/AiFrame.h"

class UnitsFrame : public AiFrame {
public:
    explicit UnitsFrame(SettingsStore& settings) : AiFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
