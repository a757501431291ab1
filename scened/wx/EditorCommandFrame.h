#pragma once
// The scenario editor's frame layer of the Command menu (301-325): the palette of units
// not yet placed (owned here, shown when the window is created), placing its selected unit
// by a right click in Place mode, moving the selected units by a right click in Move mode,
// and the unit commands on the units selected in the panel at the hot spot.

#include <functional>

#include "scened/UnitPlacement.h"
#include "scened/wx/EditorHexesFrame.h"

class UnitDialog;

class EditorCommandFrame : public EditorHexesFrame {
public:
    explicit EditorCommandFrame(SettingsStore& settings);

    // The units selected in the panel go from the hot spot to (x, y), which becomes the hot
    // spot with them selected. Nothing happens when none is selected; a hex of the other
    // side's combat units refuses them.
    void MoveSelected(int x, int y);
    // The palette's selected unit, with its mounted weapons and attached followers, placed
    // at (x, y), which becomes the hot spot with them selected; a refusal goes to the
    // status line.
    void PlaceFromPalette(int x, int y);

    const OobNode* PaletteSelection() const override;
    void TakePaletteSelection() override;
    void RebuildPalette() override;

    // The palette window; null before the frame's window exists.
    UnitDialog* Palette() const { return palette_; }
    const UnitPlacement& Placement() const { return placement_; }

protected:
    int OnCreate() override;

private:
    void OnCommand(wxCommandEvent& e);
    void OnUpdate(wxUpdateUIEvent& e);
    void OnSelectLoad();
    void OnRemoveFromMap();

    UnitPlacement placement_;
    UnitDialog* palette_ = nullptr;
};
