#pragma once
// The frame of a program that shows a map, on DocFrame: what the game's and the scenario
// editor's frames have alike. It holds the windows of the map view and of the unit panel
// (whose drawing logic, with the battle object, the layer above owns), the status bar, the
// toolbar strip with its button sheet and the menu bar; creates them in that order when
// the window is created and lays them out (the strip's rows at the top, the map, the panel
// under it unless the map is full screen); reads the options first and writes them when a
// close is accepted; runs the layer's first-show action once after the window is first
// shown.
//
// What the two programs then do alike: the buttons' tooltips and prompts, their states
// taken from the menu's update handlers at idle time, every menu command no layer claims
// greyed, the message line and the status text, the panel's selection followed by the
// map's highlight and shading with the hot spot in pane 1, the keys wherever the focus is
// (Shift shows the map's location labels while it is held, its release reaching the frame
// from the map, the panel and the toolbar alike, the arrow keys scroll the map
// one line, Ctrl updates the buttons that follow it; in a frame that adds them Page Up
// and Page Down scroll a page, Home and End to the map's top and bottom, with Ctrl to its
// corners), and the map's edge scroll paused while the application is inactive. The View
// and Info menus' commands both programs carry the same way have their bodies here
// (MapFrameDialogs.cpp): the map's switches, view modes and zoom steps, the organisation,
// Find Unit and Jump dialogs, the strength report and the objective and location lists;
// each layer binds them to its own command ids.
//
// Waits in the middle of a handler (animations, pauses) keep the frame answering: menus
// open, tool tips and the buttons' help show, the windows paint. What would change the
// battle meanwhile (a command, a key and its release, a focus lost, a call queued for the
// frame, a close) is held and handled after the wait, in the order it came, with what came
// after the wait while held work still waited lined up behind it. A command and a key run
// with the modifier keys they were made with, held or not. A key that an open menu took
// never reaches the frame's keys. While the pointer rests on a toolbar button its help
// stays on the message line until a message is said there.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/HexPos.h"
#include "common/IntrusiveList.h"
#include "common/PlacedUnit.h"
#include "platform/Rect.h"
#include "platform/wx/WxInputKeys.h"
#include "shell/KeyRepeat.h"
#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/AppActivation.h"
#include "shell/wx/DocFrame.h"
#include "shell/wx/MenuResource.h"

class BitmapSurface;
class CommandPrompts;
class HexStatusBar;
class LocationDialog;
class MapView;
class ObjectiveDialog;
class OobNode;
class OrgDialog;
class RuleParams;
class ToolBarStrip;
class UnitPanel;
class WxWindowHost;
class wxKeyEvent;
class wxMenuEvent;

class MapFrame : public DocFrame {
public:
    // The menu bar is built from the menu resource `menu`, each item showing the key of the
    // accelerator resource `accelerators` (which the main layer installs).
    MapFrame(const char* menu, const char* accelerators);
    ~MapFrame() override;

    // What the frame asks the system, replaced by tests: the screen's size and whether the
    // Ctrl or the Alt key is held (by default as the input being carried out came with
    // it, a click or a key held through a wait too, else as the keyboard has it now).
    void SetScreenSizeSource(std::function<Size()> source) { screenSize_ = std::move(source); }
    void SetControlKeySource(std::function<bool()> source) { controlKey_ = std::move(source); }
    void SetAltKeySource(std::function<bool()> source) { altKey_ = std::move(source); }
    Size ScreenSize() const { return screenSize_(); }
    bool ControlKeyDown() const { return controlKey_(); }
    bool AltHeld() const { return altKey_ && altKey_(); }

    // The keys the frame acts on itself, apart from the accelerators' commands: each with the
    // Ctrl it is taken with (a modifier key is taken whatever else is held; the others only
    // without Alt and Shift) and what it does. The frame's key handling goes by this list.
    enum class KeyUse {
        // The map one line (the arrow keys), one page, to an end or a corner.
        kLineLeft,
        kLineUp,
        kLineRight,
        kLineDown,
        kPageUp,
        kPageDown,
        kTop,
        kBottom,
        kTopLeft,
        kBottomRight,
        // Held: the map's location labels show; the buttons that follow it change.
        kLocationLabels,
        kSwapMode,
        // The layers stop what runs.
        kStop,
    };
    struct OwnKey {
        int key = 0; // the toolkit's key code
        bool ctrl = false;
        KeyUse use = KeyUse::kStop;
    };
    // The frame's own keys: the arrow keys, Shift and Ctrl, and what the layers add (each
    // calls its base first).
    virtual void AddOwnKeys(std::vector<OwnKey>& keys) const;
    std::vector<OwnKey> OwnKeys() const;
    // A key pressed anywhere in the frame, after the frame's own scrolling; the layers pass
    // it to their base first.
    virtual void OnKeyDown(int /*key*/, bool /*autoRepeat*/) {}
    // The status text of the moment (pane 0 when no prompt shows): the battle's description
    // unless a layer says otherwise.
    virtual void GetStatusText(std::string& out);

    // The options: read from the settings and handed to their holders when the window is
    // created; collected and written when a close is accepted.
    virtual void LoadOptions() = 0;
    virtual void SaveOptions() = 0;
    // The modeless windows, made once the menu is in place and destroyed when a close is
    // accepted: the frame's own (the organisation dialog, the objective and location
    // lists), then the layers'. Each layer calls its base first when making them, last when
    // destroying them.
    virtual void CreateModelessWindows();
    virtual void DestroyModelessWindows();

    // The message line: a text, and a refusal (the text with a beep when the map beeps).
    // Each shows at once, in the order said, over a button's help too (the help comes back
    // at the next hover).
    void SetStatusText(const std::string& text);
    void ShowMessage(const std::string& text);
    // The status text of the moment on the message line (under a button's help: taken when
    // the help goes).
    void UpdateStatusText();

    // Waits ms milliseconds in the middle of a handler, the frame answering meanwhile.
    void WaitAnswering(unsigned ms);

    // Operations every layer needs (x the column, y the row): the hot spot to a hex with the
    // panel showing it; the hot spot moved there (when it is not there yet), the pending
    // paints done and the hex scrolled into view (centred when forced); a hex redrawn, and
    // the panel with it when the hot spot is there; the panel brought to the hot spot's hex.
    void SelectHex(int x, int y);
    void MoveSelection(int x, int y);
    void CenterOnHex(int x, int y, bool forceCentre);
    void RedrawHexAndPanel(int x, int y);
    void SyncPanelToSelection();
    // Highlights the organisation on the map and remembers it in the panel; null for none.
    void SetHighlightedOrg(const OobNode* org);
    // The panel's selection changed: the organisation highlight and the range and
    // command-radius shading follow it, then the layer's own followers, and pane 1 shows
    // the hot spot.
    int OnPanelSelectionChanged();

    // The map full screen (the unit panel hidden), and back.
    void ToggleFullScreenMap();
    bool FullScreenMap() const { return fullScreenMap_; }
    // The toolbar built again for the screen and the options, and the children laid out.
    void RebuildToolbar();
    // Whether the first-show action has begun (it runs once, after the window is first
    // shown).
    bool FirstShowBegun() const { return firstShowBegun_; }

    // The view mode, by the View menu's numbers (0 and 1 the 2D views, 2 and 3 the 3D
    // ones): a mode the program does not offer changes nothing; otherwise the pending
    // paints are done and the map view switches, keeping its centre while Alt is held.
    void SetViewMode(int mode);

    // Whether some layer's update handler claims the command, so that its menu item and
    // button take their state from it (a command none claims is greyed).
    bool CommandClaimed(int id);

    const MenuResource& Menus() const { return menus_; }
    HexStatusBar* StatusBar() const { return statusBar_; }
    ToolBarStrip& ToolBar() const { return *toolStrip_; }
    WxWindowHost* MapWindow() const { return mapHost_; }
    WxWindowHost* PanelWindow() const { return panelHost_; }
    WxWindowHost* ToolBarWindow() const { return toolHost_; }
    OrgDialog* Organizations() const { return orgDialog_.get(); }
    ObjectiveDialog* Objectives() const { return objectives_.get(); }
    LocationDialog* Locations() const { return locations_.get(); }
    // A row of the objective or location list chosen: the map is centred (not forced) on
    // its hex.
    int OnObjectiveSelected();
    int OnLocationSelected();

protected:
    // The toolbar's buttons for a screen width: its entries (0 a separator) and the name of
    // its button sheet "res/<sheet>.bmp"; without the sheet the buttons show their initials.
    struct ToolbarSet {
        std::vector<int> entries;
        std::string sheet;
    };

    // The window's children in order: the map view's window, the options, the status bar,
    // the toolbar, the unit panel's window, the menu bar with the layer's changes, the
    // modeless windows, the key windows; -1 when a view refuses its window.
    int OnCreate() override;
    // The options written and the modeless windows destroyed.
    void OnCloseAccepted() override;

    // The battle object, the map view and the unit panel the frame shows (the layer's).
    RuleParams& FrameBattle() const { return *battle_; }
    MapView& FrameMap() const { return *map_; }
    UnitPanel& FramePanel() const { return *panel_; }
    // The toolbar for the screen's width and the layer's options.
    virtual ToolbarSet Toolbar() const = 0;
    // A toolbar button's text (its tooltip): its menu item's, or the layer's own for the
    // buttons without one.
    virtual std::string ButtonText(int id) const = 0;
    // What the message line says while the pointer is over the button; its text unless the
    // layer has a prompt of its own.
    virtual std::string ButtonHelp(int id) const { return ButtonText(id); }
    // The menu items' prompts on the status line while they are highlighted; none unless
    // the layer has them.
    virtual const CommandPrompts* MenuPrompts() const { return nullptr; }
    // The menu bar's texts and removals that depend on the title and the battle; the layer
    // hands them to ChangeMenus.
    virtual void AdjustMenus() {}
    void ChangeMenus(const std::vector<std::pair<int, std::string>>& texts,
                     const std::vector<int>& removed);
    // Run once, after the window is first shown.
    virtual void OnFirstShown() {}
    // The frame was minimised, and shown again from there.
    virtual void OnMinimised() {}
    virtual void OnRestored() {}
    // What the layer's own selection followers do when the panel's selection changes.
    virtual void FollowPanelSelection(const PtrList<const UnitStack::Node>& /*selected*/) {}
    // Whether the program offers the view mode (0-3); every one unless the layer says not.
    virtual bool ViewModeOffered(int /*mode*/) const { return true; }

    // The layer's battle object, map view and unit panel, which it made in its constructor
    // and keeps until DetachViews: the unit panel then tells the frame of its selection and
    // takes its symbols from the map view.
    void AttachViews(RuleParams& battle, MapView& map, UnitPanel& panel);
    // The dialogs the frame keeps and the toolbar go, and the views are forgotten: the layer
    // calls this in its destructor, before its views and battle object go.
    void DetachViews();
    // Places the toolbar and lays the map and the panel out in what is left.
    void LayOut();
    // The menu's update handlers decide each button's state.
    void UpdateToolStates();
    // ... and each menu item's, now (the toolkit asks them only as a menu opens). A menu
    // whose items the frame's handlers all grey is greyed in the menu bar: opened, the
    // toolkit's menu of nothing to choose would take no keys, not even Esc. The layer calls
    // this whenever what its handlers say changes; the menu's title stays greyed until then.
    void UpdateMenuStates();
    // Holds what reaches the frame during a wait; drops the keys a menu took.
    bool TryBefore(wxEvent& e) override;

    // The Info menu's strength report, modal, and the objective and location lists (run
    // modally; the location labels show while the location list is open): the layer binds
    // its commands to these.
    void OnStrength(wxCommandEvent& e);
    void OnObjectives(wxCommandEvent& e);
    void OnLocations(wxCommandEvent& e);
    // The View menu's commands both programs carry alike, by the game's numbers (701 Units
    // Off, 702 Objectives, 703 Full Screen Map, 704 Map Contours, 705 the organisation
    // dialog, 706 Find Unit, 707 Jump, 708 Company Markings, 709 Special Markers On Top,
    // 710-713 the view modes): the layer binds them to these. The update handler checks the
    // switches, Full Screen Map and the current view mode.
    void OnViewCommand(wxCommandEvent& e);
    void OnUpdateViewCommand(wxUpdateUIEvent& e);
    // A zoom step in or out between the view modes.
    void StepZoom(bool in);
    // The organisation dialog: the organisation chosen in it is highlighted, none when it
    // is cancelled.
    void ShowOrganizations();
    // Find Unit: the unit highlight off, then what was found shown.
    void FindUnit();
    // The Jump dialog: the map centred on the point chosen.
    void JumpOnMap();

    WxWindowHost* mapHost_ = nullptr;
    WxWindowHost* panelHost_ = nullptr;
    WxWindowHost* toolHost_ = nullptr;
    HexStatusBar* statusBar_ = nullptr;
    std::unique_ptr<ToolBarStrip> toolStrip_;
    std::unique_ptr<BitmapSurface> toolSheet_; // the strip's images; outlives its use there

private:
    // (Re)builds the toolbar strip with the layer's entries and button sheet.
    void BuildToolbar();
    static std::unique_ptr<BitmapSurface> LoadToolSheet(const std::string& sheet);
    // Key releases and focus losses of every window of the frame reach the frame.
    void BindKeyWindows();
    void BindKeyWindowsUnder(wxWindow& parent);
    void UnbindKeyWindowsUnder(wxWindow& parent);
    void OnFrameSize(wxSizeEvent& e);
    void OnShown(wxShowEvent& e);
    void OnCharHook(wxKeyEvent& e);
    // The frame's keys: what a key does, and whether the frame takes it for itself (the
    // map's scrolling keys), so that it goes on to no accelerator.
    void HandleKey(wxKeyEvent& e);
    bool TakesKey(const wxKeyEvent& e) const;
    // The use of a key with its modifiers among the frame's own keys.
    std::optional<KeyUse> UseOf(const wxKeyEvent& e) const;
    static bool Scrolls(KeyUse use);
    void Scroll(KeyUse use);
    void OnKeyUp(wxKeyEvent& e);
    void OnFocusLost(wxFocusEvent& e);
    void OnIdle(wxIdleEvent& e);
    void OnUnclaimedCommand(wxUpdateUIEvent& e);
    // The modifier keys a command runs with.
    ModifierKeys CommandKeys(int id) const;
    void OnToolCommand(int id);
    void OnToolHover(int id);
    void WriteMessageLine(const std::string& text);
    void HideLocationLabels();
    void OnMenuOpen(wxMenuEvent& e);
    void OnMenuClose(wxMenuEvent& e);
    int OnOrgSelected();
    void CentreOnListedHex(HexPos hex);

    MenuResource menus_;
    std::string accelerators_;
    AcceleratorResource keys_;
    // The key last pressed, with its modifiers, until it is released or a menu opens: the
    // command its accelerator makes reads them.
    std::optional<AcceleratorResource::Entry> keyUnderWay_;
    ModifierKeys keyUnderWayKeys_;
    // The command being carried out with its keys, which the frame lets through.
    const wxEvent* dispatching_ = nullptr;
    // A button's help is on the message line while the pointer rests on the button, until
    // something is said there.
    bool helpShown_ = false;
    bool unclaimedAsked_ = false;
    RuleParams* battle_ = nullptr;
    MapView* map_ = nullptr;
    UnitPanel* panel_ = nullptr;
    std::unique_ptr<OrgDialog> orgDialog_;
    std::unique_ptr<ObjectiveDialog> objectives_;
    std::unique_ptr<LocationDialog> locations_;
    bool fullScreenMap_ = false;
    bool minimised_ = false;
    bool firstShowQueued_ = false;
    bool firstShowBegun_ = false;
    bool shiftDown_ = false;
    // Menus open now, and a menu closed since the frame last went idle: a key that comes
    // meanwhile was the menu's.
    int menusOpen_ = 0;
    bool menuJustClosed_ = false;
    KeyRepeat keyRepeat_;
    std::function<Size()> screenSize_;
    std::function<bool()> controlKey_;
    std::function<bool()> altKey_;
    AppActivation activation_;

    wxDECLARE_EVENT_TABLE();
};
