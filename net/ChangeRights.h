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
// changes hands only to the sender's side where its units stood.
//
// What the order does with the sender's own units is held to the rules on the host's
// battle as it stood before the order (OrderMoves): each move is one the rules allow from
// where the units stood and with the movement they had spent; an assault passes the
// assault checks; a fire's firers have the fire left that the host knows of (each shot of
// the order spends one, a single-use weapon is used up); the units end where their moves
// took them, with no movement given back, with the marks the rules gave them but where a
// rally ran or a result reached them, and berserk only after a charge. An enemy unit fires
// only as opportunity fire the rules let it make at the sender's units, at most as often as
// the order's actions may draw it; a support impact needs an arrival of the mission earlier
// in the order, which needs an entry of the sender's side with a mission available; a rally
// needs a leader of the sender's in its hex. Of either side, no unit gains strength, no
// leader or vehicle comes back or stands twice, an eliminated unit is listed only once the
// order lost it (or an earlier one lost it unlisted), no weapon is listed; no smoke, light,
// support or berserk allowance rises, and no losses are taken back. The battle the order
// leaves passes the checks its reader applies to a file (ScenarioState::ReadFault).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/HexPos.h"
#include "net/OrderMoves.h"

class AiControl;
class BattleRollback;
class SidePlayerLists;
class UnitNode;
struct PlacedUnit;
struct RemoteMessage;

class ChangeRights {
public:
    // The units one hex may hold in a message: the unit panel's limit.
    static constexpr std::int32_t kMaxStackUnits = 128;
    // How far an illumination zone that a fire lights may reach.
    static constexpr std::int32_t kMaxResultRadius = 10;

    ChangeRights(AiControl& battle, const SidePlayerLists& roster)
        : battle_(battle), roster_(roster),
          moves_(battle, [this](const PlacedUnit& u) { return IsSenders(u, sender_); }) {}
    ChangeRights(const ChangeRights&) = delete;
    ChangeRights& operator=(const ChangeRights&) = delete;

    // A caller's order begins.
    void BeginOrder(std::uint32_t sender);
    // Why the message is refused before it runs; empty when it may run.
    std::string Before(const RemoteMessage& m);
    // Why the message is refused now that it ran; empty when the order goes on.
    std::string After(const RemoteMessage& m, const BattleRollback& before);
    // Why the complete order is refused, from the hexes as they stood before it.
    std::string Judge(const BattleRollback& before);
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
    std::string SupportEntryRefusal(const RemoteMessage& m) const;
    std::string TalliesRefusal(const BattleRollback& before) const;
    // Why the order's units, counted over every place it changed, are not what the rules
    // leave of them; the second pass holds the sender's units to their moves.
    std::string HoldingsRefusal(const BattleRollback& before);
    std::string StandingRefusal(const BattleRollback& before) const;
    bool HasSendersLeader(const HexPos& h) const;
    // The sender's actions in the order that may draw opportunity fire.
    std::int32_t Actions() const { return moves_.Steps() + ownActions_; }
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
    // Accepted fires of the other side's units (opportunity fire played out by the sender),
    // and how many of them had a smoke or a light load that spends the side's allowance.
    std::int32_t otherSideFires_ = 0;
    std::int32_t otherSideSmoke_ = 0;
    std::int32_t otherSideLight_ = 0;
    // The sender's own fires and hex states of its units.
    std::int32_t ownActions_ = 0;
    // Shots of the sender's single-use weapons, by kind: each uses one up.
    std::unordered_map<const void*, std::int32_t> usedUp_;
    // Impacts left to the support missions that arrived in the order, by unit type.
    std::unordered_map<const void*, std::int32_t> impacts_;
    // Units of each type the order put on the eliminated list.
    std::unordered_map<const void*, std::int32_t> listed_;
    // Units of each type that orders lost and did not list yet (a mine's victims are listed
    // with a later result), kept from order to order; and as the order would leave it.
    std::unordered_map<const void*, std::int32_t> unlisted_;
    std::unordered_map<const void*, std::int32_t> unlistedAfter_;
    // The types of the units of the arrived groups the order changed.
    std::vector<const UnitNode*> fromGroups_;
    OrderMoves moves_;
    // The order holds a berserk charge, and the game allows one.
    bool charged_ = false;
    // The order holds only phase-start records ('h', 'i', 'w') so far.
    bool phaseStartOnly_ = true;
    bool commander_ = false;
    bool phaseStartOpen_ = false;
};
