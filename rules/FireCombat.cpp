// Fire resolution: the factor of a shot, its impacts along the line of fire, the hit on
// each unit with its protection, losses, morale and immobilisation, and what firing costs
// the weapon and its owner.

#include "rules/FireCombat.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/Random.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::int32_t kWater = 1;
constexpr std::int32_t kShallow = 19;
constexpr std::uint32_t kSpottingLoad = 0x200;
constexpr std::uint32_t kEffectMark = 0x80; // a unit that was fired at with effect

// x + u × (1 - x) with x the chance of the reliability class.
double ReliabilityRoll(std::int32_t reliability) {
    // For a chance between 0 and 1 the result lies between x and 1: x = 0.8 with a draw of 0.5
    // gives 0.9.
    const double x = ReliabilityChance(reliability);
    return x + RandomUniform() * (1.0 - x);
}

// The half range is an integer: an effective range of 7 gives 3, so range 3 counts 1.0 and range 4
// counts 0.5. Range 1 is tested first and doubles even for short-ranged loads, while range 0 does
// not get the double.
double RangeFactor(std::int32_t range, std::int32_t effectiveRange) {
    if (range == 1)
        return 2.0;
    if (effectiveRange / 2 < range)
        return 0.5;
    return 1.0;
}

// Three places depend on this class: FireFactor rolls reliability for it, ResolveHit does not
// multiply by its strength, and AfterFiring uses up a piece.
bool IsSpent(const WeaponRecord* rec) {
    return rec && rec->HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide);
}

} // namespace

FireCombat::FireCombat() = default;

bool FireCombat::InStack(std::int32_t x, std::int32_t y, const StackNode* node) const {
    // Position 0 means the node is not in this stack. Callers ask this before they touch a node
    // that earlier damage may have removed.
    return node && PositionOf(StackAt(x, y), node) != 0;
}

bool FireCombat::IsWaterOrShallow(std::int32_t x, std::int32_t y) const {
    const std::int32_t t = map.TerrainUnderConditions(x, y, groundConditions);
    return t == kWater || t == kShallow;
}

// Copies what resolution needs, because the shot may remove the weapon before all impacts are
// worked out. CanHitUnit compares the owner pointer but does not follow it.
FireCombat::Shot FireCombat::ShotOf(const StackNode* weapon, std::int32_t x1, std::int32_t y1) {
    Shot s;
    const PlacedUnit& w = weapon->value;
    s.type = w.type;
    s.weapon = WeaponRecordOf(w);
    s.load = CurrentLoad(weapon);
    s.strength = w.strength;
    s.condition = w.condition;
    s.nation = NationOf(w);
    s.owner = OwnerOf(weapon);
    s.firer = HexPos(x1, y1);
    s.indirect = IsIndirectFire(weapon);
    s.steadySniper = OwnerIsSteady(weapon);
    s.aloft = IsAboardFlyingVehicle(weapon);
    s.riderMayFire = RiderMayFire(weapon);
    s.chargeIntoOwnHex = CanFireIntoOwnHex(weapon, x1, y1);
    return s;
}

// ---- The order ------------------------------------------------------------------------------

void FireCombat::Fire(String& result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2, const int* positions, int count) {
    // The result is the sum of losses as decimal text, and it is "0" when either hex is off the
    // map.
    std::int32_t total = 0;
    if (map.Contains(x1, y1) && map.Contains(x2, y2)) {
        // The positions name units once: firing may remove spent weapons or units of the
        // firing hex, which would shift every later position.
        std::vector<StackNode*> firing;
        SelectedNodes(x1, y1, positions, count, firing);
        for (StackNode* n : firing) {
            // The stack test must come first, since an earlier shot may have removed this node.
            // The full fire check then runs for each weapon, as ValidateFire needs only one that
            // may fire.
            if (InStack(x1, y1, n) && WeaponCanFireAt(n, x1, y1, x2, y2))
                total += FireWeapon(n, x1, y1, x2, y2);
        }
    }
    result = String(std::to_string(total));
}

std::int32_t FireCombat::FireWeapon(StackNode* weapon, std::int32_t x1, std::int32_t y1,
                                    std::int32_t x2, std::int32_t y2) {
    // The factor and the snapshot are taken before any harm is done, so damage to the weapon's own
    // hex does not weaken the shot that causes it.
    const double factor = FireFactor(weapon, x1, y1, x2, y2);
    const Shot shot = ShotOf(weapon, x1, y1);
    const std::int32_t losses = ResolveWeaponFire(shot, factor, x2, y2);
    // A charge fired into its own hex may have taken its own weapon with it.
    if (InStack(x1, y1, weapon))
        AfterFiring(weapon, x1, y1);
    return losses;
}

double FireCombat::FireFactor(const StackNode* weapon, std::int32_t x1, std::int32_t y1,
                              std::int32_t x2, std::int32_t y2) {
    const PlacedUnit& w = weapon->value;
    const LoadRecord* load = CurrentLoad(weapon);
    const WeaponRecord* rec = WeaponRecordOf(w);
    double a = 1.0;
    const bool steadySniper = HasWeaponFlag(w, WeaponFlags::kSniper) && OwnerIsSteady(weapon);
    // Indirect fire, guided missiles and steady snipers keep 1.0 at every range; the others gain
    // next to the target and lose beyond half range.
    if (!IsIndirectFire(weapon) && !HasWeaponFlag(w, WeaponFlags::kGuidedMissile) && !steadySniper)
        a = RangeFactor(HexDistance(x1, y1, x2, y2), load ? load->effectiveRange : 0);
    // A target hex the side cannot see halves the factor, which matters for indirect fire because
    // that is allowed without sight.
    if (!SideSees(x1, y1, x2, y2, AirStatus(weapon, x2, y2), RiderMayFire(weapon)))
        a *= 0.5;
    // Condition is a percentage: condition 80 at range 1 gives 80 × 2.0 × 0.01 = 1.6 before the
    // owner's state is applied.
    double h = OwnerStateFactor(weapon) * (w.condition * a * 0.01);
    // Weapons used up by firing take their reliability roll in the shot itself; reusable ones take
    // it as wear in AfterFiring.
    if (IsSpent(rec))
        h *= ReliabilityRoll(load ? load->reliability : 0);
    const bool charge = x1 == x2 && y1 == y2 && CanFireIntoOwnHex(weapon, x1, y1);
    const std::int32_t crew = rec ? rec->crew : 0;
    const std::int32_t points = OwnerCrewPoints(weapon);
    // An undermanned weapon loses in proportion: 2 crew points for a crew of 4 halve the factor. A
    // charge fired into its own hex has an owner with no crew points, and without the exception
    // its factor would be 0 whenever the record asks for a crew.
    if (!charge && points < crew)
        h *= static_cast<double>(points) / crew;
    return OwnerCondition(weapon) * h;
}

std::int32_t FireCombat::ResolveWeaponFire(const Shot& shot, double factor, std::int32_t x2,
                                           std::int32_t y2) {
    // Clearing here makes the sound flags describe the latest weapon's fire. When several weapons
    // fire in one order, each starts with both flags off.
    ClearResultFlags();
    if (!shot.load)
        return 0;
    // On water or shallow water the burst is confined to the impact hex.
    const int radius = IsWaterOrShallow(x2, y2) ? 0 : shot.load->explosionRadius;
    const int length = shot.load->explosionLength;
    // Drawn once before the loop, so the further impacts form a straight line instead of
    // scattering separately.
    const HexsideSet direction = FixedScatterDirection();
    HexPos impact(x2, y2);
    std::int32_t losses = ImpactArea(shot, factor, impact, radius);
    // The first impact is already resolved, so a length of 3 gives three impacts, and 0 or 1 gives
    // one.
    for (int i = 1; i < length; ++i) {
        HexPos next;
        // The line ends at the map edge, and the last hex on the map stays the impact hex used
        // below.
        if (!HexNeighbour(direction, impact.x, impact.y, next, map.Width(), map.Height()))
            break;
        impact = next;
        losses += ImpactArea(shot, factor, impact, radius);
    }
    // Smoke and illumination go to the last hex of the line, credited to the side of the hex the
    // shot came from.
    SmokeAndIllumination(shot.weapon, shot.load, impact.x, impact.y,
                         SideOfHex(shot.firer.x, shot.firer.y));
    return losses;
}

std::int32_t FireCombat::ImpactArea(const Shot& shot, double factor, const HexPos& centre,
                                    int radius) {
    std::int32_t xMin, xMax, yMin, yMax;
    // The box is cut to the map, and the distance test below removes its corners. A negative
    // radius still yields a box of one hex but hits nothing, since distance 0 exceeds it.
    map.ClampedBox(centre.x, centre.y, std::max(radius, 0), xMin, xMax, yMin, yMax);
    std::int32_t losses = 0;
    for (std::int32_t x = xMin; x <= xMax; ++x) {
        for (std::int32_t y = yMin; y <= yMax; ++y) {
            const std::int32_t e = HexDistance(x, y, centre.x, centre.y);
            if (e <= radius)
                losses += ImpactHex(shot, factor, x, y, e);
        }
    }
    return losses;
}

// Works through the stack in order, with two flags that carry the fate of a vehicle to the units
// behind it. A destroyed vehicle sends them to CargoLoss and a surviving loaded transport sends
// them to RiderHit, until the next vehicle that is not itself carried.
std::int32_t FireCombat::ImpactHex(const Shot& shot, double factor, std::int32_t x, std::int32_t y,
                                   int distance) {
    const LoadRecord* load = shot.load;
    if (shot.weapon && shot.weapon->HasFlag(WeaponFlags::kDetection) &&
        load->HasFlag(LoadFlags::kLight | kSpottingLoad | LoadFlags::kInfrared)) {
        // Detection loads harm nobody: this call is their whole effect, and they leave hex
        // features as they are.
        DetectionFire(shot, shot.firer.x, shot.firer.y, x, y);
        return 0;
    }
    std::int32_t losses = 0;
    UnitList wrecks;
    bool cargoOfDestroyed = false;
    bool outsideRiders = false;
    bool vehicleDestroyed = false;
    bool destroyedWasFlying = false;
    // Walk the stack as it stood: units move and go while the impact is resolved.
    std::vector<StackNode*> walk;
    // The nodes are collected first because dismounting, shedding and elimination relink the list,
    // and following `next` during the work could skip or repeat units.
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next)
        walk.push_back(n);
    for (StackNode* n : walk) {
        // Skips nodes that an earlier step of this walk has removed, before anything in them is
        // read.
        if (!InStack(x, y, n))
            continue;
        PlacedUnit& u = n->value;
        // A vehicle that stands by itself ends the block of the one before. A carried vehicle does
        // not, so it shares the fate of its carrier.
        if (IsVehicle(u) && !IsCarriedVehicle(n)) {
            cargoOfDestroyed = false;
            outsideRiders = false;
        }
        // The last argument marks units whose vehicle was just hit; they skip most of the target
        // tests.
        if (!CanHitUnit(shot, n, x, y, cargoOfDestroyed || outsideRiders))
            continue;
        if (cargoOfDestroyed) {
            CargoLoss(n, x, y, destroyedWasFlying, losses);
        } else if (outsideRiders) {
            RiderHit(n, x, y, load->lethality, losses);
        } else if (IsWeapon(u) || IsRider(n) || u.HasStatus(UnitStatus::kDestroyed)) {
            // Weapons and riders take no hit of their own here. ShedWeapons can leave a weapon
            // group empty, and since such groups follow their unit, the walk reaches them next and
            // removes them.
            if (u.strength == 0)
                EliminateUnit(x, y, n);
        } else {
            const bool vehicle = IsVehicle(u);
            // One vehicle per hex and impact.
            const double f = vehicle && vehicleDestroyed ? 0.0 : factor;
            // After one vehicle is destroyed, the later ones in the hex are resolved with a factor
            // of 0 but still pass through the same code. A demolition load can still immobilise
            // them, because its immobilise factor ignores the shot's factor.
            const bool destroyed = FireAtUnit(shot, f, n, x, y, distance, losses);
            // Men hit outside the firing hex may drop weapons their losses no longer let them
            // carry, and the pieces stay in the hex. Units in the firing hex are exempt.
            if (IsMan(u) && !(shot.firer.x == x && shot.firer.y == y))
                ShedWeapons(n, x, y, true);
            if (vehicle && destroyed) {
                cargoOfDestroyed = true;
                destroyedWasFlying = u.IsFlying();
                if (!HasVehicleFlag(u, VehicleFlags::kHorse))
                    SetImpactFlag(true);
                // The record is copied while the node still exists, since EliminateUnit removes it
                // below; AddWrecks makes the wreck from the copy after the walk.
                wrecks.Append(u);
                vehicleDestroyed = true;
            } else if (vehicle && IsLoadedTransport(n)) {
                // The transport survived, so the units riding on it are exposed to the same
                // impact.
                outsideRiders = true;
            }
            // Removal comes last because the shedding and the wreck copy above still read the
            // node.
            if (destroyed)
                EliminateUnit(x, y, n);
        }
    }
    AddWrecks(wrecks, x, y);
    ClearHexFeatures(load, x, y);
    return losses;
}

bool FireCombat::CanHitUnit(const Shot& shot, const StackNode* unit, std::int32_t x, std::int32_t y,
                            bool aboard) const {
    const PlacedUnit& u = unit->value;
    const LoadRecord* load = shot.load;
    // The unit serving the firing weapon is spared by its own shot, and wrecks are not hit again.
    if (unit == shot.owner || u.HasStatus(UnitStatus::kDestroyed))
        return false;
    // This comes before the `aboard` shortcut, so passengers of an aircraft are also out of reach
    // of indirect fire, contact charges and loads meant for ground or vehicle targets.
    if ((u.IsFlying() || IsAboardFlyingVehicle(unit)) &&
        (shot.indirect || shot.chargeIntoOwnHex ||
         load->HasFlag(LoadFlags::kGroundTargetsOnly | LoadFlags::kVehicleTargetsOnly)))
        return false;
    // The vehicle these units ride has already passed the tests, so cover, cave openings and sight
    // are not judged again for them.
    if (aboard)
        return true;
    if (shot.indirect && InOwnFortification(u.type, x, y))
        return false;
    if (!CanHitInCave(u.type, shot.firer.x, shot.firer.y, x, y))
        return false;
    if (load->HasFlag(LoadFlags::kVehicleTargetsOnly) && !IsHardTarget(u.type, x, y))
        return false;
    const bool sniper = shot.weapon && shot.weapon->HasFlag(WeaponFlags::kSniper);
    // A sniper can hit a vehicle only with a load made for vehicles.
    if (sniper && !load->HasFlag(LoadFlags::kVehicleTargetsOnly) && IsVehicle(u))
        return false;
    if (shot.weapon && shot.weapon->HasFlag(WeaponFlags::kAirTargetsOnly) && !u.IsFlying())
        return false;
    if (!shot.indirect) {
        // A firer aloft takes precedence over a target aloft when both fly. The mode is worked out
        // for each unit, so one stack can hold units that are seen and units that are not.
        const int mode = shot.aloft ? kObserverAloft : u.IsFlying() ? kTargetAloft : kBothOnGround;
        if (!const_cast<FireCombat*>(this)->SideSees(shot.firer.x, shot.firer.y, x, y, mode,
                                                     shot.riderMayFire))
            return false;
    }
    if (HasVehicleFlag(u, VehicleFlags::kDiving) &&
        map.TerrainUnderConditions(x, y, groundConditions) == kWater)
        return false;
    return true;
}

bool FireCombat::FireAtUnit(const Shot& shot, double factor, StackNode* unit, std::int32_t x,
                            std::int32_t y, int distance, std::int32_t& losses) {
    if (!shot.load)
        return false;
    // Indirect fire passes an empty position, meaning no known direction. The protection methods
    // then drop hexside and elevation cover and use plain armour, and smoke at the firer is not
    // counted.
    const HexPos firer = shot.indirect ? HexPos() : shot.firer;
    return ResolveHit(shot.type, shot.strength, shot.weapon, shot.load, shot.aloft,
                      shot.steadySniper, factor, firer, unit, x, y, distance, losses);
}

double FireCombat::ImmobiliseFactor(const LoadRecord* load, double factor, int distance) {
    if (!load)
        return 0.0;
    // A demolition charge gets 2.0 whatever the distance and the shot's factor.
    if (load->HasFlag(LoadFlags::kDemolition))
        return 2.0;
    // Other loads need a strong direct-fire hit on the hex itself and then give a quarter of the
    // factor: 1.6 becomes 0.4.
    if (distance == 0 && load->lethality >= 200 && load->penetration >= 8 &&
        !load->HasFlag(LoadFlags::kIndirectFire))
        return factor * 0.25;
    return 0.0;
}

bool FireCombat::CanBeImmobilised(const StackNode* unit, std::int32_t x, std::int32_t y) const {
    const PlacedUnit& u = unit->value;
    // Vehicles on water are exempt, as are those flying over high terrain; ApplyHit then goes
    // straight on to their losses.
    return IsVehicle(u) && map.TerrainUnderConditions(x, y, groundConditions) != kWater &&
           !(u.IsFlying() && IsHighTerrain(x, y));
}

// Turns the shot into an effect, scales it by target, protection, status, smoke and distance, and
// then draws condition loss, losses and immobilisation from it. The order matters because the
// condition loss is taken before the effect is scaled to the number of men.
bool FireCombat::ResolveHit(const OobNode* firerType, std::int32_t strength,
                            const WeaponRecord* weapon, const LoadRecord* load, bool aloft,
                            bool sniper, double factor, const HexPos& firer, StackNode* unit,
                            std::int32_t x, std::int32_t y, int distance, std::int32_t& losses) {
    PlacedUnit& u = unit->value;
    const bool vehicle = IsVehicle(u);
    const VehicleRecord* vrec = VehicleRecordOf(u);
    double m = load->lethality * factor;
    // A reusable group fires with all its pieces: lethality 10, factor 0.8 and strength 3 give 24.
    // A weapon used up by firing spends one piece, so the same figures give 8.
    if (!IsSpent(weapon))
        m *= strength;
    if (!vehicle) {
        // Men who are not on the ground take double effect, which is why ApplyHit putting them
        // down matters for later shots.
        if (IsMan(u) && u.IsMenOrAircraft() && !u.HasStatus(UnitStatus::kOnGround))
            m *= 2.0;
    } else {
        // The parameter is a percentage: at 50, an effect of 24 becomes 12.
        m = params[Param::kVehicleFireFactor] * m * 0.01;
        if (IsHovering(unit))
            m *= 2.0;
    }
    if (load->HasFlag(LoadFlags::kVersusVehicles) && IsHardTarget(u.type, x, y))
        m *= 2.0;
    // Protection never counts below 1, so the ratio stays defined.
    const std::int32_t p = std::max(1, Protection(unit, firer, x, y, aloft));
    const double t = static_cast<double>(load->penetration) / p;
    if (vehicle) {
        // Below half the protection nothing gets through, and from there the effect rises evenly
        // to full: a ratio of 0.75 gives half. Above 1 only loads for vehicle targets gain, with
        // 1.5 giving 1.25 times the effect and 2 or more giving 1.5 times.
        if (t < 0.5)
            m = 0.0;
        else if (t < 1.0)
            m = m * (t - 0.5) * 2.0;
        else if (load->HasFlag(LoadFlags::kVehicleTargetsOnly))
            m = t < 2.0 ? m * (t + 1.0) * 0.5 : m * 1.5;
    } else if (t < 1.0) {
        // Against other targets weak penetration reduces the effect in proportion, and a surplus
        // adds nothing.
        m *= t;
    }
    if (u.HasStatus(UnitStatus::kVulnerable | UnitStatus::kImmobile))
        m *= 2.0;
    if (u.HasStatus(UnitStatus::kConcealed))
        m *= 0.5;
    // A value of -1 means no smoke. For direct fire, smoke at the firer and smoke at the target
    // each halve the effect, so both together leave a quarter.
    if (!firer.IsNone() && smoke.At(firer.x, firer.y) != -1)
        m *= 0.5;
    const bool indirect = weapon && weapon->HasFlag(WeaponFlags::kIndirectFire) &&
                          load->HasFlag(LoadFlags::kIndirectFire);
    if (smoke.At(x, y) != -1 && !indirect)
        m *= 0.5;
    // The burst weakens with distance: half the effect at one hex from the impact and a third at
    // two.
    double e = m / (distance + 1);
    // Condition loss uses the effect before the scaling by men below, and a vehicle counts it
    // tenfold.
    const std::int32_t g = params.ScaledFireLoss(vehicle ? 10.0 * e : e);
    double j = ImmobiliseFactor(load, factor, distance);
    if (!CanBeImmobilised(unit, x, y) || u.IsFlying())
        j = 0.0;
    // Losses depend on how many men are there: a squad of 8 takes 0.8 of the effect and a unit
    // that is not a squad takes 0.1. A steady sniper's effect is not scaled.
    if (!sniper && !vehicle)
        e *= IsSquad(u) ? u.strength * 0.1 : 0.1;
    const std::int32_t l = FireLosses(e);
    // Read before ApplyHit lowers the strength, so the men lost can be found by subtraction.
    const std::int32_t menBefore = IsSquad(u) ? u.strength : 1;
    // Snipers and demolition loads force a morale check even when nobody is lost, provided the
    // squad loses condition.
    const bool destroyed =
        ApplyHit(unit, x, y, l, g, sniper || load->HasFlag(LoadFlags::kDemolition), j);
    if (load->HasFlag(LoadFlags::kVehicleTargetsOnly) && vehicle && vrec &&
        vrec->armor >= params[Param::kHardVehicleArmor] && !destroyed && g >= 10)
        SetHitFlag(true);
    if (!vehicle)
        losses += IsSquad(u) ? menBefore - u.strength : (destroyed ? 1 : 0);
    else if (destroyed && vrec)
        losses += vrec->crew;
    // Any effect at all sets the mark, even when no man was lost.
    if (e != 0.0)
        u.status |= kEffectMark;
    // Fire from the unit's own side leaves it fixed, as does fire with no known firer type.
    if (firerType && NationSide(firerType->Nation()) != NationSide(NationOf(u)))
        u.ClearStatus(UnitStatus::kFixed);
    return destroyed;
}

std::int32_t FireCombat::FireLosses(double effect) const {
    // Without the option one result decides. With it two are averaged: 3 and 5 give 4, while 3 and
    // 4 give 3 or 4.
    if ((options & kOptionalFireResults) == 0)
        return params.FireLoss(effect);
    const std::int32_t a = params.FireLoss(effect);
    const std::int32_t b = params.FireLoss(effect);
    const std::int32_t sum = a + b;
    if (sum % 2 == 0)
        return sum / 2;
    // An odd sum is split up or down with equal chance.
    return RandomUniform() < 0.5 ? (sum + 1) / 2 : (sum - 1) / 2;
}

bool FireCombat::ApplyHit(StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t losses,
                          std::int32_t conditionLoss, bool forcedMorale, double immobilise) {
    PlacedUnit& u = unit->value;
    // Fire cannot bring condition below 25: condition 40 with a loss of 30 ends at 25, not 10.
    u.condition = std::max(25, u.condition - conditionLoss);
    const bool shallow = map.TerrainUnderConditions(x, y, groundConditions) == kShallow;
    // Men of the side whose turn it is not go to ground even when the shot cost them nothing.
    // Berserk men stay up, and so do men in shallow water.
    if (IsMan(u) && !u.HasStatus(UnitStatus::kBerserk) && NationSide(NationOf(u)) != turn.side &&
        !shallow)
        u.SetStatus(UnitStatus::kOnGround);
    if (conditionLoss != 0 && IsSquad(u)) {
        if (losses > 0) {
            MoraleCheck(unit, x, y);
        } else {
            // The roll is drawn before the forced case is considered, so both cases take the same
            // number of random draws here.
            const bool roll = RandomInt(6) == 1;
            if (roll || forcedMorale)
                MoraleCheck(unit, x, y);
        }
    }
    if ((losses > 0 || immobilise != 0.0) && CanBeImmobilised(unit, x, y)) {
        // The parameter is a percentage and a given factor scales it: 30 with a factor of 2.0
        // gives a chance of 0.6, and losses without a factor leave it at 0.3.
        double g = params[Param::kImmobileProbability] * 0.01;
        if (immobilise != 0.0)
            g *= immobilise;
        if (RandomUniform() < g) {
            u.SetStatus(UnitStatus::kImmobile);
            if (u.IsMenOrAircraft())
                u.SetStatus(UnitStatus::kOnGround);
            // Immobilisation takes the place of the losses: the vehicle survives this hit because
            // the return comes before any are tallied.
            return false;
        }
    }
    if (HasVehicleFlag(u, VehicleFlags::kNaval) && !HasVehicleFlag(u, VehicleFlags::kAmphibious)) {
        // For naval vehicles that are not amphibious the drawn losses do not count. They are
        // destroyed once their condition, already lowered above, is 50 or less.
        if (u.condition > 50)
            return false;
        TallyLoss(u, 1);
        return true;
    }
    if (losses > 0)
        return TallyLoss(u, losses);
    return false;
}

void FireCombat::MoraleCheck(StackNode* unit, std::int32_t x, std::int32_t y) {
    PlacedUnit& u = unit->value;
    const std::int32_t morale = EffectiveMorale(unit);
    // A check disrupts the unit even when the roll below is passed, unless it is already pinned or
    // demoralized.
    if (!u.HasStatus(UnitStatus::kPinned | UnitStatus::kDemoralized))
        u.SetStatus(UnitStatus::kDisrupted);
    if (u.HasStatus(UnitStatus::kBerserk) || morale >= RandomInt(6))
        return;
    // Failures go down in steps. A fresh squad ends the first one pinned; if it fails again at
    // condition 40 it becomes demoralized, but at condition 60 it stays pinned.
    if (u.HasStatus(UnitStatus::kPinned) && u.condition <= 50) {
        u.ClearStatus(UnitStatus::kPinned);
        u.SetStatus(UnitStatus::kDemoralized);
    } else if (!u.HasStatus(UnitStatus::kDemoralized)) {
        u.ClearStatus(UnitStatus::kDisrupted);
        u.SetStatus(UnitStatus::kPinned);
    }
    if (IsMan(u) && map.TerrainUnderConditions(x, y, groundConditions) != kShallow)
        u.SetStatus(UnitStatus::kOnGround);
}

// ---- Protection -----------------------------------------------------------------------------

std::int32_t FireCombat::Protection(const StackNode* unit, const HexPos& firer, std::int32_t x,
                                    std::int32_t y, bool aloft) const {
    // The three parts add up, and the last two are 0 for fire without a known direction.
    // ResolveHit raises the sum to at least 1 before it divides by it.
    return UnitProtection(unit, firer, x, y) + HexsideProtection(firer, x, y, aloft) +
           ElevationProtection(firer, x, y, aloft);
}

std::int32_t FireCombat::UnitProtection(const StackNode* unit, const HexPos& firer, std::int32_t x,
                                        std::int32_t y) const {
    const PlacedUnit& u = unit->value;
    const VehicleRecord* vrec = VehicleRecordOf(u);
    // Aircraft get armour alone, halved when vulnerable; terrain and works on the ground do not
    // help them.
    if (u.IsFlying()) {
        const std::int32_t armour = vrec ? vrec->armor : 0;
        return u.HasStatus(UnitStatus::kVulnerable) ? armour / 2 : armour;
    }
    const bool own = fortificationOwner.At(x, y) == SideAt(u.type, x, y);
    const bool vehicle = IsVehicle(u);
    const std::int32_t t = map.TerrainUnderConditions(x, y, groundConditions);
    const std::int32_t terrain = params[Param::kTerrainProtection + t];
    std::int32_t sum = 0;
    if (HexHasFeature(x, y, HexFeature::kImproved)) {
        const std::int32_t v = params[Param::kImprovedProtection];
        // Units that do not hold the works get half, rounded down, so a value of 3 gives 1.
        // Vehicles get the full value whoever owns them.
        sum += own || vehicle ? v : v / 2;
    }
    if (HexHasFeature(x, y, HexFeature::kTrench)) {
        const std::int32_t v = params[Param::kTrenchProtection];
        sum += own || vehicle ? v : v / 2;
    }
    if (vehicle)
        return sum + ArmourFacing(unit, firer, x, y) + terrain / 2;
    const bool rear = !IsFrontalToFortification(u.type, firer.x, firer.y, x, y);
    // With a value of 6 the owner gets 6 from every direction. Others get 3 against frontal fire
    // and the full 6 when the fire is not frontal.
    auto fortification = [&](std::int32_t v) { return own ? v : (rear ? v * 2 : v) / 2; };
    if (HexHasFeature(x, y, HexFeature::kBunker))
        sum += fortification(params[Param::kBunkerProtection]);
    if (HexHasFeature(x, y, HexFeature::kPillbox))
        sum += fortification(params[Param::kPillboxProtection]);
    // A cave protects its owner with the pillbox value and gives other units nothing.
    if (own && HexHasFeature(x, y, HexFeature::kCave))
        sum += params[Param::kPillboxProtection];
    sum += params[Param::kInfantryProtection] + terrain;
    // A live vehicle in the hex gives units on foot the infantry value a second time.
    if (HexHasLiveVehicle(x, y))
        sum += params[Param::kInfantryProtection];
    return sum;
}

std::int32_t FireCombat::ArmourFacing(const StackNode* unit, const HexPos& firer, std::int32_t x,
                                      std::int32_t y) const {
    const VehicleRecord* vrec = VehicleRecordOf(unit->value);
    if (!vrec)
        return 0;
    const std::int32_t a = vrec->armor;
    if (firer.IsNone() || !map.Contains(firer.x, firer.y))
        return a;
    // Fire from within the same hex meets half the armour.
    if (firer == HexPos(x, y))
        return a / 2;
    // Below the hard-vehicle limit facing makes no difference.
    if (a < params[Param::kHardVehicleArmor])
        return a;
    HexsideSet first, second;
    HexsideSet::Toward(x, y, firer.x, firer.y, first, second);
    const HexsideSet facing = unit->value.facing;
    // The front bonus needs both hexsides toward the firer to equal the facing, while one hexside
    // at the rear is enough for the penalty. Armour 12 counts 18 from straight ahead and 9 from
    // behind.
    if (first == facing && second == facing)
        return a * 150 / 100;
    if (first == facing.Opposite() || second == facing.Opposite())
        return a * 75 / 100;
    return a;
}

std::int32_t FireCombat::HexsideProtection(const HexPos& firer, std::int32_t x, std::int32_t y,
                                           bool aloft) const {
    if (firer.IsNone() || !map.Contains(firer.x, firer.y) || firer == HexPos(x, y))
        return 0;
    const std::int32_t firerLevel =
        map.ElevationLevelAt(firer.x, firer.y) + (aloft ? params[Param::kFlyingHeight] : 0);
    // A firer above the target looks over its hexsides. At equal level they still count, and a
    // flying firer has the flying height added.
    if (map.ElevationLevelAt(x, y) < firerLevel)
        return 0;
    HexsideSet first, second;
    HexsideSet::Toward(firer.x, firer.y, x, y, first, second);
    std::int32_t sum = 0;
    for (int layer = 0; layer < Param::kHexsideLayerCount; ++layer) {
        const HexsideSet mask = map.HexsideMaskUnderConditions(x, y, layer, groundConditions);
        // The directions run from firer to target, so their opposites are the target's own
        // hexsides facing the firer. Layers 4 and 5 count when they mark any side of the hex, the
        // others only on those facing sides.
        const bool covers = layer == 4 || layer == 5 ? !mask.IsEmpty()
                                                     : mask.Contains(first.Opposite()) ||
                                                           mask.Contains(second.Opposite());
        if (covers)
            sum += params[Param::kHexsideProtection + layer];
    }
    return sum;
}

std::int32_t FireCombat::ElevationProtection(const HexPos& firer, std::int32_t x, std::int32_t y,
                                             bool aloft) const {
    if (firer.IsNone() || !map.Contains(firer.x, firer.y) || firer == HexPos(x, y))
        return 0;
    const std::int32_t d =
        map.ElevationLevelAt(x, y) -
        (map.ElevationLevelAt(firer.x, firer.y) + (aloft ? params[Param::kFlyingHeight] : 0));
    // Only a target above the firer gains: three levels higher with a parameter of 2 gives 6.
    return d > 0 ? params[Param::kElevationProtection] * d : 0;
}

// ---- Riders and the cost of firing ----------------------------------------------------------

void FireCombat::RiderHit(StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t lethality,
                          std::int32_t& losses) {
    PlacedUnit& u = unit->value;
    const bool onVehicle = HasWeaponFlag(u, WeaponFlags::kOnVehicle);
    // On water a harmful shot loses all riders except weapons flagged for use on a vehicle. The
    // men are counted first, because the node is gone after TallyAndEliminate.
    if (lethality != 0 && map.TerrainUnderConditions(x, y, groundConditions) == kWater &&
        !(IsWeapon(u) && onVehicle)) {
        if (!IsWeapon(u))
            losses += IsSquad(u) ? u.strength : 1;
        TallyAndEliminate(unit, x, y);
        return;
    }
    if (IsMan(u)) {
        const std::int32_t b =
            lethality == 0
                ? 0
                : static_cast<std::int32_t>(RandomUniform() * ((u.strength + 1) / 2 + 1));
        const std::int32_t before = IsSquad(u) ? u.strength : 1;
        bool wiped = false;
        if (b > 0)
            wiped = TallyLoss(u, b);
        // Getting off replaces pinned or demoralized with plain disruption for a squad.
        u.ClearStatus(UnitStatus::kPinned | UnitStatus::kDemoralized);
        if (IsSquad(u))
            u.SetStatus(UnitStatus::kDisrupted);
        // Shedding looks at the weapons directly after the unit, so it must run before the unit is
        // moved or removed. Here the dropped pieces are lost, not left in the hex.
        ShedWeapons(unit, x, y, false);
        if (b > 0)
            losses += IsSquad(u) ? before - u.strength : 1;
        if (wiped)
            EliminateUnit(x, y, unit);
        else
            Dismount(x, y, unit);
        return;
    }
    // Riders that are not men take no losses here: empty ones are removed, weapons flagged for use
    // on a vehicle stay, and the rest get off.
    if (u.strength == 0 && !u.HasStatus(UnitStatus::kDestroyed))
        EliminateUnit(x, y, unit);
    else if (!(IsWeapon(u) && onVehicle))
        Dismount(x, y, unit);
}

void FireCombat::AfterFiring(StackNode* weapon, std::int32_t x, std::int32_t y) {
    PlacedUnit& w = weapon->value;
    const WeaponRecord* rec = WeaponRecordOf(w);
    // What the later steps need, taken before a spent weapon goes.
    StackNode* owner = Mutable(OwnerOf(weapon));
    const std::int32_t crew = rec ? rec->crew : 0;
    const bool suicide = rec && rec->HasFlag(WeaponFlags::kSuicide);
    // Firing gives away both the weapon and its owner.
    w.ClearStatus(UnitStatus::kConcealed);
    if (owner) {
        owner->value.ClearStatus(UnitStatus::kConcealed);
        // An aircraft that fires a guided missile starts to hover under the option, and ResolveHit
        // doubles the effect of fire against hovering vehicles.
        if (owner->value.IsFlying() && rec && rec->HasFlag(WeaponFlags::kGuidedMissile) &&
            HovererOption())
            owner->value.SetStatus(UnitStatus::kHovering);
    }
    // One piece is used up by a shot; the last one takes the item itself out of the stack, after
    // which `weapon` must not be used.
    if (IsSpent(rec)) {
        if (w.strength > 1)
            --w.strength;
        else
            EliminateUnit(x, y, weapon);
    } else {
        // Fire outside the owner's own turn costs neither movement nor condition.
        if (OwnerSide(weapon) == turn.side) {
            w.AddMovementUsed(1);
            // Wear multiplies condition by the roll, with a floor of 25: condition 80 and a roll
            // of 0.9 leave 72.
            w.condition =
                std::max(25, static_cast<std::int32_t>(ReliabilityRoll(rec ? rec->reliability : 0) *
                                                       w.condition));
            ChargeOwnerMovement(weapon);
        }
    }
    // Uses the owner and crew read at the start, because the weapon node may already be gone.
    if (suicide && owner)
        SuicideLoss(owner, crew, x, y);
}

void FireCombat::ChargeOwnerMovement(StackNode* weapon) {
    StackNode* owner = Mutable(OwnerOf(weapon));
    if (!owner)
        return;
    // A flying owner is not raised itself, but what it carries is, unless that flies too.
    if (!owner->value.IsFlying())
        MatchUsedShare(weapon, owner);
    if (!IsVehicle(owner->value))
        return;
    // The vehicle's passengers are charged up to the next vehicle in the stack; weapons among them
    // are left out.
    for (StackNode* n = owner->next; n && !IsVehicle(n->value); n = n->next) {
        if (!IsWeapon(n->value) && !n->value.IsFlying())
            MatchUsedShare(weapon, n);
    }
}

void FireCombat::SuicideLoss(StackNode* owner, std::int32_t crew, std::int32_t x, std::int32_t y) {
    if (IsVehicle(owner->value)) {
        // A vehicle is wrecked whole, whatever the weapon's crew.
        WreckVehicle(owner, x, y);
        return;
    }
    // On foot the weapon's crew dies with it: a strength of 8 with a crew of 2 leaves 6. These men
    // are not added to the losses that the fire reports.
    owner->value.strength -= crew;
    if (owner->value.strength <= 0)
        EliminateUnit(x, y, owner);
}

void FireCombat::WreckVehicle(StackNode* vehicle, std::int32_t x, std::int32_t y) {
    // The node itself becomes the wreck and keeps its place, unlike in ImpactHex, where a copy is
    // appended and the node removed.
    MakeWreck(vehicle);
    StackNode* n = vehicle->next;
    // Removes the mounted weapons directly behind the vehicle and stops at the first other item.
    // The next pointer is read before the removal, which invalidates the node.
    while (n && IsWeapon(n->value) && HasWeaponFlag(n->value, WeaponFlags::kOnVehicle)) {
        StackNode* next = n->next;
        TallyAndEliminate(n, x, y);
        n = next;
    }
}

// ---- Targets and strengths ------------------------------------------------------------------

bool FireCombat::CanHitHex(const StackNode* weapon, std::int32_t x1, std::int32_t y1,
                           std::int32_t x2, std::int32_t y2) {
    // Being allowed to fire at the hex is not enough; at least one unit in it must be worth the
    // shot.
    if (!WeaponCanFireAt(weapon, x1, y1, x2, y2))
        return false;
    for (const StackNode* n = StackAt(x2, y2).Head(); n; n = n->next) {
        if (IsGoodTarget(weapon, n, x1, y1, x2, y2))
            return true;
    }
    return false;
}

bool FireCombat::IsGoodTarget(const StackNode* weapon, const StackNode* unit, std::int32_t fx,
                              std::int32_t fy, std::int32_t x, std::int32_t y) const {
    const PlacedUnit& u = unit->value;
    const LoadRecord* load = CurrentLoad(weapon);
    // Narrower than CanHitUnit: concealed units and riders can be harmed by fire but are not
    // chosen as a reason for it.
    if (IsWeapon(u) || !load || load->lethality == 0 || IsRider(unit) ||
        u.HasStatus(UnitStatus::kDestroyed | UnitStatus::kConcealed))
        return false;
    const bool indirect = IsIndirectFire(weapon);
    if (u.IsFlying() &&
        (indirect || load->HasFlag(LoadFlags::kGroundTargetsOnly | LoadFlags::kVehicleTargetsOnly)))
        return false;
    const PlacedUnit& w = weapon->value;
    if (HasWeaponFlag(w, WeaponFlags::kAirTargetsOnly) && !u.IsFlying())
        return false;
    if (load->HasFlag(LoadFlags::kVehicleTargetsOnly) && !IsHardTarget(u.type, x, y))
        return false;
    if (HasWeaponFlag(w, WeaponFlags::kSniper) && !load->HasFlag(LoadFlags::kVehicleTargetsOnly) &&
        IsVehicle(u))
        return false;
    if (indirect && InOwnFortification(u.type, x, y))
        return false;
    if (!CanHitInCave(u.type, fx, fy, x, y))
        return false;
    if (HasVehicleFlag(u, VehicleFlags::kDiving) &&
        map.TerrainUnderConditions(x, y, groundConditions) == kWater)
        return false;
    // A vehicle the load could immobilise is worth firing at even when its armour would stop the
    // damage, so this precedes the armour test.
    if (IsVehicle(u) && !u.IsFlying() && !u.HasStatus(UnitStatus::kImmobile) &&
        ImmobiliseFactor(load, 1.0, 0) != 0.0)
        return true;
    // Rejects armour at least twice the penetration, where ResolveHit would find no effect: armour
    // 20 against penetration 10 is refused. A loaded transport stays a target because its riders
    // can be hit.
    if (IsVehicle(u) && !IsLoadedTransport(unit) &&
        ArmourFacing(unit, HexPos(fx, fy), x, y) / 2 >= load->penetration)
        return false;
    return true;
}

int FireCombat::FireEffectiveness(const StackNode* weapon, std::int32_t, std::int32_t) const {
    const PlacedUnit& w = weapon->value;
    const WeaponRecord* rec = WeaponRecordOf(w);
    const LoadRecord* load = CurrentLoad(weapon);
    // Follows FireFactor but leaves out range and sight, so it rates the weapon and its owner, not
    // the particular shot.
    double h = OwnerStateFactor(weapon) * w.condition * 0.01;
    if (IsSpent(rec))
        h *= ReliabilityRoll(load ? load->reliability : 0);
    const std::int32_t crew = rec ? rec->crew : 0;
    const std::int32_t points = OwnerCrewPoints(weapon);
    if (points < crew)
        h *= static_cast<double>(points) / crew;
    const int percent = static_cast<int>(OwnerCondition(weapon) * h * 100.0);
    // A result of 0 is shown as 1, so a weapon that may fire does not rate as nothing.
    return percent == 0 ? 1 : percent;
}

int FireCombat::AverageFireStrength(const int* positions, int count, std::int32_t x1,
                                    std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x1, y1, positions, count, nodes);
    int sum = 0;
    int n = 0;
    for (StackNode* w : nodes) {
        // Weapons that may not fire at the target are left out of both the sum and the count and
        // so do not lower the average.
        if (!WeaponCanFireAt(w, x1, y1, x2, y2))
            continue;
        sum += FireEffectiveness(w, x1, y1);
        ++n;
    }
    // With no weapon able to fire, 100 is returned, which also avoids dividing by zero.
    return n == 0 ? 100 : sum / n;
}

int FireCombat::UnitEffectRadius(const StackNode* unit, std::int32_t tx, std::int32_t ty) const {
    const LoadRecord* load = CurrentLoad(unit);
    if (!load)
        return 0;
    // A line length takes precedence over the radius and is not cut on water, as in
    // ResolveWeaponFire, where water limits only the radius.
    if (load->explosionLength != 0)
        return load->explosionLength;
    if (map.Contains(tx, ty) && IsWaterOrShallow(tx, ty))
        return 0;
    return load->explosionRadius;
}

int FireCombat::EffectRadius(std::int32_t x, std::int32_t y, const int* positions, int count,
                             std::int32_t tx, std::int32_t ty) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    int radius = 0;
    for (StackNode* n : nodes)
        radius = std::max(radius, UnitEffectRadius(n, tx, ty));
    return radius;
}
