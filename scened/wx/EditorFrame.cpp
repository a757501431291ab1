#include "scened/wx/EditorFrame.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>

#include "common/GameTables.h"
#include "common/MemberCallback.h"
#include "common/ProgramSettings.h"
#include "display/BitmapSurface.h"
#include "display/MapView.h"
#include "display/TerrainView.h"
#include "display/UnitPanel.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/PhaseControl.h"
#include "scened/EditorLayout.h"
#include "scened/EditorMenuChanges.h"
#include "scened/EditorToolbar.h"
#include "shell/ToolbarLayout.h"
#include "shell/ViewCommands.h"
#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/ToolBarStrip.h"

// clang-format off
wxBEGIN_EVENT_TABLE(EditorFrame, MapFrame)
    EVT_SIZE(EditorFrame::OnFrameSize)
    EVT_SHOW(EditorFrame::OnShown)
    EVT_MENU(EditorFrame::kMovePlace, EditorFrame::OnToggleMovePlace)
    EVT_UPDATE_UI(EditorFrame::kMovePlace, EditorFrame::OnUpdateMovePlace)
wxEND_EVENT_TABLE()
    // clang-format on

    EditorFrame::EditorFrame(SettingsStore& settings)
    : settings_(settings) {
    menus_ = MenuResource::Load("ScenedMenu");
    prompts_ = CommandPrompts::Load("ScenedPrompts");
    scenario_ = std::make_unique<PhaseControl>();
    mapView_ = std::make_unique<MapView>(*scenario_);
    unitPanel_ = std::make_unique<UnitPanel>(*scenario_);
    unitPanel_->SetSelectionCallback(
        std::make_unique<MemberCallbackFor<EditorFrame>>(this, &EditorFrame::OnUnitPanelSelection));
    unitPanel_->SetSymbolSheetSource([this] { return mapView_->SymbolSurface(); });
}

EditorFrame::~EditorFrame() {
    // The windows go with the frame; the drawing logic they show is ours.
    unitPanel_.reset();
    mapView_.reset();
    toolStrip_.reset();
    toolSheet_.reset();
}

int EditorFrame::OnCreate() {
    if (DocFrame::OnCreate() < 0)
        return -1;
    mapHost_ = new WxWindowHost(this);
    if (!mapView_->Create(*mapHost_))
        return -1;
    LoadOptions();
    // The game's status bar without the turn symbol.
    statusBar_ = new HexStatusBar(this);
    SetStatusBar(statusBar_);
    BuildToolbar();
    panelHost_ = new WxWindowHost(this);
    panelHost_->ShowScrollBars(false);
    if (!unitPanel_->Create(*panelHost_))
        return -1;
    // Each item shows the key of its accelerator (the main layer installs them) and puts
    // its prompt on the status line while it is highlighted.
    const AcceleratorResource keys = AcceleratorResource::Load("ScenedAccel");
    SetMenuBar(menus_.CreateMenuBar(&keys, &prompts_));
    AdjustMenus();
    CreateModelessWindows();
    BindKeyWindows();
    SetStatusText("Ready");
    return 0;
}

void EditorFrame::OnCloseAccepted() {
    SaveOptions();
    DestroyModelessWindows();
}

// ---- Options ------------------------------------------------------------------------------

void EditorFrame::LoadOptions() {
    Options& o = options_;
    o.Load(settings_);
    MapView& m = *mapView_;
    m.beepOnError = o.beep;
    m.SetBlinkHotSpot(o.blink);
    m.smoothScroll = o.smooth;
    m.ShowHexOutlines(o.outlines);
    m.SetAutoScroll(o.autoScroll);
    m.SetAlternativeHighlighting(o.highlight);
    m.ShowCompanyMarkings(o.company);
    m.ShowMapContours(o.contours);
    m.UseNatoSymbols(o.nato);
    m.SetAltLabelStyle(o.altlabels);
    // The editor has no item for it and does not store it.
    unitPanel_->SetSelectSingleUse(true);
}

void EditorFrame::SaveOptions() {
    Options& o = options_;
    o.beep = mapView_->beepOnError;
    o.smooth = mapView_->smoothScroll;
    o.autoScroll = mapView_->AutoScroll();
    o.company = mapView_->CompanyMarkings();
    o.contours = mapView_->MapContoursShown();
    o.Save(settings_, static_cast<int>(mapView_->GetViewMode()));
}

// ---- Menus, toolbar and layout ------------------------------------------------------------

void EditorFrame::AdjustMenus() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    String side0, side1;
    SideName(side0, 0);
    SideName(side1, 1);
    const EditorMenuChanges changes =
        EditorMenuChanges::For(side0.str(), side1.str(), ProgramSettings::Current().views3D,
                               FileLookup::Exists(EditorMenuChanges::kMapBookProject),
                               FileLookup::Exists("Info/UnitsAlt.bmp"));
    for (const auto& [id, text] : changes.texts)
        if (wxMenuItem* item = bar->FindItem(id))
            item->SetItemLabel(wxString::FromUTF8(text));
    for (const int id : changes.removed) {
        wxMenu* menu = nullptr;
        if (wxMenuItem* item = bar->FindItem(id, &menu); item && menu)
            menu->Destroy(item);
    }
    bar->Refresh();
}

void EditorFrame::BuildToolbar() {
    const EditorToolbar set = EditorToolbar::ForScreen(ScreenSize().width, options_.complete);
    // "res/scenedToolbar1.bmp".."3".
    BuildToolStrip(set.entries, "scenedToolbar" + std::to_string(set.bitmap));
}

MapView& EditorFrame::FrameMap() const {
    return *mapView_;
}

std::string EditorFrame::ButtonText(int id) const {
    const std::string tip = prompts_.Tooltip(id);
    return tip.empty() ? menus_.PlainText(id) : tip;
}

std::string EditorFrame::ButtonHelp(int id) const {
    const std::string help = prompts_.StatusHelp(id);
    return help.empty() ? ButtonText(id) : help;
}

void EditorFrame::RebuildToolbar() {
    BuildToolbar();
    LayOut();
}

void EditorFrame::LayOut() {
    if (!mapHost_ || !toolStrip_ || !panelHost_)
        return;
    // The client size already leaves out the status bar.
    const wxSize client = GetClientSize();
    const int w = std::max(client.x, 0);
    const EditorToolbar set = EditorToolbar::ForScreen(ScreenSize().width, options_.complete);
    const int t = PlaceToolStrip(set.entries, WrapToolBar(set.entries, w), w);
    const EditorLayout l = EditorLayout::For(w, client.y, t, 0, fullScreen_);
    mapHost_->SetSize(l.map.left, l.map.top, l.map.Width(), l.map.Height());
    panelHost_->Show(l.panelShown);
    panelHost_->SetSize(l.panel.left, l.panel.top, l.panel.Width(), l.panel.Height());
    UpdateToolStates();
}

void EditorFrame::OnFrameSize(wxSizeEvent& e) {
    if (IsIconized())
        return;
    e.Skip(); // the status bar places itself
    LayOut();
}

void EditorFrame::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    LayOut();
}

// ---- Move and Place -----------------------------------------------------------------------

void EditorFrame::OnToggleMovePlace(wxCommandEvent&) {
    placeMode_ = !placeMode_;
    UpdateToolStates();
}

void EditorFrame::OnUpdateMovePlace(wxUpdateUIEvent& e) {
    e.Enable(true);
    const bool place = IsPlaceMode();
    e.Check(place);
    mapView_->SetCursorIndex(place ? 0 : 1);
}

bool EditorFrame::HexOnMap(int x, int y) const {
    return static_cast<const ScenarioState&>(*scenario_).OnMap(x, y);
}

bool EditorFrame::IsPlaceMode() const {
    return ControlKeyDown() ? !placeMode_ : placeMode_;
}

// ---- First paint -------------------------------------------------------------------------

void EditorFrame::OnShown(wxShowEvent& e) {
    e.Skip();
    if (e.IsShown() && !firstPaintQueued_) {
        firstPaintQueued_ = true;
        CallAfter([this] {
            if (firstPaintDone_)
                return;
            firstPaintDone_ = true;
            OpenInitialFile();
        });
    }
}

// ---- Shared operations --------------------------------------------------------------------

void EditorFrame::GetStatusText(std::string& out) {
    String s;
    scenario_->Describe(s);
    out = s.str();
}

void EditorFrame::RefreshStatus() {
    UpdateStatusText();
    const HexPos blocked = scenario_->BlockedHex();
    if (!blocked.IsNone()) {
        scenario_->ClearBlockedHex();
        mapView_->RedrawHex(blocked.x, blocked.y);
    }
}

std::vector<int> EditorFrame::SelectedPositions() const {
    std::vector<int> positions;
    for (const int index : unitPanel_->SelectedIndexes()) {
        if (positions.size() >= kMaxSelected)
            break;
        positions.push_back(index + 1);
    }
    return positions;
}

void EditorFrame::SelectHex(int x, int y) {
    mapView_->MoveHotSpot(x, y);
    unitPanel_->ShowHex(x, y);
}

void EditorFrame::SelectHexUnits(int x, int y, const int* indexes, int count) {
    mapView_->MoveHotSpot(x, y);
    unitPanel_->ShowHexSelection(x, y, indexes, count);
}

void EditorFrame::CenterOnHex(int x, int y, bool force) {
    if (mapView_->HotSpot() != HexPos(x, y))
        SelectHex(x, y);
    Update();
    mapView_->ScrollToHex(x, y, force);
}

void EditorFrame::ReshowHotSpot() {
    const HexPos h = mapView_->HotSpot();
    mapView_->RedrawHex(h.x, h.y);
    unitPanel_->ShowHex(h.x, h.y);
}

void EditorFrame::SyncPanelToHotSpot() {
    const HexPos h = mapView_->HotSpot();
    if (unitPanel_->HexX() != h.x || unitPanel_->HexY() != h.y)
        unitPanel_->ShowHex(h.x, h.y);
}

void EditorFrame::RedrawHexAndPanel(int x, int y) {
    mapView_->RedrawHex(x, y);
    if (mapView_->HotSpot() == HexPos(x, y))
        unitPanel_->ShowHex(x, y);
}

void EditorFrame::ShowHotSpotUnits() {
    const HexPos h = mapView_->HotSpot();
    unitPanel_->ShowHex(h.x, h.y);
    unitPanel_->SelectAllUnits();
}

void EditorFrame::SetHighlightedOrg(const OobNode* org) {
    ViewCommands::SetHighlightedOrg(*mapView_, *unitPanel_, org);
}

const OobNode* EditorFrame::WaypointOwner() const {
    if (mapView_->HighlightKind() == 2 && mapView_->HighlightedOrg())
        return mapView_->HighlightedOrg();
    PtrList<const UnitStack::Node> selected;
    unitPanel_->GetSelectedUnits(selected);
    for (const UnitStack::Node* node : selected)
        if (node->value.type && node->value.type->Kind() != OobKind::kWeapon)
            return node->value.type;
    return nullptr;
}

void EditorFrame::SetModified(bool on) {
    DocFrame::SetModified(on);
    if (mapView_)
        mapView_->DropWaypointCentres();
}

void EditorFrame::UpdateTitle() {
    SetTitle(wxString::FromUTF8(FileName() + " - " + scenario_->title.str()));
}

int EditorFrame::OnUnitPanelSelection() {
    if (!statusBar_)
        return 0;
    PtrList<const UnitStack::Node> selected;
    unitPanel_->GetSelectedUnits(selected);
    // The organisation highlight and the range and command-radius shading follow it.
    ViewCommands::FollowSelection(*scenario_, *mapView_, *unitPanel_, selected);
    const HexPos h = mapView_->HotSpot();
    statusBar_->SetStatusText(wxString::Format("(%d, %d)", h.x, h.y), 1);
    return 0;
}

// ---- After a scenario is made or read -----------------------------------------------------

void EditorFrame::OnScenarioLoaded() {
    RefreshStatus();
    mapView_->SetGroundCondition(scenario_->groundConditions, false);
    mapView_->ResetView();
    unitPanel_->Reset();
    RefreshPanels();
    RebuildPalette();
    UpdateTitle();
    RefreshStatus();
    ReshowHotSpot();
    HexPos centre;
    scenario_->UnitsCentre(centre, nullptr);
    if (HexOnMap(centre.x, centre.y))
        CenterOnHex(centre.x, centre.y, true);
}
