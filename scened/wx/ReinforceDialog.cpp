/*
 * Shows a ReinforceDialogState in date choices and text boxes and writes them back through its
 * ReadBoxes on OK. The state belongs to the caller and must outlive the dialog.
 */
#include "scened/wx/ReinforceDialog.h"

#include <wx/sizer.h>

ReinforceDialog::ReinforceDialog(wxWindow* parent, ReinforceDialogState& values)
    : EditorDialog(parent, "Reinforce Dialog"), values_(values) {
    wxFlexGridSizer* g = Grid(4);
    AddDateChoices(g, kDateIds, DateBoxes::For(values.date));
    AddEdit(g, kProbability, "Probability", values.ProbabilityText());
    AddEdit(g, kLocation, "Location", values.LocationText());
    AddEdit(g, kScatter, "Scatter", values.ScatterText());
    AddEdit(g, kProtection, "Protection", values.ProtectionText());
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(g, 0, wxEXPAND);
    Finish(body);
}

bool ReinforceDialog::TransferDataFromWindow() {
    // The values are listed in the order ReadBoxes takes them: date, probability, location,
    // scatter, protection.
    values_.ReadBoxes({Date(kDateIds, DateBoxes::For(values_.date)), Text(kProbability),
                       Text(kLocation), Text(kScatter), Text(kProtection)});
    return true;
}
