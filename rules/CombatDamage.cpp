/*
 * Works out what happens to units in a hex once a vehicle is lost, a load becomes too heavy or an
 * aircraft comes down. Everything operates on the hex's linked stack, where order carries meaning:
 * the weapons directly behind a unit are its load, and a vehicle's passengers follow it.
 * LandAircraft draws the mishap, hands the passengers that follow to CargoLoss, and adds the
 * wrecks last. CargoLoss in turn thins a unit, lets ShedWeapons lighten its load and has Dismount
 * move the survivors out of the vehicle's block. Nodes may be removed or moved on the way, so a
 * caller must not rely on a node it passed in unless the result says it is still there.
 */
#include "rules/CombatDamage.h"

#include <algorithm>
#include <vector>

#include "common/GameTables.h"
#include "common/MapTables.h"
#include "common/OobNode.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"

namespace {

// A weapon whose whole group moves when a piece is split off.
constexpr std::uint32_t kMovesAsGroup = 0x10000;

// A unit without a type yields kNone, so the kind tests below simply fail for it instead of
// reading a null type.
std::int32_t KindOf(const PlacedUnit& u) {
    return u.type ? u.type->Kind() : OobKind::kNone;
}

const WeaponRecord* WeaponOf(const PlacedUnit& u) {
    return u.type ? u.type->WeaponRecord() : nullptr;
}

const VehicleRecord* VehicleOf(const PlacedUnit& u) {
    return u.type ? u.type->VehicleRecord() : nullptr;
}

// Light weapons are shed by number, not by weight, and keep more of their condition when dropped.
bool IsLightClass(const WeaponRecord& w) {
    return w.LacksLethalLoad();
}

} // namespace

CombatDamage::CombatDamage() = default;
CombatDamage::~CombatDamage() = default;

// Compares addresses only and does not read the node, so it can be asked about a node that may
// already have been removed.
bool CombatDamage::InStack(std::int32_t x, std::int32_t y, const UnitStack::Node* node) {
    for (const UnitStack::Node* n = StackAt(x, y).Head(); n; n = n->next) {
        if (n == node)
            return true;
    }
    return false;
}

// ---- Wrecks ----

void CombatDamage::MakeWreck(Node* node) const {
    PlacedUnit& vehicle = node->value;
    vehicle.SetStatus(UnitStatus::kDestroyed);
    // The flying test comes before the movement is set, and a wreck that was in the air is put on
    // the ground.
    if (vehicle.IsFlying())
        vehicle.SetStatus(UnitStatus::kOnGround);
    vehicle.ClearStatus(UnitStatus::kImmobile | UnitStatus::kConcealed | UnitStatus::kFixed);
    vehicle.strength = 0;
    vehicle.condition = 0;
    // The whole allowance counts as spent, so the wreck has no movement left.
    vehicle.movementUsed = MoveAllowance(node);
}

void CombatDamage::AddWrecks(UnitList& wrecks, std::int32_t x, std::int32_t y) {
    if (!map.Contains(x, y))
        return;
    for (const PlacedUnit& wreck : wrecks)
        MakeWreck(StackAt(x, y).Append(wreck));
}

// ---- Units aboard a destroyed vehicle ----

bool CombatDamage::CargoLoss(UnitStack::Node* unit, std::int32_t x, std::int32_t y, bool allLost,
                             std::int32_t& losses) {
    // Returns true while the unit is still in the stack and false once it has been removed. The
    // losses count the strength of everything except weapons.
    PlacedUnit& u = unit->value;
    const std::int32_t kind = KindOf(u);
    const WeaponRecord* weapon = WeaponOf(u);
    // A weapon mounted on the vehicle goes down with it, whatever the terrain or the draw.
    if (weapon && weapon->HasFlag(WeaponFlags::kOnVehicle)) {
        TallyAndEliminate(unit, x, y);
        return false;
    }
    if (allLost || map.TerrainAt(x, y) == kTerrainWater) {
        if (kind != OobKind::kWeapon)
            losses += u.strength;
        TallyAndEliminate(unit, x, y);
        return false;
    }
    if (kind == OobKind::kSquad || kind == OobKind::kLeader) {
        // The loss is drawn from none up to the full strength: with strength 10, a draw of 0.5
        // gives 0.5 * 11 = 5.5, cut to 5.
        const std::int32_t b = static_cast<std::int32_t>(RandomUniform() * (u.strength + 1));
        if (b == 0)
            return true;
        const bool wipedOut = TallyLoss(u, b);
        u.ClearStatus(UnitStatus::kPinned | UnitStatus::kDisrupted);
        if (kind == OobKind::kSquad)
            u.SetStatus(UnitStatus::kDemoralized);
        // Must come after the loss, so that the load is measured against the reduced unit, and
        // before the elimination below, because the load is found through the unit's node.
        ShedWeapons(unit, x, y, false);
        losses += b;
        if (wipedOut) {
            EliminateUnit(x, y, unit);
            return false;
        }
        Dismount(x, y, unit);
        return true;
    }
    // Weapons and other kinds take no drawn loss. An entry without strength is taken out of the
    // stack unless it is marked destroyed.
    if (u.strength > 0 || u.HasStatus(UnitStatus::kDestroyed)) {
        Dismount(x, y, unit);
        return true;
    }
    StackAt(x, y).Remove(unit);
    return false;
}

// Moves the unit ahead of the vehicle block it stands in. In a stack of squad A, vehicle V, rider
// R and unit U, the walk back from U passes R and V and stops at A, which gives A, U, V, R.
void CombatDamage::Dismount(std::int32_t x, std::int32_t y, UnitStack::Node* unit) {
    UnitStack& stack = StackAt(x, y);
    UnitStack::Node* before = stack.Previous(unit);
    if (!before)
        return; // heads the stack
    auto inVehicleBlock = [&](const UnitStack::Node* n) {
        return KindOf(n->value) == OobKind::kVehicle || IsRider(n);
    };
    if (!inVehicleBlock(before))
        return; // already outside any vehicle block
    while (before && inVehicleBlock(before))
        before = stack.Previous(before);
    // Just after the first earlier unit outside the block, or at the head.
    stack.MoveBefore(unit, before ? before->next : stack.Head());
}

// ---- Dropped weapons ----

bool CombatDamage::IsDropCandidate(const PlacedUnit& weapon, DropClass cls) {
    const WeaponRecord* w = WeaponOf(weapon);
    if (!w)
        return false;
    const bool light = IsLightClass(*w);
    // The three classes do not overlap: lightness is decided first, and only the heavy weapons are
    // then divided by crew, with one man or fewer as the portable ones.
    switch (cls) {
    case DropClass::ManPortableHeavy:
        return w->crew <= 1 && !light;
    case DropClass::CrewServedHeavy:
        return w->crew > 1 && !light;
    case DropClass::Light:
        return light;
    }
    return false;
}

void CombatDamage::ShedWeapons(UnitStack::Node* unit, std::int32_t x, std::int32_t y,
                               bool leaveBehind) {
    // Every drop sheds at least one heavy piece of those the unit carries now, so there are
    // never more drops than pieces. A piece left behind may still land inside the unit's
    // own run (a weapon heading its stack has no carrier to stand before), and then the
    // weight never falls: the count of pieces is what ends the loop.
    std::int32_t pieces = 0;
    for (const UnitStack::Node* n = unit->next; n && KindOf(n->value) == OobKind::kWeapon;
         n = n->next) {
        const WeaponRecord* w = WeaponOf(n->value);
        if (w && !IsLightClass(*w))
            pieces += std::max<std::int32_t>(0, n->value.strength);
    }
    // The weight is measured again after each drop. Crew-served pieces go only when no portable
    // heavy piece could be dropped, and the loop ends when neither can.
    for (std::int32_t drops = 0; drops < pieces && HeavyWeight(unit) > CrewPoints(unit); ++drops) {
        if (!DropWeapon(unit, x, y, DropClass::ManPortableHeavy, leaveBehind) &&
            !DropWeapon(unit, x, y, DropClass::CrewServedHeavy, leaveBehind))
            break;
    }
    // At most one light piece goes, more likely the more there are: with 3 light weapons and 5
    // crew points, it is dropped when the draw times 6 is below 3, so for draws under 0.5.
    if (LightWeaponCount(unit) > RandomUniform() * (CrewPoints(unit) + 1))
        DropWeapon(unit, x, y, DropClass::Light, leaveBehind);
}

bool CombatDamage::DropWeapon(UnitStack::Node* unit, std::int32_t x, std::int32_t y, DropClass cls,
                              bool leaveBehind) {
    std::vector<UnitStack::Node*> candidates;
    // A unit with no strength left may drop anything. Otherwise one candidate that has several
    // pieces, a crew below two or a vehicle mount is needed, and it opens the choice to all
    // candidates; a unit whose only candidates are single crew-served weapons keeps them.
    bool mayDrop = unit->value.strength == 0;
    for (UnitStack::Node* n = unit->next; n && KindOf(n->value) == OobKind::kWeapon; n = n->next) {
        if (!IsDropCandidate(n->value, cls))
            continue;
        candidates.push_back(n);
        const WeaponRecord* w = WeaponOf(n->value);
        if (n->value.strength > 1 || w->crew < 2 || w->HasFlag(WeaponFlags::kOnVehicle))
            mayDrop = true;
    }
    if (!mayDrop)
        return false;
    // One piece chosen with equal chance over all pieces of the candidates.
    dropChoice_.Restart();
    UnitStack::Node* chosen = nullptr;
    for (UnitStack::Node* n : candidates) {
        // Offering each piece separately weights the choice by number: an entry of 3 pieces is
        // chosen three times as often as an entry of 1. Entries without pieces are never offered.
        for (std::int32_t piece = 0; piece < n->value.strength; ++piece) {
            if (dropChoice_.Choose())
                chosen = n;
        }
    }
    if (!chosen)
        return false;
    LosePiece(chosen, x, y, leaveBehind);
    return true;
}

void CombatDamage::LosePiece(UnitStack::Node* weapon, std::int32_t x, std::int32_t y,
                             bool leaveBehind) {
    PlacedUnit& w = weapon->value;
    // The piece simply disappears. An entry that falls to zero stays in the stack here.
    if (!leaveBehind) {
        w.strength -= 1;
        return;
    }
    const WeaponRecord* record = WeaponOf(w);
    // A light weapon keeps three quarters of its condition and any other half, with 25 as the
    // floor: 60 becomes 45 or 30, while a heavy weapon at 40 would get 20 and is set to 25.
    const std::int32_t c = record && IsLightClass(*record) ? w.condition * 3 / 4 : w.condition / 2;
    SplitOff(weapon, x, y, std::max<std::int32_t>(25, c));
}

// Returns the entry that received the pieces, either an existing one or a new one, or null when
// there is nothing to split off.
UnitStack::Node* CombatDamage::SplitOff(UnitStack::Node* weapon, std::int32_t x, std::int32_t y,
                                        std::int32_t condition) {
    PlacedUnit& w = weapon->value;
    if (w.strength <= 0 || !w.type)
        return nullptr;
    const WeaponRecord* record = WeaponOf(w);
    const std::int32_t n = record && record->HasFlag(kMovesAsGroup) ? w.strength : 1;
    w.strength -= n;

    UnitStack& stack = StackAt(x, y);
    UnitStack::Node* stop = stack.Head();
    // Searches from the head for a place ahead of the first unit able to carry this weapon, since
    // standing behind such a unit would make the piece part of its load. An equal weapon met
    // before that point absorbs the pieces and keeps its own condition.
    for (; stop && stop != weapon; stop = stop->next) {
        if (stop->value.type && CanCarry(stop->value.type, w.type))
            break;
        const bool same = record ? WeaponOf(stop->value) == record : stop->value.type == w.type;
        if (same && KindOf(stop->value) == OobKind::kWeapon) {
            stop->value.strength += n;
            return stop;
        }
    }
    PlacedUnit piece = PlacedUnit::PlacedUnitOfType(w.type);
    piece.strength = n;
    // The spent movement is carried over, so splitting off a piece does not give it fresh
    // movement.
    piece.movementUsed = w.movementUsed;
    piece.condition = condition;
    piece.facing = w.facing;
    piece.displaySide = w.displaySide;
    piece.status = 0;
    piece.SelectLoad(w.SelectedLoad());
    const std::int32_t side = NationSide(w.type->Nation());
    const bool hides = IsConcealingTerrain(x, y) || InOwnFortification(w.type, x, y);
    if (hides && (IsHiddenByFog(side) || IsHiddenByFog(OtherSide(side))))
        piece.status |= UnitStatus::kConcealed;
    return stack.InsertBefore(stop, piece);
}

// ---- Landing of gliders and parachutes ----

bool CombatDamage::ParachuteMishap(const UnitStack::Node* unit, std::int32_t x,
                                   std::int32_t y) const {
    // High ground and the wet terrains below make a mishap certain; elsewhere it depends on
    // crowding.
    if (IsHighTerrain(x, y))
        return true;
    switch (map.TerrainAt(x, y)) {
    case kTerrainWater:
    case kTerrainMarsh:
    case kTerrainSwamp:
    case kTerrainShallow:
        return true;
    default:
        break;
    }
    // The unit already stands in the stack, so its own points are taken off first. With a limit of
    // 12 and 6 points of other units, the chance is one half; in an otherwise empty hex it is nil.
    return StackPoints(x, y) - UnitStackPoints(unit) >
           RandomUniform() * params.Value(Param::kStackingMax);
}

bool CombatDamage::GliderCrash(const UnitStack::Node* unit, std::int32_t x, std::int32_t y) const {
    if (ParachuteMishap(unit, x, y))
        return true;
    const PlacedUnit& u = unit->value;
    const std::int32_t allowance = MoveAllowance(unit);
    // Unspent movement raises the risk: with an allowance of 8 and 2 used, 6 is compared with the
    // draw times 8, a crash in three cases out of four.
    if (allowance - u.movementUsed > RandomUniform() * allowance)
        return true;
    return map.HexsideMask(x, y, kLayerHedgeRow).Contains(u.facing) && RandomUniform() < 0.5;
}

void CombatDamage::LandAircraft(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                std::int32_t& count, std::int32_t& losses) {
    if (!map.Contains(x, y))
        return;
    UnitStack& stack = StackAt(x, y);
    // The stack as it stands now, and which of its nodes are selected.
    std::vector<UnitStack::Node*> nodes;
    // The nodes are listed beforehand because the landing removes and moves them, which would
    // upset a walk along the links and shift the selected positions.
    for (UnitStack::Node* n = stack.Head(); n; n = n->next)
        nodes.push_back(n);
    std::vector<bool> selected(nodes.size(), false);
    // Positions count from 1, and 0 stands for the last unit of the stack. Values outside the
    // stack are ignored.
    for (std::int32_t i = 0; i < count && positions; ++i) {
        const std::int32_t p = positions[i];
        if (p == 0 && !nodes.empty())
            selected.back() = true;
        else if (p >= 1 && static_cast<std::size_t>(p) <= nodes.size())
            selected[p - 1] = true;
    }

    UnitList wrecks;
    bool cargoLost = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        UnitStack::Node* n = nodes[i];
        // Earlier steps may have removed a node (nothing here adds one to the stack).
        if (!InStack(x, y, n))
            continue;
        PlacedUnit& u = n->value;
        const VehicleRecord* vehicle = VehicleOf(u);
        if (vehicle) {
            if (selected[i] && vehicle->HasFlag(VehicleFlags::kGlider)) {
                // The crash must be drawn before the movement is marked as spent, because the
                // unspent part enters into the chance.
                const bool crash = GliderCrash(n, x, y);
                u.movementUsed = MoveAllowance(n);
                SyncCarriedMovement(n);
                cargoLost = false;
                if (crash) {
                    impactFlag_ = true;
                    // The copy is taken before the node is eliminated; neither the node nor the
                    // reference to its unit may be used after that.
                    wrecks.Append(u);
                    TallyAndEliminate(n, x, y);
                    count = 0;
                    cargoLost = true;
                }
            } else if (selected[i] && vehicle->HasFlag(VehicleFlags::kParachute)) {
                u.movementUsed = MoveAllowance(n);
                cargoLost = false;
                // Unlike a crashed glider, the vehicle itself survives the mishap; only its cargo
                // suffers.
                if (ParachuteMishap(n, x, y)) {
                    cargoLost = true;
                    count = 0;
                }
                SyncCarriedMovement(n);
            } else {
                // Any other vehicle ends the reach of an earlier mishap, so its own passengers are
                // spared.
                cargoLost = false;
            }
            continue;
        }
        if (cargoLost)
            CargoLoss(n, x, y, false, losses);
    }
    // Added only after the loop, so that the wrecks cannot mix with the units still being handled.
    AddWrecks(wrecks, x, y);
}

// ---- Spent movement of carried units ----

void CombatDamage::MatchUsedShare(const Node* carrierNode, Node* carriedNode) const {
    // Raises the carried unit's spent movement to the same share of its allowance as the carrier
    // has spent, and never lowers it. The shares are compared by cross-multiplying in 64 bits, and
    // the result is rounded up: a carrier at 4 of 8 brings a unit with allowance 5 and 1 used to
    // (20 + 7) / 8 = 3.
    const PlacedUnit& carrier = carrierNode->value;
    PlacedUnit& carried = carriedNode->value;
    const std::int64_t A = MoveAllowance(carrierNode);
    if (A <= 0)
        return; // a carrier without allowance sets no share
    const std::int64_t U = std::min<std::int64_t>(A, carrier.movementUsed);
    const std::int64_t a = MoveAllowance(carriedNode);
    if (A * carried.movementUsed < a * U)
        carried.movementUsed = static_cast<std::int32_t>((a * U + A - 1) / A);
}

void CombatDamage::SyncCarriedMovement(UnitStack::Node* unit) {
    const PlacedUnit& u = unit->value;
    if (!u.type)
        return;
    for (UnitStack::Node* n = unit->next; n; n = n->next) {
        PlacedUnit& v = n->value;
        // The load ends at the first unit of the same class or one that could itself carry this
        // unit, since what follows belongs to that one.
        if (!v.type || SameStackClass(u.type, v.type) || CanCarry(v.type, u.type))
            break;
        if (CanCarry(u.type, v.type)) {
            v.ClearStatus(UnitStatus::kSetup);
            if (KindOf(v) == OobKind::kWeapon)
                v.ClearStatus(UnitStatus::kConcealed);
            MatchUsedShare(unit, n);
        }
    }
}
