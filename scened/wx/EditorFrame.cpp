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
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/ToolBarStrip.h"

namespace {

constexpr const char* kSection = "Options";

// The toolbar's texts of the buttons that have no menu item.
std::string ButtonText(const MenuResource& menus, int id) {
    std::string text = menus.PlainText(id);
    if (!text.empty())
        return text;
    switch (id) {
    case 1400:
        return "Zoom In";
    case 1401:
        return "Zoom Out";
    default:
        return "Move/Place Mode";
    }
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(EditorFrame, DocFrame)
    EVT_SIZE(EditorFrame::OnFrameSize)
    EVT_SHOW(EditorFrame::OnShown)
    EVT_CHAR_HOOK(EditorFrame::OnCharHook)
    EVT_IDLE(EditorFrame::OnIdle)
    EVT_MENU(EditorFrame::kMovePlace, EditorFrame::OnToggleMovePlace)
    EVT_UPDATE_UI(EditorFrame::kMovePlace, EditorFrame::OnUpdateMovePlace)
    EVT_UPDATE_UI_RANGE(100, 1999, EditorFrame::OnUnclaimedCommand)
wxEND_EVENT_TABLE()
    // clang-format on

    EditorFrame::EditorFrame(SettingsStore& settings)
    : settings_(settings) {
    menus_ = MenuResource::Load("ScenedMenu");
    scenario_ = std::make_unique<PhaseControl>();
    mapView_ = std::make_unique<MapView>(*scenario_);
    unitPanel_ = std::make_unique<UnitPanel>(*scenario_);
    unitPanel_->SetSelectionCallback(
        std::make_unique<MemberCallbackFor<EditorFrame>>(this, &EditorFrame::OnUnitPanelSelection));
    unitPanel_->SetSymbolSheetSource([this] { return mapView_->SymbolSurface(); });
    screenSize_ = [] {
        const wxRect r = wxDisplay(0u).GetGeometry();
        return Size{r.width, r.height};
    };
    controlKey_ = [] { return wxGetKeyState(WXK_CONTROL); };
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
    SetMenuBar(menus_.CreateMenuBar());
    AdjustMenus();
    CreateModelessWindows();
    for (wxWindow* w : {static_cast<wxWindow*>(mapHost_->DrawingArea()),
                        static_cast<wxWindow*>(panelHost_->DrawingArea())}) {
        w->Bind(wxEVT_KEY_UP, &EditorFrame::OnKeyUp, this);
        w->Bind(wxEVT_KILL_FOCUS, &EditorFrame::OnFocusLost, this);
    }
    Bind(wxEVT_KEY_UP, &EditorFrame::OnKeyUp, this);
    SetStatusText("Ready");
    return 0;
}

void EditorFrame::OnCloseAccepted() {
    SaveOptions();
    DestroyModelessWindows();
}

// ---- Options ------------------------------------------------------------------------------

void EditorFrame::LoadOptions() {
    SettingsStore& s = settings_;
    Options& o = options_;
    const auto flag = [&](const char* key, bool fallback) {
        return s.GetInt(kSection, key, fallback ? 1 : 0) != 0;
    };
    o.prompt = flag("prompt", true);
    o.beep = flag("beep", true);
    o.blink = flag("blink", true);
    o.smooth = flag("smooth", false);
    o.outlines = flag("outlines", true);
    o.last = flag("last", false);
    o.initial = std::clamp(s.GetInt(kSection, "initial", 0), 0, 3);
    o.autoScroll = flag("auto", true);
    o.confirm = flag("confirm", true);
    o.complete = flag("complete", false);
    o.highlight = flag("highlight", false);
    o.company = flag("company", false);
    o.contours = flag("contours", false);
    o.nato = flag("nato", false);
    o.altlabels = flag("altlabels", false);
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
    SettingsStore& s = settings_;
    Options& o = options_;
    o.beep = mapView_->beepOnError;
    o.smooth = mapView_->smoothScroll;
    o.autoScroll = mapView_->AutoScroll();
    const auto put = [&](const char* key, int v) { s.SetInt(kSection, key, v); };
    put("prompt", o.prompt);
    put("beep", o.beep);
    put("blink", o.blink);
    put("smooth", o.smooth);
    put("outlines", o.outlines);
    put("initial", o.last ? static_cast<int>(mapView_->GetViewMode()) : o.initial);
    put("last", o.last);
    put("auto", o.autoScroll);
    put("confirm", o.confirm);
    put("complete", o.complete);
    put("highlight", o.highlight);
    put("company", o.company);
    put("contours", o.contours);
    put("nato", o.nato);
    put("altlabels", o.altlabels);
    s.Flush();
}

// ---- Menus, toolbar and layout ------------------------------------------------------------

void EditorFrame::AdjustMenus() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    String side0, side1;
    SideName(side0, 0);
    SideName(side1, 1);
    const EditorMenuChanges changes = EditorMenuChanges::For(
        side0.str(), side1.str(), ProgramSettings::Current().views3D, FileLookup::Exists("Map.hlp"),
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
    const EditorToolbar set = EditorToolbar::ForScreen(screenSize_().width, options_.complete);
    if (!toolHost_) {
        toolHost_ = new WxWindowHost(this);
        toolHost_->ShowScrollBars(false);
    }
    toolStrip_.reset(); // unbinds the old strip from the host
    toolStrip_ = std::make_unique<ToolBarStrip>();
    toolStrip_->SetTextSource([this](int id) { return ButtonText(menus_, id); });
    toolStrip_->SetButtons(set.entries, {});
    toolSheet_ = LoadToolbarSheet(set.bitmap);
    toolStrip_->SetImages(toolSheet_ ? toolSheet_->Pixels() : nullptr);
    toolStrip_->onCommand = [this](int id) { OnToolCommand(id); };
    toolStrip_->onHover = [this](int id) { OnToolHover(id); };
    toolStrip_->Create(*toolHost_);
}

std::unique_ptr<BitmapSurface> EditorFrame::LoadToolbarSheet(int bitmap) {
    // "res/scenedToolbar1.bmp".."3", found as the other art is; without it the buttons
    // show their initials.
    const auto path =
        TerrainView::FindArtFile("res/scenedToolbar" + std::to_string(bitmap) + ".bmp");
    if (!path)
        return nullptr;
    auto sheet = std::make_unique<BitmapSurface>();
    if (!sheet->Load(*path))
        return nullptr;
    return sheet;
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
    const EditorToolbar set = EditorToolbar::ForScreen(screenSize_().width, options_.complete);
    toolStrip_->SetButtons(set.entries, WrapToolBar(set.entries, w));
    const int t = toolStrip_->StripHeight();
    toolHost_->SetSize(0, 0, w, t);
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

void EditorFrame::OnToolCommand(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(this);
    ProcessWindowEvent(e);
}

void EditorFrame::OnToolHover(int id) {
    if (id) {
        const std::string tip = ButtonText(menus_, id);
        toolHost_->DrawingArea()->SetToolTip(wxString::FromUTF8(tip));
        SetStatusText(tip);
    } else {
        toolHost_->DrawingArea()->UnsetToolTip();
        RefreshStatus();
    }
}

void EditorFrame::UpdateToolStates() {
    // The menu's update handlers decide each button's state.
    if (toolStrip_)
        toolStrip_->UpdateStates(*this);
}

void EditorFrame::OnIdle(wxIdleEvent& e) {
    UpdateToolStates();
    e.Skip();
}

void EditorFrame::OnUnclaimedCommand(wxUpdateUIEvent& e) {
    e.Enable(false);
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
    return controlKey_() ? !placeMode_ : placeMode_;
}

// ---- First paint and keys -----------------------------------------------------------------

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

void EditorFrame::OnCharHook(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (key == WXK_SHIFT) {
        if (!shiftDown_) {
            shiftDown_ = true;
            mapView_->ShowLocationLabels(true);
        }
    } else if (key == WXK_CONTROL) {
        UpdateToolStates(); // the Move/Place check follows Ctrl
    }
    if (!e.HasAnyModifiers()) {
        switch (key) {
        case WXK_LEFT:
            mapView_->LineLeft();
            return;
        case WXK_UP:
            mapView_->LineUp();
            return;
        case WXK_RIGHT:
            mapView_->LineRight();
            return;
        case WXK_DOWN:
            mapView_->LineDown();
            return;
        default:
            break;
        }
    }
    e.Skip();
}

void EditorFrame::OnKeyUp(wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SHIFT)
        HideLocationLabels();
    else if (e.GetKeyCode() == WXK_CONTROL)
        CallAfter([this] { UpdateToolStates(); });
    e.Skip();
}

void EditorFrame::OnFocusLost(wxFocusEvent& e) {
    HideLocationLabels();
    e.Skip();
}

void EditorFrame::HideLocationLabels() {
    if (shiftDown_) {
        shiftDown_ = false;
        mapView_->ShowLocationLabels(false);
    }
}

// ---- Shared operations --------------------------------------------------------------------

void EditorFrame::ShowMessage(const std::string& text) {
    SetStatusText(text);
    if (mapView_->beepOnError)
        Prompts::Current().Beep();
}

void EditorFrame::SetStatusText(const std::string& text) {
    if (statusBar_)
        statusBar_->SetStatusText(wxString::FromUTF8(text), 0);
}

void EditorFrame::GetStatusText(std::string& out) {
    String s;
    scenario_->Describe(s);
    out = s.str();
}

void EditorFrame::RefreshStatus() {
    std::string text;
    GetStatusText(text);
    SetStatusText(text);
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
    mapView_->HighlightOrganization(org);
    unitPanel_->SetHighlightedOrganisation(org);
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
    // The organisation highlight follows the first selected unit that is not a weapon.
    if (mapView_->HighlightKind() == 2) {
        for (const UnitStack::Node* node : selected)
            if (node->value.type && node->value.type->Kind() != OobKind::kWeapon) {
                SetHighlightedOrg(node->value.type->Parent());
                break;
            }
    }
    // The range and command-radius shading follow the first weapon or leader.
    const std::int32_t shade = mapView_->Shading().ShadeMode();
    if (shade == 2 || shade == 3) {
        const std::int32_t kind = shade == 2 ? OobKind::kWeapon : OobKind::kLeader;
        const auto first = std::find_if(selected.begin(), selected.end(), [&](const auto* node) {
            return node->value.type && node->value.type->Kind() == kind;
        });
        if (first != selected.end())
            mapView_->SetRangeSource((*first)->value, unitPanel_->HexX(), unitPanel_->HexY());
        else
            mapView_->Redraw(false);
    }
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
    UpdateTitle();
    RefreshStatus();
    ReshowHotSpot();
    HexPos centre;
    scenario_->UnitsCentre(centre, nullptr);
    if (HexOnMap(centre.x, centre.y))
        CenterOnHex(centre.x, centre.y, true);
}
