#include "shell/game/TurnFrame.h"

wxBEGIN_EVENT_TABLE(TurnFrame, InfoFrame) wxEND_EVENT_TABLE()
