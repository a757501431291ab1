// Off-board support missions and the side effects that any fired load can have besides
// losses: smoke, illumination, clearing of mines, obstacles and barriers, and the spotting
// done by detection devices.

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/Random.h"
#include "rules/FireCombat.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

// Resolves off-board support missions and applies what a load does beyond causing losses. A
// mission becomes a Shot, which is carried through one or more impact points, each split into
// hexes and then into the units stacked there, with losses summed on the way back. Hex features
// are cleared in each hex hit, while smoke and illumination are settled once, at the last impact
// point. The detection methods are a separate path that works between a firing hex and a target
// hex and changes sightings, concealment and lighting instead of strength.
constexpr std::uint32_t kSpottingLoad = 0x200;
// Feature masks cleared by loads.
constexpr std::uint32_t kDemolitionClears =
    HexFeature::kObstacles | HexFeature::kBoobyTrap | HexFeature::kApMine | HexFeature::kTankMine |
    HexFeature::kBarriers | HexFeature::kTellerMine | HexFeature::kFlameMine;         // 0x4881E
// Taking the barrier bits out of 0x4881E leaves 0x4801E, so a clearing load leaves the 0x800 bit
// standing where a demolition load removes it.
constexpr std::uint32_t kClearingClears = kDemolitionClears & ~HexFeature::kBarriers; // 0x4801E
constexpr std::uint32_t kMineClearingClears = kClearingClears & ~HexFeature::kObstacles;

} // namespace

void FireCombat::SupportFire(String& result, const OobNode* type, std::int32_t m, std::int32_t n,
                             std::int32_t x, std::int32_t y) {
    ClearResultFlags();
    const LoadRecord* load = type ? LoadOfWeapon(type, m, n) : nullptr;
    // An empty result means that no mission took place; a mission that hits nothing gives "0"
    // instead.
    if (!load || !map.Contains(x, y)) {
        result = "";
        return;
    }
    // The fields not set here keep their defaults, such as strength 1, condition 100 and no owner.
    Shot shot;
    shot.type = type;
    shot.weapon = WeaponOfType(type, m);
    shot.load = load;
    shot.nation = type->Nation();
    const UnitNode* unit = type->AsUnit();
    const VehicleRecord* vehicle = unit ? unit->VehicleRecord() : nullptr;
    // A direct-fire support unit fires from over the target; others have no firing hex.
    shot.indirect = !(vehicle && vehicle->HasFlag(VehicleFlags::kDirectFire));
    // The radius is fixed by the aimed hex and not worked out again as the impact moves on, so a
    // mission aimed at water hits single hexes along its whole length.
    const int radius = IsWaterOrShallow(x, y) ? 0 : load->explosionRadius;
    // Taken once for the mission, so successive impacts continue in the same direction.
    const HexsideSet direction = FixedScatterDirection();
    HexPos impact(x, y);
    std::int32_t losses = SupportImpactArea(shot, impact, radius);
    // The first impact is already resolved, so a length of 3 adds two more and a length of 0 or 1
    // adds none. With a radius of 1 or more, neighbouring areas overlap and a hex can be hit more
    // than once.
    for (int i = 1; i < load->explosionLength; ++i) {
        HexPos next;
        // At the map edge the remaining impacts are dropped, and impact still holds the last valid
        // hex for the smoke and illumination below.
        if (!HexNeighbour(direction, impact.x, impact.y, next, map.Width(), map.Height()))
            break;
        impact = next;
        losses += SupportImpactArea(shot, impact, radius);
    }
    SmokeAndIllumination(shot.weapon, load, impact.x, impact.y, NationSide(type->Nation()));
    result = String(std::to_string(losses));
}

// A non-zero length takes precedence over the radius, even on water: length 4 with radius 2 gives
// 4, while length 0 with radius 2 gives 2, or 0 on water.
int FireCombat::SupportEffectRadius(const OobNode* type, std::int32_t m, std::int32_t n,
                                    std::int32_t x, std::int32_t y) const {
    const LoadRecord* load = type ? LoadOfWeapon(type, m, n) : nullptr;
    if (!load)
        return 0;
    if (load->explosionLength != 0)
        return load->explosionLength;
    if (map.Contains(x, y) && IsWaterOrShallow(x, y))
        return 0;
    return load->explosionRadius;
}

std::int32_t FireCombat::SupportImpactArea(const Shot& shot, const HexPos& centre, int radius) {
    std::int32_t xMin, xMax, yMin, yMax;
    map.ClampedBox(centre.x, centre.y, std::max(radius, 0), xMin, xMax, yMin, yMax);
    std::int32_t losses = 0;
    for (std::int32_t x = xMin; x <= xMax; ++x) {
        for (std::int32_t y = yMin; y <= yMax; ++y) {
            const std::int32_t e = HexDistance(x, y, centre.x, centre.y);
            // The box only bounds the search; the hex distance decides which hexes are hit.
            if (e <= radius)
                losses += SupportImpactHex(shot, x, y, e);
        }
    }
    return losses;
}

std::int32_t FireCombat::SupportImpactHex(const Shot& shot, std::int32_t x, std::int32_t y,
                                          int distance) {
    std::int32_t losses = 0;
    UnitList wrecks;
    bool cargoOfDestroyed = false;
    bool outsideRiders = false;
    bool destroyedWasFlying = false;
    // The walk uses a copy of the node pointers because resolving a hit can remove nodes from the
    // stack and break the chain of next links.
    std::vector<StackNode*> walk;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next)
        walk.push_back(n);
    for (StackNode* n : walk) {
        // An earlier step may have removed this node, so its membership is checked before its
        // value is read.
        if (!InStack(x, y, n))
            continue;
        PlacedUnit& u = n->value;
        if (u.HasStatus(UnitStatus::kDestroyed) || u.IsFlying())
            continue;
        // Stack order matters: what happens to a vehicle decides how the nodes after it are
        // treated, until the next vehicle resets both flags.
        const bool vehicle = IsVehicle(u);
        if (vehicle) {
            cargoOfDestroyed = false;
            outsideRiders = false;
        } else if (cargoOfDestroyed) {
            CargoLoss(n, x, y, destroyedWasFlying, losses);
            continue;
        } else if (outsideRiders) {
            RiderHit(n, x, y, shot.load->lethality, losses);
            continue;
        }
        // Weapons and riders are not targets of their own here; they are only removed once their
        // strength is 0.
        if (IsWeapon(u) || IsRider(n)) {
            if (u.strength == 0)
                EliminateUnit(x, y, n);
            continue;
        }
        const bool destroyed = SupportFireAtUnit(shot, n, x, y, distance, losses);
        // Must come before the elimination below, while the man is still in the stack.
        if (IsMan(u))
            ShedWeapons(n, x, y, true);
        if (vehicle && destroyed) {
            cargoOfDestroyed = true;
            destroyedWasFlying = u.IsFlying();
            SetImpactFlag(true);
            wrecks.Append(u);
        } else if (vehicle && IsLoadedTransport(n)) {
            outsideRiders = true;
        }
        if (destroyed)
            EliminateUnit(x, y, n);
    }
    // Wrecks enter the hex only after the walk, when the destroyed vehicles have left the stack.
    AddWrecks(wrecks, x, y);
    ClearHexFeatures(shot.load, x, y);
    return losses;
}

bool FireCombat::SupportFireAtUnit(const Shot& shot, StackNode* unit, std::int32_t x,
                                   std::int32_t y, int distance, std::int32_t& losses) {
    // A default position stands for no firing hex; direct fire uses the target's own hex.
    const HexPos firer = shot.indirect ? HexPos() : HexPos(x, y);
    return ResolveHit(shot.type, 1, shot.weapon, shot.load, false, false, 1.0, firer, unit, x, y,
                      distance, losses);
}

// ---- Side effects of loads ------------------------------------------------------------------

void FireCombat::SmokeAndIllumination(const WeaponRecord* weapon, const LoadRecord* load,
                                      std::int32_t x, std::int32_t y, std::int32_t side) {
    if (!load || !map.Contains(x, y))
        return;
    const bool singleUse = weapon && weapon->HasFlag(WeaponFlags::kSingleUse);
    const bool ownSide = side == 0 || side == 1;
    if (load->HasFlag(LoadFlags::kSmoke) && !IsWaterOrShallow(x, y)) {
        // The allowance is charged but not tested: at 0 it stays 0 and the smoke is still laid.
        // The side test also guards the array index.
        if (!singleUse && ownSide)
            smokeAllowance[side] = std::max(0, smokeAllowance[side] - 1);
        smoke.At(x, y) = side;
    }
    // Unlike smoke, illumination must pass a reliability draw, and a failure costs no allowance.
    if (load->HasFlag(LoadFlags::kIllumination) &&
        ReliabilityChance(load->reliability) > RandomUniform()) {
        if (!singleUse && ownSide)
            illuminationAllowance[side] = std::max(0, illuminationAllowance[side] - 1);
        AddIllumination(IlluminationZone(side, x, y, load->explosionRadius));
        SpotArea(x, y, load->explosionRadius, OtherSide(side));
    }
}

void FireCombat::ClearHexFeatures(const LoadRecord* load, std::int32_t x, std::int32_t y) {
    if (!load)
        return;
    // The first match wins, so demolition overrides the rest, and a clearing load with lethality 0
    // falls through to the mine and obstacle tests.
    std::uint32_t mask = 0;
    if (load->HasFlag(LoadFlags::kDemolition))
        mask = kDemolitionClears;
    else if (load->HasFlag(LoadFlags::kClearing) && load->lethality != 0)
        mask = kClearingClears;
    else if (load->ClearsMines())
        mask = kMineClearingClears;
    else if (load->ClearsObstacles())
        mask = HexFeature::kObstacles;
    // One draw covers the whole mask, so either every feature in it is cleared or none is.
    if (mask != 0 && ReliabilityChance(load->reliability) > RandomUniform())
        ClearHexFeature(x, y, mask);
}

void FireCombat::DetectionFire(const Shot& shot, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) {
    if (!map.Contains(x1, y1))
        return;
    if (shot.load->HasFlag(kSpottingLoad))
        SpotOneUnit(shot, x1, y1, x2, y2);
    else
        LightDetection(shot, x1, y1, x2, y2);
    // Applies whether or not the search above succeeded.
    if (shot.load->HasFlag(LoadFlags::kLight)) {
        SetHexFeature(x1, y1, HexFeature::kIlluminated);
        SetHexFeature(x2, y2, HexFeature::kIlluminated);
    } else if (shot.load->HasFlag(LoadFlags::kInfrared)) {
        SetHexFeature(x2, y2, HexFeature::kIlluminated);
    }
}

void FireCombat::SpotOneUnit(const Shot& shot, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) {
    const std::int32_t side = SideOfHex(x1, y1);
    if (side == -1 || SideOfHex(x2, y2) != OtherSide(side))
        return;
    const std::int32_t reliability = shot.weapon ? shot.weapon->reliability : 0;
    // Both tests must pass; at condition 70 the second needs a draw below 0.7. A missing weapon
    // counts as reliability 0.
    if (reliability < RandomInt(6) || !(RandomUniform() < shot.condition * 0.01))
        return;
    SightingAt(side, x2, y2) = 2;
    // Keeps the last man for whom Choose agrees, so one pass picks a single man without counting
    // them first. The hex stays sighted even if it holds none.
    RandomHolder choice;
    StackNode* chosen = nullptr;
    for (StackNode* n = StackAt(x2, y2).Head(); n; n = n->next) {
        if (IsMan(n->value) && choice.Choose())
            chosen = n;
    }
    if (chosen)
        chosen->value.ClearStatus(UnitStatus::kConcealed);
}

void FireCombat::LightDetection(const Shot& shot, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    const std::int32_t side = SideOfHex(x1, y1);
    const std::int32_t enemy = OtherSide(side);
    // A light shows where it was fired from, whether or not it finds anything.
    if (shot.load->HasFlag(LoadFlags::kLight) && enemy != -1)
        SightingAt(enemy, x1, y1) = 2;
    const std::int32_t reliability = shot.weapon ? shot.weapon->reliability : 0;
    if (reliability < RandomInt(6) || !(RandomUniform() < shot.condition * 0.01))
        return;
    if (side != -1)
        SightingAt(side, x2, y2) = 2;
    // Reveals the hex as a whole, and does so even when the firing hex belongs to no side.
    RevealHex(x2, y2);
}
