#pragma once
// Who plays each side of a new scenario in normal play: for each side Manual, Automatic or
// Automatic with FOW; only one side may be played by the computer. "Rules..." opens the
// optional rules. The choices and rule bits are read however the dialog closes.

#include <wx/dialog.h>

#include <cstdint>

class wxRadioButton;

class ChooseDialog : public wxDialog {
public:
    // Radio buttons: side 0 102, 104, 105 (box 101); side 1 107, 109, 110 (box 106).
    static constexpr int kRadio[2][3] = {{102, 104, 105}, {107, 109, 110}};
    static constexpr int kRules = 112;
    static constexpr int kHelp = 9;

    ChooseDialog(wxWindow* parent, std::int32_t rules);

    // Per side: A/I 0 manual, 1 computer; fog of war.
    void GetChoice(int ai[2], bool fog[2]) const;
    std::int32_t Rules() const { return rules_; }
    wxRadioButton* Radio(int side, int choice) const { return radios_[side][choice]; }

private:
    void OnRadio(wxCommandEvent& e);
    void OnButton(wxCommandEvent& e);

    std::int32_t rules_;
    wxRadioButton* radios_[2][3] = {};
};
