/*
 * Runs a networked game for the frame: it opens a session, turns the player's actions into roster
 * changes and short text orders led by a letter, and shows what received orders ask. The menu
 * starts ask their questions, leave a running network session, connect, and then switch the
 * frame's mode; the frame's broadcasts go to the session only after that. Drain takes received
 * frames, while the boxes they raise queue in held_ and open afterwards. The dialog's commands
 * change the roster here first and then send the change. The mode state and the roster are shared
 * with the session, so all this stays on the user-interface thread.
 */
#include "shell/game/NetworkPlay.h"

#include <algorithm>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/HexsideSet.h"
#include "display/DeferredDrawing.h"
#include "display/UnitPanel.h"
#include "net/ModeState.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "shell/GameEffects.h"
#include "shell/NetworkAddressSetting.h"
#include "shell/game/CommDialog.h"
#include "shell/game/GameMapView.h"
#include "shell/game/HostAddressDialog.h"
#include "shell/game/KeyDialog.h"
#include "shell/game/ModeFrame.h"
#include "shell/game/MultiDialog.h"
#include "shell/game/PlayerDialog.h"
#include "shell/game/SessionDialog.h"
#include "shell/game/TimerDialog.h"
#include "shell/wx/HexStatusBar.h"

namespace {
// Where a host listens: every interface of the machine.
const char* const kListenAddress = "0.0.0.0";
} // namespace

// roster_ is handed to session_, so it must stay declared before session_ in the class. The timer
// and the dialog references are built after session_, which is why the callbacks that use them are
// set in the body.
NetworkPlay::NetworkPlay(ModeFrame& frame, ModeState& modes)
    : FrameRemoteView(frame), modes_(modes), session_(frame.Battle(), modes, roster_, *this) {
    // The network thread only posts; the drain runs on the user-interface thread.
    session_.SetNotice([this] { frame_.NotifySessionMessages(); });
    // The rest of a long drain waits for a timer, not a posted call: the posted calls run
    // one after another before the toolkit goes back to input and drawing.
    drainTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        // A shot already started can arrive after the network mode has ended; it then does
        // nothing.
        if (modes_.IsNetworkMode())
            Drain();
    });
    // A slice that asks again while the pause runs must not start it anew, or the next slice would
    // be put off.
    session_.SetContinue([this] {
        if (!drainTimer_.IsRunning())
            drainTimer_.StartOnce(kDrainPauseMs);
    });
    session_.SetPhaseAdvance([this] { frame_.AdvancePhase(false); });
    session_.SetEnded([this] { frame_.EndSession(); });
    // A command runs in one event: what it sent is one order once the event is over.
    session_.SetOrderEndPoster([this] { frame_.CallAfter([this] { session_.EndOrder(); }); });
}

// The held commands, the session's callbacks and the dialogs' callbacks all capture this object,
// so each source is shut before the members go. The dialogs are weak references: one already
// destroyed by the toolkit reads as null and is not destroyed twice.
NetworkPlay::~NetworkPlay() {
    WxEventWait::Forget(this);
    drainTimer_.Stop();
    session_.Close();
    if (chat_)
        chat_->Destroy();
    if (multi_)
        multi_->Destroy();
}

// ---- Setting a session up ------------------------------------------------------------------

bool NetworkPlay::Entered(GameMode mode, std::int32_t localSide, bool hostSide) {
    if (!frame_.EnterSessionMode(mode, localSide, hostSide))
        return false;
    // Set only once the frame has accepted the mode, so a refusal leaves the player's setting
    // alone.
    modes_.scrollToEnemy = true;
    return true;
}

bool NetworkPlay::StartHost(const std::string& name, const std::string& address,
                            std::uint16_t port) {
    // Listening comes first: a port in use leaves the mode and the loaded battle as they were.
    if (!session_.Host(name, address, port)) {
        ::ShowMessage("Error establishing system as host", kDirectPlayError, MessageButtons::Ok,
                      MessageIcon::Error);
        return false;
    }
    if (!Entered(GameMode::kHost, 0, true)) {
        session_.Close();
        return false;
    }
    // The host plays the side the mode gave it, in the battle the mode left.
    roster_.Clear();
    // Needs the mode entered first: both the side and the battle the player is added to come from
    // it.
    roster_.AddPlayer(session_.PlayerName(), modes_.localSide, kHostPlayer, frame_.Battle());
    // Broadcasts reach the session from here on, until Close takes the sink away.
    frame_.SetBroadcastSink(session_.Sink());
    OnRosterChanged();
    RestartTurnTimer();
    OpenChat();
    return true;
}

bool NetworkPlay::StartCaller(const std::string& name, const std::string& address,
                              std::uint16_t port, bool sameSideAsHost) {
    if (!session_.Join(name, address, port)) {
        ::ShowMessage("Error establishing system as caller", kDirectPlayError, MessageButtons::Ok,
                      MessageIcon::Error);
        return false;
    }
    return EnterAsCaller(sameSideAsHost);
}

bool NetworkPlay::EnterAsCaller(bool sameSideAsHost) {
    // StartHost puts the host on side 0, so a caller on the host's side gets side 0 and any other
    // gets side 1. With sameSideAsHost false this enters side 1 with the host-side flag off.
    if (!Entered(GameMode::kCaller, sameSideAsHost ? 0 : 1, sameSideAsHost)) {
        session_.Close();
        return false;
    }
    frame_.SetBroadcastSink(session_.Sink());
    // Sent only after the mode was entered, so a refused mode announces no player. Unlike the
    // host, the caller adds no record of its own to the roster here.
    session_.SendJoin();
    OnRosterChanged();
    RestartTurnTimer();
    OpenChat();
    // What the host sent while the player was still choosing is taken now.
    frame_.NotifySessionMessages();
    return true;
}

// All questions come before LeaveOtherSession, so a cancelled dialog or a bad port leaves a
// running session untouched. After that step the old session is gone, even if the new one cannot
// start.
bool NetworkPlay::RunHostStart() {
    PlayerDialog player(&frame_, "Host", true);
    if (player.ShowModal() != wxID_OK)
        return false;
    SettingsStore& settings = frame_.Settings();
    const NetworkAddressSetting kept = NetworkAddressSetting::Read(settings);
    HostAddressDialog where(&frame_, false, "", kept.port);
    if (where.ShowModal() != wxID_OK)
        return false;
    const auto port = where.Port();
    if (!port) {
        frame_.ShowMessage("The port must be a number from 1 to 65535");
        return false;
    }
    // Kept before the start is tried, so the dialog offers this port again even when listening
    // fails.
    NetworkAddressSetting::WritePort(settings, *port);
    if (!LeaveOtherSession())
        return false;
    return StartHost(player.Name(), kListenAddress, *port);
}

bool NetworkPlay::RunCallerStart() {
    PlayerDialog player(&frame_, "Caller", false);
    if (player.ShowModal() != wxID_OK)
        return false;
    SettingsStore& settings = frame_.Settings();
    const NetworkAddressSetting kept = NetworkAddressSetting::Read(settings);
    HostAddressDialog where(&frame_, true, kept.host, kept.port);
    if (where.ShowModal() != wxID_OK)
        return false;
    const auto port = where.Port();
    if (!port || where.Address().empty()) {
        // An empty address is reported first when both fields are wrong.
        frame_.ShowMessage(where.Address().empty() ? "No host address was given"
                                                   : "The port must be a number from 1 to 65535");
        return false;
    }
    NetworkAddressSetting{where.Address(), *port}.Write(settings);
    if (!LeaveOtherSession())
        return false;
    // The connection is opened before the session is chosen, because the list shows the host's
    // name, which the session supplies. Each later way out must therefore close it.
    if (!session_.Join(player.Name(), where.Address(), *port)) {
        ::ShowMessage("Error establishing system as caller", kDirectPlayError, MessageButtons::Ok,
                      MessageIcon::Error);
        return false;
    }
    // The session found at the address: the game's session under its host's name.
    SessionDialog sessions(
        &frame_, {std::string(NetworkSession::kSessionName) + " (" + session_.HostName() + ")"});
    if (sessions.ShowModal() != wxID_OK || sessions.Chosen() < 0) {
        session_.Close();
        return false;
    }
    // A host closes a caller that waits too long to join: one that chose slowly calls again.
    if (!session_.IsOpen() && !session_.Join(player.Name(), where.Address(), *port)) {
        ::ShowMessage("join session error", "", MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return EnterAsCaller(player.SameSide());
}

bool NetworkPlay::LeaveOtherSession() {
    // The host's battle may want saving: a refusal keeps the session running.
    return !modes_.IsNetworkMode() || frame_.QuitCurrentMode();
}

// The sink goes before the session closes, so no broadcast is sent into a closed session. The turn
// timer stops too, or it would fire for a game that has ended.
void NetworkPlay::Close() {
    drainTimer_.Stop();
    frame_.SetBroadcastSink(nullptr);
    session_.Close();
    frame_.StopFrameTimer(ModeFrame::kTurnTimer);
}

// ---- Rights --------------------------------------------------------------------------------

bool NetworkPlay::IsLocalCommander(std::int32_t side) const {
    // False without a session, while the two checks below answer true then: in local play no
    // roster limits who commands what.
    return Active() && roster_.IsCommander(LocalId(), side);
}

bool NetworkPlay::CanCommandUnits(const int* positions, int count, std::int32_t x,
                                  std::int32_t y) const {
    return !Active() || roster_.CanCommandUnits(LocalId(), frame_.Battle(), positions, count, x, y);
}

bool NetworkPlay::CanCommandHex(std::int32_t x, std::int32_t y) const {
    return !Active() || roster_.CanCommandHex(LocalId(), frame_.Battle(), x, y);
}

// Sorts the organisations of the local side's players into the local player's and the rest. An id
// the battle no longer has is skipped. Without a session both lists are empty, which clears the
// marks on the map. The pointers lead into the order of battle, whose nodes are freed when another
// battle is loaded.
void NetworkPlay::UpdateCommandedOrgs() {
    PtrList<const OobNode> own, others;
    if (Active()) {
        const OrderOfBattle& oob = frame_.Battle().oob;
        for (const PlayerRecord& r : roster_.Side(modes_.localSide))
            for (const std::int32_t id : r.orgs)
                if (const OobNode* o = oob.FindNode(id))
                    (r.id == LocalId() ? own : others).Append(o);
    }
    frame_.Map().SetCommandedOrgs(own, others);
}

// ---- Menu commands -------------------------------------------------------------------------

void NetworkPlay::AskAndSendKey() {
    // Cancel sends nothing here, unlike RunKeyDialog, which answers a request and must reply
    // either way.
    KeyDialog dialog(&frame_);
    if (dialog.ShowModal() == wxID_OK)
        session_.SendKey(dialog.Key());
}

void NetworkPlay::AskForKey() {
    // Marked as no box, so it neither counts towards kMaxHeldBoxes nor is dropped: the request
    // still gets its answer when many messages wait.
    if (Holding())
        held_.push_back({[this] { RunKeyDialog(); }, false});
    else
        RunKeyDialog();
}

void NetworkPlay::RunKeyDialog() {
    KeyDialog dialog(&frame_);
    // Cancel sends an empty key: the host then reads no keyed file.
    session_.SendKey(dialog.ShowModal() == wxID_OK ? dialog.Key() : std::string());
}

void NetworkPlay::RunTimerDialog() {
    TimerDialog dialog(&frame_, modes_.turnTimerMinutes);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const auto minutes = TurnTimer::ParseMinutes(dialog.Typed());
    if (!minutes) {
        frame_.ShowMessage("The timer takes 0 to " + std::to_string(TurnTimer::kMaxMinutes) +
                           " minutes");
        return;
    }
    SetTimer(*minutes);
}

// Checks the range itself, since callers other than the dialog may pass any number. For 5 minutes
// it stores 5, restarts the local timer and sends "A5".
bool NetworkPlay::SetTimer(std::int32_t minutes) {
    if (minutes < 0 || minutes > TurnTimer::kMaxMinutes)
        return false;
    modes_.turnTimerMinutes = minutes;
    RestartTurnTimer();
    session_.Transmit("A" + std::to_string(minutes));
    return true;
}

// ---- Chat ----------------------------------------------------------------------------------

void NetworkPlay::OpenChat() {
    // The reference turns null when the window is destroyed, so a new one is made. A window left
    // from an earlier session may carry another name, so its name is set again.
    if (!chat_)
        chat_ = new CommDialog(
            &frame_, session_.PlayerName(),
            [this](bool sideOnly, const std::string& line) { SendChat(sideOnly, line); });
    else
        chat_->SetLocalName(session_.PlayerName());
    chat_->Show();
    chat_->Raise();
}

void NetworkPlay::SendChat(bool sideOnly, const std::string& line) {
    // The digits have fixed places ahead of the text, so the line may hold any characters: "hello"
    // for the own side only, from the host's side, goes out as "c11hello". Starting from a
    // std::string makes each + join text rather than add numbers.
    session_.Transmit(std::string("c") + (sideOnly ? '1' : '0') + (modes_.hostSide ? '1' : '0') +
                      line);
}

// ---- The multi-player dialog ------------------------------------------------------------

void NetworkPlay::OpenMultiDialog() {
    if (!multi_) {
        MultiDialog::Callbacks callbacks;
        callbacks.selectionChanged = [this] {
            // The callback may run while multi_ holds no window; the highlight is then cleared.
            frame_.SetHighlightedOrg(multi_ ? multi_->SelectedOrg() : nullptr);
        };
        callbacks.assign = [this] { RunOrHold([this] { OnAssign(); }); };
        callbacks.deassign = [this] { RunOrHold([this] { OnDeassign(); }); };
        callbacks.promote = [this] { RunOrHold([this] { OnPromote(); }); };
        callbacks.sw = [this] { RunOrHold([this] { OnSwitch(); }); };
        multi_ = new MultiDialog(&frame_, frame_.Battle(), roster_, callbacks);
    }
    // Set at each opening, because the same window may have been made under another mode or by a
    // player who has since gained or lost command.
    multi_->EnableHostButtons(modes_.mode == GameMode::kHost);
    multi_->EnableCommanderButtons(IsLocalCommander(modes_.localSide));
    multi_->RefreshTrees();
    multi_->Show();
    multi_->Raise();
}

// HoldInput returns true when it has kept the command to run later. The roster and the selection
// may have changed by then, so each command reads the selection and checks it again when it runs.
void NetworkPlay::RunOrHold(std::function<void()> command) {
    if (!WxEventWait::HoldInput(this, command))
        command();
}

void NetworkPlay::OnAssign() {
    if (!multi_)
        return;
    const std::int32_t side = multi_->SelectedSide();
    const OobNode* org = multi_->SelectedOrg();
    if (side < 0 || !org) {
        frame_.ShowMessage("No selections have been made for assignment");
        return;
    }
    if (side != modes_.localSide) {
        frame_.ShowMessage("Cannot make assignments for other side");
        return;
    }
    // The organisation and the player are selected separately, so the organisation may belong to
    // the other side even when the player's side is right.
    if (NationSide(org->Nation()) != side) {
        frame_.ShowMessage("Cannot make assignments across sides");
        return;
    }
    const auto& list = roster_.Side(side);
    const std::int32_t row = multi_->SelectedRow();
    if (!roster_.AssignOrg(side, row, org->Id()))
        return;
    // A row outside the list means the last player: with three players, row -1 gives index 2. This
    // must name the same player AssignOrg chose, or the text sent would describe the wrong record.
    // The subtraction needs a list that is not empty.
    const std::size_t target = row >= 0 && static_cast<std::size_t>(row) < list.size()
                                   ? static_cast<std::size_t>(row)
                                   : list.size() - 1;
    OnRosterChanged();
    session_.Transmit(SessionPeer::AssignmentText(side, list[target]));
}

void NetworkPlay::OnDeassign() {
    const OobNode* org = multi_ ? multi_->SelectedOrg() : nullptr;
    if (!org || NationSide(org->Nation()) != modes_.localSide)
        return;
    // The row is that of the player who held the organisation, so no player need be selected. A
    // negative row means nobody held it, and nothing is sent.
    const std::int32_t row = roster_.DeassignOrg(modes_.localSide, org->Id());
    if (row < 0)
        return;
    OnRosterChanged();
    session_.Transmit(SessionPeer::AssignmentText(
        modes_.localSide, roster_.Side(modes_.localSide)[static_cast<std::size_t>(row)]));
}

void NetworkPlay::OnPromote() {
    if (!multi_ || multi_->SelectedSide() < 0 || multi_->SelectedRow() <= 0)
        return; // the first row already commands
    // Players are counted from 1 here and in the order, rows from 0: row 2 on side 0 gives n = 3
    // and sends "y3 0".
    const std::int32_t side = multi_->SelectedSide(), n = multi_->SelectedRow() + 1;
    if (!roster_.MovePlayerToFront(n, side))
        return;
    OnRosterChanged();
    session_.Transmit("y" + std::to_string(n) + " " + std::to_string(side));
}

void NetworkPlay::OnSwitch() {
    if (!multi_ || multi_->SelectedSide() < 0 || multi_->SelectedRow() < 0)
        return;
    const std::int32_t side = multi_->SelectedSide();
    const auto& list = roster_.Side(side);
    const auto row = static_cast<std::size_t>(multi_->SelectedRow());
    // The row may be older than the roster, so it is checked against the list. The local player
    // cannot be moved to the other side.
    if (row >= list.size() || list[row].id == LocalId())
        return;
    // Copied, because AddPlayer changes the roster while the name and id are still needed for the
    // texts below.
    const PlayerRecord moved = list[row];
    const std::int32_t other = OtherSide(side);
    roster_.AddPlayer(moved.name, other, moved.id, frame_.Battle());
    // The name comes last, so spaces in it do not disturb the numbers. Moving player 7, named
    // "Blue", from side 0 to side 1 gives "1 7 Blue".
    const std::string fields =
        std::to_string(other) + " " + std::to_string(moved.id) + " " + moved.name;
    if (modes_.mode == GameMode::kHost)
        session_.Transmit("d" + fields);
    OnRosterChanged();
    session_.Transmit("u" + fields);
}

// ---- The turn timer and the ready marks ------------------------------------------------

void NetworkPlay::SetIcon(TurnIcon icon) {
    // Kept even when there is no status bar: OnTurnTimer reads it to tell which step the timer has
    // reached.
    icon_ = icon;
    if (HexStatusBar* bar = frame_.StatusBar())
        bar->SetTurnIcon(static_cast<int>(icon));
}

// Stops the old timer first, so no earlier countdown runs on. Outside a session the minutes count
// as 0. A result without a delay leaves the timer stopped, and a delay of 0 or less is raised to
// 1.
void NetworkPlay::RestartTurnTimer() {
    frame_.StopFrameTimer(ModeFrame::kTurnTimer);
    const TurnTimer::Restart r =
        TurnTimer::OnRestart(modes_.mode, frame_.LocalSideMayAct(), frame_.LocalCommanderMayAct(),
                             Active() ? modes_.turnTimerMinutes : 0);
    SetIcon(r.icon);
    if (r.delay)
        frame_.StartFrameTimer(ModeFrame::kTurnTimer,
                               static_cast<unsigned>(std::max<std::int64_t>(1, *r.delay)));
}

// Each firing moves one step on: the icon shown and the right to act decide the next icon and
// delay, or the end of the phase. On a phase end it returns without starting the timer again.
void NetworkPlay::OnTurnTimer() {
    frame_.StopFrameTimer(ModeFrame::kTurnTimer);
    if (!Active())
        return;
    const TurnTimer::Fire f = TurnTimer::OnFire(icon_, frame_.LocalSideMayAct());
    if (f.endPhase) {
        frame_.AdvancePhase(true);
        return;
    }
    SetIcon(f.icon);
    frame_.StartFrameTimer(ModeFrame::kTurnTimer, static_cast<unsigned>(f.delay));
    if (f.sendWarning)
        session_.Transmit("z");
}

// Changes the icon only; the local timer is neither started nor stopped.
void NetworkPlay::ShowTimerWarning() {
    SetIcon(TurnTimer::OnWarning(frame_.LocalSideMayAct()));
}

void NetworkPlay::ReportReady() {
    if (!Active())
        return;
    // Marked here as well as sent, so the local lists show it at once. Player 7 sends "j7".
    roster_.MarkReady(LocalId(), modes_.localSide);
    OnRosterChanged();
    session_.Transmit("j" + std::to_string(LocalId()));
}

// Clears the marks in the local roster only and sends nothing.
void NetworkPlay::ClearReadyFlags(std::int32_t side) {
    roster_.ClearReady(side);
    OnRosterChanged();
}

// ---- RemoteView ----------------------------------------------------------------------------

void NetworkPlay::ShowChargeAt(const HexPos& h) {
    // The view moves first, so the effects the base class plays are on the screen.
    frame_.CenterOnHex(h.x, h.y, false);
    FrameRemoteView::ShowChargeAt(h);
}

// True means the request was taken, not that the phase has changed. The session later calls the
// handler set in the constructor, which advances the frame.
bool NetworkPlay::AdvancePhase(bool) {
    // Run once the 'p' was passed on and checksummed (NetworkSession::Drain).
    session_.RequestPhaseAdvance();
    return true;
}

bool NetworkPlay::OnBattleLoaded() {
    // The frame's load refreshes the multi-player dialog's trees.
    return frame_.OnBattleLoaded();
}

void NetworkPlay::Drain() {
    // A call made from within a running drain returns, so frames are not taken out of order.
    if (draining_)
        return;
    draining_ = true;
    session_.Drain();
    draining_ = false;
    // An open box runs its own event loop, so a drain can arrive during the loop below. It takes
    // its frames but leaves their boxes in the queue, which keeps the boxes in order and never
    // stacks them.
    if (showingHeld_)
        return; // the box open below shows the rest when it closes
    showingHeld_ = true;
    while (!held_.empty()) {
        // Taken out of the queue before it is shown, because frames drained while it is open may
        // add to held_.
        const Held next = std::move(held_.front());
        held_.pop_front();
        // Lowered before showing, so the open box does not count: kMaxHeldBoxes more can wait
        // behind it.
        if (next.box)
            --heldBoxes_;
        next.show();
    }
    showingHeld_ = false;
}

void NetworkPlay::ShowMessage(const std::string& text, const std::string& caption) {
    if (!Holding()) {
        FrameRemoteView::ShowMessage(text, caption);
        return;
    }
    if (heldBoxes_ >= kMaxHeldBoxes)
        return;
    ++heldBoxes_;
    // The text and caption are captured by value, as the caller's strings may be gone when the box
    // is shown.
    held_.push_back({[this, text, caption] { FrameRemoteView::ShowMessage(text, caption); }, true});
}

void NetworkPlay::RefreshMultiTrees() {
    if (multi_)
        multi_->RefreshTrees();
}

void NetworkPlay::EndSession() {
    // Only asks for the end; the handler set in the constructor then ends the session through the
    // frame.
    session_.RequestEnd();
}

// Call after each roster change. The map is touched only while it highlights commanded
// organisations, so another kind of highlight is not replaced. The buttons are set again because
// the change may have given or taken the local player's command.
void NetworkPlay::OnRosterChanged() {
    if (frame_.Map().HighlightKind() == ModeFrame::kHighlightCommanded)
        UpdateCommandedOrgs();
    if (multi_) {
        multi_->RefreshRoster();
        multi_->EnableCommanderButtons(IsLocalCommander(modes_.localSide));
    }
}

void NetworkPlay::EnableCommanderButtons(bool on) {
    if (multi_)
        multi_->EnableCommanderButtons(on);
}

void NetworkPlay::OnEncryptionKeyReceived(const std::string& key) {
    // The key arrives as its hash; the host's keyed battle files are masked with it.
    frame_.SetSessionKey(key);
    frame_.OnEncryptionKeyReceived();
}

void NetworkPlay::ShowChat(bool sideOnly, bool hostSide, const std::string& line) {
    // Tested before the window is opened, so a line not meant for this player neither opens the
    // chat nor beeps.
    if (!modes_.ShowsChat(sideOnly, hostSide))
        return;
    if (!chat_)
        OpenChat();
    chat_->AddLine(line);
    // Beep on Error as it stands now: the menu's switch is the map view's.
    if (frame_.Map().BeepOnError())
        Prompts::Current().Beep();
}

void NetworkPlay::DiscardUndoMarks() {
    frame_.DiscardUndoMarks();
}

void NetworkPlay::Transmit(const std::string& text, std::uint32_t to) {
    session_.Transmit(text, to);
}

void NetworkPlay::BeginJudging() {
    // A second call keeps the scope and the gathered drawing already in place.
    if (judging_)
        return;
    judging_ = std::make_unique<WxEventWait::Scope>();
    // Each slice's redraws are drawn once, as the answer to the window's paint.
    judgedDrawing_ = std::make_unique<DeferredDrawing>(frame_.Map(), frame_.Panel());
}

void NetworkPlay::AnswerWhileJudging() {
    // The gathered redraws are handed over before the window answers, so its paint shows the slice
    // just judged. When nothing is being judged, only the answer remains.
    if (judgedDrawing_)
        judgedDrawing_->Flush();
    WxEventWait::Answer();
}

void NetworkPlay::EndJudging() {
    // Released in the reverse order of BeginJudging: the gathered drawing ends while input is
    // still held.
    judgedDrawing_.reset();
    judging_.reset();
}
