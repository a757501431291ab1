/*
 * Shows the proposed support values of a unit in edit boxes and, when the dialog's data is read,
 * builds the entry from whatever the boxes then hold.
 */
#include "scened/wx/AddSupportDialog.h"

#include <wx/sizer.h>

// Only a reference to the unit is kept, so it must outlive the dialog.
AddSupportDialog::AddSupportDialog(wxWindow* parent, const UnitNode& unit)
    : EditorDialog(parent, "Support Dialog"), unit_(unit) {
    const SupportDefaults d = SupportDefaults::For(unit);
    wxFlexGridSizer* g = Grid(2);
    AddEdit(g, kMinimumDelay, "Minimum Delay", std::to_string(d.minimumDelay));
    AddEdit(g, kMaximumDelay, "Maximum Delay", std::to_string(d.maximumDelay));
    AddEdit(g, kNumber, "Number", std::to_string(d.number));
    AddEdit(g, kMissions, "Missions", std::to_string(d.missions));
    AddCheck(g, kAvailable, "Available First Turn", d.availableFirstTurn);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(g, 0, wxEXPAND);
    Finish(body);
}

bool AddSupportDialog::TransferDataFromWindow() {
    // The braces fill Boxes by position, so this order must match its members: minimum, maximum,
    // number, missions, available.
    entry_ = SupportDefaults::Entry(unit_, {Text(kMinimumDelay), Text(kMaximumDelay), Text(kNumber),
                                            Text(kMissions), Checked(kAvailable)});
    return true;
}
