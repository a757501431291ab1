#pragma once
// The root layer of the game's main frame, on the programs' MapFrame (which holds and lays
// out the windows, the status bar and the toolbar). It owns the battle, the map view and
// the unit panel; gives the frame the game's toolbar, menu texts and options; runs the
// start-up action once after the window is first shown; and offers the other layers the
// operations every command needs: selecting and redrawing hexes, the move/fire mode, the
// targets and reachable hexes that follow the panel's selection, the sound and the effects.
//
// Built in two steps like every frame: the constructor, then CreateFrame, whose OnCreate
// chain (base first) builds the children. Keys arrive through the frame's char hook,
// wherever the focus is; frame timers reach OnTimer (id).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HexPos.h"
#include "common/OobNode.h"
#include "common/PlacedUnit.h"
#include "platform/Rect.h"
#include "platform/wx/WxTimerSet.h"
#include "rules/MovePath.h"
#include "shell/GameOptions.h"
#include "shell/MapLayout.h"
#include "shell/wx/MapFrame.h"
#include <wx/weakref.h>

class AiControl;
class AudioDevice;
class BackdropDialog;
class FrameSoundEffects;
class GameEffects;
class GameMapView;
class SettingsStore;
class SoundCatalogue;
class SoundEffects;
class SoundNotice;
class SoundStreamer;
class UnitPanel;

class GameFrame : public MapFrame {
public:
    static constexpr int kPanelHeight = MapLayout::kPanelHeight;
    static constexpr int kMoveFire = 1705;
    static constexpr int kTestSwitch = 1706;
    // The map view's highlight kinds the selection drives.
    static constexpr int kHighlightOrganization = 2;
    static constexpr int kHighlightTargets = 4;
    // The most list indexes read from the unit panel's selection.
    static constexpr std::size_t kMaxSelected = 128;

    // The settings (not owned) hold the options; they must outlive the frame.
    explicit GameFrame(SettingsStore& settings);
    ~GameFrame() override;

    // 9-19: the frame-level operations of the game, with the root's bodies.
    virtual void RefreshPanels() {}
    virtual void ResetView();
    virtual bool OnBattleLoaded();
    virtual bool AdvancePhase(bool /*announce*/) { return true; }
    virtual bool LocalSideMayAct() { return true; }
    virtual bool StartUp() { return true; }
    virtual bool BeginPhase() { return true; }
    virtual void CloseVictoryPicture() {}

    // Frame timers: every running timer's id arrives here. The root handles the sound
    // timers (8 ends the background music's hold, 9 forgets the held movement sound).
    virtual void OnTimer(int id);
    void StartFrameTimer(int id, unsigned periodMs) { timers_.Start(id, periodMs); }
    void StopFrameTimer(int id) { timers_.Stop(id); }
    bool FrameTimerRunning(int id) const { return timers_.IsRunning(id); }

    // The effects in use (not owned); null restores the frame's own, which play through its
    // sound streamer.
    void SetEffects(GameEffects* effects);
    GameEffects& Effects() const { return *effects_; }
    // The intro shown before the start-up action (the sound and media code sets it).
    void SetIntroHook(std::function<void()> hook) { introHook_ = std::move(hook); }

    // Sound. The device is opened once, when the window is first shown, before the intro;
    // tests give their own device (null: nothing plays). Without a real device (the
    // source's is a stand-in, or the default source opened none) the user is told once,
    // after the start-up action has drawn the battle.
    void SetAudioDeviceSource(std::function<std::unique_ptr<AudioDevice>()> source) {
        audioDevice_ = std::move(source);
    }
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    // The introduction, when its option is on: a black backdrop over the screen, the video
    // "intro.avi" of the videos folder, then the cover picture with its sound. Esc or a
    // click ends a screen. The frame's intro hook unless another is set.
    void RunIntro();
    // A finished background track: the next one, unless the music is held.
    void OnMciNotify();
    // A completion notice for a sound: safe to post from the streamer's refill thread; it
    // reaches OnMciNotify on the user-interface thread, or nothing when the frame is gone.
    std::unique_ptr<SoundNotice> MakeSoundNotice();
    SoundStreamer& Streamer() const { return *streamer_; }
    SoundEffects& Sounds() const;
    const std::string& VideosFolder() const { return videosFolder_; }

    // Common operations of every layer (x the column, y the row), beside the frame's.
    void SelectHexUnits(int x, int y, const int* indexes, int count);
    void SelectAndScrollTo(int x, int y, bool forceCentre);
    void SelectUnitsAndScrollTo(int x, int y, const int* indexes, int count, bool forceCentre);
    void RedrawSelectedHex();
    void SelectAllInPanel();
    void RepaintAround(int x, int y);
    void MarkChangedAt(int x, int y);
    void ClearTargetMarks();
    // The result of a fire order at the target within radius: the impact or hit sound by
    // the battle's flags, the panel refreshed, the firing hex and the hexes within the
    // radius of the target repainted.
    void ShowFireResult(HexPos firer, HexPos target, int radius);
    bool IsMoveMode() const;
    void SetMoveFireMode(bool moveMode);
    void RestoreMoveFireMode();
    // The menu's texts that depend on the battle's sides.
    void SetMenuTexts();
    // The organisation of the first selected unit that is not a weapon, unless the fog
    // hides its side.
    void HighlightSelectionOrg(const PtrList<const UnitStack::Node>& selected);
    // Forgets the recorded movement undo and repaints the hexes it had marked.
    void DiscardUndoMarks();
    // The notes of the side to move in a message box.
    void ShowCommandReport();
    // The path to (x, y) through the last reachable-hex flood; true when there is none.
    bool PathThroughReachable(int x, int y, HexList& path) const;
    const PathList& ReachableList() const { return reachable_; }

    // What the other layers and the tests read.
    AiControl& Battle() const { return *battle_; }
    GameMapView& Map() const { return *mapView_; }
    UnitPanel& Panel() const { return *unitPanel_; }
    GameOptions& RootOptions() { return options_; }
    const GameOptions& RootOptions() const { return options_; }
    bool TestSwitch() const { return testSwitch_; }
    // Whether a battle is on the screen: from the end of a load (OnBattleLoaded, or the
    // e-mail reader's new turn) until the battle is emptied (ResetView). Before the first
    // load there is none. Next is offered only with a battle.
    bool BattleLoaded() const { return battleLoaded_; }
    void SetBattleLoaded(bool loaded);
    // Whether the start-up action has begun.
    bool StartUpDone() const { return FirstShowBegun(); }

    // Reads the options and hands each to its holder; collects and writes them.
    void LoadOptions() override;
    void SaveOptions() override;

protected:
    int OnCreate() override;
    void OnCloseAccepted() override;
    // The toolbar: layout for the screen width and the Complete Toolbar option.
    ToolbarSet Toolbar() const override;
    std::string ButtonText(int id) const override;
    void AdjustMenus() override { SetMenuTexts(); }
    // The background music stops while the frame is minimised.
    void OnMinimised() override;
    void OnRestored() override;
    // The target highlight and the reachable shading follow the panel's selection too.
    void FollowPanelSelection(const PtrList<const UnitStack::Node>& selected) override;
    // The game gives Page Up, Page Down, Home and End no command: they scroll the map, Ctrl
    // held or not (it is held for fire mode); with Ctrl, Home and End go to its corners.
    void AddOwnKeys(std::vector<OwnKey>& keys) const override;
    SettingsStore& Settings() const { return settings_; }
    // Offers a command in its menu and on its button. The root greys every command no layer
    // claims, so each layer claims the commands it carries out; those it may refuse are
    // refused on the message line, as the player expects from a command that is offered.
    void OnOfferedCommand(wxUpdateUIEvent& e);

private:
    // The device opened, the intro, the start-up action.
    void OnFirstShown() override;
    // The battle's art gives the status bar's turn icons.
    void ShowTurnSymbols();
    void OpenSoundDevice();
    // "Failure to create Direct Sound object", once, when no real device was opened.
    void TellSoundDeviceFailure();
    void OnToggleMoveFire(wxCommandEvent& e);
    void OnUpdateMoveFire(wxUpdateUIEvent& e);
    void OnTestSwitch(wxCommandEvent& e);
    bool PanelSideHidden(const UnitStack::Node* unit) const;
    void HighlightTargets(const PtrList<const UnitStack::Node>& selected);
    void ShadeReachableHexes();

    SettingsStore& settings_;
    GameOptions options_; // the root frame's own option bytes
    std::unique_ptr<AiControl> battle_;
    PathList reachable_; // the last flood of the reachable-hex shading
    std::unique_ptr<GameMapView> mapView_;
    std::unique_ptr<UnitPanel> unitPanel_;
    GameEffects* effects_ = nullptr;
    // Sound. The notices' target goes after the streamer, whose refill thread holds copies
    // of it: the streamer and its thread are gone before the last copy is dropped.
    std::shared_ptr<wxWeakRef<GameFrame>> noticeTarget_;
    std::unique_ptr<SoundCatalogue> catalogue_;
    std::unique_ptr<SoundStreamer> streamer_;
    std::unique_ptr<FrameSoundEffects> soundEffects_;
    std::function<std::unique_ptr<AudioDevice>()> audioDevice_;
    std::unique_ptr<BackdropDialog> backdrop_; // its window goes after the introduction
    std::string soundsFolder_, backgroundFolder_, videosFolder_;
    bool moveMode_ = true;
    bool previousMoveMode_ = true;
    bool testSwitch_ = false;
    bool battleLoaded_ = false;
    bool soundDeviceFailed_ = false;
    bool soundDeviceFailureTold_ = false;
    std::function<void()> introHook_;
    WxTimerSet timers_{[this](int id) { OnTimer(id); }};

    wxDECLARE_EVENT_TABLE();
};
