#include "shell/game/ViewFrame.h"

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "display/JumpDialog.h"
#include "display/MapShading.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "platform/wx/SurfaceDialog.h"
#include "shell/ViewCommands.h"
#include "shell/game/GameMapView.h"
#include "shell/wx/FindDialog.h"
#include "shell/wx/OrgDialog.h"

wxBEGIN_EVENT_TABLE(ViewFrame, AssaultFrame) EVT_MENU_RANGE(ViewFrame::kUnitsOff,
                                                            ViewFrame::kMapContours,
                                                            ViewFrame::OnView)
    EVT_MENU_RANGE(ViewFrame::kCompanyMarkings, ViewFrame::kLastViewMode, ViewFrame::OnView)
        EVT_MENU(ViewFrame::kShowOrganization, ViewFrame::OnShowOrganization)
            EVT_MENU(ViewFrame::kFindUnit, ViewFrame::OnFindUnit)
                EVT_MENU(ViewFrame::kJumpDialog, ViewFrame::OnJumpDialog)
                    EVT_UPDATE_UI_RANGE(ViewFrame::kUnitsOff, ViewFrame::kLastViewMode,
                                        ViewFrame::OnUpdateView)
                        EVT_MENU_RANGE(ViewFrame::kFirstShade, ViewFrame::kLastShade,
                                       ViewFrame::OnShade)
                            EVT_UPDATE_UI_RANGE(ViewFrame::kFirstShade, ViewFrame::kLastShade,
                                                ViewFrame::OnUpdateShade)
                                EVT_MENU_RANGE(ViewFrame::kFirstHighlight,
                                               ViewFrame::kLastHighlight, ViewFrame::OnHighlight)
                                    EVT_UPDATE_UI_RANGE(ViewFrame::kFirstHighlight,
                                                        ViewFrame::kLastHighlight,
                                                        ViewFrame::OnUpdateHighlight)
                                        EVT_MENU_RANGE(ViewFrame::kZoomIn, ViewFrame::kZoomOut,
                                                       ViewFrame::OnZoom)
                                            EVT_MENU(ViewFrame::kNextStack, ViewFrame::OnNextStack)
                                                wxEND_EVENT_TABLE()

                                                    namespace {
    // The unit highlight is off.
    constexpr int kNoHighlight = -1;
    // Search a little while on the hourglass.
    struct Busy {
        Busy() { Prompts::Current().BeginBusy(); }
        ~Busy() { Prompts::Current().EndBusy(); }
    };
} // namespace

ViewFrame::ViewFrame(SettingsStore& settings) : AssaultFrame(settings) {}

ViewFrame::~ViewFrame() = default;

int ViewFrame::OnCreate() {
    if (AssaultFrame::OnCreate() < 0)
        return -1;
    SetViewMode(RootOptions().initial);
    return 0;
}

void ViewFrame::CreateModelessWindows() {
    AssaultFrame::CreateModelessWindows();
    orgDialog_ = std::make_unique<OrgDialog>(this, Battle());
    orgDialog_->SetSelectionCallback(
        std::make_unique<MemberCallbackFor<ViewFrame>>(this, &ViewFrame::OnOrgSelected));
}

void ViewFrame::DestroyModelessWindows() {
    orgDialog_.reset();
    AssaultFrame::DestroyModelessWindows();
}

// ---- Switches and view modes ----------------------------------------------------------------

void ViewFrame::OnView(wxCommandEvent& e) {
    const int id = e.GetId();
    if (ViewCommands::FlipMapSwitch(Map(), id))
        return;
    if (id == kFullScreenMap)
        ToggleFullScreenMap();
    else
        SetViewMode(id - kFirstViewMode);
}

void ViewFrame::OnUpdateView(wxUpdateUIEvent& e) {
    const int id = e.GetId();
    if (bool on = false; ViewCommands::MapSwitchChecked(Map(), id, on))
        e.Check(on);
    else if (id == kFullScreenMap)
        e.Check(FullScreenMap());
    else if (id >= kFirstViewMode)
        e.Check(static_cast<int>(Map().GetViewMode()) == id - kFirstViewMode);
}

void ViewFrame::SetViewMode(int mode) {
    Update();
    if (mode != 0 && mode != 1)
        return; // the 3D views are not offered
    Map().SetViewMode(static_cast<ViewMode>(mode), AltHeld());
}

void ViewFrame::OnZoom(wxCommandEvent& e) {
    const int current = static_cast<int>(Map().GetViewMode());
    const int next = e.GetId() == kZoomIn ? ViewCommands::ZoomInMode(current)
                                          : ViewCommands::ZoomOutMode(current);
    if (next != current)
        SetViewMode(next);
}

// ---- Shading and highlighting ---------------------------------------------------------------

void ViewFrame::OnShade(wxCommandEvent& e) {
    // Choosing the current mode again turns shading off.
    Map().SetShadeMode(e.GetId() - 800);
    switch (Map().Shading().ShadeMode()) {
    case MapShading::kHexesInRange:
    case MapShading::kCommandRadius:
    case MapShading::kReachableHexes:
        OnPanelSelectionChanged(); // shades from the selection at once
        break;
    default:
        break;
    }
}

void ViewFrame::OnUpdateShade(wxUpdateUIEvent& e) {
    e.Check(Map().Shading().ShadeMode() == e.GetId() - 800);
}

void ViewFrame::OnHighlight(wxCommandEvent& e) {
    const int id = e.GetId();
    if (id == kHighlightOrganizationItem) {
        OnHighlightOrganization();
        return;
    }
    if (id == kHighlightCommandedItem) {
        if (Map().HighlightKind() == id - kFirstHighlight)
            Map().SetUnitHighlight(kNoHighlight);
        else
            UpdateCommandedOrgs();
        return;
    }
    Map().SetUnitHighlight(id - kFirstHighlight);
    if (id == kHighlightTargetsItem && Map().HighlightKind() != kNoHighlight)
        OnPanelSelectionChanged(); // the targets of the selection at once
}

void ViewFrame::OnHighlightOrganization() {
    ViewCommands::HighlightOrganization(Battle(), Map(), Panel(), AltHeld());
}

void ViewFrame::OnUpdateHighlight(wxUpdateUIEvent& e) {
    e.Check(Map().HighlightKind() == e.GetId() - kFirstHighlight);
}

// ---- Dialogs --------------------------------------------------------------------------------

int ViewFrame::OnOrgSelected() {
    SetHighlightedOrg(orgDialog_->Selected());
    return 0;
}

void ViewFrame::OnShowOrganization(wxCommandEvent&) {
    if (orgDialog_->Run() == wxID_OK)
        SetHighlightedOrg(orgDialog_->Selected());
    else
        SetHighlightedOrg(nullptr);
}

void ViewFrame::OnFindUnit(wxCommandEvent&) {
    Map().SetUnitHighlight(kNoHighlight);
    AiControl& b = Battle();
    FindDialog dialog(this, b);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ViewCommands::ShowFoundUnit(b, Map(), Panel(), dialog.Result());
}

void ViewFrame::OnJumpDialog(wxCommandEvent&) {
    JumpDialog jump(Map());
    SurfaceDialog dialog(this, JumpDialog::kCaption, jump.DialogSize());
    if (dialog.Run(jump) != DialogResult::Ok)
        return;
    Update();
    Map().JumpToMapPoint(jump.Result());
    SyncPanelToSelection();
}

// ---- Next stack -----------------------------------------------------------------------------

void ViewFrame::OnNextStack(wxCommandEvent&) {
    if (!LocalSideMayAct()) {
        ShowMessage("Cannot advance to next stack under Remote Control");
        return;
    }
    if (Battle().IsHiddenByFog(Battle().turn.side)) {
        ShowMessage("Next Stack may not be used when FOW is in effect");
        return;
    }
    if (AltHeld())
        NextStackWithUnits();
    else
        NextStack();
}

void ViewFrame::NextStack() {
    ClearTargetMarks();
    DiscardUndoMarks();
    AiControl& b = Battle();
    const HexPos defender = b.DefendingHex();
    HexPos h;
    {
        Busy busy;
        b.NextStack(h, IsMoveMode(), nullptr, nullptr);
        while (!h.IsNone() && !CanCommandHex(h.x, h.y))
            b.NextStack(h, IsMoveMode(), nullptr, nullptr);
    }
    if (!defender.IsNone() && b.DefendingHex() != defender)
        Map().RedrawHexesWithin(defender.x, defender.y, 1);
    if (h.IsNone()) {
        ::ShowMessage("All units have been considered", "Next Stack Dialog", MessageButtons::Ok,
                      MessageIcon::None);
        return;
    }
    CenterOnHex(h.x, h.y, false);
}

void ViewFrame::NextStackWithUnits() {
    ClearTargetMarks();
    DiscardUndoMarks();
    AiControl& b = Battle();
    const HexPos defender = b.DefendingHex();
    HexPos h;
    int position = 0, found = 0;
    {
        Busy busy;
        b.NextStack(h, IsMoveMode(), &position, &found);
        int stackPosition = position + 1;
        while (!h.IsNone() && !CanCommandUnits(&stackPosition, 1, h.x, h.y)) {
            b.NextStack(h, IsMoveMode(), &position, &found);
            stackPosition = position + 1;
        }
    }
    if (!defender.IsNone() && b.DefendingHex() != defender)
        Map().RedrawHexesWithin(defender.x, defender.y, 1);
    if (h.IsNone()) {
        ::ShowMessage("All units have been considered", "Next Stack Dialog", MessageButtons::Ok,
                      MessageIcon::None);
        return;
    }
    SelectUnitsAndScrollTo(h.x, h.y, &position, found ? 1 : 0, false);
}
