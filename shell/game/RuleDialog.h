#pragma once
// The optional rules of a battle: five check boxes over the rule bits. Opened editable when
// a scenario starts; in its view-only form (Settings > Optional Rules during a battle) a
// click changes nothing and says why. Whatever closes it, Rules() is the OR of the ticked
// boxes' bits.

#include <wx/dialog.h>

#include <cstdint>

class wxCheckBox;

class RuleDialog : public wxDialog {
public:
    static constexpr int kFirstBox = 101; // 101-105 for the bits 1, 2, 4, 8, 16
    static constexpr int kHelp = 9;

    RuleDialog(wxWindow* parent, std::int32_t rules, bool readOnly);

    std::int32_t Rules() const { return rules_; }
    wxCheckBox* Box(int index) const { return boxes_[index]; }

private:
    void OnBox(wxCommandEvent& e);
    void OnClose(wxCloseEvent& e);
    void OnButton(wxCommandEvent& e);
    void ReadBoxes();

    std::int32_t rules_;
    bool readOnly_;
    wxCheckBox* boxes_[5] = {};
};
