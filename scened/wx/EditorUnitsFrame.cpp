#include "scened/wx/EditorUnitsFrame.h"

#include "display/MapView.h"
#include "rules/PhaseControl.h"

EditorUnitsFrame::EditorUnitsFrame(SettingsStore& settings) : EditorSettingsFrame(settings) {
    Bind(wxEVT_MENU, &EditorUnitsFrame::OnAiModeCommand, this, 507);
    Bind(wxEVT_UPDATE_UI, &EditorUnitsFrame::OnUpdateAiMode, this, 507);
}

// ---- A/I mode (507) -------------------------------------------------------------------------

void EditorUnitsFrame::OnAiModeCommand(wxCommandEvent&) {
    OnAiMode();
}

void EditorUnitsFrame::OnUpdateAiMode(wxUpdateUIEvent& e) {
    e.Enable(true);
    e.Check(Map().WaypointsShown());
}

void EditorUnitsFrame::OnAiMode() {
    RefreshStatus();
    MapView& map = Map();
    if (!map.WaypointsShown()) {
        // The dropped waypoints are gone from the file too: the scenario has changed.
        const std::size_t before = Scenario().waypoints.Count();
        Scenario().DropStrandedWaypoints();
        if (Scenario().waypoints.Count() != before)
            SetModified(true);
    }
    map.ShowWaypoints(!map.WaypointsShown());
}

void EditorUnitsFrame::OnWaypointClick(int x, int y) {
    if (!HexOnMap(x, y))
        return;
    const OobNode* owner = WaypointOwner();
    PhaseControl& s = Scenario();
    const bool changed =
        IsPlaceMode() ? s.AddOrRaiseWaypoint(owner, x, y) : s.LowerOrRemoveWaypoint(owner, x, y);
    if (!changed)
        return;
    SetModified(true);
    Map().Redraw(false);
}
