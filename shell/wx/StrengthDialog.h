#pragma once
// "Strength Dialog": both sides' remaining strength per formation, as two trees (side 0 on
// control 102, side 1 on 101) with the echelon's picture; labels 104 and 103 name the
// sides. Built for each use; the counts are taken once, when the dialog is made.

#include <wx/dialog.h>

#include "common/ScenarioState.h"

class wxTreeCtrl;
class wxImageList;

class StrengthDialog : public wxDialog {
public:
    static constexpr int kSide0Tree = 102;
    static constexpr int kSide1Tree = 101;
    static constexpr int kSide0Label = 104;
    static constexpr int kSide1Label = 103;
    static constexpr int kHelp = 9;

    StrengthDialog(wxWindow* parent, const ScenarioState& battle);
    ~StrengthDialog() override;

    wxTreeCtrl* Tree(int side) const { return trees_[side == 0 ? 0 : 1]; }

private:
    void Fill(int side);

    const ScenarioState& battle_;
    ScenarioState::StrengthCounts counts_;
    wxTreeCtrl* trees_[2] = {};
    std::unique_ptr<wxImageList> images_;
};
