#pragma once
// The programs' command-line words as bytes. The words main receives are the names as the
// file system gives them; the toolkit keeps a copy of its own, converted through the
// locale (it drops a word that is not valid there, and under the C locale turns "été" into
// other characters), from which GTK has taken the options it knows: its own and its
// display's, each with its value after '=' or as the next word. The programs take their
// words from the bytes, less those options.

#include <string>
#include <vector>

// The words of `raw` (after the program's name) that GTK leaves.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& raw);
