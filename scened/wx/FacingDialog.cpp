/*
 * Shows a facing as one group of seven radio buttons and turns the chosen button back into a
 * facing on OK, with FacingChoice mapping between button ids and facing values.
 */
#include "scened/wx/FacingDialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "scened/FacingChoice.h"

FacingDialog::FacingDialog(wxWindow* parent, std::int32_t facing)
    : EditorDialog(parent, "Facing Dialog"), facing_(facing) {
    auto* body = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        const char* label;
    } buttons[] = {{101, "Up"},
                   {102, "Up Right"},
                   {103, "Down Right"},
                   {104, "Down"},
                   {105, "Down Left"},
                   {106, "Up Left"},
                   {FacingChoice::kNoneButton, "None"}};
    bool first = true;
    for (const auto& b : buttons) {
        // Only the first button carries wxRB_GROUP; the ones after it join its group, which makes
        // the seven exclude each other.
        auto* r = new wxRadioButton(this, b.id, b.label, wxDefaultPosition, wxDefaultSize,
                                    first ? wxRB_GROUP : 0);
        first = false;
        body->Add(r, 0, wxBOTTOM, 4);
    }
    static_cast<wxRadioButton*>(FindWindow(FacingChoice::ButtonOf(facing)))->SetValue(true);
    Finish(body);
}

bool FacingDialog::TransferDataFromWindow() {
    // Stays 64 when none of the buttons 101 to 106 is set, which is the None case.
    facing_ = 64;
    for (int id = 101; id <= 106; ++id)
        if (static_cast<wxRadioButton*>(FindWindow(id))->GetValue())
            facing_ = FacingChoice::FacingOf(id);
    return true;
}
