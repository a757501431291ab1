#pragma once
// The frame's side of network play: it sets up a session as host or caller (the player and
// connection dialogs), owns the session and the roster, shows what received messages ask
// (RemoteView: sounds, scrolling, boxes, the phase end), and answers the Mode menu's
// network commands (the key, the turn timer) and the command rights the other layers ask.
//
// The session's network thread only posts the frame's drain; everything here runs on the
// user-interface thread.

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "net/NetworkSession.h"
#include "net/SidePlayerLists.h"
#include "net/TurnTimer.h"
#include "platform/wx/WxEventWait.h"
#include "shell/NetworkAddressSetting.h"
#include "shell/game/FrameRemoteView.h"

class CommDialog;
class DeferredDrawing;
class MultiDialog;
class ModeFrame;
class ModeState;

class NetworkPlay : public FrameRemoteView {
public:
    // The kept connection settings.
    static constexpr const char* kSection = NetworkAddressSetting::kSection;
    static constexpr const char* kHostKey = NetworkAddressSetting::kHostKey;
    static constexpr const char* kPortKey = NetworkAddressSetting::kPortKey;
    static constexpr const char* kMultiPlayer = "Multi-Player Message";
    static constexpr const char* kDirectPlayError = "Direct Play Error";

    NetworkPlay(ModeFrame& frame, ModeState& modes);
    ~NetworkPlay() override;

    // ---- Setting a session up ----------------------------------------------------------
    // The Mode menu's starts: the dialogs, then the session. False when nothing started.
    bool RunHostStart();
    bool RunCallerStart();
    // The same without dialogs (tests and the command line): host on the address and port,
    // or call the host and join on the host's side or the other.
    bool StartHost(const std::string& name, const std::string& address, std::uint16_t port);
    bool StartCaller(const std::string& name, const std::string& address, std::uint16_t port,
                     bool sameSideAsHost);
    // Closes the session; the roster stays until the next one.
    void Close();

    bool Active() const { return session_.Active(); }
    NetworkSession& Session() { return session_; }
    SidePlayerLists& Roster() { return roster_; }
    const SidePlayerLists& Roster() const { return roster_; }
    std::uint32_t LocalId() const { return session_.LocalId(); }
    // Takes the queued frames (the frame's drain). The message boxes and the key dialog the
    // frames raise are shown after it, in order, so that taking frames never waits on a
    // box; while one is open the frames that come are taken, and their boxes wait their
    // turn. A drain takes frames for a slice of time; the rest are taken a moment later,
    // once the window has handled its input and drawn.
    void Drain();
    // The pause between two slices of a long drain.
    static constexpr int kDrainPauseMs = 2;
    // The message boxes held at once; more are dropped (the key dialog always waits).
    static constexpr std::size_t kMaxHeldBoxes = 16;

    // ---- Rights ------------------------------------------------------------------------
    bool IsLocalCommander(std::int32_t side) const;
    bool CanCommandUnits(const int* positions, int count, std::int32_t x, std::int32_t y) const;
    bool CanCommandHex(std::int32_t x, std::int32_t y) const;
    // The organisations of the local player and of the others of its side, to the map.
    void UpdateCommandedOrgs();

    // ---- Menu commands -----------------------------------------------------------------
    // "New Encryption Key": asks the key (hidden) and sends its hash.
    void AskAndSendKey();
    // "Set Multi-Player Timer" on the host.
    void RunTimerDialog();
    // Stores the minutes, restarts the timer and sends 'A'. False for minutes out of range.
    bool SetTimer(std::int32_t minutes);

    // ---- Chat ------------------------------------------------------------------------------
    // Shows the chat dialog, creating its window when it has none.
    void OpenChat();
    CommDialog* Chat() const { return chat_.get(); }
    // 'c': the side-only digit, the host-side digit, the line.
    void SendChat(bool sideOnly, const std::string& line);

    // ---- The multi-player dialog -------------------------------------------------------
    // Shows the dialog, creating its window when it has none.
    void OpenMultiDialog();
    MultiDialog* Multi() const { return multi_.get(); }
    // Its buttons: the organisation selected in its trees to the selected player (Assign),
    // taken from its holder (Deassign); the selected player made commander (Promote) or put
    // on the other side (Switch).
    void OnAssign();
    void OnDeassign();
    void OnPromote();
    void OnSwitch();

    // ---- The turn timer and the ready marks --------------------------------------------
    void RestartTurnTimer() override;
    // Timer 6 fired.
    void OnTurnTimer();
    TurnIcon Icon() const { return icon_; }
    void ReportReady();
    void ClearReadyFlags(std::int32_t side);

    // ---- RemoteView: what a session does otherwise than a replay -------------------------
    void ShowChargeAt(const HexPos& h) override;
    bool AdvancePhase(bool announce) override;
    bool OnBattleLoaded() override;
    void EndSession() override;
    void OnRosterChanged() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    // The multi-player dialog's trees follow the battle's order of battle again.
    void RefreshMultiTrees();
    void EnableCommanderButtons(bool on) override;
    void AskForKey() override;
    void ShowTimerWarning() override;
    void OnEncryptionKeyReceived(const std::string& key) override;
    void ShowChat(bool sideOnly, bool hostSide, const std::string& line) override;
    void DiscardUndoMarks() override;
    void Transmit(const std::string& text, std::uint32_t to) override;
    // A caller's order judged on this host: the window answers between its slices, its
    // input, timers and computer held as during a wait (WxEventWait::Scope), its drawing
    // gathered and drawn once a slice, and before each pause or animation the order's cues
    // play (the effects show what was gathered first).
    void BeginJudging() override;
    void AnswerWhileJudging() override;
    void EndJudging() override;

private:
    void SetIcon(TurnIcon icon);
    bool Entered(GameMode mode, std::int32_t localSide, bool hostSide);
    bool EnterAsCaller(bool sameSideAsHost);
    // Ends the session of the other network mode before a start; false when the player
    // kept it.
    bool LeaveOtherSession();

    ModeState& modes_;
    // A box or dialog a received frame raised, to be shown once the drain is done.
    struct Held {
        std::function<void()> show;
        bool box = true;
    };
    bool Holding() const { return draining_ || showingHeld_; }
    void RunKeyDialog();
    // Runs a command of the multi-player dialog's buttons, or holds it while a wait or a
    // judged order runs: it changes who commands what.
    void RunOrHold(std::function<void()> command);
    std::deque<Held> held_;
    std::size_t heldBoxes_ = 0;
    bool draining_ = false;
    bool showingHeld_ = false;
    SidePlayerLists roster_;
    NetworkSession session_;
    wxTimer drainTimer_; // the next slice of a long drain
    std::unique_ptr<WxEventWait::Scope> judging_;
    std::unique_ptr<DeferredDrawing> judgedDrawing_;
    TurnIcon icon_ = TurnIcon::kNone;
    wxWeakRef<CommDialog> chat_;
    wxWeakRef<MultiDialog> multi_;
};
