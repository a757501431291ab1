#pragma once
// The scenario editor's frame layer of the Hexes menu (401-417): the owner side stamped on
// placed fortifications, the feature placement modes (a left click adds the mode's feature
// at the hot spot, a right click in Place mode takes it away), objectives, the facing of
// bunkers, pillboxes and caves, and the shift of everything on the map.

#include <cstdint>

#include "scened/wx/EditorInfoFrame.h"

class EditorHexesFrame : public EditorInfoFrame {
public:
    explicit EditorHexesFrame(SettingsStore& settings);

    // A left click (and each click of a double click) at the hot spot.
    void SetFeatureAtHotSpot();
    // A right click in Place mode at (x, y); false when no feature mode is set.
    bool ClearFeatureAt(int x, int y);

    void OnObjective();
    void OnFacing();
    void OnShift();

    std::int32_t OwnerSide() const { return ownerSide_; }
    std::uint32_t FeatureMode() const { return featureMode_; }

private:
    void OnCommand(wxCommandEvent& e);
    void OnUpdate(wxUpdateUIEvent& e);
    void RedrawAfter(int redraw, int x, int y);

    std::int32_t ownerSide_ = 0;
    std::uint32_t featureMode_ = 0;
};
