#include "shell/game/ModeFrame.h"

wxBEGIN_EVENT_TABLE(ModeFrame, SettingsFrame) wxEND_EVENT_TABLE()
