/*
 * Shows five bits of a mask as check boxes and turns the boxes back into a mask when the dialog is
 * left. A read-only dialog uses the mask it was given to undo each click, so the low five bits
 * come back unchanged.
 */
#include "shell/game/RuleDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "platform/Prompts.h"
#include "shell/wx/HelpBook.h"

namespace {
// A text's index is also its bit number and its box's offset from kFirstBox, so the order must not
// change.
const char* const kRuleTexts[5] = {"Optional Fire Results", "Optional Assault Results",
                                   "Helicopter Hovering", "Vehicle Fire Over", "Variable Ending"};
} // namespace

RuleDialog::RuleDialog(wxWindow* parent, std::int32_t rules, bool readOnly)
    : wxDialog(parent, wxID_ANY, "Optional Rules Dialog"), rules_(rules), readOnly_(readOnly) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 5; ++i) {
        boxes_[i] = new wxCheckBox(this, kFirstBox + i, kRuleTexts[i]);
        // A mask of 5 ticks boxes 0 and 2.
        boxes_[i]->SetValue((rules & (1 << i)) != 0);
        top->Add(boxes_[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_CHECKBOX, &RuleDialog::OnBox, this);
    Bind(wxEVT_CLOSE_WINDOW, &RuleDialog::OnClose, this);
    Bind(wxEVT_BUTTON, &RuleDialog::OnButton, this);
}

void RuleDialog::OnBox(wxCommandEvent& e) {
    if (!readOnly_)
        return;
    // View-only: the box goes back to the battle's rule.
    const int i = e.GetId() - kFirstBox;
    // SetValue sends no wxEVT_CHECKBOX, so putting the box back does not call this handler again.
    if (i >= 0 && i < 5)
        boxes_[i]->SetValue((rules_ & (1 << i)) != 0);
    ShowMessage("Optional rules can only be changed at the beginning of a scenario",
                "Optional Rule Dialog", MessageButtons::Ok, MessageIcon::Information);
}

// Builds the mask from zero, so bits above the fifth are dropped: 37 with untouched boxes comes
// back as 5.
void RuleDialog::ReadBoxes() {
    std::int32_t bits = 0;
    for (int i = 0; i < 5; ++i)
        if (boxes_[i]->GetValue())
            bits |= 1 << i;
    rules_ = bits;
}

void RuleDialog::OnButton(wxCommandEvent& e) {
    if (e.GetId() == kHelp) {
        HelpBook::ShowKeyword(std::string(GetTitle().utf8_str()));
        return;
    }
    // Cancel passes here too, so a caller must test ShowModal's result before using the mask.
    ReadBoxes();
    e.Skip(); // OK and Cancel end the dialog
}

void RuleDialog::OnClose(wxCloseEvent& e) {
    ReadBoxes();
    e.Skip();
}
