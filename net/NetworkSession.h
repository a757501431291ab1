#pragma once
// One machine's network session over TCP: the link, the session logic above it
// (SessionPeer) and the broadcasts turned into its messages. The frame and the headless
// peer each own one and give it their RemoteView.
//
// The TCP session's network thread only calls the notice, which must post to the thread
// that owns the battle; that thread then calls Drain. Drain takes frames for one slice of
// time at most and then asks to be called again (the continuation, or the notice when none
// was set), so that a flood of frames never keeps that thread from its other work for long;
// the frames keep their order. A received phase end is not run inside
// the frame that carried it: the frame is first passed on and checksummed as the sender
// saw it (before the phase advanced), then the owner's phase-advance callback runs. A lost
// session is likewise ended by the owner's end callback at the next Drain, never from
// inside a send or a receiver, which are still using it.
//
// Before this machine's 'p' goes out, every hex whose state differs from what the last
// phase end (or the last battle sent or taken whole) or this machine's last message about it
// left is sent as 'g' (SharedHexes), every support entry whose missions or next arrival changed
// as 'S', and every arrived group of the side that was placed as 'r', so that every machine's
// battle checksum of the phase end is the same.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/MessageBroadcastSink.h"
#include "net/SessionPeer.h"
#include "net/SharedHexes.h"
#include "net/TcpFrameLink.h"
#include "platform/net/TcpSession.h"

class AiControl;
class ModeState;
class RemoteView;
class SidePlayerLists;

class NetworkSession {
public:
    // The game's fixed identifier on the wire, and the protocol version.
    static const ApplicationId& Application();
    // 2: a caller ends each order with an order-end frame.
    static constexpr std::uint32_t kVersion = 2;
    static constexpr std::uint16_t kDefaultPort = 47624;
    // The name every hosted session shows.
    static constexpr const char* kSessionName = "Kalvaro";
    // What the host holds of what callers sent and it has not handled yet. A caller's
    // largest message is a move of two full hexes or a full assignment list, far below a
    // mebibyte; only the host sends whole battles, up to the frame limit, so a caller takes
    // frames up to that limit from it.
    static constexpr std::size_t kMaxCallerFrame = 1u << 20;
    static constexpr std::size_t kLinkBudget = 4u << 20;
    static constexpr std::size_t kHostBudget = 32u << 20;
    static constexpr std::size_t kCallerBudget = 3 * kMaxFrameText;
    // What the host queues to send to one caller: the largest battle that can travel and
    // the messages that follow it. A caller that takes none of it for the time is dropped.
    static constexpr std::size_t kSendQueue = kMaxFrameText + (1u << 20);
    static constexpr std::chrono::milliseconds kSendTimeout{20000};
    // A caller that said hello and has not sent its join message within this time is
    // closed (the player's choice of session lies in between: the caller calls again).
    static constexpr std::chrono::milliseconds kJoinTimeout{15000};
    // The host answers the hellos of one address this many at once and then this many a
    // second (a hello that comes sooner waits its turn), so that a stranger who calls,
    // takes the battle and leaves over and over is sent the battle no more often.
    static constexpr std::size_t kHelloBurst = 4;
    static constexpr std::size_t kHellosPerSecond = 4;
    // The longest one drain takes frames before it lets the thread's other work run.
    static constexpr std::chrono::milliseconds kDrainSlice{8};

    NetworkSession(AiControl& battle, ModeState& modes, SidePlayerLists& roster, RemoteView& view);
    ~NetworkSession();
    NetworkSession(const NetworkSession&) = delete;
    NetworkSession& operator=(const NetworkSession&) = delete;

    // Called on the network thread when frames are queued (and on this thread when the
    // session asks to be ended): it must post a call of Drain. Set before Host or Join.
    void SetNotice(std::function<void()> notice) { notice_ = std::move(notice); }
    // Called on the owner's thread when a drain stopped with frames left: it must arrange a
    // call of Drain once the thread's pending work ran. Without it the notice is called.
    void SetContinue(std::function<void()> more) { continue_ = std::move(more); }
    // A received phase end, run after its frame was handled.
    void SetPhaseAdvance(std::function<void()> advance) { advance_ = std::move(advance); }
    // The session was lost or is to end: the owner closes it (Close) and leaves the mode.
    void SetEnded(std::function<void()> ended) { ended_ = std::move(ended); }
    // A caller's order: everything this machine sends for one command is one change for the
    // host, ended by EndOrder once the command is done. A window that cannot name the end
    // of every command sets a poster, called when an order opens, that posts EndOrder to run
    // once the event being handled is over.
    void SetOrderEndPoster(std::function<void()> post) { orderEndPoster_ = std::move(post); }
    void EndOrder();

    // Listens on the address and port (0: any free port), with the host as the first player
    // of the local side. False when it cannot listen.
    bool Host(const std::string& playerName, const std::string& address, std::uint16_t port);
    // Calls the host; false when no host answers with the game's hello in time. The join
    // message goes with SendJoin once the player chose to stay.
    bool Join(const std::string& playerName, const std::string& address, std::uint16_t port);
    // 'e': this caller's id, its side as seen with the host on side 0, and its name. The
    // roster is emptied first: the host's lists follow.
    void SendJoin();
    // Ends the session: the network thread stops and every link closes.
    void Close();

    bool Active() const { return peer_ != nullptr; }
    SessionPeer* Peer() const { return peer_.get(); }
    MessageBroadcastSink* Sink() const { return sink_.get(); }
    std::uint32_t LocalId() const;
    std::uint16_t Port() const;
    // A caller's: the host's player name.
    std::string HostName() const;
    // The link lives: on a caller, the host has not closed it.
    bool IsOpen() const { return tcp_ && tcp_->IsOpen(); }
    const std::string& PlayerName() const { return playerName_; }

    // Takes the queued frames for one slice (see above); true when frames are left.
    bool Drain();
    // What the view's AdvancePhase (false) and EndSession ask.
    void RequestPhaseAdvance() { advancePending_ = true; }
    void RequestEnd();
    bool EndRequested() const { return endRequested_; }

    // One of this machine's messages to one player or all (0); false when not sent.
    bool Transmit(const std::string& text, std::uint32_t to = kAllPlayers);
    // 'k' with the key's hash (an empty key stays empty), to the host.
    void SendKey(const std::string& key);

private:
    bool Start(const std::string& playerName, bool host);
    void MakePeer();

    AiControl& battle_;
    ModeState& modes_;
    SidePlayerLists& roster_;
    RemoteView& view_;
    std::function<void()> notice_, continue_, advance_, ended_, orderEndPoster_;
    bool orderEndPosted_ = false;
    std::unique_ptr<TcpSession> tcp_;
    std::unique_ptr<TcpFrameLink> link_;
    std::unique_ptr<SessionPeer> peer_;
    std::unique_ptr<MessageBroadcastSink> sink_;
    // The phase end's common state: each hex, and each support entry's text.
    void SnapshotShared();
    bool SendChangedShared();
    // After a message of this machine to every player: the hexes whose state it carried.
    void NoteSentHexes(const std::string& text);
    // After an 'r' of this machine: the group it placed leaves the shared arrivals.
    void NoteSentPlacement(const std::string& text);

    void SnapshotArrivals();

    SharedHexes shared_;
    std::vector<std::string> supports_;
    // The arrived groups of each side as last shared (compared by identity, never read).
    std::vector<const void*> arrivals_[2];
    std::string playerName_;
    bool advancePending_ = false;
    bool endRequested_ = false;
    bool draining_ = false;
    // A caller takes the battle's messages only once the host's battle came ('s'): the
    // frames the host sent to every player while this caller's join was on its way are about
    // a battle it does not hold yet.
    bool stateTaken_ = false;
};
