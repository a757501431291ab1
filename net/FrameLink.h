#pragma once
// The link of one machine to the others of a session, as the session logic uses it: the
// TCP session in play, an in-memory link in tests.

#include <cstdint>
#include <string>

#include "platform/net/NetFrame.h"

class FrameLink {
public:
    virtual ~FrameLink() = default;
    // Sends a frame from this machine; false when the link is dead.
    virtual bool Send(std::uint32_t to, FrameKind kind, std::uint32_t sequence,
                      const std::string& text) = 0;
    // The host passes on a caller's frame, keeping its sender; to 0 sends it to every
    // caller but the sender.
    virtual bool Relay(const NetFrame& frame, std::uint32_t to) = 0;
    // The host closes a caller's link; its Left frame follows.
    virtual void Drop(std::uint32_t id) = 0;
    // The host takes the caller as a player (its join message): a link that is not admitted
    // within the session's time is closed. False when the session has no place for it.
    virtual bool Admit(std::uint32_t /*id*/) { return true; }
    // The next frame received; false when none is queued.
    virtual bool Receive(NetFrame& frame) = 0;
    virtual std::uint32_t LocalId() const = 0;
    bool IsHost() const { return LocalId() == kHostPlayer; }
};
