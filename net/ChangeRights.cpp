#include "net/ChangeRights.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"
#include "net/BattleRollback.h"
#include "net/NthNode.h"
#include "net/RemoteMessage.h"
#include "net/SidePlayerLists.h"

namespace {

using namespace UnitStatus;

// What fire, support, mines and assault set or clear on the units they reach.
constexpr std::uint32_t kCombatBits =
    kOnGround | kPinned | kDemoralized | kDisrupted | kFixed | kDestroyed | kImmobile | kHovering;
// What pushing units out of a protected entry or out of an assaulted hex sets on them.
constexpr std::uint32_t kDisplaceBits = kPinned | kDemoralized | kDisrupted | kOnGround;
// What a rally changes on the units of the leader's hex.
constexpr std::uint32_t kRallyBits = kPinned | kDemoralized | kDisrupted | kBerserk | kOutOfCommand;
// What a phase start changes on the units of both sides: the marks of the last phase's
// moves, command, releases, landings.
constexpr std::uint32_t kPhaseStartBits = kMoved | kVulnerable | kFixed | kOutOfCommand |
                                          kOnGround | kHovering | kPinned | kDemoralized |
                                          kDisrupted | kBerserk | kSetup;
// What sight changes anywhere.
constexpr std::uint32_t kSightBits = kConcealed;
// What firing sets on the firers' hex: a flying owner of a guided missile may hover.
constexpr std::uint32_t kFiringBits = kHovering;

bool InTable(std::int32_t nation) {
    return nation >= 0 && nation < kNationCount;
}

std::string CheckRecord(const AiControl& battle, const std::string& text) {
    std::istringstream in(text);
    std::int64_t count = 0;
    if (!(in >> count) || count < 0)
        return "hex state unreadable";
    if (count > ChangeRights::kMaxStackUnits)
        return "too many units in a hex";
    for (std::int64_t i = 0; i < count; ++i) {
        PlacedUnit u;
        if (!u.Read(in, battle.oob, true) || !u.type || !InTable(u.type->Nation()))
            return "hex state unreadable";
    }
    return {};
}

// A unit's kind for counting what a hex holds: a weapon's record (loose weapons of one
// record pile up whoever carried them), else its type.
const void* KindOf(const PlacedUnit& u) {
    if (u.IsWeapon() && u.type->WeaponRecord())
        return u.type->WeaponRecord();
    return u.type;
}

// Equal but for what sight changes and where the counter is drawn.
bool SameUnit(const PlacedUnit& a, const PlacedUnit& b) {
    return a.type == b.type && a.facing == b.facing && a.strength == b.strength &&
           a.condition == b.condition && a.movementUsed == b.movementUsed &&
           ((a.status ^ b.status) & ~kSightBits) == 0;
}

// A weapon used up by firing: one fewer at each shot, gone after the last.
bool IsSpentByFiring(const PlacedUnit& u) {
    const WeaponRecord* rec = u.type ? u.type->WeaponRecord() : nullptr;
    return rec && rec->HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide);
}

} // namespace

bool ChangeRights::Zone::Contains(const HexPos& h) const {
    return HexDistance(centre.x, centre.y, h.x, h.y) <= radius;
}

bool ChangeRights::IsSenders(const PlacedUnit& unit, std::uint32_t sender) const {
    if (!unit.type)
        return false;
    const std::int32_t side = NationSide(unit.type->Nation());
    if (!InTable(unit.type->Nation()) || side < 0 || side != roster_.SideOf(sender))
        return false;
    return roster_.IsCommander(sender, side) || roster_.CommandingPlayer(unit) == sender;
}

std::int32_t ChangeRights::SenderSide() const {
    return roster_.SideOf(sender_);
}

void ChangeRights::BeginOrder(std::uint32_t sender) {
    sender_ = sender;
    zones_.clear();
    fireTargets_.clear();
    spent_.clear();
    otherSideFires_ = 0;
    visited_.clear();
    othersEliminated_ = 0;
    phaseStartOnly_ = true;
    const std::int32_t side = SenderSide();
    commander_ = side >= 0 && roster_.IsCommander(sender, side);
    if (!commander_)
        return;
    // A placement tried at a protected entry demoralizes the enemy's squads near wherever
    // the entry scatters to, whether or not the group could be placed.
    for (const UnitGroup& g : battle_.ArrivedGroups(side))
        if (g.protection > 0 && battle_.OnMap(g.entry))
            zones_.push_back({g.entry, g.protection - 1 + std::max(g.scatter, 0), kDemoralise});
}

void ChangeRights::Accepted() {
    // The commander's first order of the phase closes its phase start.
    if (commander_ && SenderSide() == battle_.turn.side)
        phaseStartOpen_ = false;
}

std::uint32_t ChangeRights::KindsAt(const HexPos& h) const {
    std::uint32_t kinds = 0;
    for (const Zone& z : zones_)
        if (z.Contains(h))
            kinds |= z.kinds;
    return kinds;
}

std::uint32_t ChangeRights::KindsFor(const HexPos& h, const PlacedUnit& unit) const {
    std::uint32_t kinds = KindsAt(h);
    for (const auto& [hex, kind] : spent_)
        if (hex == h && kind == KindOf(unit))
            kinds |= kSpend;
    return kinds;
}

bool ChangeRights::SharesDisplaceZone(const HexPos& a, const HexPos& b) const {
    for (const Zone& z : zones_)
        if ((z.kinds & kDisplace) && z.Contains(a) && z.Contains(b))
            return true;
    return false;
}

bool ChangeRights::HasSendersUnits(const HexPos& c, std::int32_t radius) const {
    for (std::int32_t x = c.x - radius; x <= c.x + radius; ++x)
        for (std::int32_t y = c.y - radius; y <= c.y + radius; ++y) {
            if (!battle_.OnMap(x, y) || HexDistance(c.x, c.y, x, y) > radius)
                continue;
            for (const PlacedUnit& u : battle_.StackAt(x, y))
                if (IsSenders(u, sender_))
                    return true;
        }
    return false;
}

std::string ChangeRights::Before(const RemoteMessage& m) {
    if (!std::strchr("hiw", m.op))
        phaseStartOnly_ = false;
    const std::int32_t side = SenderSide();
    switch (m.op) {
    case 'g':
    case 'o':
    case 'h':
        return CheckRecord(battle_, m.records.at(0));
    case 'x': {
        if (std::string why = CheckRecord(battle_, m.records.at(0)); !why.empty())
            return why;
        return CheckRecord(battle_, m.records.at(1));
    }
    case 'i': {
        if (!commander_ || !phaseStartOpen_ || !phaseStartOnly_)
            return "reinforcements arrive only at the phase start";
        const auto* entry = NthNode(battle_.reinforcements, m.values[0]);
        if (entry && (entry->value.group.Side() != side ||
                      !GameDate::NotAfter(entry->value.arrival, battle_.turn.date)))
            return "reinforcement not due to the sender's side";
        return {};
    }
    case 'w': {
        if (!commander_ || !phaseStartOpen_ || !phaseStartOnly_)
            return "releases come only at the phase start";
        const auto* entry = NthNode(battle_.releases, m.values[0]);
        if (entry &&
            (!entry->value.formation || NationSide(entry->value.formation->Nation()) != side ||
             !GameDate::NotAfter(entry->value.date, battle_.turn.date)))
            return "release not due to the sender's side";
        return {};
    }
    case 'r': {
        // A group placed at its entry: a protected entry pushes the enemy out of its area
        // (the entry scatters first) into the neighbours, or loses them there.
        const auto* group = NthNode(battle_.ArrivedGroups(), m.values[0]);
        if (group && group->value.entry.x >= 0) {
            const std::int32_t reach =
                std::max(group->value.protection, 0) + std::max(group->value.scatter, 0) + 1;
            zones_.push_back({group->value.entry, reach, kHurt | kDisplace});
        }
        return {};
    }
    case 'b': {
        const HexPos h{m.Int(0), m.Int(1)};
        if (!battle_.OnMap(h))
            return "hex off the map";
        if (!InTable(m.Int(3)) && m.Int(3) != -1)
            return "no such nation";
        return {};
    }
    case 'J': {
        if (!InTable(m.Int(2)))
            return "no such nation";
        if (NationSide(m.Int(2)) != side)
            return "rally of the other side";
        // The leader's own units of the hex take the rally.
        zones_.push_back({{m.Int(0), m.Int(1)}, 0, kRally});
        return {};
    }
    case 'a': {
        const HexPos h{m.Int(0), m.Int(1)};
        if (!battle_.OnMap(h))
            return "hex off the map";
        if (!HasSendersUnits(h, 1))
            return "assault without the sender's units";
        // The assaulted hex and its neighbours, where the defenders yield and attackers
        // come from.
        zones_.push_back({h, 1, kHurt | kDisplace});
        return {};
    }
    case 'l':
        zones_.push_back({{m.Int(0), m.Int(1)}, 0, kHurt});
        return {};
    case 'm':
        return SupportRefusal(m);
    case 'S': {
        const auto* entry = NthNode(battle_.support, m.values[0]);
        if (!entry)
            return "no such support entry";
        SupportEntry read;
        std::istringstream in(m.records[0]);
        if (!read.Read(in, battle_.oob) || !read.type)
            return "support entry unreadable";
        if (read.type != entry->value.type || NationSide(read.type->Nation()) != side)
            return "support of another side";
        if (read.missions > entry->value.missions || read.number != entry->value.number ||
            read.minimumDelay != entry->value.minimumDelay ||
            read.maximumDelay != entry->value.maximumDelay)
            return "support entry gained";
        return {};
    }
    case 'G': {
        PlacedUnit unit;
        std::istringstream in(m.records[0]);
        if (!unit.Read(in, battle_.oob, battle_.fileVersion > 1) || !unit.type)
            return "unit unreadable";
        if (!IsSenders(unit, sender_))
            ++othersEliminated_;
        return {};
    }
    case 'E': {
        if (m.Int(0) != side)
            return "illumination of the other side";
        if (m.Int(3) > kMaxResultRadius)
            return "illumination too wide";
        const HexPos c{m.Int(1), m.Int(2)};
        if (std::none_of(fireTargets_.begin(), fireTargets_.end(),
                         [&](const HexPos& t) { return t == c; }))
            return "illumination where the sender did not fire";
        return {};
    }
    }
    return {};
}

std::string ChangeRights::SupportRefusal(const RemoteMessage& m) {
    const HexPos h{m.Int(3), m.Int(4)};
    if (!battle_.OnMap(h))
        return "hex off the map";
    const OobNode* node = battle_.oob.FindNode(m.Int(0));
    if (!node || !node->IsUnit() || NationSide(node->Nation()) != SenderSide())
        return "support of another side";
    const auto* unit = static_cast<const UnitNode*>(node);
    const SupportEntry* entry = nullptr;
    for (const SupportEntry& e : battle_.support)
        if (e.type == unit && (!entry || e.missions > 0))
            entry = &e;
    if (!entry)
        return "not a support entry of the sender's side";
    if (m.values[5] != 0) {
        // The arrival spends one of the entry's missions.
        const bool available =
            std::any_of(battle_.support.begin(), battle_.support.end(), [&](const SupportEntry& e) {
                return e.type == unit && e.missions > 0 && e.availableTurn != -1 &&
                       e.availableTurn <= battle_.turn.turn;
            });
        if (!available)
            return "no support mission available";
        return {};
    }
    const std::int32_t radius = battle_.SupportEffectRadius(unit, m.Int(1), m.Int(2), h.x, h.y);
    zones_.push_back({h, std::max(radius, 0), kHurt});
    return {};
}

std::string ChangeRights::FireRefusal(const RemoteMessage& m) {
    const std::size_t n = static_cast<std::size_t>(m.values[0]);
    const HexPos firer{m.Int(1 + n), m.Int(2 + n)}, target{m.Int(3 + n), m.Int(4 + n)};
    if (!battle_.OnMap(firer) || !battle_.OnMap(target))
        return "hex off the map";
    if (n == 0)
        return "fire without firers";
    std::vector<int> positions;
    std::vector<const void*> spent;
    bool own = true, enemy = true, fires = false, suicide = false;
    const std::int32_t side = SenderSide();
    for (std::size_t i = 0; i < n; ++i) {
        const auto* node = ScenarioState::NodeAt(battle_.StackAt(firer.x, firer.y), m.Int(1 + i));
        if (!node || !node->value.type)
            return "no such firer";
        own = own && IsSenders(node->value, sender_);
        enemy = enemy && NationSide(node->value.type->Nation()) != side;
        if (battle_.WeaponCanFireAt(node, firer.x, firer.y, target.x, target.y)) {
            fires = true;
            if (IsSpentByFiring(node->value))
                spent.push_back(KindOf(node->value));
            const WeaponRecord* rec = node->value.type->WeaponRecord();
            suicide = suicide || (rec && rec->HasFlag(WeaponFlags::kSuicide));
        }
        positions.push_back(m.Int(1 + i));
    }
    // Opportunity fire is played out on the machine of the player whose units drew it.
    if (!own && !(enemy && HasSendersUnits(target, 0)))
        return "fire by units the sender does not command";
    if (!fires)
        return "no firer may fire at the target";
    const int radius = battle_.EffectRadius(firer.x, firer.y, positions.data(),
                                            static_cast<int>(positions.size()), target.x, target.y);
    zones_.push_back({target, std::max(radius, 0), kHurt});
    // A suicide weapon's fire costs its own hex (its owner's men, or the vehicle).
    zones_.push_back({firer, 0, suicide ? kFiring | kHurt : kFiring});
    for (const void* kind : spent)
        spent_.emplace_back(firer, kind);
    fireTargets_.push_back(target);
    if (!own)
        ++otherSideFires_;
    return {};
}

std::string ChangeRights::After(const RemoteMessage& m, const BattleRollback& before) {
    const auto visit = [this](const HexPos& h) {
        if (HasSendersUnits(h, 0))
            visited_.push_back(h);
    };
    switch (m.op) {
    case 'x': {
        // A path is sent step by step once the move is over, each step with the final
        // state of its two hexes: its units stood on every hex of a path that starts where
        // they stood.
        const HexPos a{m.Int(0), m.Int(1)}, b{m.Int(2), m.Int(3)};
        bool from = std::find(visited_.begin(), visited_.end(), a) != visited_.end();
        if (!from)
            if (auto it = before.Hexes().find({a.x, a.y}); it != before.Hexes().end())
                for (const PlacedUnit& u : it->second.units)
                    from = from || IsSenders(u, sender_);
        if (from) {
            visited_.push_back(a);
            if (HexDistance(a.x, a.y, b.x, b.y) <= 1)
                visited_.push_back(b);
        }
        visit(b);
        break;
    }
    case 'g':
    case 'h':
    case 'o':
        visit({m.Int(0), m.Int(1)});
        break;
    case 'f':
        // Judged on the battle as the message left it: the target's sighting is the
        // firer's side's own again.
        return FireRefusal(m);
    case 'v':
        return TalliesRefusal(before);
    }
    return {};
}

std::string ChangeRights::TalliesRefusal(const BattleRollback& before) const {
    if (!before.TalliesBefore())
        return {};
    const BattleRollback::Tallies& was = *before.TalliesBefore();
    const BattleRollback::Tallies now = BattleRollback::TalliesOf(battle_);
    const std::int32_t side = SenderSide();
    if (side < 0)
        return "no side";
    const std::int32_t other = OtherSide(side);
    // Each opportunity fire of the other side may spend one of its smoke or light rounds.
    const auto kept = [this](std::int32_t now, std::int32_t was) {
        return now <= was && now >= was - otherSideFires_;
    };
    if (!kept(now.smokeAllowance[other], was.smokeAllowance[other]) ||
        !kept(now.illuminationAllowance[other], was.illuminationAllowance[other]))
        return "allowances of the other side changed";
    if (now.berserkLeft > was.berserkLeft)
        return "berserk attempts gained";
    bool hurt = false;
    for (const Zone& z : zones_)
        hurt = hurt || (z.kinds & kHurt);
    for (int kind = 0; kind < 4; ++kind) {
        const int i = kind * 2 + other;
        if (now.lossCounts[i] < was.lossCounts[i] || now.lossPoints[i] < was.lossPoints[i])
            return "losses of the other side lowered";
        if (!hurt &&
            (now.lossCounts[i] != was.lossCounts[i] || now.lossPoints[i] != was.lossPoints[i]))
            return "losses of the other side without a result";
    }
    return {};
}

bool ChangeRights::LegalResult(const PlacedUnit& b, const PlacedUnit& a, std::uint32_t kinds,
                               bool phaseStart) const {
    // Units pushed into another hex face away from where they came.
    if (a.type != b.type || (a.facing != b.facing && !(kinds & (kFiring | kMoved_))))
        return false;
    std::uint32_t bits = kSightBits;
    // A weapon's selected load is the low byte of its status.
    if ((kinds & (kFiring | kHurt)) && a.IsWeapon())
        bits |= kLoadIndexMask;
    if (kinds & kFiring)
        bits |= kFiringBits;
    if (kinds & kHurt)
        bits |= kCombatBits;
    if (kinds & kDisplace)
        bits |= kDisplaceBits;
    if ((kinds & kRally) && a.type && NationSide(a.type->Nation()) == SenderSide())
        bits |= kRallyBits;
    if ((kinds & kDemoralise) && a.type && NationSide(a.type->Nation()) != SenderSide())
        bits |= kPinned | kDemoralized | kDisrupted;
    if (phaseStart)
        bits |= kPhaseStartBits | 0xff;
    if (((a.status ^ b.status) & ~bits) != 0)
        return false;
    if (a.movementUsed != b.movementUsed && !phaseStart)
        return false;
    if (kinds & kHurt)
        return a.strength <= b.strength && a.condition <= b.condition;
    if (kinds & kSpend)
        return a.strength <= b.strength && a.condition == b.condition;
    return a.strength == b.strength && a.condition == b.condition;
}

std::string ChangeRights::Judge(const BattleRollback& before) const {
    const bool phaseStart = commander_ && phaseStartOpen_ && phaseStartOnly_;
    struct Item {
        HexPos hex;
        const PlacedUnit* unit;
        bool used = false;
    };
    std::vector<Item> was, now;
    for (const auto& [key, state] : before.Hexes()) {
        const HexPos h{key.first, key.second};
        for (const PlacedUnit& u : state.units)
            if (!IsSenders(u, sender_))
                was.push_back({h, &u});
        for (const PlacedUnit& u : battle_.StackAt(h.x, h.y))
            if (!IsSenders(u, sender_))
                now.push_back({h, &u});
    }
    // Units that stayed what they were.
    for (Item& a : now)
        for (Item& b : was)
            if (!b.used && b.hex == a.hex && SameUnit(*b.unit, *a.unit)) {
                a.used = b.used = true;
                break;
            }
    // Units a result reached in their hex, or that moved within an assault's or an
    // entry's area.
    for (Item& a : now) {
        if (a.used)
            continue;
        const std::uint32_t here = KindsAt(a.hex);
        for (Item& b : was) {
            if (b.used)
                continue;
            if (b.hex == a.hex
                    ? LegalResult(*b.unit, *a.unit, KindsFor(a.hex, *b.unit), phaseStart)
                    : SharesDisplaceZone(a.hex, b.hex) &&
                          LegalResult(*b.unit, *a.unit, here | KindsAt(b.hex) | kMoved_, false)) {
                a.used = b.used = true;
                break;
            }
        }
        if (a.used)
            continue;
        // Weapons a hit unit dropped stay as units of their own or join the hex's loose
        // weapons of their record: nothing of a kind the hex did not hold, and no more of it.
        if (here & kHurt) {
            // Counted over every unit of the hex: a pile takes the weapons dropped by either
            // side's men.
            std::int64_t had = 0, has = 0;
            const void* kind = KindOf(*a.unit);
            // Around an assault or an entry the units may have come from another hex of it;
            // the sender's own men may have brought theirs from anywhere the order moved them.
            for (const auto& [key, state] : before.Hexes()) {
                const HexPos h{key.first, key.second};
                const bool near = h == a.hex || SharesDisplaceZone(h, a.hex);
                for (const PlacedUnit& u : state.units)
                    if (KindOf(u) == kind && (near || IsSenders(u, sender_)))
                        had += u.strength;
                if (!near)
                    continue;
                for (const PlacedUnit& u : battle_.StackAt(h.x, h.y))
                    if (KindOf(u) == kind)
                        has += u.strength;
            }
            if (had > 0 && has <= had) {
                a.used = true;
                continue;
            }
        }
        return "units the sender does not command added or changed";
    }
    std::int32_t lost = 0;
    for (const Item& b : was) {
        if (b.used)
            continue;
        if (!(KindsFor(b.hex, *b.unit) & (kHurt | kSpend)))
            return "units the sender does not command removed";
        ++lost;
    }
    if (othersEliminated_ > lost)
        return "units the sender does not command eliminated";

    // Features, smoke and objectives.
    const std::int32_t side = SenderSide();
    for (const auto& [key, state] : before.Hexes()) {
        const HexPos h{key.first, key.second};
        const std::uint32_t kinds = KindsAt(h);
        bool senders = false;
        for (const PlacedUnit& u : state.units)
            senders = senders || IsSenders(u, sender_);
        bool sendersNow = false;
        for (const PlacedUnit& u : battle_.StackAt(h.x, h.y))
            sendersNow = sendersNow || IsSenders(u, sender_);
        const bool stood =
            sendersNow || std::find(visited_.begin(), visited_.end(), h) != visited_.end();
        std::uint32_t free = HexFeature::kIlluminated;
        if (kinds & kHurt)
            free = ~0u;
        if (!(senders || sendersNow || (kinds & kHurt))) {
            if (((battle_.features.At(h.x, h.y) ^ state.features) & ~free) != 0)
                return "features changed where the sender has no units";
            if (battle_.smoke.At(h.x, h.y) != state.smoke && !phaseStart)
                return "smoke changed where the sender has no units";
        }
        const ObjectiveCell& cell = battle_.objectives.At(h.x, h.y);
        const ObjectiveCell& old = state.objective;
        // Taking a capture objective turns its value negative.
        if (cell.value != old.value && !(cell.owner != old.owner && cell.value == -old.value))
            return "objective value changed";
        if (cell.owner != old.owner &&
            (cell.owner == -1 || NationSide(cell.owner) != side || !stood))
            return "objective taken without the sender's units";
    }
    return {};
}
