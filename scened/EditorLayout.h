#pragma once
// The scenario editor's frame is laid out as the game's: the programs' map layout.

#include "shell/MapLayout.h"

using EditorLayout = MapLayout;
