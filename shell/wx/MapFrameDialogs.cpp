// The View and Info menus' commands that the game's and the scenario editor's frames carry
// the same way: the map's switches and view modes, the zoom steps, the organisation, Find
// Unit and Jump dialogs, the strength report and the objective and location lists.

#include "common/MemberCallback.h"
#include "common/RuleParams.h"
#include "display/JumpDialog.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/wx/SurfaceDialog.h"
#include "shell/ViewCommands.h"
#include "shell/wx/FindDialog.h"
#include "shell/wx/LocationDialog.h"
#include "shell/wx/MapFrame.h"
#include "shell/wx/ObjectiveDialog.h"
#include "shell/wx/OrgDialog.h"
#include "shell/wx/StrengthDialog.h"

namespace {

// The View menu's commands, by number.
constexpr int kFullScreenMap = 703;
constexpr int kShowOrganization = 705;
constexpr int kFindUnit = 706;
constexpr int kJumpDialog = 707;
constexpr int kFirstViewMode = 710;

} // namespace

// ---- Switches and view modes --------------------------------------------------------------

void MapFrame::OnViewCommand(wxCommandEvent& e) {
    const int id = e.GetId();
    // Map switches get the first chance at the id. A true result means the command was one of them
    // and has been carried out, so the switch below sees just the remaining commands.
    if (ViewCommands::FlipMapSwitch(FrameMap(), id))
        return;
    switch (id) {
    case kFullScreenMap:
        ToggleFullScreenMap();
        break;
    case kShowOrganization:
        ShowOrganizations();
        break;
    case kFindUnit:
        FindUnit();
        break;
    case kJumpDialog:
        JumpOnMap();
        break;
    default:
        // A remaining id is turned into a mode by its distance from 710, so 712 asks for mode 2.
        // The result isn't range-checked here; SetViewMode turns down a mode that is not offered.
        SetViewMode(id - kFirstViewMode);
        break;
    }
}

void MapFrame::OnUpdateViewCommand(wxUpdateUIEvent& e) {
    const int id = e.GetId();
    // The call returns whether the id is a map switch and writes the switch's state to `on`. An id
    // that none of the branches takes keeps the check state it had.
    if (bool on = false; ViewCommands::MapSwitchChecked(FrameMap(), id, on))
        e.Check(on);
    else if (id == kFullScreenMap)
        e.Check(FullScreenMap());
    else if (id >= kFirstViewMode)
        e.Check(static_cast<int>(FrameMap().GetViewMode()) == id - kFirstViewMode);
}

// The mode arrives as a plain number from menu arithmetic or a zoom step, so it is tested before
// the cast to ViewMode. Update() paints what is still pending before the map changes its mode.
void MapFrame::SetViewMode(int mode) {
    if (!ViewModeOffered(mode))
        return;
    Update();
    FrameMap().SetViewMode(static_cast<ViewMode>(mode), AltHeld());
}

void MapFrame::StepZoom(bool in) {
    const int current = static_cast<int>(FrameMap().GetViewMode());
    const int next = in ? ViewCommands::ZoomInMode(current) : ViewCommands::ZoomOutMode(current);
    // Getting the current mode back means there is no further step that way, and the mode is not
    // set a second time.
    if (next != current)
        SetViewMode(next);
}

// ---- Dialogs ------------------------------------------------------------------------------

void MapFrame::CreateModelessWindows() {
    // Each callback keeps a plain pointer to this frame, which owns the dialogs that own the
    // callbacks.
    objectives_ = std::make_unique<ObjectiveDialog>(
        this, FrameBattle(),
        std::make_unique<MemberCallbackFor<MapFrame>>(this, &MapFrame::OnObjectiveSelected));
    locations_ = std::make_unique<LocationDialog>(
        this, FrameBattle(),
        std::make_unique<MemberCallbackFor<MapFrame>>(this, &MapFrame::OnLocationSelected));
    orgDialog_ = std::make_unique<OrgDialog>(this, FrameBattle());
    orgDialog_->SetSelectionCallback(
        std::make_unique<MemberCallbackFor<MapFrame>>(this, &MapFrame::OnOrgSelected));
}

// Releases the dialogs in the reverse order of their creation. The menu handlers test these
// pointers, so their commands do nothing afterwards.
void MapFrame::DestroyModelessWindows() {
    orgDialog_.reset();
    locations_.reset();
    objectives_.reset();
}

// Runs while the organisation dialog is still open, so the highlight follows each selection.
// OrgDialog stores the selected node before it invokes this.
int MapFrame::OnOrgSelected() {
    SetHighlightedOrg(orgDialog_->Selected());
    return 0;
}

void MapFrame::ShowOrganizations() {
    if (!orgDialog_)
        return;
    // Any answer but OK clears the highlight, including one that OnOrgSelected set while the
    // dialog was open.
    if (orgDialog_->Run() == wxID_OK)
        SetHighlightedOrg(orgDialog_->Selected());
    else
        SetHighlightedOrg(nullptr);
}

void MapFrame::FindUnit() {
    // The old highlight goes before the dialog opens, so cancelling leaves none.
    FrameMap().SetUnitHighlight(ViewCommands::kNoHighlight);
    FindDialog dialog(this, FrameBattle());
    if (dialog.ShowModal() != wxID_OK)
        return;
    ViewCommands::ShowFoundUnit(FrameBattle(), FrameMap(), FramePanel(), dialog.Result());
}

void MapFrame::JumpOnMap() {
    // Declared before the dialog that runs it, because its result is read after Run returns.
    JumpDialog jump(FrameMap());
    // The miniature's size is the dialog window's; the miniature fills its client area.
    SurfaceDialog dialog(this, JumpDialog::kCaption, jump.DialogSize(),
                         SurfaceDialog::Sizing::Window);
    if (dialog.Run(jump) != DialogResult::Ok)
        return;
    // Repaints the area the dialog covered before the map moves; the panel is synchronised last,
    // once the jump is done.
    Update();
    FrameMap().JumpToMapPoint(jump.Result());
    SyncPanelToSelection();
}

// ---- The Info menu ------------------------------------------------------------------------

void MapFrame::OnStrength(wxCommandEvent&) {
    StrengthDialog dialog(this, FrameBattle());
    dialog.ShowModal();
}

void MapFrame::OnObjectives(wxCommandEvent&) {
    if (objectives_)
        objectives_->DoModal();
}

void MapFrame::OnLocations(wxCommandEvent&) {
    if (!locations_)
        return;
    // DoModal returns when the list is closed, so the labels last just as long as the dialog.
    FrameMap().ShowLocationLabels(true);
    locations_->DoModal();
    FrameMap().ShowLocationLabels(false);
}

void MapFrame::CentreOnListedHex(HexPos hex) {
    // The pair -1, -1 stands for no hex selected and leaves the map where it is.
    if (hex != HexPos{-1, -1})
        CenterOnHex(hex.x, hex.y, false);
}

int MapFrame::OnObjectiveSelected() {
    // The member is still null while make_unique is constructing the dialog, so a callback at that
    // moment counts as no hex.
    CentreOnListedHex(objectives_ ? objectives_->SelectedHex() : HexPos{-1, -1});
    return 0;
}

int MapFrame::OnLocationSelected() {
    CentreOnListedHex(locations_ ? locations_->SelectedHex() : HexPos{-1, -1});
    return 0;
}
