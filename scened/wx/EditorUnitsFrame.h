#pragma once
// The scenario editor's frame layer of the Units menu (501-507: reinforcements, releases,
// withdrawals, A/I mode). In A/I mode (507) the map view shows the computer opponent's
// waypoints and a right click edits them instead of placing or moving units. The other
// commands come with the editor's next layers; until then the root greys their items.

#include "scened/wx/EditorSettingsFrame.h"

class EditorUnitsFrame : public EditorSettingsFrame {
public:
    explicit EditorUnitsFrame(SettingsStore& settings);

    // ---- A/I mode (507) -----------------------------------------------------------------
    // Switches A/I mode; switching it on first drops the waypoints of owners with no units
    // left on the map or scheduled.
    void OnAiMode();
    // The right click in A/I mode at (x, y): in Place mode a waypoint of the waypoint owner
    // is added there or raised, in Move mode lowered or removed.
    void OnWaypointClick(int x, int y);

private:
    void OnAiModeCommand(wxCommandEvent& e);
    void OnUpdateAiMode(wxUpdateUIEvent& e);
};
