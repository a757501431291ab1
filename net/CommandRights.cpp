/*
 * Looks an opcode up in string tables to decide whether a caller's message may be applied to the
 * host's battle. HostRefusal finds the sender's side in the roster, tests the three tables of
 * permitted senders, then takes the remaining opcodes case by case. IsChange reads a separate
 * table that plays no part in that decision.
 */
#include "net/CommandRights.h"

#include <cstring>

#include "net/RemoteMessage.h"
#include "net/SidePlayerLists.h"
#include "platform/net/NetFrame.h"

namespace {

bool In(const char* set, char op) {
    // strchr also finds the NUL that ends the set, so without the first test an opcode of '\0'
    // would belong to every set.
    return op != '\0' && std::strchr(set, op) != nullptr;
}

constexpr const char* kSideToMove = "BCDEFGJSabfglmovx";
constexpr const char* kCommanderOfSideToMove = "hirwpz";
constexpr const char* kHostOnly = "sdyuqA";
constexpr const char* kChanges = "EGSbghioprsvwx";

} // namespace

bool CommandRights::IsHostOnly(char op) {
    return In(kHostOnly, op);
}
bool CommandRights::IsChange(char op) {
    return In(kChanges, op);
}

std::string CommandRights::HostRefusal(const RemoteMessage& m, const Sender& s,
                                       const SidePlayerLists& roster) {
    const std::int32_t side = roster.SideOf(s.id);
    // A negative side never counts as the side to move, so such a sender is refused by both groups
    // below.
    const bool onSideToMove = side >= 0 && side == s.sideToMove;
    if (In(kSideToMove, m.op))
        return onSideToMove ? "" : "not a player of the side to move";
    if (In(kCommanderOfSideToMove, m.op))
        return onSideToMove && roster.IsCommander(s.id, side)
                   ? ""
                   : "not the commander of the side to move";
    if (IsHostOnly(m.op))
        return "only the host sends it";
    switch (m.op) {
    case 't':
        return roster.IsCommander(s.id, m.Int(0)) ? "" : "not the commander of that side";
    case 'e':
        if (s.joined)
            return "joined before";
        return m.Id(0) == s.id ? "" : "about another player";
    case 'j':
        return m.Id(0) == s.id ? "" : "about another player";
    case 'k':
        if (s.to != kHostPlayer)
            return "not addressed to the host";
        return side >= 0 && side != s.hostSide && roster.IsCommander(s.id, side)
                   ? ""
                   : "not the commander opposite the host";
    case 'c':
        return "";
    }
    return "unknown opcode";
}
