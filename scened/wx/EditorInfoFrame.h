#pragma once
// The scenario editor's frame layer of the Info menu: the game's strength report (601), its
// objective list (602) and location list (603), kept from window creation and run modally.
// Selecting a row centres the map (not forced) on its hex; the location labels are shown
// while the location list is open.

#include <memory>

#include "scened/wx/EditorUnitsFrame.h"

class LocationDialog;
class ObjectiveDialog;

class EditorInfoFrame : public EditorUnitsFrame {
public:
    static constexpr int kStrength = 601, kObjectives = 602, kLocations = 603;

    explicit EditorInfoFrame(SettingsStore& settings);
    ~EditorInfoFrame() override;

    void CreateModelessWindows() override;
    void DestroyModelessWindows() override;

    ObjectiveDialog* Objectives() const { return objectives_.get(); }
    LocationDialog* Locations() const { return locations_.get(); }

private:
    void OnStrength(wxCommandEvent& e);
    void OnObjectives(wxCommandEvent& e);
    void OnLocations(wxCommandEvent& e);
    void OnUpdateInfo(wxUpdateUIEvent& e);
    int OnObjectiveSelected();
    int OnLocationSelected();
    void CentreOnRow(HexPos hex);

    std::unique_ptr<ObjectiveDialog> objectives_;
    std::unique_ptr<LocationDialog> locations_;
};
