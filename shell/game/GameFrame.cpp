#include "shell/game/GameFrame.h"

#include <wx/app.h>

#include <algorithm>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "display/BitmapSurface.h"
#include "display/TerrainView.h"
#include "display/UnitPanel.h"
#include "platform/AudioDevice.h"
#include "platform/Prompts.h"
#include "platform/ReadableText.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/BackdropDialog.h"
#include "shell/CoverDialog.h"
#include "shell/GameEffects.h"
#include "shell/InstallFolders.h"
#include "shell/MenuTexts.h"
#include "shell/ScreenNotices.h"
#include "shell/SoundCatalogue.h"
#include "shell/SoundEffects.h"
#include "shell/SoundStreamer.h"
#include "shell/ToolbarLayout.h"
#include "shell/VideoDialog.h"
#include "shell/ViewCommands.h"
#include "shell/game/FrameSoundEffects.h"
#include "shell/game/GameMapView.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/ShowsBattle.h"

// clang-format off
wxBEGIN_EVENT_TABLE(GameFrame, MapFrame)
    EVT_MENU(GameFrame::kMoveFire, GameFrame::OnToggleMoveFire)
    EVT_UPDATE_UI(GameFrame::kMoveFire, GameFrame::OnUpdateMoveFire)
    EVT_MENU(GameFrame::kTestSwitch, GameFrame::OnTestSwitch)
wxEND_EVENT_TABLE()
    // clang-format on

    GameFrame::GameFrame(SettingsStore& settings)
    : MapFrame("MainMenu", "ProgramAccel"), settings_(settings) {
    const InstallFolders folders = InstallFolders::Read(settings_);
    soundsFolder_ = folders.sounds;
    backgroundFolder_ = folders.background;
    videosFolder_ = folders.videos;
    // Sound: the variants on disk are counted once; the streamer plays 4-second rings
    // refilled every second. Its device is opened when the window is first shown.
    noticeTarget_ = std::make_shared<wxWeakRef<GameFrame>>(this);
    catalogue_ = std::make_unique<SoundCatalogue>(soundsFolder_, backgroundFolder_);
    streamer_ = std::make_unique<SoundStreamer>(4, 1);
    soundEffects_ = std::make_unique<FrameSoundEffects>(*this, *streamer_, *catalogue_,
                                                        soundsFolder_, backgroundFolder_);
    effects_ = soundEffects_.get();
    audioDevice_ = [this]() -> std::unique_ptr<AudioDevice> {
        std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open();
        soundDeviceFailed_ = !device;
        return device;
    };
    introHook_ = [this] { RunIntro(); };
    battle_ = std::make_unique<AiControl>();
    battle_->options = static_cast<std::uint32_t>(settings_.GetInt("Options", "rules", 0));
    mapView_ = std::make_unique<GameMapView>(*battle_);
    unitPanel_ = std::make_unique<UnitPanel>(*battle_);
    AttachViews(*battle_, *mapView_, *unitPanel_);
}

GameFrame::~GameFrame() {
    timers_.StopAll();
    // The refill thread ends, and every notice it holds goes, before the notices' target;
    // whatever still reaches the effects while the windows go finds the silent ones.
    static GameEffects silent;
    effects_ = &silent;
    soundEffects_.reset();
    streamer_.reset();
    DetachViews();
    // The windows go with the frame; the drawing logic they show is ours.
    unitPanel_.reset();
    mapView_.reset();
}

void GameFrame::SetEffects(GameEffects* effects) {
    effects_ = effects ? effects : soundEffects_.get();
}

// ---- Sound --------------------------------------------------------------------------------

SoundEffects& GameFrame::Sounds() const {
    return soundEffects_->Sounds();
}

void GameFrame::OpenSoundDevice() {
    if (streamer_->HasDevice())
        return;
    std::unique_ptr<AudioDevice> device = audioDevice_ ? audioDevice_() : nullptr;
    if (device && device->IsStandIn())
        soundDeviceFailed_ = true;
    // The streamer's messages and notices reach the user-interface thread as queued calls.
    streamer_->OnCreate(std::move(device),
                        [](std::function<void()> task) { wxTheApp->CallAfter(std::move(task)); });
}

void GameFrame::TellSoundDeviceFailure() {
    if (!soundDeviceFailed_ || soundDeviceFailureTold_)
        return;
    soundDeviceFailureTold_ = true;
    ::ShowMessage("Failure to create Direct Sound object", "", MessageButtons::Ok,
                  MessageIcon::None);
}

std::unique_ptr<SoundNotice> GameFrame::MakeSoundNotice() {
    // The refill thread only copies the shared target and queues the call; the weak
    // reference is read on the user-interface thread, where a frame already gone reads null.
    std::shared_ptr<wxWeakRef<GameFrame>> target = noticeTarget_;
    return std::make_unique<SoundNotice>([target] {
        wxTheApp->CallAfter([target] {
            if (GameFrame* frame = target->get())
                frame->OnMciNotify();
        });
    });
}

void GameFrame::OnMciNotify() {
    soundEffects_->Sounds().OnBackgroundEnded();
}

void GameFrame::OnTimer(int id) {
    if (id == SoundEffects::HoldTimer || id == SoundEffects::MovementTimer)
        soundEffects_->Sounds().OnTimer(id);
}

namespace {

// Runs one screen of the introduction modally over the whole screen. The screen's own end
// and a click are queued, so that an end asked for while the window is created still ends
// the modal run.
template <typename Screen, typename SetEnd>
void RunIntroScreen(wxWindow* parent, Size screen, Screen& window, SetEnd setEnd) {
    SurfaceDialog dialog(parent, "", screen);
    dialog.SetBackgroundColour(*wxBLACK);
    auto end = [&dialog] {
        dialog.CallAfter([&dialog] {
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
    };
    setEnd(window, end);
    dialog.Host()->DrawingArea()->Bind(wxEVT_LEFT_DOWN, [end](wxMouseEvent&) { end(); });
    dialog.Move(0, 0);
    dialog.Run(window);
}

} // namespace

void GameFrame::RunIntro() {
    if (!options_.intro)
        return;
    const Size screen = ScreenSize();
    // The black backdrop behind the screens, gone when they are.
    auto* backdropFrame =
        new wxFrame(nullptr, wxID_ANY, "", wxPoint(0, 0), wxSize(screen.width, screen.height),
                    wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    backdropFrame->SetBackgroundColour(*wxBLACK);
    auto* backdropHost = new WxWindowHost(backdropFrame);
    backdrop_ = std::make_unique<BackdropDialog>();
    backdrop_->Create(*backdropHost);
    backdropFrame->Show();

    {
        VideoDialog video(*streamer_, JoinPath(videosFolder_, "intro.avi"));
        RunIntroScreen(backdropFrame, screen, video,
                       [](VideoDialog& v, std::function<void()> end) { v.SetOnClose(end); });
    }
    {
        // The cover's sound ends on the refill thread; its end reaches the screen here.
        NoticeMaker notices = [](std::function<void()> onUi) {
            return std::make_unique<SoundNotice>([onUi] { wxTheApp->CallAfter(onUi); });
        };
        CoverDialog cover(*streamer_, options_.sound ? "Media/cover.wav" : "", "cover.bmp", 2000,
                          notices);
        RunIntroScreen(backdropFrame, screen, cover,
                       [](CoverDialog& c, std::function<void()> end) { c.SetOnCancel(end); });
    }
    backdropFrame->Destroy();
    Raise();
}

void GameFrame::PlayBackgroundMusic() {
    effects_->PlayBackgroundMusic();
}

void GameFrame::StopBackgroundMusic() {
    effects_->StopBackgroundMusic();
}

int GameFrame::OnCreate() {
    if (MapFrame::OnCreate() < 0)
        return -1;
    ShowTurnSymbols();
    SetBattleLoaded(false);
    return 0;
}

void GameFrame::OnCloseAccepted() {
    MapFrame::OnCloseAccepted();
    timers_.StopAll();
}

void GameFrame::ShowTurnSymbols() {
    // The map view replaces its sheets when a battle of another climate is loaded: the bar
    // asks for the one it holds whenever it draws.
    statusBar_->SetSymbolSheetSource([this]() -> const Surface* {
        const BitmapSurface* symbols = mapView_ ? mapView_->SymbolSurface() : nullptr;
        return symbols ? symbols->Pixels() : nullptr;
    });
}

// ---- Options ------------------------------------------------------------------------------

void GameFrame::LoadOptions() {
    GameOptions o;
    o.Read(settings_);
    options_ = o;
    GameMapView& m = *mapView_;
    m.SetBeepOnError(o.beep);
    m.SetBlinkHotSpot(o.blink);
    m.SetSmoothScroll(o.smooth);
    m.ShowHexOutlines(o.outlines);
    // Only a value that is on acts: off leaves edge scrolling as it is.
    if (o.autoScroll)
        m.SetAutoScroll(true);
    m.SetAlternativeHighlighting(o.highlight);
    m.ShowCompanyMarkings(o.company);
    m.ShowMapContours(o.contours);
    m.UseNatoSymbols(o.nato);
    m.SetAltLabelStyle(o.altlabels);
    unitPanel_->SetSelectSingleUse(o.single);
    battle_->leadersOnTop = o.leaders;
    if (o.fast)
        m.DisableAnimationDelays();
}

void GameFrame::SaveOptions() {
    GameOptions o = options_;
    const GameMapView& m = *mapView_;
    o.beep = m.BeepOnError();
    o.blink = m.BlinkHotSpot();
    o.smooth = m.SmoothScroll();
    o.outlines = m.HexOutlinesShown();
    if (o.last)
        o.initial = static_cast<int>(m.GetViewMode());
    o.autoScroll = m.AutoScroll();
    o.highlight = m.AlternativeHighlighting();
    o.company = m.CompanyMarkings();
    o.contours = m.MapContoursShown();
    o.nato = m.NatoSymbols();
    o.altlabels = m.AltLabelStyle();
    o.single = unitPanel_->SelectSingleUse();
    o.leaders = battle_->leadersOnTop;
    o.fast = m.FireAnimationDelay() == 0;
    o.Write(settings_);
    settings_.Flush();
}

// ---- Layout -------------------------------------------------------------------------------

MapFrame::ToolbarSet GameFrame::Toolbar() const {
    const ToolbarLayout layout = ToolbarLayout::ForScreen(ScreenSize().width, options_.complete);
    // "res/kvToolbar1.bmp".."res/kvToolbar3.bmp".
    return {layout.entries, "kvToolbar" + std::to_string(layout.bitmap)};
}

std::string GameFrame::ButtonText(int id) const {
    const std::string text = Menus().PlainText(id);
    if (!text.empty())
        return text;
    switch (id) {
    case 1500:
        return "Zoom In";
    case 1501:
        return "Zoom Out";
    case 1503:
        return "Next Stack";
    default:
        return "Move/Fire";
    }
}

void GameFrame::OnMinimised() {
    effects_->StopBackgroundMusic();
}

void GameFrame::OnRestored() {
    effects_->PlayBackgroundMusic();
}

// ---- First show ---------------------------------------------------------------------------

void GameFrame::AddOwnKeys(std::vector<OwnKey>& keys) const {
    MapFrame::AddOwnKeys(keys);
    keys.insert(keys.end(), {{WXK_PAGEUP, false, KeyUse::kPageUp},
                             {WXK_PAGEUP, true, KeyUse::kPageUp},
                             {WXK_PAGEDOWN, false, KeyUse::kPageDown},
                             {WXK_PAGEDOWN, true, KeyUse::kPageDown},
                             {WXK_HOME, false, KeyUse::kTop},
                             {WXK_HOME, true, KeyUse::kTopLeft},
                             {WXK_END, false, KeyUse::kBottom},
                             {WXK_END, true, KeyUse::kBottomRight}});
}

void GameFrame::OnFirstShown() {
    // The device opens silently; a failure is told once the start-up action has put the
    // battle on the screen, not over an empty map.
    OpenSoundDevice();
    if (introHook_)
        introHook_();
    StartUp();
    TellSoundDeviceFailure();
}

// ---- Menus and the toolbar ----------------------------------------------------------------

void GameFrame::SetMenuTexts() {
    String side0, side1;
    SideName(side0, 0);
    SideName(side1, 1);
    const MenuTexts texts = MenuTexts::For(side0.c_str(), side1.c_str());
    ChangeMenus(texts.texts, texts.removed);
}

void GameFrame::OnOfferedCommand(wxUpdateUIEvent& e) {
    e.Enable(true);
}

void GameFrame::OnToggleMoveFire(wxCommandEvent&) {
    moveMode_ = !moveMode_;
    UpdateToolStates();
}

void GameFrame::OnUpdateMoveFire(wxUpdateUIEvent& e) {
    // The button's check and the map's cursor (the cross in fire mode) follow the mode,
    // inverted while Ctrl is held.
    const bool moveMode = IsMoveMode();
    e.Enable(true);
    e.Check(!moveMode);
    mapView_->SetCursorIndex(moveMode ? 0 : 1);
}

void GameFrame::OnTestSwitch(wxCommandEvent&) {
    testSwitch_ = true;
}

bool GameFrame::IsMoveMode() const {
    return ControlKeyDown() ? !moveMode_ : moveMode_;
}

void GameFrame::SetMoveFireMode(bool moveMode) {
    previousMoveMode_ = moveMode_;
    moveMode_ = moveMode;
}

void GameFrame::RestoreMoveFireMode() {
    moveMode_ = previousMoveMode_;
}

// ---- Common operations --------------------------------------------------------------------

void GameFrame::SelectHexUnits(int x, int y, const int* indexes, int count) {
    if (mapView_->HighlightKind() == kHighlightTargets)
        mapView_->SetTargetHighlight(x, y);
    mapView_->MoveHotSpot(x, y);
    unitPanel_->ShowHexSelection(x, y, indexes, count);
}

void GameFrame::SelectAndScrollTo(int x, int y, bool forceCentre) {
    SelectHex(x, y);
    mapView_->ScrollToHex(x, y, forceCentre);
}

void GameFrame::SelectUnitsAndScrollTo(int x, int y, const int* indexes, int count,
                                       bool forceCentre) {
    SelectHexUnits(x, y, indexes, count);
    mapView_->ScrollToHex(x, y, forceCentre);
}

void GameFrame::RedrawSelectedHex() {
    const HexPos h = mapView_->HotSpot();
    mapView_->RedrawHex(h.x, h.y);
    unitPanel_->Refresh();
}

void GameFrame::SelectAllInPanel() {
    unitPanel_->SelectAllUnits();
}

void GameFrame::RepaintAround(int x, int y) {
    mapView_->RedrawHexesWithin(x, y, 1);
}

void GameFrame::MarkChangedAt(int x, int y) {
    SetModified(true);
    SelectHex(x, y);
    RepaintAround(x, y);
}

void GameFrame::ClearTargetMarks() {
    UpdateStatusText();
    const HexPos blocked = battle_->BlockedHex();
    if (!blocked.IsNone())
        mapView_->RedrawHex(blocked.x, blocked.y);
    battle_->ClearBlockedHex();
    mapView_->ShowFloatingText("", -1, -1, false);
}

void GameFrame::ShowFireResult(HexPos firer, HexPos target, int radius) {
    if (battle_->ImpactFlag())
        effects_->PlayImpactSound();
    else if (battle_->HitFlag())
        effects_->PlayHitSound();
    unitPanel_->Refresh();
    mapView_->RedrawHex(firer.x, firer.y);
    mapView_->RedrawHexesWithin(target.x, target.y, std::max(radius, 0));
}

void GameFrame::FollowPanelSelection(const PtrList<const UnitStack::Node>& selected) {
    if (mapView_->HighlightKind() == kHighlightTargets)
        HighlightTargets(selected);
    if (mapView_->Shading().ShadeMode() == MapShading::kReachableHexes)
        ShadeReachableHexes();
}

bool GameFrame::PanelSideHidden(const UnitStack::Node* unit) const {
    return ViewCommands::PanelSideHidden(*battle_, *unitPanel_, unit);
}

void GameFrame::HighlightSelectionOrg(const PtrList<const UnitStack::Node>& selected) {
    ViewCommands::HighlightSelectionOrg(*battle_, *mapView_, *unitPanel_, selected);
}

void GameFrame::HighlightTargets(const PtrList<const UnitStack::Node>& selected) {
    const HexPos h = mapView_->HotSpot();
    mapView_->SetTargetHighlight(h.x, h.y);
    for (const UnitStack::Node* unit : selected)
        if (unit->value.type->Kind() == OobKind::kWeapon && battle_->IsWeaponManned(unit))
            mapView_->AddFiringUnit(unit);
    mapView_->Redraw(false);
}

void GameFrame::ShadeReachableHexes() {
    // The flood may take a moment on a large map.
    struct Busy {
        Busy() { Prompts::Current().BeginBusy(); }
        ~Busy() { Prompts::Current().EndBusy(); }
    } busy;
    reachable_.Clear();
    PtrList<const UnitStack::Node> selected;
    unitPanel_->GetSelectedUnits(selected);
    // No selection leaves nothing reachable; a side the fog hides shows none either.
    if (!selected.IsEmpty() && !PanelSideHidden(selected.Head()->value)) {
        // The rules number stack positions from 1.
        std::vector<int> positions = unitPanel_->SelectedIndexes();
        if (positions.size() > kMaxSelected)
            positions.resize(kMaxSelected);
        for (int& p : positions)
            ++p;
        battle_->ReachableHexes(unitPanel_->HexX(), unitPanel_->HexY(), positions.data(),
                                static_cast<int>(positions.size()), reachable_);
    }
    HexList hexes;
    for (const PathEntry& e : reachable_)
        hexes.Append(HexPos(e.x, e.y));
    mapView_->SetReachableHexes(hexes);
}

bool GameFrame::PathThroughReachable(int x, int y, HexList& path) const {
    path.Clear();
    if (reachable_.IsEmpty())
        return true;
    const PathEntry& start = reachable_.Head()->value;
    battle_->BuildPathTo(path, reachable_, start.x, start.y, x, y);
    return path.IsEmpty();
}

void GameFrame::DiscardUndoMarks() {
    HexList hexes;
    battle_->ChangedHexes(hexes);
    battle_->MoveUndo::Clear();
    for (const HexPos& h : hexes)
        mapView_->RedrawHex(h.x, h.y);
}

void GameFrame::ShowCommandReport() {
    String notes;
    battle_->ScenarioNotes(notes, true);
    const std::string text = notes.IsEmpty() ? "No command report at this time" : notes.c_str();
    ::ShowMessage(text, "Command Report", MessageButtons::Ok, MessageIcon::Information);
}

// ---- The battle ---------------------------------------------------------------------------

bool GameFrame::OnBattleLoaded() {
    SetBattleLoaded(true);
    // A network battle is read while a dialog over the frame may be running.
    TellBattleReplaced(*this);
    ClearTargetMarks();
    reachable_.Clear(); // its hexes were the old map's
    mapView_->SetGroundCondition(battle_->groundConditions, false);
    mapView_->ResetView();
    unitPanel_->Reset();
    ShowTurnSymbols();
    RefreshPanels();
    SetTitle(wxString::FromUTF8(ReadableFileName(battle_->title.str())));
    UpdateStatusText();
    RedrawSelectedHex();
    HexPos centre;
    battle_->UnitsCentre(centre, nullptr);
    CenterOnHex(centre.x, centre.y, true);
    // The turn layer starts the background music once the load is done.
    return true;
}

void GameFrame::SetBattleLoaded(bool loaded) {
    battleLoaded_ = loaded;
    // The menu bar follows at once: the toolkit would ask the items only as a menu opens.
    UpdateMenuStates();
}

void GameFrame::ResetView() {
    battle_->Reset();
    SetBattleLoaded(false);
    // A read that failed past the order of battle replaced the tree: what the map and the
    // panel highlight pointed into the old one.
    mapView_->ForgetBattle();
    unitPanel_->SetHighlightedOrganisation(nullptr);
    TellBattleReplaced(*this);
    SetModified(false);
    ClearTargetMarks();
    DiscardUndoMarks();
    reachable_.Clear();
    RefreshPanels();
    mapView_->RedrawAll();
    SetTitle(wxString::FromUTF8(ReadableFileName(battle_->title.str())));
    UpdateStatusText();
    RedrawSelectedHex();
}
