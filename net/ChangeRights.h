#pragma once
// What a caller's order may do to the host's battle. CommandRights decides who may send an
// opcode at all; this judges one order of a caller (the messages it sent between two order
// ends) as one change, on the host's own battle and with the rules engine's own checks.
//
// The order runs against the host's battle message by message; each message is first
// checked alone (Before: its record is readable and bounded, its entry is the sender's
// side's, the phase-start records come only at the phase start) and after it ran (After:
// a fire's firers pass the host's fire validation at its target; an assault's hex holds
// or borders the sender's units; a support mission is one of the sender's side's own
// entries; tallies and illumination are the sender's side's). What the order's fire,
// assault, placement at a protected entry, rally, mine and support results may reach is
// gathered as it runs. When the order is complete, every hex it named is compared with
// the hex as it stood before the order (Judge): units the sender does not command keep
// their type, strength, condition, facing, movement and status, except where a result
// reaches them:
//  - at a fire's target within its effect radius, a support impact's radius, a mine's hex
//    and an assaulted hex with its neighbours: they may lose strength and condition, be
//    lost, and take the status bits that combat sets;
//  - around an assault and a placement at a protected entry: they may leave one hex of it
//    for another (defenders yielding, enemy units pushed out of the entry);
//  - in a fire's firing hex: the firers turn and change their load, a single-use weapon
//    that fired may be used up (one fewer, or gone), a suicide weapon's fire may cost the
//    hex, and the fire of the other side (opportunity fire) may spend that side's smoke or
//    light;
//  - in a rally's hex: units of the sender's side take the bits a rally changes;
//  - around the protected entries of the commander's arrived groups: the other side's
//    squads may be demoralized (a placement tried there does it, even when refused);
//  - in the commander's phase-start order, while the phase start is open: movement and the
//    status bits a phase start changes, smoke and light.
// Concealment and the counter's drawn side follow sight and may change anywhere. Features
// and smoke change only where the sender's units stand or a result reaches; an objective
// changes hands only to the sender's side where its units stand. Units lost by other
// players are the only ones the order may add to the eliminated list as theirs.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/HexPos.h"

class AiControl;
class BattleRollback;
class SidePlayerLists;
struct PlacedUnit;
struct RemoteMessage;

class ChangeRights {
public:
    // The units one hex may hold in a message: the unit panel's limit.
    static constexpr std::int32_t kMaxStackUnits = 128;
    // How far an illumination zone that a fire lights may reach.
    static constexpr std::int32_t kMaxResultRadius = 10;

    ChangeRights(AiControl& battle, const SidePlayerLists& roster)
        : battle_(battle), roster_(roster) {}

    // A caller's order begins.
    void BeginOrder(std::uint32_t sender);
    // Why the message is refused before it runs; empty when it may run.
    std::string Before(const RemoteMessage& m);
    // Why the message is refused now that it ran; empty when the order goes on.
    std::string After(const RemoteMessage& m, const BattleRollback& before);
    // Why the complete order is refused, from the hexes as they stood before it.
    std::string Judge(const BattleRollback& before) const;
    // The order was applied.
    void Accepted();
    // A phase ended on the host: the next side's commander may begin the new phase.
    void PhaseEnded() { phaseStartOpen_ = true; }

    // Whether the unit is the sender's to change.
    bool IsSenders(const PlacedUnit& unit, std::uint32_t sender) const;

private:
    enum ZoneKind : std::uint32_t {
        kHurt = 1,        // combat results: losses, damage, combat status bits
        kDisplace = 2,    // units may leave for another hex of the same zone
        kRally = 4,       // the sender's side's units take the rally bits
        kFiring = 8,      // a fire's firers turn toward their target and spend their load
        kMoved_ = 16,     // (while matching) the unit left its hex for another of the zone
        kSpend = 32,      // (while matching) a single-use weapon of a kind that fired there
        kDemoralise = 64, // the other side's squads may become demoralized
    };
    struct Zone {
        HexPos centre;
        std::int32_t radius = 0;
        std::uint32_t kinds = 0;
        bool Contains(const HexPos& h) const;
    };
    std::uint32_t KindsAt(const HexPos& h) const;
    // KindsAt, with kSpend for a single-use weapon of a kind that fired in the hex.
    std::uint32_t KindsFor(const HexPos& h, const PlacedUnit& unit) const;
    bool SharesDisplaceZone(const HexPos& a, const HexPos& b) const;
    bool HasSendersUnits(const HexPos& h, std::int32_t radius) const;
    std::int32_t SenderSide() const;
    std::string FireRefusal(const RemoteMessage& m);
    std::string SupportRefusal(const RemoteMessage& m);
    std::string TalliesRefusal(const BattleRollback& before) const;
    // Whether `after` may be what a result of the given kinds left of `before`.
    bool LegalResult(const PlacedUnit& before, const PlacedUnit& after, std::uint32_t kinds,
                     bool phaseStart) const;

    AiControl& battle_;
    const SidePlayerLists& roster_;
    std::uint32_t sender_ = 0;
    std::vector<Zone> zones_;
    std::vector<HexPos> fireTargets_;
    // The single-use weapons that fired, by hex and kind: they may be used up.
    std::vector<std::pair<HexPos, const void*>> spent_;
    // Accepted fires of the other side's units (opportunity fire played out by the sender).
    std::int32_t otherSideFires_ = 0;
    // Hexes where the sender's units stood at some point of the order (a move's path).
    std::vector<HexPos> visited_;
    // Units of other players that the order put on the eliminated list.
    std::int32_t othersEliminated_ = 0;
    // The order holds only phase-start records ('h', 'i', 'w') so far.
    bool phaseStartOnly_ = true;
    bool commander_ = false;
    bool phaseStartOpen_ = false;
};
