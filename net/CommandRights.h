#pragma once
// Who may send which command message in a network session. The host checks every message
// of a caller before it applies or passes it on; a caller takes the host's own opcodes only
// from the host.
//  - a player of the side to move: the cues, fire, hex states, objectives, moves, tallies,
//    its side's support entries;
//  - that side's commander also: the phase's start and end, placements, the last minute;
//  - the host alone: the state, the roster ('d', 'y', 'u', 'q') and the timer;
//  - 't' the host or the commander of the side it names; 'e' (once) and 'j' only about the
//    sender; 'k' the commander of the side opposite the host, to the host only; chat anyone.

#include <cstdint>
#include <string>

struct RemoteMessage;
class SidePlayerLists;

class CommandRights {
public:
    // The menu's answer to a caller's "Resync with Remote".
    static constexpr const char* kOnlyHostResyncs = "Only the host can resync";

    struct Sender {
        std::uint32_t id = 0;
        std::uint32_t to = 0;        // whom the frame was addressed to
        bool joined = false;         // an 'e' of this sender was taken before
        std::int32_t sideToMove = 0; // of the host's battle
        std::int32_t hostSide = 0;   // the side the host plays
    };

    // Why the host refuses a caller's message; empty when it may be applied.
    static std::string HostRefusal(const RemoteMessage& m, const Sender& sender,
                                   const SidePlayerLists& roster);
    // The opcodes only the host sends.
    static bool IsHostOnly(char op);
    // The opcodes that change the battle's stacks and lists; one made before its sender
    // applied another player's change is refused.
    static bool IsChange(char op);
};
