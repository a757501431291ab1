// Close combat: setting up the two sides, the attackers' nerve against armour, the losses of
// both sides, the defenders' choice to hold, retreat or rout, and the attackers moving in.

#include "rules/Assault.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::int32_t kShallow = 19;
constexpr std::uint32_t kFiredAt = 0x80; // fired at since its side's last phase

// The integer part of a value plus one more with the chance of its fraction.
std::int32_t RandomRound(double value) {
    // A value of 2.3 gives 2, or 3 about three times in ten, so that small losses keep their
    // average over many draws instead of being cut to 0.
    const double whole = std::floor(value);
    std::int32_t n = static_cast<std::int32_t>(whole);
    if (RandomUniform() < value - whole)
        ++n;
    return n;
}

bool IsDestroyed(const PlacedUnit& u) {
    return u.HasStatus(UnitStatus::kDestroyed);
}

// The nodes of a stack as they stand, so that a walk survives units moving and going.
std::vector<UnitStack::Node*> Snapshot(UnitStack& stack) {
    std::vector<UnitStack::Node*> nodes;
    for (UnitStack::Node* n = stack.Head(); n; n = n->next)
        nodes.push_back(n);
    return nodes;
}

// Compares addresses only and does not look into the node, so it may be asked about one that an
// earlier step of a walk has already removed.
bool StillIn(const UnitStack& stack, const UnitStack::Node* node) {
    for (const UnitStack::Node* n = stack.Head(); n; n = n->next)
        if (n == node)
            return true;
    return false;
}

} // namespace

Assault::Assault() = default;

bool Assault::IsShallow(std::int32_t x, std::int32_t y) const {
    return map.TerrainUnderConditions(x, y, groundConditions) == kShallow;
}

// Clearing the defending hex is what ends an assault for the other methods: AddAttackers refuses
// and Resolve returns at once while it is none.
void Assault::ResetSums() {
    defender_ = HexPos();
    attackerPoints_ = defenderPoints_ = 0;
    attackerMen_ = defenderMen_ = 0;
    attackerStrength_ = defenderStrength_ = 0.0;
    attackerHighMorale_ = defenderHighMorale_ = 0;
    attackerLowMorale_ = 0;
}

// ---- Setting up ---------------------------------------------------------------------------

void Assault::Validate(String& result, std::int32_t x, std::int32_t y, const int* positions,
                       int count, std::int32_t dx, std::int32_t dy) {
    // An empty result means the assault may go ahead. The sums and the assaulting marks then stay
    // in place for Resolve to use.
    result = "";
    if (!SetDefender(dx, dy)) {
        result = assaultMessage_;
        return;
    }
    if (!AddAttackers(x, y, positions, count)) {
        // AddAttackers may have marked some units before it refused. Their marks are cleared here
        // without pinning anyone, and the sums go with them.
        EndAssault(false);
        result = assaultMessage_;
    }
}

bool Assault::IsParticipant(const StackNode* unit) const {
    const PlacedUnit& u = unit->value;
    if (IsDestroyed(u))
        return false;
    // Riders do not fight for themselves, but a weapon mounted on its vehicle does, though it is
    // carried too.
    return HasWeaponFlag(u, WeaponFlags::kOnVehicle) || !IsRider(unit);
}

// True only once the owner bears the mark, which AddAttackers sets as it goes through the
// selection. An owner must therefore come before its weapon in that list for the weapon to join.
bool Assault::OwnerIsAssaulting(const StackNode* weapon) const {
    const StackNode* owner = OwnerOf(weapon);
    return owner && owner->value.HasStatus(UnitStatus::kAssaulting);
}

bool Assault::SetDefender(std::int32_t dx, std::int32_t dy) {
    if (!map.Contains(dx, dy) || SideOfHex(dx, dy) != OtherSide(turn.side))
        return Refuse("No enemy units in target hex");
    ResetSums();
    // Set before the units are added, since AddToSide compares each unit's height with this hex.
    // The defenders stand in it themselves, so height changes nothing for them.
    defender_ = HexPos(dx, dy);
    // The start value for the minimum that AddAttackers takes over its units. The 0 left by
    // ResetSums would stay the lowest whatever joined.
    attackerLowMorale_ = 6;
    SideSums sums;
    for (const StackNode* n = StackAt(dx, dy).Head(); n; n = n->next) {
        if (!n->value.IsFlying() && IsParticipant(n))
            AddToSide(n, dx, dy, sums);
    }
    defenderPoints_ = sums.points;
    defenderMen_ = sums.men;
    defenderStrength_ = sums.strength;
    defenderHighMorale_ = sums.highestMorale;
    // Weapons add strength but neither men nor points, so a hex with nothing but weapons is
    // refused here.
    if (defenderMen_ == 0 && defenderPoints_ == 0) {
        // Nothing to assault: forget the hex so that no attackers can be added to it.
        ResetSums();
        return Refuse("No valid defending units in target hex");
    }
    return true;
}

bool Assault::AddAttackers(std::int32_t x, std::int32_t y, const int* positions, int count) {
    if (defender_.IsNone())
        return Refuse("No defending hex has been specified");
    if (!map.Contains(x, y) || SideOfHex(x, y) != turn.side)
        return Refuse("Cannot assault using units from other side");
    if (count <= 0)
        return Refuse("No attacking units have been selected");
    if (HexsideSet::FromAdjacent(x, y, defender_.x, defender_.y) == HexsideSet::NoDirection)
        return Refuse("Cannot assault from non-adjacent hex");
    // Goes on from the sums so far, so that a further call for another hex adds its units to the
    // same assault.
    SideSums sums{attackerPoints_, attackerMen_, attackerStrength_, attackerHighMorale_};
    // A unit counts once, even when it is selected and also joins as a vehicle's weapon.
    std::vector<const StackNode*> added;
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    bool refused = false;
    for (StackNode* n : nodes) {
        if (std::find(added.begin(), added.end(), n) != added.end())
            continue;
        const PlacedUnit& u = n->value;
        const bool weapon = IsWeapon(u);
        // Two ways in: a participant that is no weapon, or a weapon whose owner is already
        // assaulting. Others in the selection are passed over without a refusal.
        if (!(IsParticipant(n) && !weapon) && !(weapon && OwnerIsAssaulting(n)))
            continue;
        if (!CanAssault(n, x, y, defender_.x, defender_.y)) {
            // One unfit unit refuses the whole selection. The units before it keep their marks,
            // and the caller has to clear them with EndAssault.
            refused = true;
            break;
        }
        AddToSide(n, x, y, sums);
        added.push_back(n);
        // Weapons have no say in the nerve of the attack. The lowest morale among the other units
        // decides it in AttackersDare.
        if (!weapon)
            attackerLowMorale_ = std::min(attackerLowMorale_, EffectiveMorale(n));
        n->value.SetStatus(UnitStatus::kAssaulting);
        if (IsVehicle(u))
            AddMountedWeapons(n, x, y, sums, added);
    }
    attackerPoints_ = sums.points;
    attackerMen_ = sums.men;
    attackerStrength_ = sums.strength;
    attackerHighMorale_ = sums.highestMorale;
    if (refused)
        return false;
    if (attackerPoints_ == 0)
        return Refuse("No attacking units have been selected");
    // Squads and leaders count as men, vehicles do not. Men on either side are enough for the
    // assault to go ahead.
    if (attackerMen_ > 0 || defenderMen_ > 0)
        return true;
    // Even though the assault is refused, the defending hex ends with a sighting of at least 1 for
    // the moving side. A higher value is kept.
    std::int32_t& view = SightingAt(turn.side, defender_.x, defender_.y);
    if (view == 0)
        view = 1;
    return Refuse("Vehicles cannot assault other vehicles");
}

void Assault::AddMountedWeapons(const StackNode* vehicle, std::int32_t x, std::int32_t y,
                                SideSums& sums, std::vector<const StackNode*>& added) const {
    // Relies on the order of the stack: what a vehicle carries is listed after it, so the walk
    // ends at the next vehicle. The weapons join the sums but get no assaulting mark of their own.
    for (const StackNode* n = vehicle->next; n; n = n->next) {
        if (IsVehicle(n->value))
            break;
        if (!HasWeaponFlag(n->value, WeaponFlags::kOnVehicle) ||
            !CanCarry(vehicle->value.type, n->value.type))
            continue;
        if (std::find(added.begin(), added.end(), n) != added.end())
            continue;
        AddToSide(n, x, y, sums);
        added.push_back(n);
    }
}

bool Assault::CanAssault(const StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t dx,
                         std::int32_t dy) {
    const PlacedUnit& u = unit->value;
    // A weapon is judged by its kind alone. Its owner has been through the checks below, or it
    // would not bear the mark that lets the weapon in.
    if (IsWeapon(u)) {
        if (HasWeaponFlag(u, WeaponFlags::kTowedGun))
            return Refuse("Towed guns cannot be used in assault");
        if (HasWeaponFlag(u, WeaponFlags::kFixedGun))
            return Refuse("Fixed weapons cannot be used in assault");
        return true;
    }
    if (u.HasStatus(UnitStatus::kFixed))
        return Refuse("Fixed unit cannot assault");
    if (u.HasStatus(UnitStatus::kPinned))
        return Refuse("Pinned units cannot assault");
    if (u.HasStatus(UnitStatus::kDemoralized))
        return Refuse("Demoralized units cannot assault");
    if (u.IsFlying())
        return Refuse("Flying units cannot assault");
    if (IsVehicle(u) && IsLoadedTransport(unit))
        return Refuse("Vehicles with external riders cannot assault");
    // A cost of 0 stands for a move that cannot be made, not for a free one.
    if (MoveCost(unit, x, y, dx, dy, 1, 0, 1.0, false) == 0)
        return Refuse("Units cannot make move into defending hex");
    // Leaves room for the third of the allowance that Resolve charges. With an allowance of 8 the
    // limit is 16 / 3 = 5: a unit that has used 5 may assault and is charged 2, which makes 7,
    // while one that has used 6 is refused.
    if (u.movementUsed > MoveAllowance(unit) * 2 / 3)
        return Refuse("Unit does not have enough Movement Points to assault");
    return true;
}

double Assault::VehicleAssaultValue(const StackNode* vehicle) const {
    const VehicleRecord* rec = VehicleRecordOf(vehicle->value);
    if (!rec)
        return 0.0;
    if (rec->HasFlag(VehicleFlags::kHorse))
        return 4.0 * CarriedLoad(vehicle);
    // Only armour above 4 gives strength, so armour 7 counts as 3. The cast at the front keeps the
    // whole product in floating point, and the last division loses no fraction.
    if (rec->armor >= 5)
        return static_cast<double>(params[Param::kVehicleInfantry]) *
               params[Param::kInfantryAssault] * (rec->armor - 4) /
               params[Param::kHardVehicleArmor];
    return 0.0;
}

void Assault::AddToSide(const StackNode* unit, std::int32_t x, std::int32_t y,
                        SideSums& sums) const {
    const PlacedUnit& u = unit->value;
    double value = 0.0;
    bool morale = false;
    switch (KindOf(u)) {
    case OobKind::kVehicle: {
        const VehicleRecord* rec = VehicleRecordOf(u);
        // An empty vehicle without a crew adds nothing at all, not even its morale.
        if (!rec || (rec->crew == 0 && !HasPassengers(unit)))
            return;
        // Whole-number division: with a vehicle value of 6 and a hard armour of 10, armour 7 gives
        // 42 / 10 = 4 points. AssaultHit works out the same number for the vehicle's share of the
        // losses, so the two must change together.
        sums.points +=
            rec->armor * params[Param::kVehicleInfantry] / params[Param::kHardVehicleArmor];
        value = VehicleAssaultValue(unit);
        morale = true;
        break;
    }
    case OobKind::kSquad:
        sums.men += u.strength;
        sums.points += u.strength;
        value = static_cast<double>(u.strength) * params[Param::kInfantryAssault];
        morale = true;
        break;
    case OobKind::kLeader:
        sums.men += 1;
        sums.points += 1;
        value = params[Param::kInfantryAssault];
        morale = true;
        break;
    // A weapon adds strength alone. Without men or points it takes no share of the losses, and an
    // unmanned one adds a strength of 0.
    case OobKind::kWeapon: {
        const WeaponRecord* rec = WeaponRecordOf(u);
        if (rec && IsWeaponManned(unit))
            value = static_cast<double>(rec->assault) * u.strength;
        break;
    }
    default:
        return;
    }
    if (morale)
        sums.highestMorale = std::max(sums.highestMorale, EffectiveMorale(unit));
    value *= OwnerStateFactorSevere(unit);
    if (u.HasStatus(UnitStatus::kBerserk))
        value *= 2.0;
    // Attacking uphill halves the strength and downhill doubles it: 40 becomes 20 or 80. A berserk
    // unit going uphill is back at its plain value, as the two factors cancel out.
    if (!defender_.IsNone()) {
        const std::int32_t own = map.ElevationLevelAt(x, y);
        const std::int32_t target = map.ElevationLevelAt(defender_.x, defender_.y);
        if (own < target)
            value *= 0.5;
        else if (own > target)
            value *= 2.0;
    }
    sums.strength += value;
}

// ---- Resolution ---------------------------------------------------------------------------

void Assault::Resolve(String& result) {
    result = "";
    if (defender_.IsNone())
        return;
    RevealHex(defender_.x, defender_.y);
    // Attackers may stand in several hexes around the target, so they are found again by their
    // marks. The charge comes before the test of nerve, and an attack that is not dared costs its
    // movement as well.
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos h;
        if (!HexNeighbour(d, defender_.x, defender_.y, h, map.Width(), map.Height()))
            continue;
        for (StackNode* n = StackAt(h.x, h.y).Head(); n; n = n->next) {
            if (!n->value.HasStatus(UnitStatus::kAssaulting))
                continue;
            ChargeMovement(n, MoveAllowance(n) / 3);
            SyncCarriedMovement(n);
        }
    }
    if (!AttackersDare()) {
        // The attackers who lost their nerve are pinned, and neither side takes losses.
        EndAssault(true);
        result = "X";
        return;
    }
    // Both sides' losses are drawn from the strengths summed at setup, so the attackers' losses
    // here do not weaken their own blow in the next step.
    const std::int32_t attackerLosses = AttackerLosses();
    bool budgetDrawn = false;
    const std::int32_t defenderLosses = DefenderLosses(budgetDrawn);
    // Attackers who do not get into the hex end up pinned, unless the defenders had no strength to
    // answer with.
    bool pin = defenderStrength_ != 0.0;
    if (budgetDrawn && DefendersYield()) {
        Occupy();
        pin = false;
    }
    // Has to come after Occupy, which still needs the assaulting marks and the defending hex that
    // this clears.
    EndAssault(pin);
    result = String(std::to_string(attackerLosses) + "/" + std::to_string(defenderLosses));
}

bool Assault::AttackersDare() {
    bool armour = false;
    for (const StackNode* n = StackAt(defender_.x, defender_.y).Head(); n; n = n->next) {
        const PlacedUnit& u = n->value;
        const VehicleRecord* rec = VehicleRecordOf(u);
        if (IsVehicle(u) && rec && !IsDestroyed(u) &&
            rec->armor >= params[Param::kHardVehicleArmor])
            armour = true;
    }
    if (!armour)
        return true;
    // The half is rounded down: a lowest morale of 5 gives 2, and a draw of 3 or more stops the
    // attack. Without hard armour in the hex no test is made.
    return attackerLowMorale_ / 2 >= RandomInt(6);
}

// Riders and weapons are not hit for themselves; their fate follows from their vehicle or owner. A
// vehicle is only in danger when the other side has men, so vehicles alone do not harm it.
bool Assault::TakesAssaultLosses(const StackNode* unit, bool otherSideHasMen) const {
    const PlacedUnit& u = unit->value;
    if (IsDestroyed(u) || IsRider(unit) || IsWeapon(u))
        return false;
    return !IsVehicle(u) || otherSideHasMen;
}

bool Assault::AssaultHit(StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t budget,
                         std::int32_t conditionBase, std::int32_t sidePoints, std::int32_t& losses,
                         UnitList& wrecks) {
    PlacedUnit& u = unit->value;
    const bool vehicle = IsVehicle(u);
    const VehicleRecord* rec = VehicleRecordOf(u);
    const std::int32_t hard = params[Param::kHardVehicleArmor];
    // The unit's own points as AddToSide counted them: 1 for a leader, the strength for a squad,
    // the armour's worth for a vehicle. They must agree, or the shares would not add up to the
    // side's total.
    std::int32_t f = 1;
    if (vehicle)
        f = (rec ? rec->armor : 0) * params[Param::kVehicleInfantry] / hard;
    else if (IsSquad(u))
        f = u.strength;
    // A side without points has nothing to share its losses over.
    const double share = sidePoints > 0 ? 2.0 * f / sidePoints : 0.0;
    // The 2 in the share makes up for the even draw, whose mean is one half. A squad of 6 on a
    // side with 24 points has a share of 0.5; with a budget of 8 it loses between 0 and 4, on
    // average 2, which is its quarter of the budget.
    double m = RandomUniform() * (budget * share);
    if (vehicle) {
        m = params[Param::kVehicleFireFactor] * m * 0.005;
        const std::int32_t armour = rec ? rec->armor : 0;
        if (armour != 0)
            m *= hard / armour; // integer: armour above the hard value takes no losses
    }
    // No unit loses more than its own points, however high the draw.
    const std::int32_t w = std::min(RandomRound(m), f);
    // The effect on the unit's condition is drawn apart from its losses and from another base, so
    // a unit may suffer the one without the other.
    const std::int32_t k = RandomRound(RandomUniform() * (conditionBase * share));
    const bool destroyed = ApplyHit(unit, x, y, w, k, false, 0.0);
    if (IsSquad(u) || IsLeader(u)) {
        losses += w;
        // The weapons it can no longer carry stay in the hex (all of them when it is gone).
        ShedWeapons(unit, x, y, true);
    } else if (vehicle && destroyed) {
        // A destroyed vehicle counts its crew as the loss, not the points taken from it. Its wreck
        // is only noted here, and the caller puts the wrecks into the hex after its walk.
        losses += rec ? rec->crew : 0;
        wrecks.Append(u);
    }
    // Left until last, since the steps above still read the unit and shed its weapons. Callers
    // must not touch the node after a true result.
    if (destroyed)
        EliminateUnit(x, y, unit);
    return destroyed;
}

std::int32_t Assault::AttackerLosses() {
    // One budget for all the attackers' hexes. Each hit takes its part by the points of the whole
    // side, so the number of hexes does not raise the losses.
    const std::int32_t budget = params.AttackLoss(defenderStrength_);
    const std::int32_t base = params.ScaledFireLoss(defenderStrength_);
    std::int32_t losses = 0;
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos h;
        if (!HexNeighbour(d, defender_.x, defender_.y, h, map.Width(), map.Height()))
            continue;
        UnitList wrecks;
        bool cargo = false;
        UnitStack& stack = StackAt(h.x, h.y);
        // A hit can take more than one node out of the stack, such as a unit and what it carried.
        // The walk therefore goes over a copy and asks before each step whether the node is still
        // there.
        for (StackNode* n : Snapshot(stack)) {
            if (!StillIn(stack, n))
                continue;
            PlacedUnit& u = n->value;
            if (IsVehicle(u)) {
                cargo = false;
            } else if (cargo) {
                CargoLoss(n, h.x, h.y, false, losses);
                continue;
            }
            if (u.HasStatus(UnitStatus::kAssaulting) && TakesAssaultLosses(n, defenderMen_ > 0)) {
                // Read before the hit, which may remove the unit. Once a vehicle is destroyed,
                // what is listed after it goes to CargoLoss up to the next vehicle.
                const bool vehicle = IsVehicle(u);
                if (AssaultHit(n, h.x, h.y, budget, base, attackerPoints_, losses, wrecks) &&
                    vehicle)
                    cargo = true;
            } else if (IsSpent(u)) {
                EliminateUnit(h.x, h.y, n);
            }
        }
        AddWrecks(wrecks, h.x, h.y);
    }
    return losses;
}

std::int32_t Assault::DefenderLossBudget() const {
    if (!HasOption(kOptionalAssaultResults))
        return params.DefendLoss(attackerStrength_);
    // Under this option two results are averaged. Results of 3 and 4 make 7, which ends as 3 or 4
    // with equal chance, so that rounding favours neither side.
    const std::int32_t sum =
        params.DefendLoss(attackerStrength_) + params.DefendLoss(attackerStrength_);
    if (sum % 2 == 0)
        return sum / 2;
    // An odd sum is split up or down with equal chance.
    return RandomUniform() < 0.5 ? (sum + 1) / 2 : (sum - 1) / 2;
}

std::int32_t Assault::DefenderLosses(bool& budgetDrawn) {
    const std::int32_t budget = DefenderLossBudget();
    const std::int32_t base = params.ScaledFireLoss(attackerStrength_);
    // Tells Resolve that the attack had an effect, even when the single draws then come to no loss
    // at all. With a budget of 0 the defenders are not asked to yield.
    budgetDrawn = budget != 0;
    const std::int32_t x = defender_.x;
    const std::int32_t y = defender_.y;
    std::int32_t losses = 0;
    UnitList wrecks;
    bool cargo = false;
    bool afterOutsideRiders = false;
    UnitStack& stack = StackAt(x, y);
    for (StackNode* n : Snapshot(stack)) {
        if (!StillIn(stack, n))
            continue;
        PlacedUnit& u = n->value;
        // Done for each unit the walk reaches, hit or not: the assault ends its fixed state, and
        // squads count as fired at.
        u.ClearStatus(UnitStatus::kFixed);
        if (IsSquad(u))
            u.SetStatus(kFiredAt);
        if (afterOutsideRiders) {
            // Everything listed after a vehicle that carried riders outside is lost.
            if (!HasWeaponFlag(u, WeaponFlags::kOnVehicle)) {
                if (!IsWeapon(u))
                    losses += u.strength;
                TallyAndEliminate(n, x, y);
            }
            continue;
        }
        if (IsVehicle(u)) {
            cargo = false;
        } else if (cargo) {
            CargoLoss(n, x, y, false, losses);
            continue;
        }
        if (TakesAssaultLosses(n, attackerMen_ > 0)) {
            const bool vehicle = IsVehicle(u);
            // Taken before the hit, after which the vehicle and its riders may be gone.
            const bool outsideRiders = vehicle && IsLoadedTransport(n);
            const bool destroyed =
                AssaultHit(n, x, y, budget, base, defenderPoints_, losses, wrecks);
            if (outsideRiders)
                afterOutsideRiders = true;
            else if (destroyed && vehicle)
                cargo = true;
        } else if (IsSpent(u)) {
            EliminateUnit(x, y, n);
        }
    }
    AddWrecks(wrecks, x, y);
    return losses;
}

bool Assault::CanRetreat(const StackNode* unit) const {
    const PlacedUnit& u = unit->value;
    // Wrecks and destroyed guns stay where they are.
    if (IsDestroyed(u) || u.HasStatus(UnitStatus::kBerserk))
        return false;
    // Only weapons that one man can handle go along. One whose owner is berserk stays, because its
    // owner does.
    if (IsWeapon(u)) {
        const WeaponRecord* rec = WeaponRecordOf(u);
        return rec && rec->crew <= 1 && !IsOwnerBerserk(unit);
    }
    return true;
}

bool Assault::DefendersYield() {
    const std::int32_t x = defender_.x;
    const std::int32_t y = defender_.y;
    if (!HexHasCombatUnits(x, y))
        return true;
    const std::int32_t defenders = OtherSide(turn.side);
    // Defenders with strength hold if any one of these tests goes their way: a live vehicle, their
    // best morale reaching its draw, the attackers' best morale falling short of its own, or a
    // cave they own. Defenders without strength get no test and have to go.
    if (defenderStrength_ != 0.0) {
        if (HexHasLiveVehicle(x, y))
            return false;
        if (defenderHighMorale_ >= RandomInt(6))
            return false;
        if (attackerHighMorale_ < RandomInt(6))
            return false;
        if (HexHasFeature(x, y, HexFeature::kCave) && fortificationOwner.At(x, y) == defenders)
            return false;
    }
    std::vector<int> positions;
    std::vector<StackNode*> units;
    // Positions count from 1 over the whole stack, units that stay included, since MoveUnits takes
    // them as places in the stack.
    int p = 1;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next, ++p) {
        if (CanRetreat(n)) {
            positions.push_back(p);
            units.push_back(n);
        }
    }
    int count = static_cast<int>(positions.size());
    HexPos best;
    if (count > 0)
        best = SafestNeighbour(x, y, positions.data(), count, defenders);
    if (best.IsNone()) {
        RoutDefenders(units);
    } else {
        // The squads are changed before the move, while their nodes are known to stand in this
        // hex.
        for (StackNode* n : units) {
            PlacedUnit& u = n->value;
            if (IsSquad(u) && !u.HasStatus(UnitStatus::kBerserk)) {
                u.ClearStatus(UnitStatus::kPinned | UnitStatus::kDisrupted);
                u.SetStatus(UnitStatus::kDemoralized);
            }
        }
        ScenarioState::MoveUnits(x, y, best.x, best.y, positions.data(), count, true);
        // The attackers see where the defenders went.
        SightingAt(turn.side, best.x, best.y) = 2;
    }
    // Units that could not leave, such as berserk ones, may still hold the hex. Then the attackers
    // do not move in.
    return !HexHasCombatUnits(x, y);
}

void Assault::RoutDefenders(const std::vector<StackNode*>& units) {
    const std::int32_t chargeNation = ProgramSettings::Current().chargeNation;
    for (StackNode* n : units) {
        PlacedUnit& u = n->value;
        // With no hex to fall back to, a unit that was already demoralized is lost, unless it
        // belongs to the charge nation. Other squads become demoralized and stay.
        if (u.HasStatus(UnitStatus::kDemoralized) && ChargeNation(NationOf(u)) != chargeNation) {
            EliminateUnit(defender_.x, defender_.y, n);
        } else if (IsSquad(u) && !u.HasStatus(UnitStatus::kBerserk)) {
            u.ClearStatus(UnitStatus::kPinned | UnitStatus::kDisrupted);
            u.SetStatus(UnitStatus::kDemoralized);
        }
    }
}

void Assault::Occupy() {
    RevealHex(defender_.x, defender_.y);
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos h;
        if (!HexNeighbour(d, defender_.x, defender_.y, h, map.Width(), map.Height()))
            continue;
        std::vector<int> positions;
        int p = 1;
        // Steps by hand, because the inner loop also takes what the unit can carry, marked or not.
        // With an unmarked unit at 1, an assaulting squad at 2, its weapon at 3 and another
        // unmarked squad at 4, the positions are 2 and 3.
        for (StackNode* n = StackAt(h.x, h.y).Head(); n;) {
            const PlacedUnit& u = n->value;
            if (!u.HasStatus(UnitStatus::kAssaulting) || IsDestroyed(u)) {
                n = n->next;
                ++p;
                continue;
            }
            positions.push_back(p);
            const StackNode* carrier = n;
            n = n->next;
            ++p;
            while (n && CanCarry(carrier->value.type, n->value.type)) {
                positions.push_back(p);
                n = n->next;
                ++p;
            }
        }
        if (positions.empty())
            continue;
        // Called once for each hex with all its positions together, as moving units one by one
        // would shift the places of the rest.
        ScenarioState::MoveUnits(h.x, h.y, defender_.x, defender_.y, positions.data(),
                                 static_cast<std::int32_t>(positions.size()), true);
    }
    CaptureGuns(defender_.x, defender_.y);
}

void Assault::EndAssault(bool pin) {
    if (!defender_.IsNone()) {
        // The defending hex is searched too, because Occupy may have moved the attackers into it
        // with their marks still on.
        std::vector<HexPos> hexes{defender_};
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            HexPos h;
            if (HexNeighbour(d, defender_.x, defender_.y, h, map.Width(), map.Height()))
                hexes.push_back(h);
        }
        for (const HexPos& h : hexes) {
            const bool shallow = IsShallow(h.x, h.y);
            for (StackNode* n = StackAt(h.x, h.y).Head(); n; n = n->next) {
                PlacedUnit& u = n->value;
                if (!u.HasStatus(UnitStatus::kAssaulting))
                    continue;
                // The mark goes in every case, before the tests for pinning, so that no unit
                // carries it into a later assault.
                u.ClearStatus(UnitStatus::kAssaulting);
                if (!pin || u.HasStatus(UnitStatus::kBerserk))
                    continue;
                // Pinned takes the place of disrupted. A demoralized squad is left as it is, and
                // in shallow terrain nobody is put on the ground.
                if (IsSquad(u) && !u.HasStatus(UnitStatus::kDemoralized)) {
                    u.ClearStatus(UnitStatus::kDisrupted);
                    u.SetStatus(UnitStatus::kPinned);
                    if (!shallow)
                        u.SetStatus(UnitStatus::kOnGround);
                } else if (IsLeader(u) && !shallow) {
                    u.SetStatus(UnitStatus::kOnGround);
                }
            }
        }
    }
    // Comes last, since the search above starts from the defending hex. After it a second Resolve
    // does nothing until a new defender is set.
    ResetSums();
}
