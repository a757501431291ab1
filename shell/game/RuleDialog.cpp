#include "shell/game/RuleDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "platform/Prompts.h"
#include "shell/game/ChoiceButtons.h"

namespace {
const char* const kRuleTexts[5] = {"Optional Fire Results", "Optional Assault Results",
                                   "Helicopter Hovering", "Vehicle Fire Over", "Variable Ending"};
} // namespace

RuleDialog::RuleDialog(wxWindow* parent, std::int32_t rules, bool readOnly)
    : wxDialog(parent, wxID_ANY, "Optional Rules Dialog"), rules_(rules), readOnly_(readOnly) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 5; ++i) {
        boxes_[i] = new wxCheckBox(this, kFirstBox + i, kRuleTexts[i]);
        boxes_[i]->SetValue((rules & (1 << i)) != 0);
        top->Add(boxes_[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }
    top->Add(ChoiceButtons::CreateRow(this, 0), 0, wxALIGN_CENTER | wxALL, 5);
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
    if (i >= 0 && i < 5)
        boxes_[i]->SetValue((rules_ & (1 << i)) != 0);
    ShowMessage("Optional rules can only be changed at the beginning of a scenario",
                "Optional Rule Dialog", MessageButtons::Ok, MessageIcon::Information);
}

void RuleDialog::ReadBoxes() {
    std::int32_t bits = 0;
    for (int i = 0; i < 5; ++i)
        if (boxes_[i]->GetValue())
            bits |= 1 << i;
    rules_ = bits;
}

void RuleDialog::OnButton(wxCommandEvent& e) {
    std::int32_t unused = rules_;
    if (ChoiceButtons::Handle(this, e.GetId(), 0, unused))
        return;
    ReadBoxes();
    e.Skip(); // OK and Cancel end the dialog
}

void RuleDialog::OnClose(wxCloseEvent& e) {
    ReadBoxes();
    e.Skip();
}
