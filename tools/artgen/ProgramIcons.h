#pragma once
// The programs' icons for the desktop: a hex of the map with the program's own mark, for
// the game (kv), the scenario editor (scened) and the order-of-battle editor (obed), drawn
// at the sizes of the hicolor icon theme.

#include <string>
#include <vector>

#include "platform/Surface.h"

namespace artgen {

// The icon sizes written, in pixels.
const std::vector<int>& ProgramIconSizes();
// The icon of a program ("kv", "scened", "obed") at a size; empty for another name.
Surface DrawProgramIcon(const std::string& program, int size);
// Writes <folder>/hicolor/<n>x<n>/apps/<program>.png for every program and size.
bool WriteProgramIcons(const std::string& folder, std::string& error);

} // namespace artgen
