/*
 * Runs the special modes: network host and caller, play by e-mail, hot seat and recording. The
 * menu changes mode_ through the start and quit methods, and later choices, such as who may act
 * and where text goes, read it. Game events enter through the Broadcast methods and go to sink_;
 * the default sink turns them into text for Transmit, which sends it to the session or appends it
 * to the log. Messages from a session set on the frame come back through NotifySessionMessages,
 * which defers the work to OnSessionMessages, and end in ExecuteRemoteMessage.
 */
#include "shell/game/ModeFrame.h"

#include <sstream>

#include "ai/AiControl.h"
#include "ai/AiStepView.h"
#include "common/GameTables.h"
#include "common/WaitCursor.h"
#include "net/CommandRights.h"
#include "net/MessageBroadcastSink.h"
#include "net/PbemGame.h"
#include "net/RemoteReceiver.h"
#include "platform/Prompts.h"
#include "shell/CipherKeySetting.h"
#include "shell/game/FramePbemHost.h"
#include "shell/game/FrameRemoteView.h"
#include "shell/game/GameMapView.h"
#include "shell/game/KeyDialog.h"
#include "shell/game/NetworkPlay.h"

wxBEGIN_EVENT_TABLE(ModeFrame, SettingsFrame)
    EVT_MENU_RANGE(ModeFrame::kDirectPlayHost, ModeFrame::kScrollToEnemy, ModeFrame::OnModeCommand)
        EVT_UPDATE_UI_RANGE(ModeFrame::kDirectPlayHost, ModeFrame::kScrollToEnemy,
                            ModeFrame::OnUpdateModeMenu) wxEND_EVENT_TABLE()

            ModeFrame::ModeFrame(SettingsStore& settings)
    : SettingsFrame(settings), net_(std::make_unique<NetworkPlay>(*this, mode_)) {
    // The order of these steps matters: sink_ borrows the sink made here, pbem_ is given a
    // reference to *pbemHost_ and receiver_ one to *remoteView_, so each of these must exist
    // before its user is built.
    messageSink_ = std::make_unique<MessageBroadcastSink>(
        Battle(), [this](const std::string& text) { Transmit(text); });
    sink_ = messageSink_.get();
    pbemHost_ = std::make_unique<FramePbemHost>(*this);
    pbem_ = std::make_unique<PbemGame>(Battle(), mode_, log_, hasher_, *pbemHost_);
    remoteView_ = std::make_unique<FrameRemoteView>(*this);
    receiver_ = std::make_unique<RemoteReceiver>(Battle(), mode_, roster_, *remoteView_);
}

ModeFrame::~ModeFrame() {
    // The sessions go first: their threads must not post to a frame that is going.
    net_.reset();
    session_.reset();
    // The files are closed after the sessions, when no incoming message can still use them.
    replay_.Close();
    log_.Close();
}

// ---- Frame-level operations ----------------------------------------------------------------

bool ModeFrame::SaveModified() {
    // A caller's battle file is the host's; a replay changes nothing of the player's own.
    if (mode_.mode == GameMode::kCaller || mode_.replaying)
        return true;
    return SettingsFrame::SaveModified();
}

bool ModeFrame::OnBattleLoaded() {
    // Each side's commander holds every organisation of a battle just loaded.
    SidePlayerLists& roster = net_->Roster();
    roster.ResetOrgAssignments(0, Battle());
    roster.ResetOrgAssignments(1, Battle());
    // The multi-player dialog's trees showed the order of battle the load replaced.
    net_->RefreshMultiTrees();
    net_->OnRosterChanged();
    // The roster and the timer are brought in line with the new battle before the base class
    // carries on with the load.
    RestartTurnTimer();
    return SettingsFrame::OnBattleLoaded();
}

void ModeFrame::ResetView() {
    SettingsFrame::ResetView();
    // A read that failed past the order of battle replaced the tree the multi-player
    // dialog's trees showed.
    net_->RefreshMultiTrees();
}

void ModeFrame::GetStatusText(std::string& out) {
    SettingsFrame::GetStatusText(out);
    out += mode_.StatusSuffix(Battle().turn.side);
}

bool ModeFrame::AdvancePhase(bool announce) {
    // The flags cleared are those of the side on turn now. This must come first, because advancing
    // the phase may pass the turn to the other side.
    net_->ClearReadyFlags(Battle().turn.side);
    return SettingsFrame::AdvancePhase(announce);
}

bool ModeFrame::LocalSideMayAct() {
    return mode_.LocalSideMayAct(Battle().turn.side);
}

void ModeFrame::OnTimer(int id) {
    SettingsFrame::OnTimer(id);
    if (id == kReplayTimer) {
        // Each replay step gets one tick. The timer is stopped before the step, so a timer that
        // the step starts again for its successor is not cancelled here.
        StopFrameTimer(id);
        ReplayStep();
    } else if (id == kTurnTimer) {
        net_->OnTurnTimer();
    }
}

void ModeFrame::AddOwnKeys(std::vector<OwnKey>& keys) const {
    SettingsFrame::AddOwnKeys(keys);
    keys.push_back({WXK_ESCAPE, false, KeyUse::kStop});
}

void ModeFrame::OnKeyDown(int key, bool autoRepeat) {
    SettingsFrame::OnKeyDown(key, autoRepeat);
    // A held Esc repeats, and only its first press counts.
    if (key != WXK_ESCAPE || autoRepeat || !mode_.replaying)
        return;
    // Esc pauses a replay; in the e-mail modes it gives up the replay for the new turn.
    RestoreReplayCursor();
    // The timer stops before the replay is closed below, so no later tick takes a step from a
    // closed file.
    StopFrameTimer(kReplayTimer);
    if (mode_.IsFileBasedMode()) {
        replay_.Close();
        ResumeFromPbemState(true, false);
    }
}

void ModeFrame::SetModified(bool on) {
    // For a caller both setting and clearing the mark are ignored, in line with SaveModified,
    // which does not ask a caller to save.
    if (mode_.mode != GameMode::kCaller)
        SettingsFrame::SetModified(on);
}

// ---- Who may act -----------------------------------------------------------------------------

bool ModeFrame::LocalCommanderMayAct() {
    // Without an active session, whoever plays the side here commands it. In a session being on
    // turn is not enough: the local player must also be the side's commander.
    return LocalSideMayAct() && (!net_->Active() || net_->IsLocalCommander(mode_.localSide));
}

bool ModeFrame::CanCommandUnits(const int* positions, int count, std::int32_t x, std::int32_t y) {
    return net_->CanCommandUnits(positions, count, x, y);
}

bool ModeFrame::CanCommandHex(std::int32_t x, std::int32_t y) {
    return net_->CanCommandHex(x, y);
}

void ModeFrame::UpdateCommandedOrgs() {
    // In a session the players' assignments decide which organisations are whose, so the work is
    // left to NetworkPlay.
    if (net_->Active()) {
        net_->UpdateCommandedOrgs();
        return;
    }
    // Without a session the local player commands every unit of the sides played here:
    // each top organisation of a side the computer does not play is its own.
    PtrList<const OobNode> own, others;
    // If the computer plays neither side, the organisations of both end up in own; others is
    // passed on empty. The lists only borrow the nodes, which still belong to the order of battle.
    for (const auto& top : Battle().oob.TopNodes())
        if (!Battle().IsAiSide(NationSide(top->Nation())))
            own.Append(top.get());
    Map().SetCommandedOrgs(own, others);
}

bool ModeFrame::IsSeenByWatchingSide(std::int32_t x, std::int32_t y) const {
    return ModeState::IsSeenByWatchingSide(Battle(), x, y);
}

bool ModeFrame::ShouldShowRemoteAction(std::int32_t x, std::int32_t y) const {
    return mode_.ShouldShowRemoteAction(Battle(), x, y);
}

// ---- The Mode menu ---------------------------------------------------------------------------

void ModeFrame::OnModeCommand(wxCommandEvent& e) {
    const bool noSession = !HasSession();
    switch (e.GetId()) {
    case kDirectPlayHost:
        OnDirectPlayHost();
        break;
    case kDirectPlayCaller:
        OnDirectPlayCaller();
        break;
    case kPlayByEmail:
        // Choosing the mode that is on turns it off. From any other state QuitCurrentMode has to
        // succeed first; if it returns false, the old mode stays and nothing new is started. Hot
        // seat below works the same way.
        if (mode_.mode == GameMode::kEmail)
            QuitCurrentMode();
        else if (QuitCurrentMode())
            StartPlayByEmail();
        break;
    case kHotSeat:
        if (mode_.mode == GameMode::kHotSeat)
            QuitCurrentMode();
        else if (QuitCurrentMode())
            StartHotSeat();
        break;
    case kRecordBattle:
        OnRecordBattle();
        break;
    case kNewEncryptionKey:
        // The key goes to the host, so a caller is the only one who can send it.
        if (mode_.mode != GameMode::kCaller)
            ShowMessage("Encryption keys are only used with modem callers");
        else
            net_->AskAndSendKey();
        break;
    case kResync:
        OnResync();
        break;
    case kRestartReplay:
        if (mode_.mode != GameMode::kNone)
            ShowMessage("Restart cannot be used when special mode is on");
        else if (!mode_.replaying)
            ShowMessage("No replay file is currently open");
        else
            ContinueReplay(0);
        break;
    case kCommDialog:
        // HasSession also counts a session_ that was set on the frame itself. With only that one
        // the request is not refused, but no chat opens, since the chat belongs to net_.
        if (noSession)
            ShowMessage("Comm dialog only available when modem is being used");
        else if (net_->Active())
            net_->OpenChat();
        break;
    case kSetTimer:
        // The tests go from the general to the particular, so the player is told of the first
        // thing that is missing: a session, then the host's role.
        if (noSession)
            ShowMessage("Timer can only be established under network play");
        else if (mode_.mode != GameMode::kHost)
            ShowMessage("Only the host can establish timer");
        else
            net_->RunTimerDialog();
        break;
    case kMultiPlayerDialog:
        if (noSession)
            ShowMessage("Multi-Player dialog only available under network play");
        else if (net_->Active())
            net_->OpenMultiDialog();
        break;
    case kScrollToEnemy:
        mode_.scrollToEnemy = !mode_.scrollToEnemy;
        break;
    default:
        break;
    }
}

void ModeFrame::OnUpdateModeMenu(wxUpdateUIEvent& e) {
    // The modes stand in the order of the menu ids from kDirectPlayHost to kRecordBattle: the
    // host's item has index 0 and gives kHost. If the ids are reordered or one is added between
    // them, this array must follow, or the wrong item is checked or the index runs past the end.
    static constexpr GameMode kItemMode[] = {GameMode::kHost, GameMode::kCaller, GameMode::kEmail,
                                             GameMode::kHotSeat, GameMode::kRecord};
    const int id = e.GetId();
    if (id >= kDirectPlayHost && id <= kRecordBattle)
        e.Check(mode_.mode == kItemMode[id - kDirectPlayHost]);
    else if (id == kScrollToEnemy)
        e.Check(mode_.scrollToEnemy);
    // Every item is offered: where it cannot act now it answers with a refusal.
    e.Enable(true);
}

void ModeFrame::OnRecordBattle() {
    // Choosing Record again stops the recording.
    if (mode_.mode == GameMode::kRecord) {
        QuitCurrentMode();
        return;
    }
    if (mode_.mode != GameMode::kNone) {
        ::ShowMessage("Must toggle special modes off before starting Record", "Modem State Error",
                      MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    std::string path;
    // Without a chosen file nothing has changed yet, so there is nothing to undo.
    if (!ChooseRecordFile(path))
        return;
    Update();
    // The file is opened before the mode is set, so a failure leaves the game in no mode and not
    // in a recording without a file.
    if (!log_.Open(path, false)) {
        ::ShowMessage("Error opening replay file", "Replay Error", MessageButtons::Ok,
                      MessageIcon::Warning);
        return;
    }
    mode_.mode = GameMode::kRecord;
    // The recording side sees what the replay will show: side 1 when the computer plays
    // side 0 under fog of war.
    mode_.localSide = Battle().IsHiddenByFog(0) ? 1 : 0;
    mode_.hostSide = false;
    // The mode and the side must be set by now: SendState routes by the mode and writes localSide
    // into its first line. The file thus begins with the whole battle, the starting point for the
    // events recorded after it.
    SendState();
}

void ModeFrame::OnResync() {
    if (mode_.mode == GameMode::kNone) {
        ShowMessage("Resync only applies when using modem");
        return;
    }
    // The state names its sender's side as the host's: from a caller it would put the
    // receivers on the wrong sides.
    if (mode_.mode == GameMode::kCaller) {
        ShowMessage(CommandRights::kOnlyHostResyncs);
        return;
    }
    // The battle is sent only while the local side is on turn, when the changes are being made on
    // this machine.
    if (Battle().turn.side != mode_.localSide) {
        ShowMessage("Resync can only be performed under local control");
        return;
    }
    SendState();
}

// ---- Starting and ending modes -------------------------------------------------------------

// In the other network mode the start's dialogs come first; the session running ends only
// once the player chose the new one (NetworkPlay).
void ModeFrame::OnDirectPlayHost() {
    // Only session_ is tested below, not HasSession(): an active session of net_ must not block
    // the start, because NetworkPlay ends it itself once the player has chosen the new one.
    if (mode_.mode == GameMode::kHost)
        QuitCurrentMode();
    else if (!session_)
        net_->RunHostStart();
}

void ModeFrame::OnDirectPlayCaller() {
    if (mode_.mode == GameMode::kCaller)
        QuitCurrentMode();
    else if (!session_)
        net_->RunCallerStart();
}

void ModeFrame::StartLobbySession() {
    // What a start that no lobby prepared is told; the session it would have used is gone
    // again, and the mode is unchanged.
    ::ShowMessage("Application not lobbied", "Direct Play Message", MessageButtons::Ok,
                  MessageIcon::Warning);
    ::ShowMessage("Error initializing Direct Play", "Direct Play Error", MessageButtons::Ok,
                  MessageIcon::Error);
}

void ModeFrame::SetLocalSide(std::int32_t side) {
    // Only the lowest bit is kept, so the side is 0 or 1: 2 becomes 0 and 3 becomes 1.
    side &= 1;
    // A repeated request must end here, or the two sides' players would be swapped back.
    if (side == mode_.localSide)
        return;
    mode_.localSide = side;
    // Without an active session there are no players to swap and no machines to tell, so only
    // mode_ changes.
    if (!net_->Active())
        return;
    SwapSidePlayers();
    net_->Session().Transmit("q");
    RestartTurnTimer();
}

void ModeFrame::SwapSidePlayers() {
    net_->Roster().Swap();
    net_->OnRosterChanged();
}

bool ModeFrame::StartLogMode(GameMode mode) {
    // The log is opened before the mode changes, so after a failure the mode is as it was and the
    // caller gets false.
    if (!log_.Open(LogPath(), false)) {
        ::ShowMessage(std::string("Error opening log file: ") + kEmailLog, "Modem Error",
                      MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    mode_.mode = mode;
    mode_.localSide = 0;
    mode_.hostSide = false;
    // The view is reset last, so it is drawn for the new mode and local side.
    ResetView();
    return true;
}

bool ModeFrame::StartPlayByEmail() {
    if (!StartLogMode(GameMode::kEmail))
        return false;
    // No session, so no timer runs; the turn icon shows whose turn it is from the start.
    RestartTurnTimer();
    return true;
}

bool ModeFrame::StartHotSeat() {
    return StartLogMode(GameMode::kHotSeat);
}

// Ends the mode that is on and returns true, or returns false and leaves it running when
// SaveModified does not agree. Starting methods must go on only after true.
bool ModeFrame::QuitCurrentMode() {
    switch (mode_.mode) {
    case GameMode::kNone:
        // There is no mode to end, but the start that follows may replace the battle, so unsaved
        // changes are still asked about.
        return SaveModified();
    case GameMode::kHost:
    case GameMode::kCaller:
        if (!SaveModified())
            return false;
        EndSpecialMode();
        return true;
    // Ending a recording closes its file and leaves the battle as it stands, so there is no
    // question about saving.
    case GameMode::kRecord:
        EndSpecialMode();
        return true;
    case GameMode::kEmail:
    case GameMode::kHotSeat:
        if (!SaveModified())
            return false;
        EndSpecialMode();
        // CloseLog, which ends these modes, leaves the view alone. The network modes need no such
        // call, because EndSession resets the view itself.
        ResetView();
        return true;
    }
    return false;
}

bool ModeFrame::EnterSessionMode(GameMode mode, std::int32_t localSide, bool hostSide) {
    if (mode != GameMode::kHost && mode != GameMode::kCaller)
        return false;
    // A mode that writes the log must be quit while it is still set, because EndSpecialMode uses
    // the mode to decide whether the log or the session is closed. If the player refuses, false is
    // returned and the old mode goes on.
    if ((mode_.IsFileBasedMode() || mode_.mode == GameMode::kRecord) && !QuitCurrentMode())
        return false;
    mode_.mode = mode;
    mode_.localSide = localSide;
    mode_.hostSide = hostSide;
    ResetView();
    return true;
}

void ModeFrame::EndSpecialMode() {
    // kNone counts as a network case too: a session can exist before its mode has been entered,
    // and it is closed here as well.
    if (mode_.IsNetworkMode() || mode_.mode == GameMode::kNone)
        EndSession();
    else
        CloseLog();
}

void ModeFrame::EndSession() {
    // The mode is cleared first, so the timer and the view below, and whatever runs while the
    // session closes, already find no network mode.
    mode_.mode = GameMode::kNone;
    // Without a session no caller's key can come: a start file that waited for one stays
    // unloaded, and New and Open are offered again.
    mode_.hostWaitsForKey = false;
    net_->Close();
    session_.reset();
    RestartTurnTimer();
    ResetView();
}

void ModeFrame::CloseLog() {
    mode_.mode = GameMode::kNone;
    // A failed close is only reported. The mode has ended by then, so the player is not held in
    // it.
    if (!log_.Close()) {
        ::ShowMessage("Error closing replay file", "Modem Error", MessageButtons::Ok,
                      MessageIcon::Warning);
    }
}

void ModeFrame::SendState() {
    WaitCursor wait;
    std::ostringstream out;
    // The first line holds 's' and the sender's side, so "s1" for local side 1; the whole battle
    // follows.
    out << 's' << mode_.localSide << '\n';
    Battle().WriteBattle(out);
    if (mode_.IsNetworkMode()) {
        // An active session of net_ goes before session_. If there is neither, the state is
        // dropped; it does not fall through to the log.
        if (net_->Active())
            net_->Session().Transmit(out.str());
        else if (session_)
            session_->Send(out.str(), 0);
    } else {
        AppendToLog(out.str());
    }
}

void ModeFrame::AppendToLog(const std::string& text) {
    // This is read before the append, which may itself set the failure. At the first loss it is
    // still false and the message appears; at later ones it is true and the player is not told
    // again.
    const bool lostBefore = log_.Failed();
    // A recording that lost a message replays a different battle: the player is told at
    // the first loss (the e-mail modes refuse to write their battle file instead).
    if (!log_.Append(text) && log_.IsOpen() && !lostBefore && mode_.mode == GameMode::kRecord)
        ::ShowMessage("Error writing replay file", "Replay Error", MessageButtons::Ok,
                      MessageIcon::Warning);
}

void ModeFrame::Transmit(const std::string& text) {
    // The same routing as in SendState: network modes write to the session and the others to the
    // log, never to both.
    if (mode_.IsNetworkMode()) {
        if (net_->Active())
            net_->Session().Transmit(text);
        else if (session_)
            session_->Send(text, 0);
    } else {
        AppendToLog(text);
    }
}

// ---- The session ---------------------------------------------------------------------------

void ModeFrame::SetSession(std::unique_ptr<PlaySession> session) {
    // The frame takes ownership. A session set earlier is destroyed here, and null just removes
    // it.
    session_ = std::move(session);
}

void ModeFrame::SetBroadcastSink(BroadcastSink* sink) {
    // Null brings back the built-in sink. Another sink is only borrowed and has to live until it
    // is replaced.
    sink_ = sink ? sink : messageSink_.get();
}

void ModeFrame::NotifySessionMessages() {
    // CallAfter queues the work for the main event loop, so a session's thread may call this while
    // the messages are still handled on the frame's own thread.
    CallAfter([this] { OnSessionMessages(); });
}

bool ModeFrame::HasSession() const {
    // Either kind counts: a session set on the frame, or one that NetworkPlay runs.
    return session_ || net_->Active();
}

void ModeFrame::RestartTurnTimer() {
    net_->RestartTurnTimer();
}

void ModeFrame::ReportReady() {
    net_->ReportReady();
}

void ModeFrame::OnSessionMessages() {
    // Frames that came before this machine entered its mode wait for it.
    if (net_->Active()) {
        // Until the mode is entered nothing is taken out, so a later call has to fetch what is
        // waiting.
        if (mode_.IsNetworkMode())
            net_->Drain();
        return;
    }
    // Handling a message may open a dialog, whose event loop can run another queued call to this
    // method. Without the flag that inner call would carry out later messages in the middle of an
    // earlier one.
    if (draining_)
        return; // the outer drain takes what is queued
    draining_ = true;
    std::uint32_t sender = 0;
    std::string text;
    // session_ is tested again on each pass, because a message may end the session and destroy it.
    while (session_ && session_->Receive(sender, text)) {
        if (sender == PlaySession::kSystemSender)
            OnSystemMessage(text);
        else
            OnGameMessage(sender, text);
    }
    draining_ = false;
}

void ModeFrame::OnGameMessage(std::uint32_t, const std::string& text) {
    ExecuteRemoteMessage(text);
}

// ---- Broadcasts ----------------------------------------------------------------------------

void ModeFrame::BroadcastMove(const HexPos& from, const HexPos& to) {
    // Broadcasting() is the gate here and in the methods below, so game code can report its events
    // in every mode without asking whether anyone is listening.
    if (Broadcasting())
        sink_->BroadcastMove(from, to);
}

void ModeFrame::BroadcastMoveSound(const HexPos& hex, const std::vector<int>& positions, bool flag1,
                                   bool flag2) {
    if (Broadcasting())
        sink_->BroadcastMoveSound(hex, positions, flag1, flag2);
}

void ModeFrame::BroadcastHexView(const HexPos& hex) {
    if (Broadcasting())
        sink_->BroadcastHexView(hex);
}

void ModeFrame::BroadcastHexStack(const HexPos& hex) {
    if (Broadcasting())
        sink_->BroadcastHexStack(hex);
}

void ModeFrame::BroadcastHexStacks(const std::vector<HexPos>& hexes) {
    if (Broadcasting())
        sink_->BroadcastHexStacks(hexes);
}

void ModeFrame::BroadcastRevealedHexes() {
    HexList revealed;
    // There is no gate here, because the revealed hexes must be repainted on this machine in every
    // mode. BroadcastHexStack makes the test itself for each hex.
    Battle().TakeRevealedHexes(revealed);
    for (const HexPos& h : revealed) {
        RepaintAround(h.x, h.y);
        BroadcastHexStack(h);
    }
}

void ModeFrame::BroadcastObjective(const HexPos& hex) {
    if (Broadcasting())
        sink_->BroadcastObjective(hex);
}

void ModeFrame::BroadcastMineExplosion(const HexPos& hex) {
    if (Broadcasting())
        sink_->BroadcastMineExplosion(hex);
}

void ModeFrame::BroadcastFire(const std::vector<int>& positions, const HexPos& firer,
                              const HexPos& target) {
    if (Broadcasting())
        sink_->BroadcastFire(positions, firer, target);
}

void ModeFrame::BroadcastFireResult(const HexPos& firer, const HexPos& target, std::int32_t radius,
                                    const String& text) {
    if (Broadcasting())
        sink_->BroadcastFireResult(firer, target, radius, text);
}

void ModeFrame::BroadcastSupportResult(const HexPos& hex, std::int32_t radius, const String& text) {
    if (Broadcasting())
        sink_->BroadcastSupportResult(hex, radius, text);
}

void ModeFrame::BroadcastAssault(const HexPos& hex, const String& text) {
    if (Broadcasting())
        sink_->BroadcastAssault(hex, text);
}

void ModeFrame::BroadcastPlacement(std::int32_t group) {
    if (Broadcasting())
        sink_->BroadcastPlacement(group);
}

void ModeFrame::BroadcastReinforcements(const std::vector<std::int32_t>& entries) {
    if (Broadcasting())
        sink_->BroadcastReinforcements(entries);
}

void ModeFrame::BroadcastWithdrawals(const std::vector<std::int32_t>& entries) {
    if (Broadcasting())
        sink_->BroadcastWithdrawals(entries);
}

void ModeFrame::BroadcastCombatSounds() {
    if (Broadcasting())
        sink_->BroadcastCombatSounds();
}

void ModeFrame::BroadcastCharge(const HexPos& hex) {
    if (Broadcasting())
        sink_->BroadcastCharge(hex);
}

void ModeFrame::BroadcastRally(const HexPos& hex, std::int32_t nation) {
    if (Broadcasting())
        sink_->BroadcastRally(hex, nation);
}

void ModeFrame::BroadcastFireEffect(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                                    const HexPos& target, bool arrival) {
    if (Broadcasting())
        sink_->BroadcastFireEffect(unit, weapon, load, target, arrival);
}

void ModeFrame::BroadcastAdvancePhase() {
    // A phase change that comes from a replay is not sent on; this is the one broadcast that tests
    // for a replay itself.
    if (Broadcasting() && !mode_.replaying)
        sink_->BroadcastAdvancePhase();
}

void ModeFrame::EndOrder() {
    // net_ itself is tested because the destructor resets it before the rest of the frame is gone.
    // An order's end matters only to an active session; the log gets no mark for it.
    if (net_ && net_->Active())
        net_->Session().EndOrder();
}

void ModeFrame::BroadcastChange(const AiChange& change) {
    if (Broadcasting())
        sink_->BroadcastChange(change);
}
