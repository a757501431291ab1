#pragma once
// The root layer of the scenario editor's frame, on the programs' MapFrame. It owns the scenario
// (the battle object up to its turn-and-phase layer), the map view with the unit panel below it,
// the status bar and the toolbar strip; lays them out; reads the options when the window is created
// and writes them when a close is accepted; opens the initial file after the window is first shown;
// and offers the other layers the operations every command needs: the message line, selecting and
// redrawing hexes, Place and Move mode.
//
// The layers above it, base first: EditorSettingsFrame, EditorUnitsFrame, EditorInfoFrame,
// EditorHexesFrame, EditorCommandFrame, EditorViewFrame, EditorFileFrame, EditorMainFrame.
// Commands of the menu that no layer claims are greyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HexPos.h"
#include "platform/Rect.h"
#include "scened/ScenedOptions.h"
#include "shell/CommandPrompts.h"
#include "shell/wx/MapFrame.h"
#include "shell/wx/MenuResource.h"

class MapView;
class OobNode;
class PhaseControl;
class SettingsStore;
class UnitPanel;

class EditorFrame : public MapFrame {
public:
    static constexpr int kMovePlace = 1601;
    static constexpr std::size_t kMaxSelected = 128;

    // The options, read and written through the settings (not owned; they outlive the
    // frame). The map view's switches are kept here too, as they were last set, for the save.
    using Options = ScenedOptions;

    explicit EditorFrame(SettingsStore& settings);
    ~EditorFrame() override;

    // The frame-level slots, in order, with the root's bodies.
    virtual void RefreshPanels() {}
    virtual void OnScenarioLoaded();
    virtual void CreateModelessWindows() {}
    virtual void DestroyModelessWindows() {}
    void GetStatusText(std::string& out) override;
    virtual bool OpenInitialFile() { return true; }

    // The palette of units not yet placed (the Command layer owns it; until then there is
    // none): its selected unit (none when a formation or nothing is selected), taking that
    // unit away (the next unit becomes selected), and refilling it from the scenario.
    virtual const OobNode* PaletteSelection() const { return nullptr; }
    virtual void TakePaletteSelection() {}
    virtual void RebuildPalette() {}

    // Shared operations (x the column, y the row).
    // The status text again, and the hex a refused move marked redrawn.
    void RefreshStatus();
    std::vector<int> SelectedPositions() const;
    void SelectHex(int x, int y);
    void SelectHexUnits(int x, int y, const int* indexes, int count);
    void CenterOnHex(int x, int y, bool force);
    void ReshowHotSpot();
    void SyncPanelToHotSpot();
    void RedrawHexAndPanel(int x, int y);
    void ShowHotSpotUnits();
    void SetHighlightedOrg(const OobNode* org);
    bool IsPlaceMode() const;
    // Whose waypoints a click in A/I mode edits: the organisation highlighted on the map;
    // else the first unit selected in the panel that is not a weapon (that unit itself);
    // else none.
    const OobNode* WaypointOwner() const;
    // Every edit marks the scenario changed (this hides the document's own, so each layer's
    // edit reaches it); the map view then forgets the units' centres its waypoint arrows
    // start from.
    void SetModified(bool on);
    // Whether the hex lies on the scenario's map.
    bool HexOnMap(int x, int y) const;
    void UpdateTitle();
    void ToggleFullScreen();
    void RebuildToolbar();

    // What the layers and the tests read.
    PhaseControl& Scenario() const { return *scenario_; }
    MapView& Map() const { return *mapView_; }
    UnitPanel& Panel() const { return *unitPanel_; }
    const MenuResource& Menus() const { return menus_; }
    // Every command's status-bar help and tooltip ("ScenedPrompts").
    const CommandPrompts& PromptTable() const { return prompts_; }
    Options& EditorOptions() { return options_; }
    bool FullScreen() const { return fullScreen_; }
    bool PlaceModeByte() const { return placeMode_; }
    bool FirstPaintDone() const { return firstPaintDone_; }

    void LoadOptions();
    void SaveOptions();

protected:
    int OnCreate() override;
    void OnCloseAccepted() override;
    SettingsStore& Settings() const { return settings_; }
    void LayOut();
    // The menu bar's texts and removals by title and files present.
    void AdjustMenus();

private:
    MapView& FrameMap() const override;
    std::string ButtonText(int id) const override;
    std::string ButtonHelp(int id) const override;
    void BuildToolbar();
    void OnFrameSize(wxSizeEvent& e);
    void OnShown(wxShowEvent& e);
    void OnToggleMovePlace(wxCommandEvent& e);
    void OnUpdateMovePlace(wxUpdateUIEvent& e);
    int OnUnitPanelSelection();

    SettingsStore& settings_;
    Options options_;
    MenuResource menus_;
    CommandPrompts prompts_;
    std::unique_ptr<PhaseControl> scenario_;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<UnitPanel> unitPanel_;
    bool placeMode_ = true;
    bool fullScreen_ = false;
    bool firstPaintQueued_ = false;
    bool firstPaintDone_ = false;

    wxDECLARE_EVENT_TABLE();
};
