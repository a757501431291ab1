#include "shell/game/AssaultFrame.h"

wxBEGIN_EVENT_TABLE(AssaultFrame, CommandFrame) wxEND_EVENT_TABLE()
