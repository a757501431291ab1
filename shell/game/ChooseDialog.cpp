/*
 * Lets the user choose manual or computer play for each side, with at most one computer side. The
 * constructor starts both sides on Manual, and OnRadio keeps the limit by resetting the opposite
 * side. GetChoice reads the radio buttons directly, so no copy of the choice has to be kept in
 * step.
 */
#include "shell/game/ChooseDialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "common/GameTables.h"
#include "common/String.h"
#include "shell/game/ChoiceButtons.h"
#include "shell/wx/LabelledBox.h"

namespace {
const char* const kChoiceTexts[3] = {"Manual", "Automatic", "Automatic with FOW"};
const int kBoxIds[2] = {101, 106};
} // namespace

ChooseDialog::ChooseDialog(wxWindow* parent, std::int32_t rules)
    : wxDialog(parent, wxID_ANY, "A/I Selection Dialog"), rules_(rules) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    for (int side = 0; side < 2; ++side) {
        String name;
        SideName(name, side);
        auto* box = LabelledBoxSizer(this, kBoxIds[side], wxString::FromUTF8(name.c_str()) + " A/I",
                                     wxVERTICAL);
        for (int c = 0; c < 3; ++c) {
            // wxRB_GROUP on the first button starts a new group, so the two sides are chosen
            // independently.
            radios_[side][c] =
                new wxRadioButton(box->GetStaticBox(), kRadio[side][c], kChoiceTexts[c],
                                  wxDefaultPosition, wxDefaultSize, c == 0 ? wxRB_GROUP : 0);
            box->Add(radios_[side][c], 0, wxALL, 4);
        }
        radios_[side][0]->SetValue(true);
        sides->Add(box, 1, wxALL | wxEXPAND, 6);
    }
    top->Add(sides, 0, wxEXPAND);
    top->Add(ChoiceButtons::CreateRow(this, kRules), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_RADIOBUTTON, &ChooseDialog::OnRadio, this);
    Bind(wxEVT_BUTTON, &ChooseDialog::OnButton, this);
}

void ChooseDialog::OnRadio(wxCommandEvent& e) {
    // A computer side leaves the other side to a player.
    for (int side = 0; side < 2; ++side)
        if (e.GetId() == kRadio[side][1] || e.GetId() == kRadio[side][2])
            radios_[1 - side][0]->SetValue(true);
}

void ChooseDialog::OnButton(wxCommandEvent& e) {
    // Accepted rule edits go straight into rules_ and survive a later Cancel of this dialog.
    if (!ChoiceButtons::Handle(this, e.GetId(), kRules, rules_))
        e.Skip(); // OK and Cancel end the dialog
}

void ChooseDialog::GetChoice(int ai[2], bool fog[2]) const {
    for (int side = 0; side < 2; ++side) {
        // Both automatic choices give 1; only the third also sets fog.
        ai[side] = radios_[side][0]->GetValue() ? 0 : 1;
        fog[side] = radios_[side][2]->GetValue();
    }
}
