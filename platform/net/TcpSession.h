#pragma once
// A session of players over TCP: one machine hosts (listens and gives each caller its
// player id), the others call it. One network thread reads and writes every connection;
// it checks each peer's hello and frames, queues the frames it receives and calls the
// notice, which must only post to the user-interface thread. That thread takes the frames
// with Receive and sends with Send; no call of this class blocks on the network except
// Join, for at most the hello timeout.
//
// The host gives out ids from 2 upwards, never reusing one; it stamps every frame it
// receives with the sender's id and passes on nothing by itself: its user decides what to
// relay (Relay). A caller may only address every player or the host. A peer that sends a
// malformed or oversized packet, a wrong hello or none in time, or that stops sending in
// the middle of a frame is dropped, and so is a link whose outgoing queue overflows or that
// takes none of its queued bytes for the send timeout. Everything received and not yet
// taken is held to a byte budget: over the session's budget (or a full queue) reading stops
// until the user takes frames again; a link over its own budget is dropped. On the host a
// caller may not send the session's own notices (joined, left): such a frame drops its link.
// Links that have not said hello are capped, over all and per remote address, and the accept
// loop backs off while the process has no descriptors left. With a join timeout the host's
// user must admit each caller (Admit) within that time after its hello, or its link is
// closed; the callers waiting to be admitted are capped too, over all and per address. Only
// admitted callers are players: a link waiting for its hello or its admission takes no
// player's place. When a cap of all is reached, the oldest waiting link of the address that
// holds the most gives way to the new one, so that idle links of a few addresses never keep
// a caller from another out. The hellos of one address may be paced: those that come faster
// wait their turn before they are answered.
//
// The notice is called when a frame is queued and none was waiting since the user last
// found the queue empty: a user that stops taking frames before Receive answers false
// must come back for the rest by itself.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/NetFrame.h"
#include "platform/net/NetHello.h"

struct TcpOptions {
    ApplicationId application{};
    std::uint32_t version = 1;
    std::string name; // this player's name, cut to kMaxHelloName bytes
    std::chrono::milliseconds helloTimeout{10000};
    std::size_t receiveQueueFrames = 4096;
    // Bytes queued to send on one link; more drops the link. Room for the largest frame
    // and what follows it.
    std::size_t sendQueueBytes = kMaxFrameText + (1u << 20);
    // A link with bytes queued to send that takes none of them for this long is dropped.
    std::chrono::milliseconds sendTimeout{30000};
    std::size_t maxPlayers = 16; // admitted callers and the host
    // The longest frame text taken from a peer; a longer one drops the link.
    std::size_t maxFrameText = kMaxFrameText;
    // Bytes received and not yet taken, over all links: reading stops above it.
    std::size_t sessionBudgetBytes = 64u * 1024 * 1024;
    // Bytes received from one link and not yet taken; 0 for none. A link above it is
    // dropped.
    std::size_t linkBudgetBytes = 0;
    // A link that sends nothing for this long while a frame of it is unfinished is dropped.
    std::chrono::milliseconds frameTimeout{10000};
    // Links accepted that have not said hello yet: from one address (more are closed at
    // once) and over all (the next one takes the place of the oldest of the address with the
    // most).
    std::size_t maxUnhelloed = 64;
    std::size_t maxUnhelloedPerAddress = 4;
    // The host: how long after its hello a caller may wait to be admitted; 0 admits every
    // caller at its hello.
    std::chrono::milliseconds joinTimeout{0};
    // Callers that said hello and wait to be admitted: from one address (more are closed at
    // their hello) and over all (as for links without a hello).
    std::size_t maxUnjoinedPerAddress = 4;
    std::size_t maxUnjoined = 32;
    // The host answers the hellos of one address this many at once and then this many a
    // second; a hello that comes sooner waits its turn unanswered. 0: no pace.
    std::size_t helloBurst = 0;
    std::size_t hellosPerSecond = 0;
};

class TcpSession {
public:
    explicit TcpSession(TcpOptions options);
    ~TcpSession();
    TcpSession(const TcpSession&) = delete;
    TcpSession& operator=(const TcpSession&) = delete;

    // Called on the network thread whenever frames were queued. Set it before Host or Join.
    void SetNotice(std::function<void()> notice);

    // Listens on the address and port (0 picks a free port) and starts the network thread.
    bool Host(const std::string& address, std::uint16_t port);
    // The port listened on.
    std::uint16_t Port() const;
    // Calls a host and waits for its hello, at most the hello timeout.
    bool Join(const std::string& address, std::uint16_t port);

    bool IsHost() const;
    // This player's id: kHostPlayer on the host, the id the host gave on a caller.
    std::uint32_t LocalId() const;
    // A caller's: the name the host gave in its hello.
    std::string HostName() const;
    // The host: listening. A caller: its link to the host lives.
    bool IsOpen() const;

    // Sends a frame from this player; to is a player id or kAllPlayers. False when there
    // is no such live link (a caller that lost the host, a player who left).
    bool Send(std::uint32_t to, FrameKind kind, std::uint32_t sequence, const std::string& text);
    // The host passes on a frame it received, keeping its sender; kAllPlayers sends it to
    // every caller but its sender.
    bool Relay(const NetFrame& frame, std::uint32_t to);
    // The host closes a caller's link; its Left frame follows.
    void Drop(std::uint32_t id);
    // The host's user takes the caller as a player: its join timeout no longer runs. False
    // when it cannot be one: its link is gone, or the session holds as many players as it
    // may (its link is then closed).
    bool Admit(std::uint32_t id);

    // The next queued frame; false when none is queued.
    bool Receive(NetFrame& frame);

    // Bytes received and not yet taken (frames queued, pieces of frames being read).
    std::size_t PendingBytes() const;

    // Stops the network thread and closes every link. Safe to call more than once.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
