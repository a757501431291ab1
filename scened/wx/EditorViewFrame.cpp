#include "scened/wx/EditorViewFrame.h"

#include <wx/utils.h>

#include "common/ProgramSettings.h"
#include "display/JumpDialog.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/wx/SurfaceDialog.h"
#include "rules/PhaseControl.h"
#include "shell/ViewCommands.h"
#include "shell/wx/FindDialog.h"
#include "shell/wx/OrgDialog.h"

EditorViewFrame::EditorViewFrame(SettingsStore& settings) : EditorCommandFrame(settings) {
    altKey_ = [] { return wxGetKeyState(WXK_ALT); };
    Bind(wxEVT_MENU, &EditorViewFrame::OnView, this, kUnitsOff, kLastViewMode);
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
    SetViewMode(EditorOptions().initial);
    return 0;
}

void EditorViewFrame::CreateModelessWindows() {
    EditorCommandFrame::CreateModelessWindows();
    orgDialog_ = std::make_unique<OrgDialog>(this, Scenario());
    orgDialog_->SetSelectionCallback(std::make_unique<MemberCallbackFor<EditorViewFrame>>(
        this, &EditorViewFrame::OnOrgSelected));
}

void EditorViewFrame::DestroyModelessWindows() {
    orgDialog_.reset();
    EditorCommandFrame::DestroyModelessWindows();
}

// ---- Switches and view modes --------------------------------------------------------------

void EditorViewFrame::SetViewMode(int mode) {
    if (mode < 0 || mode > 3)
        return;
    if ((mode == 2 || mode == 3) && !ProgramSettings::Current().views3D)
        return; // the title has no 3D views
    Update();
    Map().SetViewMode(static_cast<ViewMode>(mode), AltHeld());
}

void EditorViewFrame::OnView(wxCommandEvent& e) {
    const int id = e.GetId();
    if (ViewCommands::FlipMapSwitch(Map(), id))
        return;
    switch (id) {
    case kFullScreenMap:
        ToggleFullScreen();
        break;
    case kShowOrganization:
        OnShowOrganization();
        break;
    case kFindUnit:
        OnFindUnit();
        break;
    case kJumpDialog:
        OnJumpDialog();
        break;
    default:
        SetViewMode(id - kFirstViewMode);
        break;
    }
}

void EditorViewFrame::OnUpdateView(wxUpdateUIEvent& e) {
    const int id = e.GetId();
    e.Enable(true);
    if (bool on = false; ViewCommands::MapSwitchChecked(Map(), id, on))
        e.Check(on);
    else if (id == kFullScreenMap)
        e.Check(FullScreen());
    else if (id >= kFirstViewMode)
        e.Check(static_cast<int>(Map().GetViewMode()) == id - kFirstViewMode);
}

void EditorViewFrame::OnZoom(wxCommandEvent& e) {
    const int current = static_cast<int>(Map().GetViewMode());
    const int next = e.GetId() == kZoomIn ? ViewCommands::ZoomInMode(current)
                                          : ViewCommands::ZoomOutMode(current);
    if (next != current)
        SetViewMode(next);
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
    e.Check(Map().HighlightKind() == e.GetId() - kFirstHighlight);
}

// ---- Dialogs ------------------------------------------------------------------------------

int EditorViewFrame::OnOrgSelected() {
    SetHighlightedOrg(orgDialog_->Selected());
    return 0;
}

void EditorViewFrame::OnShowOrganization() {
    if (!orgDialog_)
        return;
    if (orgDialog_->Run() == wxID_OK)
        SetHighlightedOrg(orgDialog_->Selected());
    else
        SetHighlightedOrg(nullptr);
}

void EditorViewFrame::OnFindUnit() {
    Map().SetUnitHighlight(ViewCommands::kNoHighlight);
    FindDialog dialog(this, Scenario());
    if (dialog.ShowModal() != wxID_OK)
        return;
    ViewCommands::ShowFoundUnit(Scenario(), Map(), Panel(), dialog.Result());
}

void EditorViewFrame::OnJumpDialog() {
    JumpDialog jump(Map());
    SurfaceDialog dialog(this, JumpDialog::kCaption, jump.DialogSize());
    if (dialog.Run(jump) != DialogResult::Ok)
        return;
    Update();
    Map().JumpToMapPoint(jump.Result());
    SyncPanelToHotSpot();
}
