#include "shell/game/AiFrame.h"

wxBEGIN_EVENT_TABLE(AiFrame, ModeFrame) wxEND_EVENT_TABLE()
