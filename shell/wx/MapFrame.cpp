#include "shell/wx/MapFrame.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "common/MemberCallback.h"
#include "common/RuleParams.h"
#include "display/BitmapSurface.h"
#include "display/MapView.h"
#include "display/TerrainView.h"
#include "display/UnitPanel.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/wx/WxEventWait.h"
#include "platform/wx/WxInputKeys.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/MapLayout.h"
#include "shell/ToolbarLayout.h"
#include "shell/ViewCommands.h"
#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/LocationDialog.h"
#include "shell/wx/ObjectiveDialog.h"
#include "shell/wx/OrgDialog.h"
#include "shell/wx/ToolBarStrip.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MapFrame, DocFrame)
    EVT_SIZE(MapFrame::OnFrameSize)
    EVT_SHOW(MapFrame::OnShown)
    EVT_CHAR_HOOK(MapFrame::OnCharHook)
    EVT_IDLE(MapFrame::OnIdle)
    // The commands of the menu that no layer claims are greyed.
    EVT_UPDATE_UI_RANGE(100, 1999, MapFrame::OnUnclaimedCommand)
wxEND_EVENT_TABLE()
    // clang-format on

    MapFrame::MapFrame(const char* menu, const char* accelerators)
    : menus_(MenuResource::Load(menu)), accelerators_(accelerators),
      activation_([this](bool active) {
          if (map_)
              map_->SuspendEdgeScroll(!active);
      }) {
    screenSize_ = [] {
        const wxRect r = wxDisplay(0u).GetGeometry();
        return Size{r.width, r.height};
    };
    // As the input being carried out came with them (held through a wait or not), else as
    // the keyboard has them now.
    controlKey_ = [] { return WxInputKeys::OfInput().control; };
    altKey_ = [] { return WxInputKeys::OfInput().alt; };
    Bind(wxEVT_MENU_OPEN, &MapFrame::OnMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &MapFrame::OnMenuClose, this);
}

MapFrame::~MapFrame() {
    WxEventWait::Forget(this);
    // The frame's base destroys the window after this layer is gone, and the toolkit tells
    // the focused child then that it lost the focus: the children's handlers go first.
    UnbindKeyWindowsUnder(*this);
    DetachViews();
}

void MapFrame::AttachViews(RuleParams& battle, MapView& map, UnitPanel& panel) {
    battle_ = &battle;
    map_ = &map;
    panel_ = &panel;
    panel.SetSelectionCallback(
        std::make_unique<MemberCallbackFor<MapFrame>>(this, &MapFrame::OnPanelSelectionChanged));
    panel.SetSymbolSheetSource([this] { return map_->SymbolSurface(); });
}

void MapFrame::DetachViews() {
    MapFrame::DestroyModelessWindows();
    toolStrip_.reset();
    toolSheet_.reset();
    panel_ = nullptr;
    map_ = nullptr;
    battle_ = nullptr;
}

// ---- Creation and layout ------------------------------------------------------------------

int MapFrame::OnCreate() {
    if (DocFrame::OnCreate() < 0)
        return -1;
    // 1. The map view's window; the layout places it.
    mapHost_ = new WxWindowHost(this);
    if (!FrameMap().Create(*mapHost_))
        return -1;
    // 2. The options, to their holders.
    LoadOptions();
    // 3. The status bar.
    statusBar_ = new HexStatusBar(this);
    SetStatusBar(statusBar_);
    // 4. The toolbar.
    BuildToolbar();
    // 5. The unit panel's window.
    panelHost_ = new WxWindowHost(this);
    panelHost_->ShowScrollBars(false);
    if (!FramePanel().Create(*panelHost_))
        return -1;
    // 6. The menu: each item shows the key of its accelerator, and its prompt where the
    // layer has prompts.
    keys_ = AcceleratorResource::Load(accelerators_.c_str());
    SetMenuBar(menus_.CreateMenuBar(&keys_, MenuPrompts()));
    AdjustMenus();
    // 7. The layers' modeless windows.
    CreateModelessWindows();
    // Keys released where the focus is: Shift's release hides the location labels.
    BindKeyWindows();
    return 0;
}

void MapFrame::OnCloseAccepted() {
    SaveOptions();
    DestroyModelessWindows();
}

void MapFrame::ChangeMenus(const std::vector<std::pair<int, std::string>>& texts,
                           const std::vector<int>& removed) {
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    for (const auto& [id, text] : texts)
        if (wxMenuItem* item = bar->FindItem(id))
            item->SetItemLabel(wxString::FromUTF8(text));
    for (const int id : removed) {
        wxMenu* menu = nullptr;
        if (wxMenuItem* item = bar->FindItem(id, &menu); item && menu)
            menu->Destroy(item);
    }
    bar->Refresh();
}

void MapFrame::LayOut() {
    if (!mapHost_ || !toolStrip_ || !panelHost_)
        return;
    // The client size already leaves out the status bar.
    const wxSize client = GetClientSize();
    const int w = std::max(client.x, 0);
    const ToolbarSet set = Toolbar();
    toolStrip_->SetButtons(set.entries, WrapToolBar(set.entries, w));
    const int t = toolStrip_->StripHeight();
    toolHost_->SetSize(0, 0, w, t);
    const MapLayout l = MapLayout::For(w, client.y, t, 0, fullScreenMap_);
    mapHost_->SetSize(l.map.left, l.map.top, l.map.Width(), l.map.Height());
    panelHost_->Show(l.panelShown);
    panelHost_->SetSize(l.panel.left, l.panel.top, l.panel.Width(), l.panel.Height());
    UpdateToolStates();
}

void MapFrame::OnFrameSize(wxSizeEvent& e) {
    if (IsIconized()) {
        minimised_ = true;
        OnMinimised();
        return;
    }
    e.Skip(); // the status bar places itself
    LayOut();
    if (minimised_) {
        minimised_ = false;
        OnRestored();
    }
}

void MapFrame::ToggleFullScreenMap() {
    fullScreenMap_ = !fullScreenMap_;
    LayOut();
}

void MapFrame::OnShown(wxShowEvent& e) {
    e.Skip();
    if (e.IsShown() && !firstShowQueued_) {
        firstShowQueued_ = true;
        CallAfter([this] {
            if (firstShowBegun_)
                return;
            firstShowBegun_ = true;
            OnFirstShown();
        });
    }
}

// ---- The toolbar --------------------------------------------------------------------------

void MapFrame::BuildToolbar() {
    const ToolbarSet set = Toolbar();
    if (!toolHost_) {
        toolHost_ = new WxWindowHost(this);
        toolHost_->ShowScrollBars(false);
        // The strip shows the buttons' states and help, never the battle: it answers
        // during waits; the commands it sends are held by the frame.
        toolHost_->SetHeldDuringWaits(false);
    }
    toolStrip_.reset(); // unbinds the old strip from the host
    helpShown_ = false;
    toolStrip_ = std::make_unique<ToolBarStrip>();
    toolStrip_->SetTextSource([this](int id) { return ButtonText(id); });
    toolStrip_->SetButtons(set.entries, {});
    toolSheet_ = LoadToolSheet(set.sheet);
    toolStrip_->SetImages(toolSheet_ ? toolSheet_->Pixels() : nullptr);
    toolStrip_->onCommand = [this](int id) { OnToolCommand(id); };
    toolStrip_->onHover = [this](int id) { OnToolHover(id); };
    toolStrip_->Create(*toolHost_);
}

void MapFrame::RebuildToolbar() {
    BuildToolbar();
    LayOut();
}

std::unique_ptr<BitmapSurface> MapFrame::LoadToolSheet(const std::string& sheet) {
    // Found as the other art is.
    const auto path = TerrainView::FindArtFile("res/" + sheet + ".bmp");
    if (!path)
        return nullptr;
    auto surface = std::make_unique<BitmapSurface>();
    if (!surface->Load(*path))
        return nullptr;
    return surface;
}

void MapFrame::UpdateToolStates() {
    if (toolStrip_)
        toolStrip_->UpdateStates(*this);
}

void MapFrame::UpdateMenuStates() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    DoMenuUpdates();
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
        // A menu of commands no layer of the frame has (a frame without the file layer's)
        // keeps its title as it is.
        bool claimed = false, offered = false;
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            claimed = claimed || item->IsSubMenu() || CommandClaimed(item->GetId());
            offered = offered || item->IsEnabled();
        }
        if (claimed)
            bar->EnableTop(i, offered);
    }
}

void MapFrame::OnToolCommand(int id) {
    // What the command says shows on the message line, the pointer still on the button.
    helpShown_ = false;
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(this);
    ProcessWindowEvent(e);
}

void MapFrame::OnToolHover(int id) {
    // Fly-by help on the message line, and the tooltip. While the pointer rests on the
    // buttons the help stays there against the status of the moment (the computer's moves
    // change it all the while); what the program says on the line meanwhile (a refusal, a
    // message) shows at once, with its beep, and the help comes back at the next hover. Once
    // the pointer has gone from the buttons, the line shows the status again in place of the
    // help.
    if (id) {
        toolHost_->DrawingArea()->SetToolTip(wxString::FromUTF8(ButtonText(id)));
        WriteMessageLine(ButtonHelp(id));
        helpShown_ = true;
    } else {
        toolHost_->DrawingArea()->UnsetToolTip();
        if (std::exchange(helpShown_, false))
            UpdateStatusText();
    }
}

void MapFrame::OnIdle(wxIdleEvent& e) {
    menuJustClosed_ = false;
    UpdateToolStates();
    e.Skip();
}

void MapFrame::OnUnclaimedCommand(wxUpdateUIEvent& e) {
    unclaimedAsked_ = true;
    e.Enable(false);
}

bool MapFrame::CommandClaimed(int id) {
    wxUpdateUIEvent e(id);
    e.SetEventObject(this);
    unclaimedAsked_ = false;
    ProcessWindowEvent(e);
    return !unclaimedAsked_;
}

// ---- The message line and the common operations ---------------------------------------------

void MapFrame::GetStatusText(std::string& out) {
    String s;
    FrameBattle().Describe(s);
    out = s.str();
}

void MapFrame::WriteMessageLine(const std::string& text) {
    if (statusBar_)
        statusBar_->SetStatusText(wxString::FromUTF8(text), 0);
}

void MapFrame::SetStatusText(const std::string& text) {
    helpShown_ = false; // said over a button's help too: it shows at once
    WriteMessageLine(text);
}

void MapFrame::ShowMessage(const std::string& text) {
    SetStatusText(text);
    if (FrameMap().beepOnError)
        Prompts::Current().Beep();
}

void MapFrame::UpdateStatusText() {
    if (helpShown_)
        return; // the status of the moment is taken when the help goes
    std::string text;
    GetStatusText(text);
    WriteMessageLine(text);
}

void MapFrame::SelectHex(int x, int y) {
    FrameMap().MoveHotSpot(x, y);
    FramePanel().ShowHex(x, y);
}

void MapFrame::MoveSelection(int x, int y) {
    if (FrameMap().HotSpot() != HexPos(x, y))
        SelectHex(x, y);
}

void MapFrame::CenterOnHex(int x, int y, bool forceCentre) {
    MoveSelection(x, y);
    Update();
    FrameMap().ScrollToHex(x, y, forceCentre);
}

void MapFrame::RedrawHexAndPanel(int x, int y) {
    FrameMap().RedrawHex(x, y);
    if (FrameMap().HotSpot() == HexPos(x, y))
        FramePanel().ShowHex(x, y);
}

void MapFrame::SyncPanelToSelection() {
    const HexPos h = FrameMap().HotSpot();
    UnitPanel& panel = FramePanel();
    if (panel.HexX() != h.x || panel.HexY() != h.y)
        panel.ShowHex(h.x, h.y);
}

void MapFrame::SetHighlightedOrg(const OobNode* org) {
    ViewCommands::SetHighlightedOrg(FrameMap(), FramePanel(), org);
}

int MapFrame::OnPanelSelectionChanged() {
    if (!statusBar_)
        return 0;
    PtrList<const UnitStack::Node> selected; // at most 128, in list order
    FramePanel().GetSelectedUnits(selected);
    ViewCommands::FollowSelection(FrameBattle(), FrameMap(), FramePanel(), selected);
    FollowPanelSelection(selected);
    const HexPos h = FrameMap().HotSpot();
    statusBar_->SetStatusText(wxString::Format("(%d, %d)", h.x, h.y), 1);
    return 0;
}

// ---- Waits --------------------------------------------------------------------------------

void MapFrame::WaitAnswering(unsigned ms) {
    if (mapHost_)
        mapHost_->Wait(ms);
    else
        Clock::Current().Sleep(ms);
}

ModifierKeys MapFrame::CommandKeys(int id) const {
    // A command sent while input is carried out (a click's, a button's) has its keys; one
    // an accelerator made of the key being pressed has that key's.
    if (const auto keys = WxInputKeys::Current())
        return *keys;
    if (keyUnderWay_ && keys_.Matches(*keyUnderWay_, id))
        return keyUnderWayKeys_;
    return WxInputKeys::Now();
}

bool MapFrame::TryBefore(wxEvent& e) {
    const wxEventType type = e.GetEventType();
    if (type == wxEVT_CHAR_HOOK && (menusOpen_ > 0 || menuJustClosed_))
        return true; // the menu's key (Esc closing it), not the frame's
    if (type == wxEVT_MENU && &e != dispatching_) {
        // The command runs with the modifier keys the player made it with, at once or
        // held behind the input before it.
        std::shared_ptr<wxEvent> copy(e.Clone());
        if (copy) {
            const ModifierKeys keys = CommandKeys(e.GetId());
            auto run = [this, copy, keys] {
                WxInputKeys::Scope scope(keys);
                const wxEvent* outer = std::exchange(dispatching_, copy.get());
                ProcessWindowEvent(*copy);
                dispatching_ = outer;
            };
            if (!WxEventWait::HoldInput(this, run))
                run();
            return true;
        }
    }
    if (WxEventWait::HoldsInput()) {
        // A close that may not be vetoed is held too: the windows the wait draws into
        // must outlive it.
        // (Keys are held by the frame's own key hook: the toolkit's accelerators still turn
        // them into commands, held here.)
        const bool held = (type == wxEVT_MENU && &e != dispatching_) ||
                          type == wxEVT_ASYNC_METHOD_CALL || type == wxEVT_THREAD ||
                          type == wxEVT_CLOSE_WINDOW;
        if (held) {
            std::shared_ptr<wxEvent> copy(e.Clone());
            if (copy && WxEventWait::HoldInput(this, [this, copy] { ProcessWindowEvent(*copy); })) {
                if (type == wxEVT_CLOSE_WINDOW && static_cast<wxCloseEvent&>(e).CanVeto())
                    static_cast<wxCloseEvent&>(e).Veto(); // closed once the wait is over
                return true;
            }
        }
    }
    return DocFrame::TryBefore(e);
}

void MapFrame::OnMenuOpen(wxMenuEvent& e) {
    keyUnderWay_.reset(); // what the menu sends is the menu's, not a key's
    if (!e.IsPopup())
        ++menusOpen_;
    e.Skip();
}

void MapFrame::OnMenuClose(wxMenuEvent& e) {
    if (!e.IsPopup() && menusOpen_ > 0) {
        --menusOpen_;
        menuJustClosed_ = true;
    }
    e.Skip();
}

// ---- Keys ---------------------------------------------------------------------------------

void MapFrame::BindKeyWindows() {
    // Whichever window of the frame has the focus: the toolbar's takes it at start-up and
    // with every click on it, a scroll bar with a click on it.
    BindKeyWindowsUnder(*this);
    Bind(wxEVT_KEY_UP, &MapFrame::OnKeyUp, this);
}

void MapFrame::BindKeyWindowsUnder(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (child->IsTopLevel())
            continue; // a dialog's keys are its own
        child->Bind(wxEVT_KEY_UP, &MapFrame::OnKeyUp, this);
        child->Bind(wxEVT_KILL_FOCUS, &MapFrame::OnFocusLost, this);
        BindKeyWindowsUnder(*child);
    }
}

void MapFrame::UnbindKeyWindowsUnder(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        child->Unbind(wxEVT_KEY_UP, &MapFrame::OnKeyUp, this);
        child->Unbind(wxEVT_KILL_FOCUS, &MapFrame::OnFocusLost, this);
        UnbindKeyWindowsUnder(*child);
    }
}

void MapFrame::OnCharHook(wxKeyEvent& e) {
    // The command an accelerator makes of this key reads the key's modifiers.
    const ModifierKeys keys{e.ShiftDown(), e.ControlDown(), e.AltDown()};
    keyUnderWay_ =
        AcceleratorResource::Entry{keys.control, keys.alt, keys.shift, e.GetKeyCode(), 0};
    keyUnderWayKeys_ = keys;
    if (WxEventWait::HoldsInput()) {
        // The frame acts on the key after the wait. The keys it takes for itself stay its
        // own; the others go on to the menu's accelerators, whose commands are held too.
        std::shared_ptr<wxKeyEvent> copy(static_cast<wxKeyEvent*>(e.Clone()));
        WxEventWait::HoldInput(this, [this, copy, keys] {
            WxInputKeys::Scope scope(keys);
            HandleKey(*copy);
        });
        e.Skip(!TakesKey(e));
        return;
    }
    WxInputKeys::Scope scope(keys);
    HandleKey(e);
}

void MapFrame::AddOwnKeys(std::vector<OwnKey>& keys) const {
    keys.insert(keys.end(), {{WXK_LEFT, false, KeyUse::kLineLeft},
                             {WXK_UP, false, KeyUse::kLineUp},
                             {WXK_RIGHT, false, KeyUse::kLineRight},
                             {WXK_DOWN, false, KeyUse::kLineDown},
                             {WXK_SHIFT, false, KeyUse::kLocationLabels},
                             {WXK_CONTROL, false, KeyUse::kSwapMode}});
}

std::vector<MapFrame::OwnKey> MapFrame::OwnKeys() const {
    std::vector<OwnKey> keys;
    AddOwnKeys(keys);
    return keys;
}

std::optional<MapFrame::KeyUse> MapFrame::UseOf(const wxKeyEvent& e) const {
    const int key = e.GetKeyCode();
    const bool modifier = key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT;
    for (const OwnKey& own : OwnKeys()) {
        if (own.key != key)
            continue;
        if (modifier ||
            (own.ctrl == e.ControlDown() && !e.AltDown() && !e.ShiftDown() && !e.MetaDown()))
            return own.use;
    }
    return std::nullopt;
}

bool MapFrame::Scrolls(KeyUse use) {
    return use != KeyUse::kLocationLabels && use != KeyUse::kSwapMode && use != KeyUse::kStop;
}

bool MapFrame::TakesKey(const wxKeyEvent& e) const {
    const std::optional<KeyUse> use = UseOf(e);
    return use && Scrolls(*use);
}

void MapFrame::HandleKey(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    const bool repeat =
        keyRepeat_.Pressed(key, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
    const std::optional<KeyUse> use = UseOf(e);
    if (use == KeyUse::kLocationLabels) {
        if (!shiftDown_) {
            shiftDown_ = true;
            FrameMap().ShowLocationLabels(true);
        }
    } else if (use == KeyUse::kSwapMode) {
        UpdateToolStates(); // the buttons that Ctrl swaps follow it
    } else if (use && Scrolls(*use)) {
        Scroll(*use);
        return;
    }
    OnKeyDown(key, repeat);
    e.Skip();
}

void MapFrame::Scroll(KeyUse use) {
    MapView& map = FrameMap();
    switch (use) {
    case KeyUse::kLineLeft:
        map.LineLeft();
        return;
    case KeyUse::kLineUp:
        map.LineUp();
        return;
    case KeyUse::kLineRight:
        map.LineRight();
        return;
    case KeyUse::kLineDown:
        map.LineDown();
        return;
    // The scroll bars' own steps, so that everything that follows a scroll follows these.
    case KeyUse::kPageUp:
        map.OnVScroll(ScrollCode::PageUp, 0);
        break;
    case KeyUse::kPageDown:
        map.OnVScroll(ScrollCode::PageDown, 0);
        break;
    case KeyUse::kTopLeft:
        map.OnHScroll(ScrollCode::Top, 0);
        [[fallthrough]];
    case KeyUse::kTop:
        map.OnVScroll(ScrollCode::Top, 0);
        break;
    case KeyUse::kBottomRight:
        map.OnHScroll(ScrollCode::Bottom, 0);
        [[fallthrough]];
    case KeyUse::kBottom:
        map.OnVScroll(ScrollCode::Bottom, 0);
        break;
    default:
        return;
    }
    map.Update();
}

void MapFrame::OnKeyUp(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (keyUnderWay_ && keyUnderWay_->key == key)
        keyUnderWay_.reset();
    // Held behind the press it ends when a wait runs or held input waits.
    auto release = [this, key] {
        keyRepeat_.Released(key);
        if (key == WXK_SHIFT)
            HideLocationLabels();
        else if (key == WXK_CONTROL)
            CallAfter([this] { UpdateToolStates(); });
    };
    if (!WxEventWait::HoldInput(this, release))
        release();
    e.Skip();
}

void MapFrame::OnFocusLost(wxFocusEvent& e) {
    // A Shift released while another window had the focus is never seen.
    auto lost = [this] {
        HideLocationLabels();
        keyRepeat_.Forget();
    };
    if (!WxEventWait::HoldInput(this, lost))
        lost();
    e.Skip();
}

void MapFrame::HideLocationLabels() {
    if (shiftDown_) {
        shiftDown_ = false;
        if (map_) // a focus lost while the frame goes finds the views gone
            map_->ShowLocationLabels(false);
    }
}
