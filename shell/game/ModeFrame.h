#pragma once
// The game modes: local, e-mail, hot-seat, network and replay; the Mode menu, who may act, the
// session's messages and the broadcasts of each change.

#include "shell/game/SettingsFrame.h"

class ModeFrame : public SettingsFrame {
public:
    explicit ModeFrame(SettingsStore& settings) : SettingsFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
