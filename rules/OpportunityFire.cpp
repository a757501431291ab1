// Opportunity fire after a move (the draw of the firing hex and of the firer, and the fire
// itself) and the hidden mines of an entered hex.

#include "rules/OpportunityFire.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
constexpr std::uint32_t kDetectionLoads = 0x700; // light, spotting device, infrared
constexpr std::uint32_t kSpottingLoad = 0x200;

} // namespace

OpportunityFire::OpportunityFire() = default;

bool OpportunityFire::IsWaterOrShallowHex(std::int32_t x, std::int32_t y) const {
    const std::int32_t t = map.TerrainUnderConditions(x, y, groundConditions);
    return t == kWater || t == kShallow;
}

// ---- Opportunity fire ---------------------------------------------------------------------

bool OpportunityFire::CheckAfterMove(std::int32_t x, std::int32_t y) {
    firing_ = HexPos();
    firerPosition_ = 0;
    target_ = HexPos(x, y);
    if (!map.Contains(x, y) || SideOfHex(x, y) != turn.side)
        return false;
    RandomHolder choice;
    const std::int32_t x0 = std::max(0, x - kReach);
    const std::int32_t x1 = std::min(map.Width() - 1, x + kReach);
    const std::int32_t y0 = std::max(0, y - kReach);
    const std::int32_t y1 = std::min(map.Height() - 1, y + kReach);
    // The distance of each hex of the box to (x, y) depends only on its offsets and on the
    // parity of x, so HexDistance works them out once for both parities. No hex of the box
    // lies farther than 2 * kReach.
    constexpr std::size_t kSide = 2 * kReach + 1;
    using Box = std::array<std::array<std::uint8_t, kSide>, kSide>;
    static const std::array<Box, 2> boxes = [] {
        std::array<Box, 2> b{};
        for (std::int32_t parity = 0; parity < 2; ++parity) {
            const std::int32_t cx = 2 * kReach + parity, cy = kReach;
            for (std::int32_t ox = -kReach; ox <= kReach; ++ox)
                for (std::int32_t oy = -kReach; oy <= kReach; ++oy)
                    b[parity][ox + kReach][oy + kReach] =
                        static_cast<std::uint8_t>(HexDistance(cx + ox, cy + oy, cx, cy));
        }
        return b;
    }();
    const Box& box = boxes[x & 1];
    // The chance of each distance, worked out once (the same divisions).
    std::array<double, 2 * kReach + 1> chance;
    for (std::size_t d = 0; d < chance.size(); ++d)
        chance[d] = 1.0 / (static_cast<std::int32_t>(d) + 1) / divisor_;
    // The game's generator, looked up once for the box's draws.
    Random& random = GlobalRandom();
    // Draws of empty hexes not yet made: made at once before the next draw that is read.
    std::uint32_t unread = 0;
    for (std::int32_t hx = x0; hx <= x1; ++hx) {
        const auto& column = box[static_cast<std::size_t>(hx - x + kReach)];
        // The grid keeps a column's hexes one after another.
        const UnitStack* const top = &StackAt(hx, y0);
        const UnitStack* const end = top + (y1 - y0 + 1);
        for (const UnitStack* stack = top;; ++stack) {
            // Every hex of the box takes its draw, the entered hex too (which is a
            // candidate whatever the draw), so that the number of draws depends on the
            // box alone. The draw of a hex without units is not read: it is only counted,
            // and made with the next one that is.
            const UnitStack* const empty = stack;
            stack = FirstOccupied(stack, end);
            unread += static_cast<std::uint32_t>(stack - empty);
            if (stack == end)
                break;
            const std::int32_t hy = y0 + static_cast<std::int32_t>(stack - top);
            random.Discard(unread);
            unread = 0;
            const std::int32_t d = column[static_cast<std::size_t>(hy - y + kReach)];
            const bool drawn = random.Next() < chance[static_cast<std::size_t>(d)];
            if (!(drawn || d == 0))
                continue;
            if (!HexHasOppFirer(hx, hy, x, y))
                continue;
            if (choice.Choose())
                firing_ = HexPos(hx, hy);
        }
    }
    random.Discard(unread);
    if (!firing_.IsNone()) {
        ++divisor_;
        if (ChooseFirer())
            return true;
    }
    divisor_ = 1;
    return false;
}

bool OpportunityFire::HexHasOppFirer(std::int32_t hx, std::int32_t hy, std::int32_t tx,
                                     std::int32_t ty) {
    for (const StackNode* n = StackAt(hx, hy).Head(); n; n = n->next)
        if (CanOppFire(n, hx, hy, tx, ty))
            return true;
    return false;
}

bool OpportunityFire::IsEligibleFirer(const StackNode* unit, std::int32_t hx, std::int32_t hy,
                                      std::int32_t tx, std::int32_t ty) {
    const PlacedUnit& u = unit->value;
    if (u.HasStatus(UnitStatus::kHoldFire))
        return false;
    const std::int32_t enemy = OtherSide(SideOfHex(tx, ty));
    const bool sameHex = hx == tx && hy == ty;
    if (CanFireIntoOwnHex(unit, hx, hy))
        return sameHex && NationSide(NationOf(u)) == enemy;
    const bool unmannedWeapon = IsWeapon(u) && !IsWeaponManned(unit);
    if (!unmannedWeapon && SideAt(u.type, hx, hy) != enemy)
        return false;
    const LoadRecord* load = CurrentLoad(unit);
    if (HasWeaponFlag(u, WeaponFlags::kDetection) && load && load->HasFlag(kDetectionLoads))
        return sameHex || !CanSee(hx, hy, tx, ty, AirStatusBetween(hx, hy, tx, ty));
    if (!SideCanSee(hx, hy, tx, ty, AirStatus(unit, tx, ty), RiderMayFire(unit)))
        return false;
    return !SideHasUnitsNear(enemy, tx, ty, UnitEffectRadius(unit, tx, ty));
}

bool OpportunityFire::DetectionMayFire(const StackNode* weapon, std::int32_t hx, std::int32_t hy,
                                       std::int32_t tx, std::int32_t ty) {
    const PlacedUnit& w = weapon->value;
    const LoadRecord* load = CurrentLoad(weapon);
    if (!load || w.movementUsed >= MoveAllowance(weapon))
        return false;
    const std::int32_t d = HexDistance(hx, hy, tx, ty);
    if (d > load->effectiveRange || d < load->minimumRange)
        return false;
    const bool manned = IsWeaponManned(weapon);
    if (d == 0 && manned)
        return false;
    const WeaponRecord* rec = WeaponRecordOf(w);
    if (!manned && rec && rec->crew > 0)
        return false;
    if (load->HasFlag(LoadFlags::kLight | LoadFlags::kInfrared) && !PathClear(hx, hy, tx, ty, 0))
        return false;
    return !load->HasFlag(kSpottingLoad);
}

bool OpportunityFire::CanOppFire(const StackNode* unit, std::int32_t hx, std::int32_t hy,
                                 std::int32_t tx, std::int32_t ty) {
    return OppFireRule(unit, hx, hy, tx, ty, true);
}

bool OpportunityFire::MayOppFire(const StackNode* unit, std::int32_t hx, std::int32_t hy,
                                 std::int32_t tx, std::int32_t ty) {
    return OppFireRule(unit, hx, hy, tx, ty, false);
}

bool OpportunityFire::OppFireRule(const StackNode* unit, std::int32_t hx, std::int32_t hy,
                                  std::int32_t tx, std::int32_t ty, bool draw) {
    if (!IsEligibleFirer(unit, hx, hy, tx, ty))
        return false;
    const PlacedUnit& u = unit->value;
    const LoadRecord* load = CurrentLoad(unit);
    if (HasWeaponFlag(u, WeaponFlags::kDetection) && load && load->HasFlag(kDetectionLoads))
        return DetectionMayFire(unit, hx, hy, tx, ty);
    const std::int32_t d = HexDistance(hx, hy, tx, ty);
    // At distance 0 the chance is 1 / 0, so the draw always passes.
    if (draw && u.HasStatus(UnitStatus::kConcealed) && !(RandomUniform() <= 1.0 / d))
        return false;
    if (draw && HasWeaponFlag(u, WeaponFlags::kSingleUse | WeaponFlags::kSuicide) &&
        !CanFireIntoOwnHex(unit, hx, hy) && !(RandomUniform() < 0.25))
        return false;
    return CanHitHex(unit, hx, hy, tx, ty);
}

bool OpportunityFire::ChooseFirer() {
    RandomHolder choice;
    int position = 0;
    int p = 1;
    for (const StackNode* n = StackAt(firing_.x, firing_.y).Head(); n; n = n->next, ++p) {
        if (CanOppFire(n, firing_.x, firing_.y, target_.x, target_.y) && choice.Choose())
            position = p;
    }
    if (position == 0) {
        firing_ = HexPos();
        firerPosition_ = 0;
        return false;
    }
    firerPosition_ = position;
    SightingAt(turn.side, firing_.x, firing_.y) = 2;
    const int selection[1] = {position};
    TurnTowardTarget(selection, 1, firing_.x, firing_.y, target_.x, target_.y);
    return true;
}

void OpportunityFire::ResolvePendingFire(String& result, int& effectRadius) {
    result = "";
    effectRadius = 0;
    if (firing_.IsNone() || target_.IsNone())
        return;
    const int selection[1] = {firerPosition_};
    effectRadius = EffectRadius(firing_.x, firing_.y, selection, 1, target_.x, target_.y);
    Fire(result, firing_.x, firing_.y, target_.x, target_.y, selection, 1);
    firing_ = HexPos();
    firerPosition_ = 0;
}

bool OpportunityFire::SideHasUnitsNear(std::int32_t side, std::int32_t x, std::int32_t y,
                                       std::int32_t radius) {
    if (radius < 0)
        radius = 0;
    const std::int32_t x0 = std::max(0, x - radius);
    const std::int32_t x1 = std::min(map.Width() - 1, x + radius);
    const std::int32_t y0 = std::max(0, y - radius);
    const std::int32_t y1 = std::min(map.Height() - 1, y + radius);
    for (std::int32_t hx = x0; hx <= x1; ++hx)
        for (std::int32_t hy = y0; hy <= y1; ++hy)
            if (SideOfHex(hx, hy) == side && HexHasCombatUnits(hx, hy))
                return true;
    return false;
}

// ---- Mines --------------------------------------------------------------------------------

bool OpportunityFire::MinesTriggered(const int* positions, int count, std::int32_t x,
                                     std::int32_t y) {
    mineFlag_ = false;
    if (!map.Contains(x, y) || !HexHasFeature(x, y, kMineFeatures))
        return false;
    // Teller mines lie in water; in a land hex the hex holds none that could strike.
    if (HexHasFeature(x, y, HexFeature::kTellerMine) && !IsWaterOrShallowHex(x, y))
        return false;
    const std::int32_t v = VehicleHazardPoints(x, y, positions, count);
    const std::int32_t a = HazardPoints(x, y, positions, count);
    std::int32_t p = HexHasFeature(x, y, kVehicleMines) ? v : a;
    if (HexHasFeature(x, y, HexFeature::kFlameMine))
        p += v;
    if (RandomUniform() * params[Param::kStackingMax] < 2.0 * p) {
        mineFlag_ = true;
        return true;
    }
    return false;
}

int OpportunityFire::PickMineVictim(const int* positions, int count, std::int32_t x,
                                    std::int32_t y) {
    const bool flame = HexHasFeature(x, y, HexFeature::kFlameMine);
    const bool vehicleMine = HexHasFeature(x, y, kVehicleMines);
    RandomHolder choice;
    // Indices into the selection: every entry, 0 (the last unit) too, is a valid choice.
    int victim = -1;
    for (int i = 0; i < count; ++i) {
        const StackNode* n = NodeAtPosition(x, y, positions[i]);
        if (!n)
            continue;
        const PlacedUnit& u = n->value;
        const bool special = SpecialLoadPoints(n, true) != 0;
        bool qualifies;
        if (flame) // the fire reaches whatever stands on the ground, guns too
            qualifies = !u.IsFlying() && !IsCarried(n) && !special;
        else if (vehicleMine)
            qualifies = IsVehicle(u) && !HasVehicleFlag(u, VehicleFlags::kHorse) && !u.IsFlying() &&
                        !special;
        else
            qualifies = u.IsCombatUnit() && !IsCarried(n) && !special;
        if (qualifies && choice.Choose())
            victim = i;
    }
    // When no unit qualifies, the first unit of the selection takes the blast.
    if (victim < 0)
        victim = count > 0 ? 0 : -1;
    return victim < 0 ? kNoVictim : positions[victim];
}

std::int32_t OpportunityFire::MineHitsUnit(StackNode* unit, std::int32_t x, std::int32_t y) {
    PlacedUnit& u = unit->value;
    std::int32_t losses = 1;
    if (HexHasFeature(x, y, kManMines) && !u.HasStatus(UnitStatus::kOnGround))
        losses += static_cast<std::int32_t>(RandomUniform() * 5);
    losses = std::min(losses, u.strength);
    // The units after the victim, before anything moves: those of them left with nothing
    // (its emptied weapons among them) go with it.
    std::vector<StackNode*> after;
    for (StackNode* n = unit->next; n; n = n->next)
        after.push_back(n);
    const bool wipedOut = TallyLoss(u, losses);
    // Disrupted on top of being pinned or demoralized: the next recovery first takes the
    // disrupted roll.
    if (!IsLeader(u))
        u.SetStatus(UnitStatus::kDisrupted);
    ShedWeapons(unit, x, y, true);
    if (wipedOut)
        EliminateUnit(x, y, unit);
    UnitStack& stack = StackAt(x, y);
    for (StackNode* n : after)
        if (PositionOf(stack, n) != 0 && IsSpent(n->value))
            EliminateUnit(x, y, n);
    return losses;
}

std::int32_t OpportunityFire::MineDestroysVehicle(StackNode* vehicle, std::int32_t x,
                                                  std::int32_t y) {
    PlacedUnit& u = vehicle->value;
    const VehicleRecord* rec = VehicleRecordOf(u);
    std::int32_t losses = rec ? rec->crew : 0;
    const bool flying = u.IsFlying();
    TallyVehicleLoss(u);
    std::vector<StackNode*> cargo;
    for (StackNode* n = vehicle->next; n && !IsVehicle(n->value); n = n->next)
        cargo.push_back(n);
    UnitList wrecks;
    wrecks.Append(u);
    StackAt(x, y).Remove(vehicle);
    AddWrecks(wrecks, x, y);
    UnitStack& stack = StackAt(x, y);
    for (StackNode* n : cargo)
        if (PositionOf(stack, n) != 0)
            CargoLoss(n, x, y, flying, losses);
    return losses;
}

void OpportunityFire::ResolveMines(String& result, const int* positions, int count, std::int32_t x,
                                   std::int32_t y) {
    result = "";
    mineFlag_ = false;
    if (!map.Contains(x, y))
        return;
    StackNode* victim = NodeAtPosition(x, y, PickMineVictim(positions, count, x, y));
    if (!victim)
        return;
    PlacedUnit& u = victim->value;
    const VehicleRecord* rec = VehicleRecordOf(u);
    const bool heavyMine = HexHasFeature(x, y, kHeavyMines);
    std::int32_t losses = 0;
    if (!rec) {
        losses = MineHitsUnit(victim, x, y);
    } else if (rec->armor < params[Param::kHardVehicleArmor]) {
        // A booby trap alone does nothing to a vehicle; an AP mine immobilises it.
        if (heavyMine)
            losses = MineDestroysVehicle(victim, x, y);
        else if (HexHasFeature(x, y, HexFeature::kApMine))
            u.SetStatus(UnitStatus::kImmobile);
    } else if (heavyMine) {
        u.SetStatus(UnitStatus::kImmobile);
    }
    ClearHexFeature(x, y, kMineFeatures);
    fortificationOwner.At(x, y) = -1;
    result = String(std::to_string(losses));
}
