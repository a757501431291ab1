#pragma once
// The file name the editor is started with: the arguments joined by blanks (a desktop
// launcher or a shell may split a name that holds blanks), leading blanks skipped, the
// whole rest the name. No switches, no quotes removed; empty when none was given.

#include <string>
#include <vector>

std::string CommandLineFileName(const std::vector<std::string>& args);
