#pragma once
// The order-of-battle editor's texts: its title, its menu bar and accelerators in the
// resource text form that MenuResource and AcceleratorResource read, and the prompt of each
// command (the status-bar help and the tooltip) in the form that CommandPrompts reads.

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
// The prompts of the commands (the status-bar help and the tooltip of each), in the text
// form that CommandPrompts reads.
const char* PromptText();
} // namespace ObedTexts
