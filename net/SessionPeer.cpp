/*
 * Runs one machine's end of a networked game, as host or as caller. Transmit sends local messages
 * out; Drain takes frames in and passes them on by role. The host holds the parts of a caller's
 * order until the order ends, then runs them on the real battle and either relays them all or
 * takes them all back. The sequence number ties this together: the host raises it as it sends, a
 * caller stamps its messages with the highest it has seen, and the host compares the two to find
 * messages made before a change or a resent battle.
 */
#include "net/SessionPeer.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "net/BattleChecksum.h"
#include "net/CommandRights.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SidePlayerLists.h"

namespace {

const char* const kMultiPlayer = "Multi-Player Message";
// Checksums kept by the host for callers that lag behind.
constexpr std::size_t kKeptChecksums = 16;

std::string NameOf(const NetFrame& f) {
    const std::string name = CleanText(f.text, SidePlayerLists::kMaxName);
    return name.empty() ? "Unknown" : name;
}

} // namespace

// The receiver, the rights and the rollback share one battle, so an order is executed, judged and
// taken back in place.
SessionPeer::SessionPeer(FrameLink& link, AiControl& battle, ModeState& modes,
                         SidePlayerLists& roster, RemoteView& view)
    : link_(link), battle_(battle), modes_(modes), roster_(roster), view_(view),
      receiver_(battle, modes, roster, view), rights_(battle, roster), rollback_(battle) {
    receiver_.SetLocalId(link.LocalId());
}

bool SessionPeer::IsOrderPart(char op) {
    // strchr also finds the terminating zero, so the '\0' that stands for an empty text must be
    // ruled out first.
    return op != '\0' && std::strchr("BCDEFGJSabfghilmorvwx", op) != nullptr;
}

void SessionPeer::EndOrder() {
    // With no order part sent since the last end there is nothing to close, so repeated calls send
    // one OrderEnd.
    if (IsHost() || !orderOpen_ || lost_)
        return;
    orderOpen_ = false;
    link_.Send(kHostPlayer, FrameKind::OrderEnd, sequence_, std::string());
}

bool SessionPeer::Transmit(const std::string& text, std::uint32_t to) {
    if (lost_)
        return false;
    if (!IsHost()) {
        // A message that stands alone ends the order before it.
        if (!text.empty() && IsOrderPart(text[0]))
            orderOpen_ = true;
        else
            EndOrder();
    }
    bool sent;
    if (IsHost()) {
        // The host numbers a message before sending it. A caller leaves the number alone and sends
        // the last one it took in, which tells the host what the message was based on.
        ++sequence_;
        // Only what every caller sees counts as a change they must have applied.
        if (to == kAllPlayers && !text.empty() && CommandRights::IsChange(text[0]))
            lastChange_[kHostPlayer] = sequence_;
        if (to == kAllPlayers && text.size() >= 2 && text[0] == 'c' && text[1] == '1') {
            // A side-only line goes to the callers of the host's side alone.
            const std::int32_t side = roster_.SideOf(kHostPlayer);
            for (const PlayerRecord& p : roster_.Side(side))
                if (p.id != kHostPlayer) {
                    // Just the receivers' marks move up. Any other caller that named this number
                    // would be refused in HandleAtHost.
                    NoteSent(p.id);
                    link_.Send(p.id, FrameKind::Message, sequence_, text);
                }
            return true;
        }
        NoteSent(to);
        sent = link_.Send(to, FrameKind::Message, sequence_, text);
        // A caller who left is no loss to the host.
        sent = sent || to != kAllPlayers;
    } else {
        sent = link_.Send(to, FrameKind::Message, sequence_, text);
        if (!sent) {
            lost_ = true;
            view_.ShowMessage("Connection to other players has been lost", kMultiPlayer);
            view_.EndSession();
        }
    }
    // Done after the send, so a caller's checksum follows its own 'p' to the host.
    if (text == "p")
        OnPhaseEnd();
    return sent;
}

// Sends an 's' message: this machine's side on the first line, then the battle text. Going through
// Transmit gives it a number of its own, which Resync reads from sequence_ right after.
void SessionPeer::SendStateTo(std::uint32_t to) {
    std::ostringstream out;
    out << 's' << modes_.localSide << '\n';
    battle_.WriteBattle(out);
    Transmit(out.str(), to);
}

// The count of organisations comes before the list. Side 1, player 7 with 12 and 15 gives "t1 7
// 2", then "12" and "15" on lines of their own.
std::string SessionPeer::AssignmentText(std::int32_t side, const PlayerRecord& r) {
    std::ostringstream t;
    t << 't' << side << ' ' << r.id << ' ' << r.orgs.size();
    for (const std::int32_t org : r.orgs)
        t << '\n' << org;
    return t.str();
}

void SessionPeer::SendAssignmentsTo(std::uint32_t to) {
    for (std::int32_t side = 0; side < 2; ++side)
        for (const PlayerRecord& r : roster_.Side(side))
            Transmit(AssignmentText(side, r), to);
}

void SessionPeer::SendAllPlayersTo(std::uint32_t to) {
    for (std::int32_t side = 0; side < 2; ++side)
        for (const PlayerRecord& r : roster_.Side(side)) {
            // Each player's 'd' record goes out before the 't' assignment that names the same id.
            std::ostringstream d;
            d << 'd' << side << ' ' << r.id << ' ' << r.name;
            Transmit(d.str(), to);
            Transmit(AssignmentText(side, r), to);
        }
}

void SessionPeer::Drain() {
    NetFrame f;
    while (link_.Receive(f))
        Handle(f);
}

void SessionPeer::Handle(const NetFrame& f) {
    if (judging_) {
        // Taken while the window answered in the middle of an order's judging: it waits
        // until that order is kept or taken back, in the order it came.
        deferred_.push_back(f);
        return;
    }
    HandleNow(f);
    // Judging inside HandleNow may have queued frames. A queued frame can start another judging
    // and queue more, but those join the back, so the order of arrival holds.
    while (!deferred_.empty() && !judging_) {
        // Taken off the queue before it is handled, because a nested Handle may push to the queue
        // meanwhile.
        const NetFrame next = std::move(deferred_.front());
        deferred_.pop_front();
        HandleNow(next);
    }
}

void SessionPeer::HandleNow(const NetFrame& f) {
    sender_ = f.from;
    if (IsHost())
        HandleAtHost(f);
    else
        HandleAtCaller(f);
}

// Gives each side's phase its own number, rising with play: turn 5, side 1 is 11 and turn 6, side
// 0 is 12.
std::uint32_t SessionPeer::PhaseKey() const {
    return static_cast<std::uint32_t>(battle_.turn.turn) * 2u +
           static_cast<std::uint32_t>(battle_.turn.side & 1);
}

// Both ends take a checksum when a phase ends. The host stores its own under the phase key; a
// caller sends its sum with the key, and HandleAtHost compares them.
void SessionPeer::OnPhaseEnd() {
    const std::uint64_t sum = BattleChecksum(battle_);
    if (IsHost()) {
        rights_.PhaseEnded();
        checksums_[PhaseKey()] = sum;
        // A caller whose phase has gone from this store is not compared at all.
        while (checksums_.size() > kKeptChecksums)
            checksums_.erase(checksums_.begin());
    } else if (!lost_) {
        link_.Send(kHostPlayer, FrameKind::Checksum, sequence_, ChecksumText(PhaseKey(), sum));
    }
}

// Logs the refusal, then acts on it. On the host a peer that has not joined is dropped whatever
// resync says; otherwise resync asks for the battle to be sent again, within the budget.
void SessionPeer::Refuse(std::uint32_t peer, char op, const std::string& why, bool resync) {
    char line[200];
    const unsigned char shown = static_cast<unsigned char>(op);
    std::snprintf(line, sizeof line, "network: peer %u: '%c' refused: %s", peer,
                  shown >= 0x20 && shown < 0x7f ? op : '?', why.c_str());
    std::fprintf(stderr, "%s\n", line);
    refusals_.push_back(line);
    if (IsHost() && peer != kHostPlayer && !joined_.count(peer)) {
        // A link that has not joined plays no part: it is sent nothing, and goes.
        DropPeer(peer);
        return;
    }
    if (resync)
        Resync(peer);
}

void SessionPeer::DropPeer(std::uint32_t peer) {
    // The mark stays until the peer's Left frame. Until then HandleAtHost ignores orders and
    // messages of that peer still in the queue.
    dropped_.insert(peer);
    link_.Drop(peer);
}

void SessionPeer::NoteSent(std::uint32_t to) {
    if (to == kAllPlayers)
        sentAll_ = sequence_;
    else
        sentTo_[to] = sequence_;
}

// The highest number the peer can have seen is the larger of its own mark and the broadcast mark.
// With a broadcast at 15, an own mark of 12 gives 15 and one of 18 gives 18.
std::uint32_t SessionPeer::SentTo(std::uint32_t peer) const {
    const auto it = sentTo_.find(peer);
    return it == sentTo_.end() || it->second < sentAll_ ? sentAll_ : it->second;
}

void SessionPeer::Resync(std::uint32_t peer) {
    switch (resyncBudget_.OnRefusal(peer, PhaseKey(), ResyncBudget::Clock::now())) {
    case ResyncBudget::Answer::kDrop:
        DropPeer(peer); // its Left frame follows, handled as any player's leaving
        return;
    case ResyncBudget::Answer::kHold:
        return;
    case ResyncBudget::Answer::kSend:
        break;
    }
    SendStateTo(peer);
    // sequence_ is now the state message's number. It must be read before the assignments below
    // raise it further.
    resyncAt_[peer] = sequence_;
    // The state resets the assignments where it lands.
    SendAssignmentsTo(peer);
}

void SessionPeer::PlayerLeft(const NetFrame& f) {
    if (roster_.SideOf(f.from) < 0) {
        // A link that never joined was no player: nothing to hold the game up for.
        view_.ShowLine("Player '" + NameOf(f) + "' has left the game");
        return;
    }
    const std::int32_t local = modes_.localSide;
    // Noted before the removal, which can make the local player the commander. Only a change from
    // no to yes is announced below.
    const bool wasCommander = roster_.IsCommander(link_.LocalId(), local);
    roster_.RemovePlayer(f.from);
    view_.OnRosterChanged();
    view_.ShowMessage("Player '" + NameOf(f) + "' has left the game", kMultiPlayer);
    if (!wasCommander && roster_.IsCommander(link_.LocalId(), local)) {
        view_.ShowMessage("You are the Commander for your side", "");
        view_.RestartTurnTimer();
        view_.EnableCommanderButtons(true);
    }
}

void SessionPeer::HandleAtHost(const NetFrame& f) {
    const std::uint32_t peer = f.from;
    switch (f.kind) {
    case FrameKind::Joined:
        view_.ShowLine("Player '" + NameOf(f) + "' has joined the game");
        // While the host waits for a key the battle is held back, but the roster is sent either
        // way.
        if (!modes_.hostWaitsForKey)
            SendStateTo(peer);
        SendAllPlayersTo(peer);
        return;
    case FrameKind::Left:
        // Every mark kept for the peer goes, so the same id coming back starts afresh.
        dropped_.erase(peer);
        orders_.erase(peer);
        joined_.erase(peer);
        lastChange_.erase(peer);
        resyncAt_.erase(peer);
        resyncBudget_.Forget(peer);
        sentTo_.erase(peer);
        PlayerLeft(f);
        return;
    case FrameKind::Checksum: {
        std::uint32_t phase = 0;
        std::uint64_t sum = 0;
        if (!ParseChecksumText(f.text, phase, sum)) {
            Refuse(peer, '#', "malformed checksum", false);
            return;
        }
        auto it = checksums_.find(phase);
        // No comparison while a resent battle is on its way, since the sum may have been taken
        // before it arrived. A phase the host holds no sum for is passed over too.
        if (it != checksums_.end() && it->second != sum && !resyncAt_.count(peer)) {
            ++mismatches_;
            Refuse(peer, '#', "battle checksum differs", true);
        }
        return;
    }
    case FrameKind::OrderEnd:
        if (!dropped_.count(peer))
            JudgeOrder(peer);
        return;
    case FrameKind::Message:
        break;
    }
    if (dropped_.count(peer))
        return; // queued before its link was dropped
    const char op = f.text.empty() ? '\0' : f.text[0];
    if (op == 'd' || op == 'y' || op == 'u' || op == 'q') {
        // The roster is the host's: a caller that claims to change it is not playing.
        orders_.erase(peer);
        Refuse(peer, op, "roster message from a caller", false);
        dropped_.insert(peer);
        link_.Drop(peer);
        return;
    }
    if (f.sequence > SentTo(peer)) {
        // No honest caller names a change it was never sent: the skip below would trust it.
        Refuse(peer, op, "names a host sequence it was never sent", false);
        DropPeer(peer);
        return;
    }
    if (auto it = resyncAt_.find(peer); it != resyncAt_.end()) {
        // If the state went out as 40, messages stamped 39 or less are ignored, and the first
        // stamped 40 or more ends the wait.
        if (f.sequence < it->second)
            return; // made before the peer took the state it was sent
        resyncAt_.erase(it);
    }
    if (IsOrderPart(op)) {
        if (!joined_.count(peer)) {
            // A link that has not joined gives no orders: nothing of it is held.
            orders_.erase(peer);
            Refuse(peer, op, "an order from a link that has not joined", false);
            return;
        }
        // Parts are stored here unparsed and unexecuted; JudgeOrder looks at them when the order
        // ends. The part that goes past either limit discards the whole order.
        HeldOrder& order = orders_[peer];
        order.bytes += f.text.size();
        order.frames.push_back(f);
        if (order.frames.size() > kMaxOrderMessages || order.bytes > kMaxOrderBytes) {
            // Its remaining frames were made before the state it is sent now.
            orders_.erase(peer);
            Refuse(peer, op, "order too long", true);
        }
        return;
    }
    // A message that stands alone: what its sender sent before it was one order.
    JudgeOrder(peer);
    if (resyncAt_.count(peer))
        return; // that order was refused; this came before the state its sender is sent
    const std::string malformed = RemoteMessage::Refusal(f.text);
    if (!malformed.empty()) {
        Refuse(peer, op, malformed, true);
        return;
    }
    // Dereferencing the result relies on Refusal having found nothing wrong just above.
    const RemoteMessage m = *RemoteMessage::Parse(f.text);
    if (const std::string why = MessageRefusal(f, m); !why.empty()) {
        Refuse(peer, op, why, true);
        return;
    }
    // Asked after the other checks and before Execute, so a full session leaves the roster
    // unchanged.
    if (op == 'e' && !link_.Admit(peer)) {
        Refuse(peer, op, "the session is full", false);
        return;
    }
    const RemoteReceiver::Result r = receiver_.Execute(m);
    if (!r.ok) {
        Refuse(peer, op, r.refusal, true);
        return;
    }
    // From here on the peer's order parts are held instead of refused.
    if (op == 'e')
        joined_.insert(peer);
    if (op == 'k')
        return; // for the host alone
    ++sequence_;
    // The relayed frame carries the host's new number but keeps the peer as its sender.
    NetFrame out{FrameKind::Message, sequence_, peer, kAllPlayers, f.text};
    if (op == 'c' && m.values[0] != 0) {
        // A side-only line goes to the players of the sender's side alone.
        const std::int32_t side = roster_.SideOf(peer);
        if (side >= 0)
            for (const PlayerRecord& p : roster_.Side(side))
                if (p.id != peer && p.id != kHostPlayer) {
                    NoteSent(p.id);
                    link_.Relay(out, p.id);
                }
    } else {
        NoteSent(kAllPlayers);
        link_.Relay(out, kAllPlayers);
    }
    if (CommandRights::IsChange(op))
        lastChange_[peer] = sequence_;
    if (op == 'p')
        OnPhaseEnd();
}

// Applies the sender's rights first, then the order of changes. If player 3's change went out as
// 25, a change by player 4 stamped 24 was made without it and is refused, while one stamped 25
// passes. A sender's own changes do not count against it.
std::string SessionPeer::MessageRefusal(const NetFrame& f, const RemoteMessage& m) {
    const CommandRights::Sender s{f.from, f.to, joined_.count(f.from) != 0, battle_.turn.side,
                                  modes_.localSide};
    if (std::string why = CommandRights::HostRefusal(m, s, roster_); !why.empty())
        return why;
    if (CommandRights::IsChange(m.op))
        for (const auto& [player, seq] : lastChange_)
            if (player != f.from && seq > f.sequence)
                return "made before applying another player's change";
    return {};
}

// Runs a held order message by message on the real battle, with a check before and after each and
// one of the whole at the end. The first reason found stops it and the battle is restored; with
// none, all its messages are relayed. Other callers therefore see a whole order or nothing.
void SessionPeer::JudgeOrder(std::uint32_t peer) {
    auto held = orders_.find(peer);
    // No fault: the order may already have been refused as too long, or judged when a message that
    // stands alone came in.
    if (held == orders_.end())
        return;
    const std::vector<NetFrame> frames = std::move(held->second.frames);
    orders_.erase(held);
    if (frames.empty())
        return;
    // Until the order is kept or taken back nothing else may touch the battle.
    struct Judging {
        SessionPeer& self;
        explicit Judging(SessionPeer& s) : self(s) {
            self.judging_ = true;
            self.view_.BeginJudging();
        }
        // Runs on every way out of the function. The flag falls last, so frames that come in
        // during EndJudging are still deferred.
        ~Judging() {
            self.view_.EndJudging();
            self.judging_ = false;
        }
    } judging(*this);
    auto sliceEnd = std::chrono::steady_clock::now() + judgeSlice_;
    // Lets the window handle its events once the time slice is used up. It is called between
    // messages, so none is interrupted halfway.
    const auto answerWhenDue = [&] {
        if (std::chrono::steady_clock::now() < sliceEnd)
            return;
        view_.AnswerWhileJudging();
        sliceEnd = std::chrono::steady_clock::now() + judgeSlice_;
    };
    rights_.BeginOrder(peer);
    std::string why;
    char op = '\0';
    bool change = false;
    for (const NetFrame& f : frames) {
        if (&f != &frames.front())
            answerWhenDue();
        op = f.text[0];
        why = RemoteMessage::Refusal(f.text);
        if (!why.empty())
            break;
        const RemoteMessage m = *RemoteMessage::Parse(f.text);
        why = MessageRefusal(f, m);
        if (why.empty())
            why = rights_.Before(m);
        if (!why.empty())
            break;
        // Must come before Execute, while the battle is still as this message finds it; otherwise
        // Restore could not bring that state back.
        rollback_.Keep(m);
        const RemoteReceiver::Result r = receiver_.Execute(m);
        if (!r.ok) {
            why = r.refusal;
            break;
        }
        why = rights_.After(m, rollback_);
        if (!why.empty())
            break;
        change = change || CommandRights::IsChange(op);
    }
    if (why.empty()) {
        // A refusal of the order as a whole is logged under its first message. The breaks above
        // leave op at the message that failed.
        op = frames.front().text[0];
        why = rights_.Judge(rollback_);
    }
    if (!why.empty()) {
        // Nothing of the order stays, and nothing of it went on.
        rollback_.Restore();
        view_.RedrawMap();
        // Must follow Restore: a resync writes out the battle as it stands, which may hold nothing
        // of the refused order.
        Refuse(peer, op, why, true);
        return;
    }
    rollback_.Clear();
    rights_.Accepted();
    // Sent on in slices as well, still judging: nothing else goes out between them.
    for (const NetFrame& f : frames) {
        answerWhenDue();
        ++sequence_;
        link_.Relay({FrameKind::Message, sequence_, peer, kAllPlayers, f.text}, kAllPlayers);
    }
    // One mark after the loop is enough, since frames that arrive meanwhile are deferred and
    // SentTo is not asked until they are handled.
    NoteSent(kAllPlayers);
    // The number of the last message stands for the whole order. Three messages relayed as 31 to
    // 33 store 33, so another player's change stamped 32 is refused.
    if (change)
        lastChange_[peer] = sequence_;
}

void SessionPeer::HandleAtCaller(const NetFrame& f) {
    switch (f.kind) {
    case FrameKind::Joined:
        view_.ShowLine("Player '" + NameOf(f) + "' has joined the game");
        return;
    case FrameKind::Left:
        if (f.from == kHostPlayer) {
            lost_ = true;
            view_.ShowMessage("Connection to other players has been lost", kMultiPlayer);
            view_.EndSession();
            return;
        }
        PlayerLeft(f);
        return;
    case FrameKind::Checksum:
    case FrameKind::OrderEnd:
        return;
    case FrameKind::Message:
        break;
    }
    // Raised before the message is executed and never lowered, so the next message sent from here
    // shows the host how far this caller has got.
    if (f.sequence > sequence_)
        sequence_ = f.sequence;
    const char op = f.text.empty() ? '\0' : f.text[0];
    if (CommandRights::IsHostOnly(op) && f.from != kHostPlayer) {
        Refuse(f.from, op, "only the host sends it", false);
        return;
    }
    const RemoteReceiver::Result r = receiver_.Execute(f.text);
    if (!r.ok) {
        // A caller just logs the refusal and asks for nothing; a battle that now differs can show
        // in the checksum at the phase end.
        Refuse(f.from, op, r.refusal, false);
        return;
    }
    // Comes after Execute, so the checksum is of the battle with the 'p' applied.
    if (op == 'p')
        OnPhaseEnd();
}
