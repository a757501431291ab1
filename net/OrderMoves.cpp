/*
 * Keeps a ledger, keyed by unit type, of what one order started from, and tests moves and assaults
 * by playing them on the live battle and rolling it back. BeginOrder empties the ledger; Sight
 * fills it the first time a hex is named, so it must run before a message changes that hex. Step
 * leaves the moved units in movers_ and the earlier holdings of the second hex in heldBefore_;
 * Stepped, called once the message has run, compares them with the new stack and puts the units
 * that went on into transit_, where the next Step from that hex picks them up.
 */
#include "net/OrderMoves.h"

#include <algorithm>
#include <sstream>

#include "ai/AiControl.h"
#include "common/HexGeometry.h"
#include "common/HexsideSet.h"
#include "net/BattleRollback.h"
#include "net/RemoteMessage.h"

namespace {

// The units of a hex record (already found readable).
std::vector<PlacedUnit> ReadUnits(const std::string& text, const OrderOfBattle& oob) {
    std::vector<PlacedUnit> units;
    std::istringstream in(text);
    std::int64_t count = 0;
    if (!(in >> count))
        return units;
    // A negative count gives no units, and the first unit that fails to read or has no type ends
    // the list; the units before it are kept.
    for (std::int64_t i = 0; i < count; ++i) {
        PlacedUnit u;
        if (!u.Read(in, oob, true) || !u.type)
            break;
        units.push_back(u);
    }
    return units;
}

} // namespace

void OrderMoves::BeginOrder() {
    sighted_.clear();
    seen_.clear();
    shots_.clear();
    areas_.clear();
    transit_.clear();
    movers_.clear();
    heldBefore_.clear();
    moved_.clear();
    entered_.clear();
    steps_ = 0;
}

// The emplace fails for a hex already sighted, so a second call cannot overwrite the starting
// values with ones the order has since changed. Units of both sides are recorded, but a standing
// place is given just to the sender's.
void OrderMoves::Sight(const HexPos& h) {
    if (!battle_.OnMap(h) || !sighted_.emplace(KeyOf(h), true).second)
        return;
    for (const PlacedUnit& u : battle_.StackAt(h.x, h.y)) {
        if (!u.type)
            continue;
        Seen& s = seen_[u.type];
        // A count of 0 means the record is new or was made by Allow, so its zeros are no real
        // values and the first unit replaces them. Later units merge: with 3 and then 5 spent,
        // used stays 3, and a mark survives if both units have it.
        s.used = s.count == 0 ? u.movementUsed : std::min(s.used, u.movementUsed);
        // (A weapon's low status byte is its selected load.)
        const std::uint32_t marks = u.IsWeapon() ? 0 : u.status & kMarks;
        s.marks = s.count == 0 ? marks : s.marks & marks;
        s.berserk = s.berserk || u.HasStatus(UnitStatus::kBerserk);
        ++s.count;
        if (senders_(u))
            Allow(u.type, h);
    }
}

void OrderMoves::Allow(const UnitNode* type, const HexPos& h) {
    std::vector<HexPos>& places = seen_[type].places;
    if (std::find(places.begin(), places.end(), h) == places.end())
        places.push_back(h);
}

std::int32_t OrderMoves::Floor(const UnitNode* type) const {
    const auto it = seen_.find(type);
    // Allow can create a record with no unit counted, and its used of 0 would pass for a real
    // floor; such a type gives -1, which ApplyFloor's maximum ignores.
    return it == seen_.end() || it->second.count == 0 ? -1 : it->second.used;
}

bool OrderMoves::Several(const UnitNode* type) const {
    const auto it = seen_.find(type);
    return it != seen_.end() && it->second.count > 1;
}

std::uint32_t OrderMoves::Marks(const UnitNode* type) const {
    const auto it = seen_.find(type);
    return it == seen_.end() ? 0 : it->second.marks;
}

bool OrderMoves::WasBerserk(const UnitNode* type) const {
    const auto it = seen_.find(type);
    return it != seen_.end() && it->second.berserk;
}

void OrderMoves::Rallied(const HexPos& h) {
    if (!battle_.OnMap(h))
        return;
    // Sighting comes first: done later, it could merge or set marks again after the morale bits
    // were cleared below.
    Sight(h);
    for (const PlacedUnit& u : battle_.StackAt(h.x, h.y))
        if (u.type && senders_(u))
            seen_[u.type].marks &= ~kMorale;
}

void OrderMoves::KeepMarks(PlacedUnit& u) const {
    const std::uint32_t marks = Marks(u.type);
    // The morale marks exclude one another, so the old one is put back just where the HasStatus
    // test finds none; a unit that went from one to another keeps the new one. The fixed and
    // immobile marks are set regardless.
    if ((marks & kMorale) && !u.HasStatus(kMorale))
        u.SetStatus(marks & kMorale);
    u.SetStatus(marks & ~kMorale);
}

std::int32_t OrderMoves::Shots(const UnitNode* type) const {
    const auto it = shots_.find(type);
    return it == shots_.end() ? 0 : it->second;
}

void OrderMoves::ApplyFloor(PlacedUnit& u) const {
    u.movementUsed = std::max(u.movementUsed, Floor(u.type));
}

bool OrderMoves::MayStand(const UnitNode* type, const HexPos& h) const {
    if (const auto it = seen_.find(type); it != seen_.end()) {
        const std::vector<HexPos>& places = it->second.places;
        if (std::find(places.begin(), places.end(), h) != places.end())
            return true;
    }
    return std::any_of(areas_.begin(), areas_.end(), [&](const Area& a) {
        return a.type == type && HexDistance(a.centre.x, a.centre.y, h.x, h.y) <= a.radius;
    });
}

void OrderMoves::AllowArea(const UnitNode* type, const HexPos& centre, std::int32_t radius) {
    // A negative radius becomes 0, which allows the centre hex alone.
    areas_.push_back({type, centre, std::max(radius, 0)});
}

bool OrderMoves::Moved(const HexPos& h) const {
    return std::find(moved_.begin(), moved_.end(), h) != moved_.end();
}

std::string OrderMoves::Step(const RemoteMessage& m) {
    // Cleared before any early return, so that after a refused or empty move Stepped finds no
    // movers and does nothing.
    movers_.clear();
    heldBefore_.clear();
    const HexPos a{m.Int(0), m.Int(1)}, b{m.Int(2), m.Int(3)};
    if (!battle_.OnMap(a) || !battle_.OnMap(b))
        return "hex off the map";
    Sight(a);
    Sight(b);
    ++steps_;
    if (a == b)
        return {};
    // Counted before the message runs, since Stepped can no longer tell afterwards which units
    // were already here.
    for (const PlacedUnit& u : battle_.StackAt(b.x, b.y))
        if (senders_(u))
            ++heldBefore_[u.type];

    // The units that left: the sender's units of the first hex, and those passing through
    // it, that its record no longer holds.
    std::unordered_map<const UnitNode*, std::int32_t> stays;
    for (const PlacedUnit& u : ReadUnits(m.records.at(0), battle_.oob))
        if (senders_(u))
            ++stays[u.type];
    UnitStack from = battle_.StackAt(a.x, a.y);
    std::vector<PlacedUnit> passing;
    if (auto it = transit_.find(KeyOf(a)); it != transit_.end()) {
        passing = std::move(it->second);
        // The units carried over are taken out at once, so no later step can move them a second
        // time.
        transit_.erase(it);
    }
    for (const PlacedUnit& u : passing)
        from.Append(u);
    std::vector<int> positions;
    int p = 0;
    for (PlacedUnit& u : from) {
        ++p;
        if (!senders_(u))
            continue;
        KeepMarks(u);
        // Units of one type are told apart by number alone: if three stand here and the record
        // still holds one, the first in the stack stays and the other two are taken as leaving.
        // Carried units were appended last, so those already standing here are matched first.
        if (auto it = stays.find(u.type); it != stays.end() && it->second > 0) {
            --it->second;
            continue;
        }
        // The rules see the units as the order found them, standing up to move.
        ApplyFloor(u);
        u.ClearStatus(UnitStatus::kOnGround);
        // Positions count from 1, as p is raised before use, and staying units are counted too.
        positions.push_back(p);
    }
    if (positions.empty())
        return {};

    // Tried on the host's battle, which is put back at once.
    BattleRollback trial(battle_);
    // Both hexes are kept before the stack is replaced, or Restore could not undo the trial.
    trial.KeepHex(a);
    trial.KeepHex(b);
    battle_.StackAt(a.x, a.y) = from;
    // Taken before the resize, which pads the array with zeros that are no chosen units.
    int count = static_cast<int>(positions.size());
    positions.resize(from.Count() + 1);
    bool allowed = false;
    std::string why = "a move the rules do not allow";
    const std::int32_t side = battle_.turn.side;
    if (battle_.HexHasCombatUnits(b.x, b.y) && battle_.HexOwnerSide(b.x, b.y) == OtherSide(side)) {
        why = "a move into a hex of enemy units";
    } else if (HexDistance(a.x, a.y, b.x, b.y) == 1) {
        allowed = battle_.CanMoveUnits(a.x, a.y, b.x, b.y, positions.data(), count);
        if (allowed) {
            battle_.ChargeMoveCosts(a.x, a.y, b.x, b.y, positions.data(), count);
            static_cast<ScenarioState&>(battle_).MoveUnits(a.x, a.y, b.x, b.y, positions.data(),
                                                           count, true);
        } else if (*battle_.ActionMessage()) {
            why += std::string(": ") + battle_.ActionMessage();
        }
    } else {
        allowed = battle_.TunnelMove(a.x, a.y, b.x, b.y, positions.data(), count);
    }
    // The movers are copied out of the second hex before Restore, so they keep the movement the
    // trial charged them. From here on positions are read as places in that hex's stack.
    if (allowed)
        for (int i = 0; i < count; ++i)
            if (const auto* n = ScenarioState::NodeAt(battle_.StackAt(b.x, b.y), positions[i]))
                movers_.push_back(n->value);
    trial.Restore();
    if (!allowed)
        return why;
    for (const PlacedUnit& u : movers_) {
        Seen& s = seen_[u.type];
        // With a single unit of the type, the floor rises to what the move cost it: 2 spent before
        // and 3 charged make 5. With several, the charge cannot be pinned on one of them, so the
        // common floor stays.
        if (s.count <= 1)
            s.used = std::max(s.used, u.movementUsed);
        Allow(u.type, b);
    }
    moved_.push_back(a);
    moved_.push_back(b);
    return {};
}

void OrderMoves::Stepped(const RemoteMessage& m) {
    if (movers_.empty())
        return;
    const HexPos b{m.Int(2), m.Int(3)};
    // The second hex's record shows the units that stopped there; the others passed on.
    std::unordered_map<const UnitNode*, std::int32_t> shown;
    for (const PlacedUnit& u : battle_.StackAt(b.x, b.y))
        if (senders_(u))
            ++shown[u.type];
    // What remains is the number of arrivals that stopped: if the hex held 1 and now shows 2, one
    // of three movers stopped and the other two go into transit.
    for (const auto& [type, n] : heldBefore_)
        shown[type] -= n;
    std::vector<PlacedUnit>& passing = transit_[KeyOf(b)];
    for (const PlacedUnit& u : movers_) {
        if (auto it = shown.find(u.type); it != shown.end() && it->second > 0) {
            --it->second;
            continue;
        }
        passing.push_back(u);
    }
    // The lookup above created an entry even when all the movers stopped; an empty one is dropped.
    if (passing.empty())
        transit_.erase(KeyOf(b));
    movers_.clear();
    entered_[KeyOf(b)] = battle_.StackAt(b.x, b.y);
}

const UnitStack* OrderMoves::Entered(const HexPos& h) const {
    const auto it = entered_.find(KeyOf(h));
    return it == entered_.end() ? nullptr : &it->second;
}

bool OrderMoves::Assault(const HexPos& d) {
    if (!battle_.OnMap(d))
        return false;
    std::vector<HexPos> around;
    for (HexsideSet s = HexsideSet::N; s.IsValid(); s.Next()) {
        HexPos n;
        if (battle_.map.Neighbour(s, d.x, d.y, n.x, n.y))
            around.push_back(n);
    }
    // The hex and its neighbours are sighted before ApplyFloor alters any stack below.
    Sight(d);
    for (const HexPos& n : around)
        Sight(n);
    ++steps_;
    // Tried on the host's battle, which is put back at once: each neighbour's units that
    // may assault, with the movement the order found them with.
    BattleRollback trial(battle_);
    trial.KeepHex(d);
    for (const HexPos& n : around)
        trial.KeepHex(n);
    bool valid = false;
    std::vector<const UnitNode*> attackers, present;
    for (const PlacedUnit& u : battle_.StackAt(d.x, d.y))
        if (senders_(u))
            present.push_back(u.type);
    for (const HexPos& n : around) {
        UnitStack& stack = battle_.StackAt(n.x, n.y);
        std::vector<int> positions;
        int p = 0;
        for (auto* node = stack.Head(); node; node = node->next) {
            ++p;
            if (!senders_(node->value))
                continue;
            present.push_back(node->value.type);
            // This changes the live stack, which is why each neighbour was kept for the rollback.
            ApplyFloor(node->value);
            if (battle_.CanAssault(node, n.x, n.y, d.x, d.y)) {
                positions.push_back(p);
                attackers.push_back(node->value.type);
            }
        }
        if (positions.empty())
            continue;
        String result;
        battle_.Validate(result, n.x, n.y, positions.data(), static_cast<int>(positions.size()),
                         d.x, d.y);
        // An empty result means the rules accept the assault from this neighbour, and one such
        // neighbour is enough. The accepted assault is ended before the next neighbour is tried.
        if (result.IsEmpty()) {
            valid = true;
            battle_.EndAssault(false);
        }
    }
    trial.Restore();
    if (!valid)
        return false;
    // The attackers may go in; what the combat leaves of either side's units (the weapons
    // their men drop, the units that yield) may end in any hex of the assault.
    for (const UnitNode* type : attackers)
        Allow(type, d);
    // A radius of 1 covers the defended hex and those next to it.
    for (const UnitNode* type : present)
        AllowArea(type, d, 1);
    moved_.push_back(d);
    return true;
}
