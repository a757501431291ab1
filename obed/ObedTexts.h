#pragma once
// The order-of-battle editor's texts: its title, its menu bar and accelerators in the
// resource text form that MenuResource and AcceleratorResource read, and the prompt of each
// command (the status-bar help, a line feed, the tooltip).

#include <string>

namespace ObedTexts {
constexpr const char* kTitle = "Tessarok Order of Battle Editor";
constexpr const char* kCompany = "Valdrin Simulations";
constexpr const char* kVersion = "0.1";

// "FileMenu": File, Data and Help.
const char* MenuText();
// The Data menu alone: the pop-up menu 400.
const char* PopupMenuText();
// "ProgramAccel": F1 gives Contents.
const char* AcceleratorText();
// The prompt of a command, "" for an id without one.
const char* Prompt(int id);
// The prompt's two halves: the status-bar help before the line feed, the tooltip after it.
std::string StatusHelp(int id);
std::string Tooltip(int id);
} // namespace ObedTexts
