#pragma once
// "Victory Dialog": both sides' losses by kind with their points, the victory side, its
// objective points, the scenario's four levels, the total and the outcome, each in its own
// text control (ids below). Built for each use.

#include <wx/dialog.h>

class PhaseControl;
class wxStaticText;

class VictoryDialog : public wxDialog {
public:
    // Per kind (leaders, men, vehicles, guns): the loss and point-loss controls of each side.
    static constexpr int kLeaderLoss[2] = {1001, 1009}, kLeaderPoints[2] = {1004, 1006};
    static constexpr int kMenLoss[2] = {104, 113}, kMenPoints[2] = {108, 117};
    static constexpr int kVehicleLoss[2] = {106, 115}, kVehiclePoints[2] = {110, 119};
    static constexpr int kGunLoss[2] = {105, 114}, kGunPoints[2] = {109, 118};
    static constexpr int kFirstSide = 101, kObjectivePoints = 102;
    static constexpr int kFirstLevel = 122; // 122-125: major defeat ... major victory
    static constexpr int kTotal = 126, kOutcome = 127;
    static constexpr int kLossBox[2] = {103, 112};
    static constexpr int kHelp = 9;

    VictoryDialog(wxWindow* parent, const PhaseControl& battle);

    // The text of a control, for the tests and the screenshots.
    std::string Text(int id) const;
};
