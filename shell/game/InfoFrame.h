#pragma once
// The Info menu: the command report (601), the strength (602) and victory (605) reports,
// built for each use, and the objective (603) and location (604) dialogs, kept with the
// frame's modeless windows; choosing a row of either centres the map on its hex.

#include <memory>

#include "shell/game/UnitsFrame.h"

class LocationDialog;
class ObjectiveDialog;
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

    void CreateModelessWindows() override;
    void DestroyModelessWindows() override;

    // The Victory report, modal; also shown when the battle ends.
    void ShowVictoryDialog();
    // Where the Victory report stands: centred over the frame unless a layer above moves it.
    virtual void PlaceVictoryDialog(wxDialog& /*dialog*/) {}
    int OnObjectiveSelected();
    int OnLocationSelected();

    ObjectiveDialog* Objectives() const { return objectives_.get(); }
    LocationDialog* Locations() const { return locations_.get(); }

private:
    void OnCommandReport(wxCommandEvent& e);
    void OnStrength(wxCommandEvent& e);
    void OnObjectives(wxCommandEvent& e);
    void OnLocations(wxCommandEvent& e);
    void OnVictory(wxCommandEvent& e);

    std::unique_ptr<ObjectiveDialog> objectives_;
    std::unique_ptr<LocationDialog> locations_;

    wxDECLARE_EVENT_TABLE();
};
