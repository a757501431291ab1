#include "shell/game/FileFrame.h"

wxBEGIN_EVENT_TABLE(FileFrame, ViewFrame) wxEND_EVENT_TABLE()
