#pragma once
// The Info menu: the command report (601), the strength (602) and victory (605) reports,
// built for each use, and the objective (603) and location (604) dialogs, kept with the
// frame's modeless windows; choosing a row of either centres the map on its hex. The
// strength report and the two lists are the programs' frame's, bound here.

#include "shell/game/UnitsFrame.h"

class wxDialog;

class InfoFrame : public UnitsFrame {
public:
    static constexpr int kCommandReport = 601;
    static constexpr int kStrength = 602;
    static constexpr int kObjectives = 603;
    static constexpr int kLocations = 604;
    static constexpr int kVictory = 605;

    explicit InfoFrame(SettingsStore& settings);
    ~InfoFrame() override;

    // The Victory report, modal; also shown when the battle ends.
    void ShowVictoryDialog();
    // Where the Victory report stands: centred over the frame unless a layer above moves it.
    virtual void PlaceVictoryDialog(wxDialog& /*dialog*/) {}

private:
    void OnCommandReport(wxCommandEvent& e);
    void OnVictory(wxCommandEvent& e);

    wxDECLARE_EVENT_TABLE();
};
