#pragma once
// The root layer of the scenario editor's frame, on the programs' MapFrame (which holds and lays
// out the windows, the status bar and the toolbar). It owns the scenario (the battle object up to
// its turn-and-phase layer), the map view and the unit panel; gives the frame the editor's
// toolbar, menu changes, prompts and options; opens the initial file after the window is first
// shown; and offers the other layers the operations every command needs beside the frame's:
// selecting and redrawing hexes, Place and Move mode.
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

class MapView;
class OobNode;
class PhaseControl;
class SettingsStore;
class UnitPanel;

class EditorFrame : public MapFrame {
public:
    static constexpr int kMovePlace = 1601;
    // The window's title when it shows neither a file name nor a scenario title.
    static constexpr const char* kProgramTitle = "Tessarok Scenario Editor";
    static constexpr std::size_t kMaxSelected = 128;

    // The options, read and written through the settings (not owned; they outlive the
    // frame). The map view's switches are kept here too, as they were last set, for the save.
    using Options = ScenedOptions;

    explicit EditorFrame(SettingsStore& settings);
    ~EditorFrame() override;

    // The frame-level slots, in order, with the root's bodies.
    virtual void RefreshPanels() {}
    virtual void OnScenarioLoaded();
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
    void SelectHexUnits(int x, int y, const int* indexes, int count);
    void ReshowHotSpot();
    void ShowHotSpotUnits();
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
    void ToggleFullScreen() { ToggleFullScreenMap(); }

    // What the layers and the tests read.
    PhaseControl& Scenario() const { return *scenario_; }
    MapView& Map() const { return *mapView_; }
    UnitPanel& Panel() const { return *unitPanel_; }
    // Every command's status-bar help and tooltip ("ScenedPrompts").
    const CommandPrompts& PromptTable() const { return prompts_; }
    Options& EditorOptions() { return options_; }
    bool FullScreen() const { return FullScreenMap(); }
    bool PlaceModeByte() const { return placeMode_; }
    // Whether the initial file's opening has begun.
    bool FirstPaintDone() const { return FirstShowBegun(); }

    void LoadOptions() override;
    void SaveOptions() override;

protected:
    int OnCreate() override;
    SettingsStore& Settings() const { return settings_; }
    // The menu bar's texts and removals by title and files present.
    void AdjustMenus() override;

private:
    ToolbarSet Toolbar() const override;
    std::string ButtonText(int id) const override;
    std::string ButtonHelp(int id) const override;
    const CommandPrompts* MenuPrompts() const override { return &prompts_; }
    void OnFirstShown() override { OpenInitialFile(); }
    void OnToggleMovePlace(wxCommandEvent& e);
    void OnUpdateMovePlace(wxUpdateUIEvent& e);

    SettingsStore& settings_;
    Options options_;
    CommandPrompts prompts_;
    std::unique_ptr<PhaseControl> scenario_;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<UnitPanel> unitPanel_;
    bool placeMode_ = true;

    wxDECLARE_EVENT_TABLE();
};
