#include "shell/game/InfoFrame.h"

wxBEGIN_EVENT_TABLE(InfoFrame, UnitsFrame) wxEND_EVENT_TABLE()
