/*
 * Routes the View menu and toolbar ids to the map view and the unit panel. The constructor binds
 * each id range to one command handler and one update handler. The shade and highlight handlers
 * turn the id back into a mode by subtracting a base, so those ids must stay contiguous and in
 * mode order. No mode is stored here; the shade and highlight checks are read from the map at each
 * update event.
 */
#include "scened/wx/EditorViewFrame.h"

#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "rules/PhaseControl.h"
#include "shell/ViewCommands.h"

EditorViewFrame::EditorViewFrame(SettingsStore& settings) : EditorCommandFrame(settings) {
    Bind(wxEVT_MENU, &EditorViewFrame::OnViewCommand, this, kUnitsOff, kLastViewMode);
    Bind(wxEVT_UPDATE_UI, &EditorViewFrame::OnUpdateView, this, kUnitsOff, kLastViewMode);
    Bind(wxEVT_MENU, &EditorViewFrame::OnShade, this, kFirstShade, kLastShade);
    Bind(wxEVT_UPDATE_UI, &EditorViewFrame::OnUpdateShade, this, kFirstShade, kLastShade);
    Bind(wxEVT_MENU, &EditorViewFrame::OnHighlight, this, kFirstHighlight, kLastHighlight);
    Bind(wxEVT_UPDATE_UI, &EditorViewFrame::OnUpdateHighlight, this, kFirstHighlight,
         kLastHighlight);
    Bind(wxEVT_MENU, &EditorViewFrame::OnZoom, this, kZoomIn, kZoomOut);
    Bind(wxEVT_UPDATE_UI, &EditorViewFrame::OnUpdateZoom, this, kZoomIn, kZoomOut);
}

EditorViewFrame::~EditorViewFrame() = default;

int EditorViewFrame::OnCreate() {
    if (EditorCommandFrame::OnCreate() < 0)
        return -1;
    // Runs only after the base has created the window; a failed creation returns -1 before any
    // view mode is set.
    SetViewMode(EditorOptions().initial);
    return 0;
}

// ---- Switches and view modes --------------------------------------------------------------

bool EditorViewFrame::ViewModeOffered(int mode) const {
    if (mode < 0 || mode > 3)
        return false;
    // Modes 0 and 1 pass whatever the title; only 2 and 3 depend on views3D.
    return (mode != 2 && mode != 3) || ProgramSettings::Current().views3D;
}

void EditorViewFrame::OnUpdateView(wxUpdateUIEvent& e) {
    // Enabled first, so that whatever OnUpdateViewCommand sets afterwards stands.
    e.Enable(true);
    OnUpdateViewCommand(e);
}

void EditorViewFrame::OnZoom(wxCommandEvent& e) {
    StepZoom(e.GetId() == kZoomIn);
}

void EditorViewFrame::OnUpdateZoom(wxUpdateUIEvent& e) {
    e.Enable(true);
}

// ---- Shading and highlighting -------------------------------------------------------------

void EditorViewFrame::OnShade(wxCommandEvent& e) {
    // Choosing the current mode again turns shading off; range and command radius shade
    // from the selection at once.
    Map().SetShadeMode(e.GetId() - 800);
    PtrList<const UnitStack::Node> selected;
    Panel().GetSelectedUnits(selected);
    ViewCommands::ShadeFromSelection(Scenario(), Map(), Panel(), selected);
}

void EditorViewFrame::OnUpdateShade(wxUpdateUIEvent& e) {
    e.Enable(true);
    // Shade modes count from 1: 801 gives 1 and 803 gives 3, the same offset that OnShade uses.
    e.Check(Map().Shading().ShadeMode() == e.GetId() - 800);
}

void EditorViewFrame::OnHighlight(wxCommandEvent& e) {
    if (e.GetId() == kHighlightOrganization)
        ViewCommands::HighlightOrganization(Scenario(), Map(), Panel(), AltHeld());
    else
        Map().SetUnitHighlight(e.GetId() - kFirstHighlight);
}

void EditorViewFrame::OnUpdateHighlight(wxUpdateUIEvent& e) {
    e.Enable(true);
    // Highlight kinds count from 0, unlike shade modes: 901 is kind 0 and 906 kind 5. 903 has its
    // own command path, yet its check still compares with kind 2.
    e.Check(Map().HighlightKind() == e.GetId() - kFirstHighlight);
}
