#pragma once
// The sender's units followed through one caller's order on the host's battle: where each
// stood when the order first named its hex, what movement it had spent then, and the moves
// the rules engine lets it make from there. ChangeRights asks it before each message runs.
//
// A unit is known by its type (a squad of pieces or a weapon group may have several units
// of one type; each keeps the least movement spent of them). What a message says of the
// sender's own units counts only as far as the rules let it:
//  - a move ('x') of adjacent hexes is checked and charged as the rules move the units that
//    left the first hex (CanMoveUnits, the costs without the breakdown roll), from where
//    they stood and with at least the movement they had spent; two hexes apart only as the
//    tunnel move. A path is sent once the move is over, each step with the final state of
//    its two hexes: the units that passed through a hex are carried on to the next step;
//  - an assault ('a') is checked as the player's would be (Assault::Validate, from each
//    neighbour of the hex); its attackers may take the hex;
//  - a fire is checked with the firers' spent fire at least what it was, and one more for
//    each shot of the order. The enemy's opportunity fire at a hex the sender entered is
//    drawn by the move, before its mines go off: it is checked against the hex as the move
//    left it too.
// The marks the rules put on a unit (pinned, demoralized or disrupted; fixed in place;
// immobile) are seen as the order found them, whatever a message said of them since: only a
// rally takes the first three away. When the order is over, each of the sender's units
// stands where it stood, where a checked move or assault took it, or (arrived from a group)
// within the scatter of the group's entry; and has spent no less movement than it had.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/HexPos.h"
#include "common/PlacedUnit.h"

class AiControl;
struct RemoteMessage;

class OrderMoves {
public:
    using IsSenders = std::function<bool(const PlacedUnit&)>;

    OrderMoves(AiControl& battle, IsSenders senders)
        : battle_(battle), senders_(std::move(senders)) {}

    void BeginOrder();
    // The hex is named by a message about to run: its units as they stand are what the
    // order started from, unless an earlier message named it.
    void Sight(const HexPos& h);

    // A move about to run: why the rules refuse it; empty when they allow it (or when it
    // moves none of the sender's units).
    std::string Step(const RemoteMessage& m);
    // The move ran: the units that passed through its second hex go on with the next step.
    void Stepped(const RemoteMessage& m);
    // An assault about to run on (x, y): whether the rules allow one from the sender's units
    // around it. Its attackers may then stand in the hex.
    bool Assault(const HexPos& defender);

    // The least movement that units of the type had spent when the order first met them;
    // -1 for a type it has not met.
    std::int32_t Floor(const UnitNode* type) const;
    // Whether the order met more than one unit of the type.
    bool Several(const UnitNode* type) const;
    // Of the marks (kMarks), those every unit of the type had when the order first met it,
    // less what a rally of the order took away.
    std::uint32_t Marks(const UnitNode* type) const;
    // A rally ran in the hex: its units of the sender's may lose their morale marks.
    void Rallied(const HexPos& h);
    // Gives the unit back the marks of its type that it lost.
    void KeepMarks(PlacedUnit& u) const;
    // Whether a unit of the type was berserk when the order first met it.
    bool WasBerserk(const UnitNode* type) const;
    // The marks followed: pinned, demoralized, disrupted (one at most), fixed, immobile.
    static constexpr std::uint32_t kMorale =
        UnitStatus::kPinned | UnitStatus::kDemoralized | UnitStatus::kDisrupted;
    static constexpr std::uint32_t kMarks = kMorale | UnitStatus::kFixed | UnitStatus::kImmobile;
    // One more shot of a weapon of the type in this order.
    void Shot(const UnitNode* type) { ++shots_[type]; }
    std::int32_t Shots(const UnitNode* type) const;
    // Whether the sender's unit of the type may stand in the hex when the order is over.
    bool MayStand(const UnitNode* type, const HexPos& h) const;
    // A unit arrived from a group may stand within the group's scatter of its entry.
    void AllowArea(const UnitNode* type, const HexPos& centre, std::int32_t radius);
    // Whether a checked move of the sender's units began or ended in the hex.
    bool Moved(const HexPos& h) const;
    // The hex as the last checked move into it left it (before the mines and fire that the
    // move set off); null when no move of the order entered it.
    const UnitStack* Entered(const HexPos& h) const;
    // The checked moves and assaults of the order, for how much opportunity fire it may draw.
    std::int32_t Steps() const { return steps_; }

private:
    struct Seen {
        std::int32_t used = 0;
        std::int32_t count = 0;
        std::uint32_t marks = 0;
        bool berserk = false;
        std::vector<HexPos> places;
    };
    struct Area {
        const UnitNode* type;
        HexPos centre;
        std::int32_t radius;
    };
    using Key = std::pair<std::int32_t, std::int32_t>;
    static Key KeyOf(const HexPos& h) { return {h.x, h.y}; }
    // Raises the unit's movement spent to what the order knows it spent.
    void ApplyFloor(PlacedUnit& u) const;
    void Allow(const UnitNode* type, const HexPos& h);

    AiControl& battle_;
    IsSenders senders_;
    std::map<Key, bool> sighted_;
    std::unordered_map<const UnitNode*, Seen> seen_;
    std::unordered_map<const UnitNode*, std::int32_t> shots_;
    std::vector<Area> areas_;
    // Units that passed through a hex on a path whose final record of that hex no longer
    // holds them, in the order they stood.
    std::map<Key, std::vector<PlacedUnit>> transit_;
    // The units the last checked move took, and how many of each type its second hex held.
    std::vector<PlacedUnit> movers_;
    std::unordered_map<const UnitNode*, std::int32_t> heldBefore_;
    std::vector<HexPos> moved_;
    std::map<Key, UnitStack> entered_;
    std::int32_t steps_ = 0;
};
