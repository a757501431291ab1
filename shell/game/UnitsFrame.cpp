#include "shell/game/UnitsFrame.h"

wxBEGIN_EVENT_TABLE(UnitsFrame, AiFrame) wxEND_EVENT_TABLE()
