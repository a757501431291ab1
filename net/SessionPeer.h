#pragma once
// One machine's part of a network session above its link: it stamps and sends this
// machine's messages, takes the frames of the others and executes them, keeps the roster
// as players join and leave, and compares battle checksums at each phase end.
//
// The host is the referee. Every caller frame names the last host sequence its sender had
// applied. A caller's order (the messages of one command: its moves, fire, assault,
// placement, rally, support call and the hex states sent with them) ends with an
// order-end frame; the host holds the order's messages until then and judges the order
// as one change: it refuses a message its sender may not send (CommandRights), one that
// does not parse or apply, one made before its sender applied another player's change
// (two players of one side acting at once would overwrite each other's stacks), and an
// order whose change the rules do not give its sender (ChangeRights). A refused order is
// taken back whole (BattleRollback) and reaches no other machine; an accepted one is
// passed on message by message. The messages that are no part of an order (chat, the
// roster, the key, ready, the phase end) are handled as they come, after any order their
// sender left open. A long order is judged in slices: every kJudgeSlice the window is let
// answer its events (RemoteView::AnswerWhileJudging) while it holds whatever would change
// the battle, and frames taken meanwhile wait until the order is kept or taken back. A caller that
// sends a roster message ('d', 'y', 'u', 'q'), which only the host sends, has its link dropped, and
// so has one whose frame names a host sequence the host never sent it. A refused caller gets the
// whole state and every assignment at most once per refused order, and its frames are dropped until
// they show it applied that state; how often it gets the state, and when refusals drop it, is
// ResyncBudget's. A link that has not joined (no 'e' taken) is sent no state: a refusal drops it.
// Each refusal is one line on standard error (peer, opcode, reason; never the text, which may hold
// a key). One who leaves without ever having been a player is a line on the message line, not a
// box.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/BattleRollback.h"
#include "net/ChangeRights.h"
#include "net/FrameLink.h"
#include "net/RemoteReceiver.h"
#include "net/ResyncBudget.h"

class AiControl;
class ModeState;
class RemoteView;
class SidePlayerLists;

class SessionPeer {
public:
    SessionPeer(FrameLink& link, AiControl& battle, ModeState& modes, SidePlayerLists& roster,
                RemoteView& view);

    RemoteReceiver& Receiver() { return receiver_; }
    bool IsHost() const { return link_.IsHost(); }

    // Sends one of this machine's messages to one player or all (0). A failed send loses
    // the session on a caller.
    bool Transmit(const std::string& text, std::uint32_t to = kAllPlayers);
    // The whole state 's' to one player or all.
    void SendStateTo(std::uint32_t to);
    // 't' for every player of both sides.
    void SendAssignmentsTo(std::uint32_t to);
    // 'd' and 't' for every player of both sides.
    void SendAllPlayersTo(std::uint32_t to);

    // A caller's: the messages sent since the last order end are one order.
    void EndOrder();
    // Whether a message is part of an order (else it stands alone).
    static bool IsOrderPart(char op);
    // What the host holds of one caller's open order.
    static constexpr std::size_t kMaxOrderMessages = 1u << 16;
    static constexpr std::size_t kMaxOrderBytes = 8u << 20;
    // How long the host judges an order before it lets the window answer again: a quarter
    // of a display frame, so that the window goes well under two frames without its events
    // even on a loaded machine.
    static constexpr std::chrono::milliseconds kJudgeSlice{4};
    // Another slice (tests: zero lets the window answer between every two messages).
    void SetJudgeSlice(std::chrono::steady_clock::duration slice) { judgeSlice_ = slice; }

    // Takes and handles every queued frame.
    void Drain();
    void Handle(const NetFrame& frame);
    // After this machine ended a phase or took a 'p': the battle checksum of the new phase.
    void OnPhaseEnd();

    // 't': the player's organisations on its side.
    static std::string AssignmentText(std::int32_t side, const struct PlayerRecord& r);

    // The last host sequence given (host) or applied (caller).
    std::uint32_t Sequence() const { return sequence_; }
    // A caller that lost the host.
    bool Lost() const { return lost_; }
    // Every refusal of this machine, as logged.
    const std::vector<std::string>& Refusals() const { return refusals_; }
    // Checksum frames that differed from the host's own.
    int ChecksumMismatches() const { return mismatches_; }
    // Host: how often refused callers are sent the battle, and when they are dropped.
    void SetResyncBudget(ResyncBudget budget) { resyncBudget_ = std::move(budget); }

private:
    void HandleNow(const NetFrame& f);
    void HandleAtHost(const NetFrame& f);
    // The host: runs a caller's held order and keeps or takes back all of it.
    void JudgeOrder(std::uint32_t peer);
    // Why the host refuses one of a caller's messages before it runs; empty when it may.
    std::string MessageRefusal(const NetFrame& f, const RemoteMessage& m);
    void HandleAtCaller(const NetFrame& f);
    void PlayerLeft(const NetFrame& f);
    void Refuse(std::uint32_t peer, char op, const std::string& why, bool resync);
    void Resync(std::uint32_t peer);
    void DropPeer(std::uint32_t peer);
    // Host: a message of this machine's sequence went to one caller, or to all (0).
    void NoteSent(std::uint32_t to);
    // Host: the last sequence sent to the caller.
    std::uint32_t SentTo(std::uint32_t peer) const;
    std::uint32_t PhaseKey() const;

    FrameLink& link_;
    AiControl& battle_;
    ModeState& modes_;
    SidePlayerLists& roster_;
    RemoteView& view_;
    RemoteReceiver receiver_;
    ChangeRights rights_;
    BattleRollback rollback_;
    struct HeldOrder {
        std::vector<NetFrame> frames;
        std::size_t bytes = 0;
    };
    std::map<std::uint32_t, HeldOrder> orders_; // host: each caller's open order
    bool orderOpen_ = false;                    // caller: messages sent since the order end
    std::set<std::uint32_t> dropped_;           // host: links dropped, not yet left
    std::uint32_t sequence_ = 0;
    bool lost_ = false;
    std::uint32_t sender_ = 0;                          // the sender of the frame being handled
    std::map<std::uint32_t, std::uint32_t> lastChange_; // host: player -> its last change
    std::map<std::uint32_t, std::uint32_t> resyncAt_;   // host: refused caller -> its 's'
    std::set<std::uint32_t> joined_;                    // host: callers whose 'e' was taken
    std::map<std::uint32_t, std::uint64_t> checksums_;  // host: phase -> its checksum
    ResyncBudget resyncBudget_;                         // host
    std::uint32_t sentAll_ = 0;                         // host: last sequence sent to all
    std::map<std::uint32_t, std::uint32_t> sentTo_;     // host: to one caller alone
    std::vector<std::string> refusals_;
    int mismatches_ = 0;
    std::chrono::steady_clock::duration judgeSlice_ = kJudgeSlice;
    bool judging_ = false;          // host: an order is being judged
    std::deque<NetFrame> deferred_; // host: frames taken meanwhile
};
