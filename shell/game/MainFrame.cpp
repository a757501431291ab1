#include "shell/game/MainFrame.h"

wxBEGIN_EVENT_TABLE(MainFrame, FileFrame) wxEND_EVENT_TABLE()
