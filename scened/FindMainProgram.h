#pragma once
// Which title of the game family the editor serves: the first row of the title table whose
// game program lies in one of the folders searched (the folder the editor was started in,
// then the folder of the editor's own program, where the programs build and install side
// by side), and the row made the program-wide title settings.

#include <cstdint>
#include <string>
#include <vector>

// The row index, or -1 when no row's program is in any of the folders. Rows are tried in
// table order; for each row every folder in the order given.
std::int32_t FindMainProgram(const std::vector<std::string>& folders);

// Applies the row (side names, map key, years, ground conditions kind, side swap, 3D views,
// special charge), sets the program's title and makes the row's first year the year of a
// new date.
void ApplyTitleRow(std::int32_t row);
