/*
 * Collects the choices for starting a scenario and hands them back through getters. The
 * constructor lays out one radio button per side, the fog box and a row of four buttons whose
 * clicks all reach one handler. Side and fog are read live from the controls, while the rule bits
 * sit in a member that the nested rules dialog can replace.
 */
#include "shell/game/NewModemDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "common/GameTables.h"
#include "common/String.h"
#include "shell/game/RuleDialog.h"
#include "shell/wx/HelpBook.h"

NewModemDialog::NewModemDialog(wxWindow* parent, std::int32_t rules)
    : wxDialog(parent, wxID_ANY, "New Scenario Dialog"), rules_(rules) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, kSideBox, "Local Side"), wxHORIZONTAL);
    for (int side = 0; side < 2; ++side) {
        String name;
        SideName(name, side);
        // wxRB_GROUP on the first button alone starts the group, so the two sides exclude each
        // other and testing button 0 is enough to tell the side.
        side_[side] = new wxRadioButton(box->GetStaticBox(), side ? kSide1 : kSide0,
                                        wxString::FromUTF8(name.c_str()), wxDefaultPosition,
                                        wxDefaultSize, side == 0 ? wxRB_GROUP : 0);
        box->Add(side_[side], 0, wxALL, 4);
    }
    side_[0]->SetValue(true);
    top->Add(box, 0, wxALL | wxEXPAND, 6);
    fog_ = new wxCheckBox(this, kFog, "Fog-of-War");
    top->Add(fog_, 0, wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, kRules, "Rules..."), 0, wxALL, 5);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &NewModemDialog::OnButton, this);
}

void NewModemDialog::OnButton(wxCommandEvent& e) {
    if (e.GetId() == kRules) {
        RuleDialog rules(this, rules_, false);
        // RuleDialog gathers its boxes on Cancel too, so taking Rules() without this test would
        // adopt abandoned changes.
        if (rules.ShowModal() == wxID_OK)
            rules_ = rules.Rules();
        return;
    }
    if (e.GetId() == kHelp) {
        HelpBook::ShowKeyword(std::string(GetTitle().utf8_str()));
        return;
    }
    // OK and Cancel go on to wxDialog's own handling; without the skip they would not close the
    // dialog.
    e.Skip();
}

int NewModemDialog::LocalSide() const {
    return side_[0]->GetValue() ? 0 : 1;
}

bool NewModemDialog::FogOfWar() const {
    return fog_->GetValue();
}
