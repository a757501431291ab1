#include "shell/game/CommandFrame.h"

wxBEGIN_EVENT_TABLE(CommandFrame, TurnFrame) wxEND_EVENT_TABLE()
