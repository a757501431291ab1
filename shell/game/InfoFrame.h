#pragma once
// The Info menu with the objective and location dialogs.

#include "shell/game/UnitsFrame.h"

class InfoFrame : public UnitsFrame {
public:
    explicit InfoFrame(SettingsStore& settings) : UnitsFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
