#pragma once
// A new scenario in host or e-mail play: the local side, fog of war and, through
// "Rules...", the optional rules.

#include <wx/dialog.h>

#include <cstdint>

class wxCheckBox;
class wxRadioButton;

class NewModemDialog : public wxDialog {
public:
    static constexpr int kSide0 = 101, kSide1 = 102, kFog = 103, kSideBox = 104, kRules = 107;
    static constexpr int kHelp = 9;

    NewModemDialog(wxWindow* parent, std::int32_t rules);

    int LocalSide() const;
    bool FogOfWar() const;
    std::int32_t Rules() const { return rules_; }

private:
    void OnButton(wxCommandEvent& e);

    std::int32_t rules_;
    wxRadioButton* side_[2] = {};
    wxCheckBox* fog_ = nullptr;
};
