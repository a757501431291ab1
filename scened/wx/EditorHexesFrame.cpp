/*
 * Carries out the commands of the Hexes menu and the placing and removing of hex features. One
 * handler serves the whole id range: it opens a dialog for objectives, facing or the shift, or
 * only stores the owner side or feature mode. Those two stored values are read later, when a click
 * on the map reaches SetFeatureAtHotSpot or ClearFeatureAt. HexFeatureEdit does the change and
 * answers how much to redraw, and kNone ends the edit before the scenario is marked changed.
 */
#include "scened/wx/EditorHexesFrame.h"

#include "common/ScenarioState.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "rules/PhaseControl.h"
#include "scened/HexFeatureEdit.h"
#include "scened/wx/FacingDialog.h"
#include "scened/wx/SetObjDialog.h"
#include "scened/wx/ShiftDialog.h"

EditorHexesFrame::EditorHexesFrame(SettingsStore& settings) : EditorInfoFrame(settings) {
    Bind(wxEVT_MENU, &EditorHexesFrame::OnCommand, this, 401, 417);
    Bind(wxEVT_UPDATE_UI, &EditorHexesFrame::OnUpdate, this, 401, 417);
}

void EditorHexesFrame::OnCommand(wxCommandEvent& e) {
    const int id = e.GetId();
    switch (id) {
    case 401:
        OnObjective();
        return;
    case 402:
    case 403:
        // 402 stores side 0 and 403 side 1. Features already on the map are left alone; the side
        // counts at the next placement.
        ownerSide_ = id - 402;
        return;
    case 416:
        OnFacing();
        return;
    case 417:
        OnShift();
        return;
    default:
        featureMode_ = HexFeatureEdit::Toggle(featureMode_, HexFeatureEdit::ModeOfCommand(id));
        return;
    }
}

void EditorHexesFrame::OnUpdate(wxUpdateUIEvent& e) {
    const int id = e.GetId();
    e.Enable(true);
    // ownerSide_ is 0 or 1, so one of this pair is checked. An id whose mode is 0 gets no check
    // mark call below.
    if (id == 402 || id == 403)
        e.Check(ownerSide_ == id - 402);
    else if (const std::uint32_t mode = HexFeatureEdit::ModeOfCommand(id))
        e.Check(featureMode_ == mode);
}

void EditorHexesFrame::RedrawAfter(int redraw, int x, int y) {
    switch (static_cast<HexFeatureEdit::Redraw>(redraw)) {
    case HexFeatureEdit::Redraw::kNeighbours:
        Map().RedrawHexesWithin(x, y, 1);
        break;
    case HexFeatureEdit::Redraw::kWholeMap:
        Map().Redraw(true);
        break;
    default:
        break;
    }
}

void EditorHexesFrame::SetFeatureAtHotSpot() {
    const HexPos h = Map().HotSpot();
    const auto redraw = HexFeatureEdit::Place(Scenario(), h.x, h.y, featureMode_, ownerSide_);
    if (redraw == HexFeatureEdit::Redraw::kNone)
        return;
    RedrawAfter(static_cast<int>(redraw), h.x, h.y);
    ReshowHotSpot();
    SetModified(true);
}

bool EditorHexesFrame::ClearFeatureAt(int x, int y) {
    // False lets the right click go on to placing a unit from the palette; with a mode set the
    // click ends here.
    if (featureMode_ == 0)
        return false;
    const auto redraw = HexFeatureEdit::Remove(Scenario(), x, y, featureMode_);
    if (redraw == HexFeatureEdit::Redraw::kNone)
        return true; // off the map: nothing to clear, and nothing is placed either
    SelectHex(x, y);
    RedrawAfter(static_cast<int>(redraw), x, y);
    // RedrawAfter draws nothing for results other than the neighbours or the whole map, so the hex
    // itself is redrawn here.
    Map().RedrawHex(x, y);
    SetModified(true);
    return true;
}

void EditorHexesFrame::OnObjective() {
    RefreshStatus();
    Map().ShowObjectives(true);
    const HexPos h = Map().HotSpot();
    if (!HexOnMap(h.x, h.y))
        return;
    SetObjDialog dialog(this, Scenario().objectives.At(h.x, h.y));
    if (dialog.ShowModal() != wxID_OK)
        return;
    Scenario().objectives.At(h.x, h.y) = dialog.Cell();
    RedrawHexAndPanel(h.x, h.y);
    SetModified(true);
}

void EditorHexesFrame::OnFacing() {
    RefreshStatus();
    const HexPos h = Map().HotSpot();
    // The map test comes first, so the features and the facing are never looked up for a hex off
    // the map.
    if (!HexOnMap(h.x, h.y) ||
        !Scenario().HexHasFeature(h.x, h.y, HexFeatureEdit::kFacingFeatures)) {
        ShowMessage("Facing can only be set in Bunker, Pillbox, or Cave hex");
        return;
    }
    FacingDialog dialog(this, Scenario().fortificationFacing.At(h.x, h.y).Value());
    if (dialog.ShowModal() != wxID_OK)
        return;
    Scenario().fortificationFacing.At(h.x, h.y) = HexsideSet(dialog.Facing());
    RedrawHexAndPanel(h.x, h.y);
    SetModified(true);
}

void EditorHexesFrame::OnShift() {
    RefreshStatus();
    ShiftDialog dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    Scenario().ShiftMap(dialog.Dx(), dialog.Dy());
    // The panel's remembered units may have been freed by the shift, and the units that
    // went off the map are to be placed again.
    Panel().Reset();
    RebuildPalette();
    Map().Redraw(true);
    ReshowHotSpot();
    SetModified(true);
}
