#pragma once
// What the start-up choice dialogs share: their row of OK, Cancel, "Rules..." and Help
// buttons, and the two buttons that do not end the dialog: "Rules..." opens the editable
// optional rules over the dialog's rule bits, Help the help page of the dialog's caption.

#include <cstdint>

class wxDialog;
class wxSizer;

namespace ChoiceButtons {
constexpr int kHelp = 9;

// The row; without a rules id (0) it has no "Rules..." button.
wxSizer* CreateRow(wxDialog* dialog, int rulesId);
// Handles the Rules and Help buttons; false for any other button (OK and Cancel go on).
bool Handle(wxDialog* dialog, int buttonId, int rulesId, std::int32_t& rules);
} // namespace ChoiceButtons
