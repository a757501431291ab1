#pragma once
// The root layer of the scenario editor's frame, on DocFrame. It owns the scenario (the
// battle object up to its turn-and-phase layer), the map view with the unit panel below
// it, the status bar and the toolbar strip; lays them out; reads the options when the
// window is created and writes them when a close is accepted; opens the initial file after
// the window is first shown; and offers the other layers the operations every command
// needs: the message line, selecting and redrawing hexes, Place and Move mode.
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
#include "shell/wx/DocFrame.h"
#include "shell/wx/MenuResource.h"

class BitmapSurface;
class HexStatusBar;
class MapView;
class OobNode;
class PhaseControl;
class SettingsStore;
class ToolBarStrip;
class UnitPanel;
class WxWindowHost;
class wxKeyEvent;

class EditorFrame : public DocFrame {
public:
    static constexpr int kMovePlace = 1601;
    static constexpr std::size_t kMaxSelected = 128;

    // The options, read and written through the settings (not owned; they outlive the
    // frame), in the section "Options".
    // The map view's switches are kept here too, as they were last set, for the save.
    struct Options {
        bool prompt = true;
        bool beep = true;
        bool blink = true;
        bool smooth = false;
        bool outlines = true;
        bool last = false;
        int initial = 0; // 0 2D normal, 1 2D zoom-out, 2 3D normal, 3 3D zoom-out
        bool autoScroll = true;
        bool confirm = true;
        bool complete = false;
        bool highlight = false;
        bool company = false;
        bool contours = false;
        bool nato = false;
        bool altlabels = false;
    };

    explicit EditorFrame(SettingsStore& settings);
    ~EditorFrame() override;

    // The frame-level slots, in order, with the root's bodies.
    virtual void RefreshPanels() {}
    virtual void OnScenarioLoaded();
    virtual void CreateModelessWindows() {}
    virtual void DestroyModelessWindows() {}
    virtual void GetStatusText(std::string& out);
    virtual bool OpenInitialFile() { return true; }

    // The palette of units not yet placed (the Command layer owns it; until then there is
    // none): its selected unit (none when a formation or nothing is selected), taking that
    // unit away (the next unit becomes selected), and refilling it from the scenario.
    virtual const OobNode* PaletteSelection() const { return nullptr; }
    virtual void TakePaletteSelection() {}
    virtual void RebuildPalette() {}

    // What the frame asks the system, replaced by tests: the screen's size and the Ctrl key.
    void SetScreenSizeSource(std::function<Size()> source) { screenSize_ = std::move(source); }
    void SetControlKeySource(std::function<bool()> source) { controlKey_ = std::move(source); }

    // Shared operations (x the column, y the row).
    void ShowMessage(const std::string& text);
    void SetStatusText(const std::string& text);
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
    HexStatusBar* StatusBar() const { return statusBar_; }
    ToolBarStrip& ToolBar() const { return *toolStrip_; }
    WxWindowHost* MapWindow() const { return mapHost_; }
    WxWindowHost* PanelWindow() const { return panelHost_; }
    WxWindowHost* ToolBarWindow() const { return toolHost_; }
    const MenuResource& Menus() const { return menus_; }
    Options& EditorOptions() { return options_; }
    bool FullScreen() const { return fullScreen_; }
    bool PlaceModeByte() const { return placeMode_; }
    bool FirstPaintDone() const { return firstPaintDone_; }
    Size ScreenSize() const { return screenSize_(); }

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
    void BuildToolbar();
    static std::unique_ptr<BitmapSurface> LoadToolbarSheet(int bitmap);
    void OnFrameSize(wxSizeEvent& e);
    void OnShown(wxShowEvent& e);
    void OnCharHook(wxKeyEvent& e);
    void OnKeyUp(wxKeyEvent& e);
    void OnFocusLost(wxFocusEvent& e);
    void OnIdle(wxIdleEvent& e);
    void OnUnclaimedCommand(wxUpdateUIEvent& e);
    void OnToggleMovePlace(wxCommandEvent& e);
    void OnUpdateMovePlace(wxUpdateUIEvent& e);
    void OnToolCommand(int id);
    void OnToolHover(int id);
    void UpdateToolStates();
    void HideLocationLabels();
    int OnUnitPanelSelection();

    SettingsStore& settings_;
    Options options_;
    MenuResource menus_;
    std::unique_ptr<PhaseControl> scenario_;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<UnitPanel> unitPanel_;
    std::unique_ptr<ToolBarStrip> toolStrip_;
    std::unique_ptr<BitmapSurface> toolSheet_;
    WxWindowHost* mapHost_ = nullptr;
    WxWindowHost* panelHost_ = nullptr;
    WxWindowHost* toolHost_ = nullptr;
    HexStatusBar* statusBar_ = nullptr;
    bool placeMode_ = true;
    bool fullScreen_ = false;
    bool shiftDown_ = false;
    bool firstPaintQueued_ = false;
    bool firstPaintDone_ = false;
    std::function<Size()> screenSize_;
    std::function<bool()> controlKey_;

    wxDECLARE_EVENT_TABLE();
};
