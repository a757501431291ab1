#pragma once
// What a caller's change may do to the host's battle, unit by unit. CommandRights decides
// who may send an opcode at all; this decides whether the units a change rewrites are the
// sender's: a unit is the sender's when it is of the sender's side and the sender commands
// it (the player holding the deepest organisation that contains it) or commands the whole
// side. Other units in a rewritten hex must stay what they were (their type, strength and
// condition, in order; facing, movement and status may change, as firing changes them),
// except in the wake of the sender's own fire, assault or support mission, where they may
// be hurt, split or lost but no kind of unit the hex did not hold is added. A hex holds at
// most kMaxStackUnits units; nations must be in the table; an objective changes hands only
// to the sender's side where the sender's units stand, and keeps its value but for the
// sign a capture objective takes when taken. The host keeps each sender's wake until its
// next move or phase end.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/HexPos.h"

class ScenarioState;
class SidePlayerLists;
struct PlacedUnit;
struct RemoteMessage;

class ChangeRights {
public:
    // The units one hex may hold in a message: the unit panel's limit.
    static constexpr std::int32_t kMaxStackUnits = 128;
    // How far the result of one fire or support mission reaches around its target.
    static constexpr std::int32_t kMaxResultRadius = 10;

    ChangeRights(const ScenarioState& battle, const SidePlayerLists& roster)
        : battle_(battle), roster_(roster) {}

    // Why the host refuses the sender's message; empty when it may be applied. Called before
    // the message is applied, on the host's battle as it stands.
    std::string Refusal(const RemoteMessage& m, std::uint32_t sender) const;
    // The message was applied: fire, assault and support open the sender's wake, a move
    // closes it.
    void Accepted(const RemoteMessage& m, std::uint32_t sender);
    // The phase ended, or the sender left.
    void Clear() { wakes_.clear(); }
    void Forget(std::uint32_t sender) { wakes_.erase(sender); }

    // Whether the unit is the sender's to change.
    bool IsSenders(const PlacedUnit& unit, std::uint32_t sender) const;

private:
    struct Wake {
        HexPos centre;
        std::int32_t radius = 0;
    };
    bool InWake(std::uint32_t sender, const HexPos& h) const;
    bool HasSendersUnits(const HexPos& h, std::int32_t radius, std::uint32_t sender) const;
    std::string HexRefusal(const HexPos& h, const std::string& record, std::uint32_t sender,
                           bool phaseStart) const;
    std::string ObjectiveRefusal(const HexPos& h, std::int32_t value, std::int32_t owner,
                                 bool sendersUnitsThere, std::uint32_t sender) const;
    std::string FireRefusal(const RemoteMessage& m, std::uint32_t sender) const;

    const ScenarioState& battle_;
    const SidePlayerLists& roster_;
    std::map<std::uint32_t, std::vector<Wake>> wakes_;
};
