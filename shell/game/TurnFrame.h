#pragma once
// Phase change: the Turn menu, the turn box that opens every phase, the time limit and the end of
// the battle.

#include "shell/game/InfoFrame.h"

class TurnFrame : public InfoFrame {
public:
    explicit TurnFrame(SettingsStore& settings) : InfoFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
