#pragma once
// Orders: the Command and Leader menus, the keypad moves and the road of every order into the
// rules.

#include "shell/game/TurnFrame.h"

class CommandFrame : public TurnFrame {
public:
    explicit CommandFrame(SettingsStore& settings) : TurnFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
