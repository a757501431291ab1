#include "shell/game/ViewFrame.h"

wxBEGIN_EVENT_TABLE(ViewFrame, AssaultFrame) wxEND_EVENT_TABLE()
