#include "net/ChangeRights.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "ai/AiControl.h"
#include "ai/AiStepLoop.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ProgramSettings.h"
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

// The hexes a message names (those its rollback keeps, and a fire's firing hex).
std::vector<HexPos> NamedHexes(const RemoteMessage& m) {
    switch (m.op) {
    case 'g':
    case 'h':
    case 'o':
    case 'b':
    case 'l':
    case 'J':
        return {{m.Int(0), m.Int(1)}};
    case 'f': {
        const std::size_t n = static_cast<std::size_t>(m.values.at(0));
        return {{m.Int(1 + n), m.Int(2 + n)}, {m.Int(3 + n), m.Int(4 + n)}};
    }
    }
    return {};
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
    otherSideSmoke_ = 0;
    otherSideLight_ = 0;
    ownActions_ = 0;
    usedUp_.clear();
    impacts_.clear();
    listed_.clear();
    unlistedAfter_.clear();
    moves_.BeginOrder();
    phaseStartOnly_ = true;
    charged_ = false;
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
    for (const auto& [type, n] : unlistedAfter_) {
        if (n > 0)
            unlisted_[type] = n;
        else
            unlisted_.erase(type);
    }
    unlistedAfter_.clear();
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

bool ChangeRights::HasSendersLeader(const HexPos& h) const {
    if (!battle_.OnMap(h))
        return false;
    for (const PlacedUnit& u : battle_.StackAt(h.x, h.y))
        if (u.type && u.type->Kind() == OobKind::kLeader && !u.HasStatus(kDestroyed) &&
            IsSenders(u, sender_))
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
    for (const HexPos& h : NamedHexes(m))
        moves_.Sight(h);
    const std::int32_t side = SenderSide();
    switch (m.op) {
    case 'g':
    case 'o':
    case 'h':
        return CheckRecord(battle_, m.records.at(0));
    case 'x': {
        if (std::string why = CheckRecord(battle_, m.records.at(0)); !why.empty())
            return why;
        if (std::string why = CheckRecord(battle_, m.records.at(1)); !why.empty())
            return why;
        return moves_.Step(m);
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
    case 'D':
        // The charge's leader turns the men of its formation near it berserk.
        charged_ = charged_ || ProgramSettings::Current().chargeNation != -1;
        return {};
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
        if (!HasSendersLeader({m.Int(0), m.Int(1)}))
            return "rally without the sender's leader";
        // The leader's own units of the hex take the rally.
        zones_.push_back({{m.Int(0), m.Int(1)}, 0, kRally});
        moves_.Rallied({m.Int(0), m.Int(1)});
        return {};
    }
    case 'a': {
        const HexPos h{m.Int(0), m.Int(1)};
        if (!battle_.OnMap(h))
            return "hex off the map";
        if (!HasSendersUnits(h, 1))
            return "assault without the sender's units";
        // The assaulted hex and its neighbours, where the defenders yield and attackers
        // come from, when the rules allow the sender's units there an assault. Otherwise
        // the message is only the cue (a placement that pushed the enemy out of its entry
        // plays it too) and changes nothing.
        if (moves_.Assault(h))
            zones_.push_back({h, 1, kHurt | kDisplace});
        return {};
    }
    case 'l':
        zones_.push_back({{m.Int(0), m.Int(1)}, 0, kHurt});
        return {};
    case 'm':
        return SupportRefusal(m);
    case 'S':
        return SupportEntryRefusal(m);
    case 'G': {
        PlacedUnit unit;
        std::istringstream in(m.records[0]);
        if (!unit.Read(in, battle_.oob, battle_.fileVersion > 1) || !unit.type)
            return "unit unreadable";
        // Weapons are never listed: they are lost with their men or left lying.
        if (unit.IsWeapon())
            return "a weapon listed as eliminated";
        ++listed_[unit.type];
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
        // The arrival spends one of the entry's missions (the receiver's own choice of
        // entry): its impacts follow, one a round for each of its aircraft or guns, each
        // round from every mounted weapon of a unit that fires them all.
        const auto available = std::find_if(
            battle_.support.begin(), battle_.support.end(), [&](const SupportEntry& e) {
                return e.type == unit && e.missions > 0 && e.availableTurn != -1 &&
                       e.availableTurn <= battle_.turn.turn;
            });
        if (available == battle_.support.end())
            return "no support mission available";
        const MountedWeaponList* mounted = unit->MountedWeapons();
        const std::int32_t weapons = mounted ? static_cast<std::int32_t>(mounted->Count()) : 0;
        impacts_[unit] +=
            std::clamp<std::int32_t>((*available).number, 0, AiStepLoop::kMaxImpacts) *
            std::max<std::int32_t>(weapons, 1);
        return {};
    }
    std::int32_t& left = impacts_[unit];
    if (left <= 0)
        return "support impact without a mission";
    --left;
    const std::int32_t radius = battle_.SupportEffectRadius(unit, m.Int(1), m.Int(2), h.x, h.y);
    zones_.push_back({h, std::max(radius, 0), kHurt});
    return {};
}

std::string ChangeRights::SupportEntryRefusal(const RemoteMessage& m) const {
    const auto* entry = NthNode(battle_.support, m.values[0]);
    if (!entry)
        return "no such support entry";
    SupportEntry read;
    std::istringstream in(m.records[0]);
    if (!read.Read(in, battle_.oob) || !read.type)
        return "support entry unreadable";
    const SupportEntry& was = entry->value;
    if (read.type != was.type || NationSide(read.type->Nation()) != SenderSide())
        return "support of another side";
    if (read.missions > was.missions || read.number != was.number ||
        read.minimumDelay != was.minimumDelay || read.maximumDelay != was.maximumDelay)
        return "support entry gained";
    // The turn a mission comes: cancelled, called (the delay drawn this turn), or the next
    // turn for each mission spent.
    if (read.availableTurn != was.availableTurn && read.availableTurn != -1) {
        const std::int32_t turn = battle_.turn.turn;
        const bool called = read.availableTurn >= turn + was.minimumDelay &&
                            read.availableTurn <= turn + was.maximumDelay;
        const bool spent = read.missions < was.missions &&
                           read.availableTurn == was.availableTurn + (was.missions - read.missions);
        if (!called && !spent)
            return "support entry made available";
    }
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
    std::vector<ScenarioState::Node*> nodes;
    bool own = true, enemy = true;
    const std::int32_t side = SenderSide();
    UnitStack& stack = battle_.StackAt(firer.x, firer.y);
    for (std::size_t i = 0; i < n; ++i) {
        auto* node = ScenarioState::NodeAt(stack, m.Int(1 + i));
        if (!node || !node->value.type)
            return "no such firer";
        own = own && IsSenders(node->value, sender_);
        enemy = enemy && NationSide(node->value.type->Nation()) != side;
        nodes.push_back(node);
        positions.push_back(m.Int(1 + i));
    }
    // Opportunity fire is played out on the machine of the player whose units drew it: at
    // them, as the rules let the enemy fire at units that entered a hex or fired from it,
    // and no more often than the order's actions may draw it.
    if (!own && !(enemy && HasSendersUnits(target, 0)))
        return "fire by units the sender does not command";
    if (!own && otherSideFires_ >= AiStepLoop::kMaxOpportunityFires * (Actions() + 1))
        return "more opportunity fire than the order's actions draw";
    // The rules see the sender's units of the hex with the marks the order found on them.
    std::vector<std::uint32_t> statuses;
    for (PlacedUnit& u : stack) {
        statuses.push_back(u.status);
        if (IsSenders(u, sender_))
            moves_.KeepMarks(u);
    }
    std::vector<const void*> spent;
    bool fires = false, suicide = false;
    std::int32_t smoke = 0, light = 0;
    for (ScenarioState::Node* node : nodes) {
        PlacedUnit& u = node->value;
        const WeaponRecord* rec = u.type->WeaponRecord();
        // The fire the host knows the firer has left: what it had spent when the order
        // found it, and one more for each shot of the order since.
        const std::int32_t kept = u.movementUsed;
        if (const std::int32_t floor = moves_.Floor(u.type); floor >= 0) {
            const std::int32_t shots = own && !moves_.Several(u.type) ? moves_.Shots(u.type) : 0;
            u.movementUsed = std::max(u.movementUsed, floor + shots);
        }
        bool may = own ? battle_.WeaponCanFireAt(node, firer.x, firer.y, target.x, target.y)
                       : battle_.MayOppFire(node, firer.x, firer.y, target.x, target.y);
        // Drawn when the sender's units entered the target, before a mine there went off.
        if (const UnitStack* entered = moves_.Entered(target);
            !may && !own && entered && firer != target) {
            UnitStack now = std::move(battle_.StackAt(target.x, target.y));
            battle_.StackAt(target.x, target.y) = *entered;
            may = battle_.MayOppFire(node, firer.x, firer.y, target.x, target.y);
            battle_.StackAt(target.x, target.y) = std::move(now);
        }
        u.movementUsed = kept;
        if (!may)
            continue;
        fires = true;
        suicide = suicide || (rec && rec->HasFlag(WeaponFlags::kSuicide));
        if (IsSpentByFiring(u))
            spent.push_back(KindOf(u));
        if (own && IsSpentByFiring(u))
            ++usedUp_[KindOf(u)];
        else if (own)
            moves_.Shot(u.type);
        else if (const LoadRecord* load = AiControl::CurrentLoad(node);
                 load && !(rec && rec->HasFlag(WeaponFlags::kSingleUse))) {
            smoke += load->HasFlag(LoadFlags::kSmoke) ? 1 : 0;
            light += load->HasFlag(LoadFlags::kIllumination) ? 1 : 0;
        }
    }
    std::size_t at = 0;
    for (PlacedUnit& u : stack)
        u.status = statuses[at++];
    if (!fires)
        return own ? "no firer may fire at the target" : "no opportunity fire the rules allow";
    const int radius = battle_.EffectRadius(firer.x, firer.y, positions.data(),
                                            static_cast<int>(positions.size()), target.x, target.y);
    zones_.push_back({target, std::max(radius, 0), kHurt});
    // A suicide weapon's fire costs its own hex (its owner's men, or the vehicle).
    zones_.push_back({firer, 0, suicide ? kFiring | kHurt : kFiring});
    for (const void* kind : spent)
        spent_.emplace_back(firer, kind);
    fireTargets_.push_back(target);
    if (own) {
        ++ownActions_;
    } else {
        ++otherSideFires_;
        otherSideSmoke_ += smoke;
        otherSideLight_ += light;
    }
    return {};
}

std::string ChangeRights::After(const RemoteMessage& m, const BattleRollback& before) {
    switch (m.op) {
    case 'x':
        moves_.Stepped(m);
        break;
    case 'g':
    case 'o':
        // A hex state of the sender's units: a turn, a change of ground, a load.
        if (HasSendersUnits({m.Int(0), m.Int(1)}, 0))
            ++ownActions_;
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
    // The sender's side spends its own smoke and light; of the other side's, only its
    // opportunity fire with such a load spends any, one round a fire.
    if (now.smokeAllowance[side] > was.smokeAllowance[side] ||
        now.illuminationAllowance[side] > was.illuminationAllowance[side])
        return "allowances of the sender's side raised";
    const auto kept = [](std::int32_t now, std::int32_t was, std::int32_t spent) {
        return now <= was && now >= was - spent;
    };
    if (!kept(now.smokeAllowance[other], was.smokeAllowance[other], otherSideSmoke_) ||
        !kept(now.illuminationAllowance[other], was.illuminationAllowance[other], otherSideLight_))
        return "allowances of the other side changed";
    if (now.berserkLeft > was.berserkLeft)
        return "berserk attempts gained";
    bool hurt = false;
    for (const Zone& z : zones_)
        hurt = hurt || (z.kinds & kHurt);
    for (int kind = 0; kind < 4; ++kind) {
        for (const std::int32_t s : {side, other}) {
            const int i = kind * 2 + s;
            if (now.lossCounts[i] < was.lossCounts[i] || now.lossPoints[i] < was.lossPoints[i])
                return s == side ? "losses of the sender's side lowered"
                                 : "losses of the other side lowered";
        }
        const int i = kind * 2 + other;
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

std::string ChangeRights::HoldingsRefusal(const BattleRollback& before) {
    // Over every place the order changed, as it found them and as it left them: the
    // the strength of each kind, the units of each type, and those of them not destroyed
    // (a vehicle's wreck stays where it was destroyed).
    std::unordered_map<const void*, std::int64_t> strength;
    std::unordered_map<const UnitNode*, std::int32_t> units, alive;
    const auto count = [&](const UnitList& list, std::int32_t sign) {
        for (const PlacedUnit& u : list) {
            if (!u.type)
                continue;
            strength[KindOf(u)] += sign * static_cast<std::int64_t>(u.strength);
            units[u.type] += sign;
            if (!u.HasStatus(kDestroyed))
                alive[u.type] += sign;
        }
    };
    for (const auto& [key, state] : before.Hexes()) {
        count(state.units, -1);
        count(battle_.StackAt(key.first, key.second), 1);
    }
    fromGroups_.clear();
    if (const ReinforcementList* schedule = before.ReinforcementsBefore()) {
        for (const ReinforcementEntry& e : *schedule)
            count(e.group.units, -1);
        for (const ReinforcementEntry& e : battle_.reinforcements)
            count(e.group.units, 1);
    }
    for (std::int32_t s = 0; s < 2; ++s) {
        const ArrivedGroupList* groups = before.ArrivedBefore(s);
        if (!groups)
            continue;
        for (const UnitGroup& g : *groups) {
            count(g.units, -1);
            // A group placed at its entry stands within its scatter of it.
            for (const PlacedUnit& u : g.units) {
                moves_.AllowArea(u.type, g.entry, g.scatter);
                fromGroups_.push_back(u.type);
            }
        }
        for (const UnitGroup& g : battle_.ArrivedGroups(s))
            count(g.units, 1);
    }
    // A leader or a vehicle more than the order found stands in two places (the reader
    // refuses such a battle) or came back from the eliminated list.
    for (const auto& [type, n] : units)
        if (n > 0 && (type->Kind() == OobKind::kLeader || type->Kind() == OobKind::kVehicle))
            return battle_.PlacesEachUnitOnce() ? "a unit back from the eliminated list"
                                                : ScenarioState::kTwoPlaces;
    // Each shot of a single-use weapon of the sender's used one up.
    for (const auto& [kind, n] : usedUp_)
        strength[kind] += n;
    for (const auto& [kind, n] : strength)
        if (n > 0)
            return "units gained strength";

    // A unit is listed as eliminated once it was lost: by this order, or by an earlier one
    // that did not list it.
    unlistedAfter_.clear();
    const auto lookup = [](const auto& map, const void* key) {
        const auto it = map.find(key);
        return it == map.end() ? 0 : it->second;
    };
    for (const auto& [type, n] : alive) {
        if (type->Kind() == OobKind::kWeapon || (n >= 0 && !listed_.count(type)))
            continue;
        const std::int32_t lost = std::max(0, -n) + lookup(unlisted_, type);
        const std::int32_t listed = lookup(listed_, type);
        if (listed > lost)
            return "units listed as eliminated that were not lost";
        unlistedAfter_[type] = lost - listed;
    }
    for (const auto& [type, listed] : listed_) {
        if (unlistedAfter_.count(type))
            continue;
        const std::int32_t lost = lookup(unlisted_, type);
        if (listed > lost)
            return "units listed as eliminated that were not lost";
        unlistedAfter_[type] = lost - listed;
    }
    return {};
}

std::string ChangeRights::StandingRefusal(const BattleRollback& before) const {
    for (const auto& [key, state] : before.Hexes()) {
        const HexPos h{key.first, key.second};
        for (const PlacedUnit& u : battle_.StackAt(h.x, h.y)) {
            if (!IsSenders(u, sender_))
                continue;
            if (!moves_.MayStand(u.type, h))
                return "the sender's units stand where no move took them";
            // A unit placed from a group comes as its group held it; a wreck's movement is
            // its lowered allowance.
            if (u.HasStatus(kDestroyed) ||
                std::find(fromGroups_.begin(), fromGroups_.end(), u.type) != fromGroups_.end())
                continue;
            // The marks the rules put on a unit stay (fire and assault may change them).
            PlacedUnit marked = u;
            moves_.KeepMarks(marked);
            if (marked.status != u.status && !(KindsAt(h) & (kHurt | kDisplace)))
                return "the sender's units rid of the marks the rules gave them";
            if (u.HasStatus(kBerserk) && !moves_.WasBerserk(u.type) && !charged_)
                return "the sender's units turned berserk without a charge";
            // Movement spent stays spent.
            const std::int32_t floor = moves_.Floor(u.type);
            if (floor >= 0 && u.movementUsed < floor)
                return "movement the sender's units spent given back";
        }
    }
    return {};
}

std::string ChangeRights::Judge(const BattleRollback& before) {
    const bool phaseStart = commander_ && phaseStartOpen_ && phaseStartOnly_;
    // The battle the order leaves reads back as a file of it would.
    if (std::string fault = battle_.ReadFault(false); !fault.empty())
        return fault;
    if (std::string why = HoldingsRefusal(before); !why.empty())
        return why;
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
    for (const Item& b : was) {
        if (b.used)
            continue;
        if (!(KindsFor(b.hex, *b.unit) & (kHurt | kSpend)))
            return "units the sender does not command removed";
    }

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
        const bool stood = senders || sendersNow || moves_.Moved(h);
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
    // A phase start sets every unit's movement afresh.
    return phaseStart ? std::string() : StandingRefusal(before);
}
