#pragma once
// The game modes in the frame: plain play, network host and caller, play by e-mail,
// recording and hot-seat. The Mode menu; who may act now; the log of an e-mail or hot-seat
// turn; the session whose messages the frame drains; and the broadcasts through which
// every change of the battle reaches the other machines (nothing in plain play).

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "net/BroadcastSink.h"
#include "net/ModeState.h"
#include "net/PlaySession.h"
#include "net/ReplayPlayer.h"
#include "net/SidePlayerLists.h"
#include "net/SodiumPasswordHasher.h"
#include "net/TurnLog.h"
#include "platform/RunFolder.h"
#include "shell/game/SettingsFrame.h"

struct AiChange;
class FramePbemHost;
class FrameRemoteView;
class MessageBroadcastSink;
class NetworkPlay;
class PbemGame;
class RemoteReceiver;

class ModeFrame : public SettingsFrame {
public:
    // Mode menu commands.
    static constexpr int kDirectPlayHost = 1101;
    static constexpr int kDirectPlayCaller = 1102;
    static constexpr int kPlayByEmail = 1103;
    static constexpr int kHotSeat = 1104;
    static constexpr int kRecordBattle = 1105;
    static constexpr int kNewEncryptionKey = 1106;
    static constexpr int kResync = 1107;
    static constexpr int kRestartReplay = 1108;
    static constexpr int kCommDialog = 1109;
    static constexpr int kSetTimer = 1110;
    static constexpr int kMultiPlayerDialog = 1111;
    static constexpr int kScrollToEnemy = 1112;
    // Frame timers of the modes: the next replay step and the multi-player turn timer.
    static constexpr int kReplayTimer = 5;
    static constexpr int kTurnTimer = 6;
    // The map view's highlight of the units the local player commands.
    static constexpr int kHighlightCommanded = 6;
    // The log of the e-mail and hot-seat turns, in the working folder.
    static constexpr const char* kEmailLog = "pbemail.yyy";

    explicit ModeFrame(SettingsStore& settings);
    ~ModeFrame() override;

    // ---- The mode --------------------------------------------------------------------------
    const ModeState& Modes() const { return mode_; }
    GameMode Mode() const { return mode_.mode; }
    std::int32_t LocalSide() const { return mode_.localSide; }
    bool IsNetworkMode() const { return mode_.IsNetworkMode(); }
    bool IsFileBasedMode() const { return mode_.IsFileBasedMode(); }
    bool IsLocalMode() const { return mode_.IsLocalMode(); }
    bool PublishesState() const { return mode_.PublishesState(); }
    bool IsReplaying() const { return mode_.IsReplaying(); }
    // The messages the replay open has executed so far.
    std::size_t ReplayedMessages() const { return replay_.Executed(); }
    bool IsCompleted() const { return mode_.completed; }
    void SetCompleted(bool on) { mode_.completed = on; }
    bool ScrollToEnemy() const { return mode_.scrollToEnemy; }
    bool LogOpen() const { return log_.IsOpen(); }
    // The side this machine plays from now on. In a session a change exchanges the two
    // sides' player lists and tells the other machines ('q'), so that every player stays on
    // the same side relative to the host.
    void SetLocalSide(std::int32_t side);

    // ---- Frame-level operations ------------------------------------------------------------
    bool SaveModified() override;
    bool OnBattleLoaded() override;
    void ResetView() override;
    void GetStatusText(std::string& out) override;
    bool AdvancePhase(bool announce) override;
    bool LocalSideMayAct() override;
    void OnTimer(int id) override;
    // Esc stops what runs: a replay here, the computer's steps in the layer above.
    void AddOwnKeys(std::vector<OwnKey>& keys) const override;
    void OnKeyDown(int key, bool autoRepeat) override;
    // After a received key was stored; the file layer reads the keyed battle file.
    virtual void OnEncryptionKeyReceived() {}
    // Marks the battle changed, unless this machine is a network caller (the host owns the
    // battle file). Every command and receiver calls it after a change.
    void SetModified(bool on);

    // ---- Who may act -----------------------------------------------------------------------
    // Whether this machine may run the phase's start, place arrivals and end the phase.
    bool LocalCommanderMayAct();
    // Whether the local player commands the selected units (1-based stack positions) of a
    // hex, and some unit of a hex.
    bool CanCommandUnits(const int* positions, int count, std::int32_t x, std::int32_t y);
    bool CanCommandHex(std::int32_t x, std::int32_t y);
    // Hands the local player's commanded organisations (and the other players') to the
    // map's "Commanded Units" highlight.
    void UpdateCommandedOrgs();
    bool IsSeenByWatchingSide(std::int32_t x, std::int32_t y) const;
    bool ShouldShowRemoteAction(std::int32_t x, std::int32_t y) const;

    // ---- Starting and ending modes ---------------------------------------------------------
    // The Mode menu's "Direct-Play Host" and "Direct-Play Caller", also the start modes 1
    // and 2: in their own mode they end it, otherwise they set a session up with its dialogs.
    virtual void OnDirectPlayHost();
    virtual void OnDirectPlayCaller();
    // Start mode 6, a session that a lobby program prepared. No lobby exists here, so the
    // start always finds itself not lobbied: it says so and the game stays in plain play.
    void StartLobbySession();
    bool StartPlayByEmail();
    bool StartHotSeat();
    // Whether a mode change may proceed; ends the current special mode when it may.
    bool QuitCurrentMode();
    void EndSpecialMode();
    void EndSession();
    void CloseLog();
    // Enters a network mode as the host or a caller: an e-mail, hot-seat or recording mode
    // is ended first (its log closed), so that no log stays open behind the session. False,
    // changing nothing, when the player keeps the current mode.
    bool EnterSessionMode(GameMode mode, std::int32_t localSide, bool hostSide);
    // The whole state 's': to all players in a network mode, else into the log.
    void SendState();

    // ---- The session -----------------------------------------------------------------------
    // The session (owned) and the sink that turns broadcasts into messages (not owned; null
    // gives the frame's own, which sends them through Transmit).
    void SetSession(std::unique_ptr<PlaySession> session);
    PlaySession* Session() const { return session_.get(); }
    void SetBroadcastSink(BroadcastSink* sink);
    // The session's receive thread calls this (from any thread): the queued messages are
    // drained on the user-interface thread.
    void NotifySessionMessages();
    // Takes every queued message. A call made while a message is being handled (a modal box
    // of a receiver runs events) returns at once; the outer call takes the rest.
    void OnSessionMessages();
    // A session notice (sender id 0) and a game message from a player.
    virtual void OnSystemMessage(const std::string& /*text*/) {}
    virtual void OnGameMessage(std::uint32_t sender, const std::string& text);
    // Executes one command message; the network code gives the receivers.
    virtual bool ExecuteRemoteMessage(const std::string& /*text*/) { return true; }
    // Network play over TCP: the session, the roster and the rights (NetworkPlay).
    NetworkPlay& Network() const { return *net_; }
    // A session of either kind exists.
    bool HasSession() const;
    // The turn icon and timer 6, at every phase start, load, session start and side change.
    void RestartTurnTimer();
    // Next pressed by a player who may act but does not command the side.
    void ReportReady();

    // ---- Broadcasts: nothing in plain play ---------------------------------------------
    void BroadcastMove(const HexPos& from, const HexPos& to);
    void BroadcastMoveSound(const HexPos& hex, const std::vector<int>& positions, bool flag1,
                            bool flag2);
    void BroadcastHexView(const HexPos& hex);
    void BroadcastHexStack(const HexPos& hex);
    void BroadcastHexStacks(const std::vector<HexPos>& hexes);
    void BroadcastObjective(const HexPos& hex);
    void BroadcastMineExplosion(const HexPos& hex);
    void BroadcastFire(const std::vector<int>& positions, const HexPos& firer,
                       const HexPos& target);
    void BroadcastFireResult(const HexPos& firer, const HexPos& target, std::int32_t radius,
                             const String& text);
    void BroadcastSupportResult(const HexPos& hex, std::int32_t radius, const String& text);
    void BroadcastAssault(const HexPos& hex, const String& text);
    void BroadcastPlacement(std::int32_t group);
    void BroadcastReinforcements(const std::vector<std::int32_t>& entries);
    void BroadcastWithdrawals(const std::vector<std::int32_t>& entries);
    void BroadcastCombatSounds();
    void BroadcastCharge(const HexPos& hex);
    void BroadcastRally(const HexPos& hex, std::int32_t nation);
    void BroadcastFireEffect(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                             const HexPos& target, bool arrival);
    void BroadcastAdvancePhase();
    // After a command: redraws and sends the hexes whose units its refused moves revealed
    // (taken from the battle in every mode, so that none is left for a later command).
    void BroadcastRevealedHexes();
    // What this machine sent since is one order (a caller's command is judged whole by the
    // host); nothing outside a session.
    void EndOrder();
    // A change announced by the computer opponent's step loop.
    void BroadcastChange(const AiChange& change);

    // The folder of the e-mail and hot-seat working files ("pbemail.xxx", "pbemail.yyy"): a
    // private folder of the run unless tests put it elsewhere.
    void SetWorkingFolder(const std::string& folder);
    std::string WorkingFolder();
    // The log's path in the working folder; tests put it elsewhere.
    void SetLogPath(const std::string& path);
    std::string LogPath();

    // ---- E-mail and hot-seat battle files --------------------------------------------------
    // Whether the files are enciphered: play by e-mail with "PBEM Encryption" on or the last
    // file read enciphered.
    bool IsPbemEncrypted();
    bool WritePbemFile(std::ostream& out);
    bool ReadPbemFile(std::istream& in);
    // Continues from the turn's state in the working folder (validated first).
    bool ResumeFromPbemState(bool newTurn, bool recentre);
    // After a new scenario: no passwords, not completed, the turn's log started again.
    void ResetPbemState();
    PbemGame& Pbem();
    // Why the last e-mail or hot-seat read or write failed.
    std::string PbemRefusal() const;
    // Asks for a side's password (-1: the session key); tests give the answers.
    bool AskKey(std::int32_t side, std::string& typed);
    void SetKeySource(std::function<bool(std::int32_t, std::string&)> source) {
        keySource_ = std::move(source);
    }

    // ---- Keyed network battle files ------------------------------------------------------
    void SetSessionKey(std::string key) { sessionKey_ = std::move(key); }
    const std::string& SessionKey() const { return sessionKey_; }
    bool WriteKeyedBattle(std::ostream& out);
    bool ReadKeyedBattle(std::istream& in);
    // Why the last e-mail, hot-seat or keyed battle read failed, as its reader knows it.
    const std::string& ReadRefusal() const { return readRefusal_; }

    // ---- Recording and replay ------------------------------------------------------------
    // The record file from the save dialog; false when cancelled.
    bool ChooseRecordFile(std::string& path);
    // Starts playing a recording or a turn's log; false (with a box) when it cannot be opened.
    bool StartReplay(const std::string& path);
    // Runs messages until one asks for a pause, the end or a failure.
    void ReplayStep();
    // After a message: the next step after the delay (0: at once).
    void ContinueReplay(std::int32_t delay);
    // The replay's read error box, with the reader's reason when it knows one.
    void ReplayReadError(const std::string& why = {});
    // The receiver that executes a replay's messages on this frame's battle.
    RemoteReceiver& Receiver();
    // Timer 5: what schedules the next replay step; tests give their own (null: the frame's
    // timer).
    void SetReplayTimer(std::function<void(unsigned)> timer) { replayTimer_ = std::move(timer); }
    // Sends one message: to the session in a network mode, into the log otherwise.
    void Transmit(const std::string& text);

protected:
    ModeState& MutableModes() { return mode_; }
    // Writes one message and its end mark to the log.
    void AppendToLog(const std::string& text);

private:
    void OnModeCommand(wxCommandEvent& e);
    void OnUpdateModeMenu(wxUpdateUIEvent& e);
    void OnRecordBattle();
    void OnResync();
    bool StartLogMode(GameMode mode);
    // Exchanges the session's two side player lists (the roster of the session, not the
    // replay's).
    void SwapSidePlayers();
    bool Broadcasting() const { return mode_.mode != GameMode::kNone; }
    void ScheduleReplay(unsigned delay);
    void EndReplay();
    void RestoreReplayCursor();

    friend class NetworkPlay;

    ModeState mode_;
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<NetworkPlay> net_;
    std::unique_ptr<MessageBroadcastSink> messageSink_; // the broadcasts as messages
    BroadcastSink* sink_ = nullptr;
    TurnLog log_;
    RunFolder runFolder_;
    std::string workingFolder_; // empty: the run folder
    bool draining_ = false;
    // E-mail and hot-seat.
    SodiumPasswordHasher hasher_;
    std::unique_ptr<FramePbemHost> pbemHost_;
    std::string readRefusal_;
    std::unique_ptr<PbemGame> pbem_;
    std::function<bool(std::int32_t, std::string&)> keySource_;
    bool badKeyTold_ = false;
    // Keyed network files.
    std::string sessionKey_;
    // Replay.
    SidePlayerLists roster_;
    std::unique_ptr<FrameRemoteView> remoteView_;
    std::unique_ptr<RemoteReceiver> receiver_;
    ReplayPlayer replay_{mode_};
    std::function<void(unsigned)> replayTimer_;
    bool replayCursor_ = false;
    bool replayFailed_ = false; // the next step ends the replay

    wxDECLARE_EVENT_TABLE();
};
