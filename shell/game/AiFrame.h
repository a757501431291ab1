#pragma once
// The computer opponent in the frame: the A/I menu, the step timer and what each computer step
// shows; mines and opportunity fire after moves.

#include "shell/game/ModeFrame.h"

class AiFrame : public ModeFrame {
public:
    explicit AiFrame(SettingsStore& settings) : ModeFrame(settings) {}

private:
    wxDECLARE_EVENT_TABLE();
};
