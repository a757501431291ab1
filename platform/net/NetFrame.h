#pragma once
// One frame of the network session and its wire form. Every packet on a connection is a
// 32-bit big-endian length followed by that many bytes. The first packet each way is a
// hello (NetHello.h); every later one is a frame: kind (1 byte), sequence, from and to
// (32-bit big-endian each), then the text, which holds no NUL.

#include <cstddef>
#include <cstdint>
#include <string>

enum class FrameKind : std::uint8_t {
    Message = 0,  // a command message of the game
    Joined = 1,   // from: the player who joined; text: its name
    Left = 2,     // from: the player who left; text: its name
    Checksum = 3, // text: the sender's battle checksum
    OrderEnd = 4, // a caller's order is complete: the messages it sent since its last order
                  // end are one change, judged and applied whole; no text
};

// Player id 0 addresses every player and stands for the session itself; the host is 1.
inline constexpr std::uint32_t kAllPlayers = 0;
inline constexpr std::uint32_t kHostPlayer = 1;

// The longest text of a frame; a longer one is refused before anything is allocated.
inline constexpr std::size_t kMaxFrameText = 16u * 1024 * 1024;
// kind, sequence, from, to
inline constexpr std::size_t kFrameHeaderBytes = 13;

struct NetFrame {
    FrameKind kind = FrameKind::Message;
    std::uint32_t sequence = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::string text;
};

// Why the host takes no frame of this kind and address from a caller: a frame to another
// caller, or one of the session's own notices (joined, left), which only the session
// itself sends. Null for a frame it takes; the host drops the link of a caller it refuses.
const char* CallerFrameRefusal(const NetFrame& frame);

// The frame as it goes on the wire, length included.
std::string EncodeFrame(const NetFrame& frame);
