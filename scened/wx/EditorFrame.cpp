/*
 * Holds the scenario editor's core: the rules object, the map view and unit panel built on it, and
 * the operations that keep them in step. The hot spot is the link between the two views, so the
 * helpers here show the same hex in both. After a scenario is made or read, OnScenarioLoaded
 * resets the views and rebuilds the palette and title from it. Options are copied into the views
 * on loading and partly collected from them again on saving.
 */
#include "scened/wx/EditorFrame.h"

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/ReadableText.h"
#include "platform/SettingsStore.h"
#include "rules/PhaseControl.h"
#include "scened/EditorMenuChanges.h"
#include "scened/EditorToolbar.h"

// clang-format off
wxBEGIN_EVENT_TABLE(EditorFrame, MapFrame)
    EVT_MENU(EditorFrame::kMovePlace, EditorFrame::OnToggleMovePlace)
    EVT_UPDATE_UI(EditorFrame::kMovePlace, EditorFrame::OnUpdateMovePlace)
wxEND_EVENT_TABLE()
    // clang-format on

    EditorFrame::EditorFrame(SettingsStore& settings)
    : MapFrame("ScenedMenu", "ScenedAccel"), settings_(settings) {
    prompts_ = CommandPrompts::Load("ScenedPrompts");
    scenario_ = std::make_unique<PhaseControl>();
    // Both views keep working on this scenario object, so it has to exist before them and outlive
    // them.
    mapView_ = std::make_unique<MapView>(*scenario_);
    unitPanel_ = std::make_unique<UnitPanel>(*scenario_);
    AttachViews(*scenario_, *mapView_, *unitPanel_);
}

EditorFrame::~EditorFrame() {
    // Detaching comes first, so that the base frame no longer refers to views about to be deleted.
    // scenario_ is freed last, as a member, after this body has run.
    DetachViews();
    // The windows go with the frame; the drawing logic they show is ours.
    unitPanel_.reset();
    mapView_.reset();
}

int EditorFrame::OnCreate() {
    // The game's status bar without the turn symbol; each menu item puts its prompt on the
    // status line while it is highlighted.
    if (MapFrame::OnCreate() < 0)
        return -1;
    SetStatusText("Ready");
    return 0;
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

// Only the settings read here are taken back from the map view. The others, such as blink,
// outlines and nato, are stored as options_ holds them, so code that changes one of those on the
// view must change options_ too.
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
    String side0, side1;
    SideName(side0, 0);
    SideName(side1, 1);
    const EditorMenuChanges changes =
        EditorMenuChanges::For(side0.str(), side1.str(), ProgramSettings::Current().views3D,
                               FileLookup::Exists(EditorMenuChanges::kMapBookProject),
                               FileLookup::Exists("Info/UnitsAlt.bmp"));
    ChangeMenus(changes.texts, changes.removed);
}

MapFrame::ToolbarSet EditorFrame::Toolbar() const {
    const EditorToolbar set = EditorToolbar::ForScreen(ScreenSize().width, options_.complete);
    // "res/scenedToolbar1.bmp".."3".
    return {set.entries, "scenedToolbar" + std::to_string(set.bitmap)};
}

std::string EditorFrame::ButtonText(int id) const {
    const std::string tip = prompts_.Tooltip(id);
    return tip.empty() ? Menus().PlainText(id) : tip;
}

// Falls back in steps: the status help, then the tooltip, then the plain menu text.
std::string EditorFrame::ButtonHelp(int id) const {
    const std::string help = prompts_.StatusHelp(id);
    return help.empty() ? ButtonText(id) : help;
}

// ---- Move and Place -----------------------------------------------------------------------

void EditorFrame::OnToggleMovePlace(wxCommandEvent&) {
    placeMode_ = !placeMode_;
    UpdateToolStates();
}

// Update events come repeatedly while the program idles, not just after a click. That is how the
// check mark and the cursor follow the Ctrl key, which changes no stored state.
void EditorFrame::OnUpdateMovePlace(wxUpdateUIEvent& e) {
    e.Enable(true);
    const bool place = IsPlaceMode();
    e.Check(place);
    mapView_->SetCursorIndex(place ? 0 : 1);
}

bool EditorFrame::HexOnMap(int x, int y) const {
    // The pointer gives a non-const object even in a const method; the cast makes the call use
    // ScenarioState's const OnMap.
    return static_cast<const ScenarioState&>(*scenario_).OnMap(x, y);
}

bool EditorFrame::IsPlaceMode() const {
    // Ctrl reverses the mode only while it is held: with placeMode_ true it gives Move, with false
    // Place, and placeMode_ itself stays as it was.
    return ControlKeyDown() ? !placeMode_ : placeMode_;
}

// ---- Shared operations --------------------------------------------------------------------

void EditorFrame::RefreshStatus() {
    UpdateStatusText();
    const HexPos blocked = scenario_->BlockedHex();
    if (!blocked.IsNone()) {
        // The mark is cleared before the redraw, so that the hex is drawn without it and is not
        // handled again on the next call.
        scenario_->ClearBlockedHex();
        mapView_->RedrawHex(blocked.x, blocked.y);
    }
}

// The panel counts from 0 and the result from 1: selected indexes 0 and 2 become 1 and 3. Once
// kMaxSelected positions are collected, the rest are dropped without a message.
std::vector<int> EditorFrame::SelectedPositions() const {
    std::vector<int> positions;
    for (const int index : unitPanel_->SelectedIndexes()) {
        if (positions.size() >= kMaxSelected)
            break;
        positions.push_back(index + 1);
    }
    return positions;
}

void EditorFrame::SelectHexUnits(int x, int y, const int* indexes, int count) {
    mapView_->MoveHotSpot(x, y);
    unitPanel_->ShowHexSelection(x, y, indexes, count);
}

void EditorFrame::ReshowHotSpot() {
    const HexPos h = mapView_->HotSpot();
    mapView_->RedrawHex(h.x, h.y);
    unitPanel_->ShowHex(h.x, h.y);
}

// Unlike ReshowHotSpot, this leaves the map alone and selects all the units shown.
void EditorFrame::ShowHotSpotUnits() {
    const HexPos h = mapView_->HotSpot();
    unitPanel_->ShowHex(h.x, h.y);
    unitPanel_->SelectAllUnits();
}

// A highlighted organization of kind 2 wins over the panel. Otherwise it is the first selected
// entry that has a type and is not a weapon, and null when there is none.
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
    // The destructor empties mapView_ while the frame still exists, hence the test. The centres
    // are dropped for false as well as true, so a freshly read scenario does not keep those of the
    // last one.
    if (mapView_)
        mapView_->DropWaypointCentres();
}

void EditorFrame::UpdateTitle() {
    // The file name, then " - " and the scenario's title; the dash only between two texts,
    // and the program's name when there are none.
    // Both are bytes from the file system and the file: readable, never an empty title.
    const std::string name = ReadableFileName(FileName());
    const std::string title = ReadableFileName(scenario_->title.str());
    std::string text = name.empty() ? title : title.empty() ? name : name + " - " + title;
    if (text.empty())
        text = kProgramTitle;
    SetTitle(wxString::FromUTF8(text));
}

// ---- After a scenario is made or read -----------------------------------------------------

void EditorFrame::OnScenarioLoaded() {
    // Takes up the status text and any blocked hex left by the load before the views are reset.
    RefreshStatus();
    mapView_->SetGroundCondition(scenario_->groundConditions, false);
    mapView_->ResetView();
    unitPanel_->Reset();
    RefreshPanels();
    RebuildPalette();
    UpdateTitle();
    RefreshStatus();
    // Comes after both resets, so that the map and the panel again show the same hex.
    ReshowHotSpot();
    HexPos centre;
    scenario_->UnitsCentre(centre, nullptr);
    // Without a centre on the map, the view stays where the reset put it.
    if (HexOnMap(centre.x, centre.y))
        CenterOnHex(centre.x, centre.y, true);
}
