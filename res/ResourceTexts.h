#pragma once
// The resource texts compiled into the programs, by name ("MainMenu", "ProgramAccel",
// "ToolbarLayouts", and the scenario editor's "ScenedMenu", "ScenedAccel" and
// "ScenedPrompts"); null for a name that is not a resource.

#include <string_view>

const char* ResourceText(std::string_view name);
