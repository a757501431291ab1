#pragma once
// The scenario editor's frame layer of the Info menu: the game's strength report (601), its
// objective list (602) and location list (603), kept from window creation and run modally.
// Selecting a row centres the map (not forced) on its hex; the location labels are shown
// while the location list is open. The three are the programs' frame's, bound here.

#include "scened/wx/EditorUnitsFrame.h"

class EditorInfoFrame : public EditorUnitsFrame {
public:
    static constexpr int kStrength = 601, kObjectives = 602, kLocations = 603;

    explicit EditorInfoFrame(SettingsStore& settings);
    ~EditorInfoFrame() override;

private:
    void OnUpdateInfo(wxUpdateUIEvent& e);
};
