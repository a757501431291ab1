/*
 * Binds Info commands 601 to 603 to handlers inherited from the base frame and keeps all three
 * items enabled through one update handler over that id range.
 */
#include "scened/wx/EditorInfoFrame.h"

EditorInfoFrame::EditorInfoFrame(SettingsStore& settings) : EditorUnitsFrame(settings) {
    Bind(wxEVT_MENU, &EditorInfoFrame::OnStrength, this, kStrength);
    Bind(wxEVT_MENU, &EditorInfoFrame::OnObjectives, this, kObjectives);
    Bind(wxEVT_MENU, &EditorInfoFrame::OnLocations, this, kLocations);
    Bind(wxEVT_UPDATE_UI, &EditorInfoFrame::OnUpdateInfo, this, kStrength, kLocations);
}

EditorInfoFrame::~EditorInfoFrame() = default;

void EditorInfoFrame::OnUpdateInfo(wxUpdateUIEvent& e) {
    e.Enable(true);
}
