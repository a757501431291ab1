/*
 * Answers the rules' questions about units, stacks and hexes from the scenario's state and the
 * parameter table that LoadData fills. Ownership and transport are not stored but follow from the
 * order of a stack: weapons belong to the unit before them, and men and weapons after a vehicle
 * ride in it. The methods therefore walk backward with Before to find an owner or carrier, and
 * forward through next to add up what a unit holds. Reordering a stack changes these answers.
 * Apart from LoadData, CheckPlacement is the one method here that changes the scenario.
 */
#include "common/RuleParams.h"

#include <algorithm>
#include <fstream>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/RegularFile.h"
#include "common/SaturateToInt32.h"

namespace {

using Node = ScenarioState::Node;

// Codes as map.TerrainAt returns them. The same codes index the terrain heights that start at
// Param::kTerrainHeight.
constexpr std::int32_t kWaterTerrain = 1;
constexpr std::int32_t kJungleTerrain = 9;
constexpr std::int32_t kCityTerrain = 16;
constexpr std::int32_t kIndustrialTerrain = 17;
constexpr std::int32_t kImpassibleTerrain = 21;

// Accepts a null node or a node without a type and gives kNone, so the kind tests built on it need
// no null check of their own.
std::int32_t KindOf(const Node* n) {
    return n && n->value.type ? n->value.type->Kind() : OobKind::kNone;
}
bool IsVehicle(const Node* n) {
    return KindOf(n) == OobKind::kVehicle;
}
bool IsSquad(const Node* n) {
    return KindOf(n) == OobKind::kSquad;
}
bool IsLeader(const Node* n) {
    return KindOf(n) == OobKind::kLeader;
}
bool IsMan(const Node* n) {
    return IsSquad(n) || IsLeader(n);
}
bool IsWeapon(const Node* n) {
    return KindOf(n) == OobKind::kWeapon;
}
bool IsUnitNode(const Node* n) {
    return n && n->value.IsCombatUnit();
}

// Asks for the record, not the kind. NearestVehicleRecordBefore and NearestVehicleBefore differ in
// the same way, so they are not interchangeable.
const VehicleRecord* VehicleOf(const Node* n) {
    return n && n->value.type ? n->value.type->VehicleRecord() : nullptr;
}
const WeaponRecord* WeaponOf(const Node* n) {
    return n && n->value.type ? n->value.type->WeaponRecord() : nullptr;
}
bool VehicleHas(const Node* n, std::uint32_t bits) {
    const VehicleRecord* v = VehicleOf(n);
    return v && v->HasFlag(bits);
}
// Every bit must be set, which lets callers ask for a combination such as kOnVehicle | kRadio.
bool WeaponHasAll(const Node* n, std::uint32_t bits) {
    const WeaponRecord* w = WeaponOf(n);
    return w && (w->flags & bits) == bits;
}
// The node must not be null. For a weapon, a mask that touches the low byte reads as false, since
// those bits hold its load index; kDestroyed and kConcealed lie above it and work for weapons too.
bool Has(const Node* n, std::uint32_t bits) {
    return n->value.HasStatus(bits);
}
bool Destroyed(const Node* n) {
    return Has(n, UnitStatus::kDestroyed);
}
std::int32_t NationOf(const Node* n) {
    return n->value.type ? n->value.type->Nation() : kNoNation;
}

const Node* Before(const Node* n) {
    return ScenarioState::NodeBefore(n);
}

// Whether some node of the stack satisfies pred.
template <class Pred>
bool AnyNode(const UnitStack& stack, Pred pred) {
    for (const Node* n = stack.Head(); n; n = n->next)
        if (pred(n))
            return true;
    return false;
}

// Whether some node in a hex next to (x, y) satisfies pred.
template <class Pred>
bool AnyAdjacentNode(const ScenarioState& state, std::int32_t x, std::int32_t y, Pred pred) {
    // A direction that leads off the map is skipped, so hexes on the edge simply have fewer
    // neighbours to test.
    for (HexsideSet d(HexsideSet::N); d.IsValid(); d.Next()) {
        std::int32_t nx = 0;
        std::int32_t ny = 0;
        if (state.map.Neighbour(d, x, y, nx, ny) && AnyNode(state.StackAt(nx, ny), pred))
            return true;
    }
    return false;
}

// The record at a 0-based index of a list of copies, the last one for -1; null when there is
// no such record.
template <class Record>
const Record* AtOrLast(const IntrusiveList<Record>& list, std::int32_t index) {
    // An index below -1 gives null before the cast to size_t could turn it into a huge position.
    // On an empty list -1 gives null as well.
    const auto* node = index == -1  ? list.Tail()
                       : index >= 0 ? list.At(static_cast<std::size_t>(index))
                                    : nullptr;
    return node ? &node->value : nullptr;
}

// The nearest node before n that has a vehicle record.
const Node* NearestVehicleRecordBefore(const Node* n) {
    for (const Node* p = Before(n); p; p = Before(p))
        if (VehicleOf(p))
            return p;
    return nullptr;
}
// The nearest vehicle node before n.
const Node* NearestVehicleBefore(const Node* n) {
    for (const Node* p = Before(n); p; p = Before(p))
        if (IsVehicle(p))
            return p;
    return nullptr;
}

} // namespace

// The parameter file is tried even when the scenario's own data failed, and the result is true
// only when both succeed. An empty pdtPath is no failure: the parameters are then not read from a
// file here.
bool RuleParams::LoadData() {
    bool ok = ScenarioState::LoadData();
    if (!pdtPath.IsEmpty()) {
        std::ifstream in = OpenRegularFile(ResolveDataPath(pdtPath));
        if (!in || !params.Read(in)) {
            SetReadFailure("the parameter file \"" + pdtPath.str() + "\" cannot be read");
            ok = false;
        }
    }
    return ok;
}

// ---- Stacking ------------------------------------------------------------------------------

std::int32_t RuleParams::UnitStackPoints(const Node* node) const {
    // A squad takes one point per man, a leader one, and a vehicle the stacking value of its
    // record; weapons take none. An aircraft in the air takes no room, so the same helicopter
    // costs points once it is on the ground.
    switch (KindOf(node)) {
    case OobKind::kVehicle: {
        const VehicleRecord* v = VehicleOf(node);
        return v && !node->value.IsFlying() ? v->stacking : 0;
    }
    case OobKind::kSquad:
        return node->value.strength;
    case OobKind::kLeader:
        return 1;
    default:
        return 0;
    }
}

// Carried units are left out, so loading a squad into a vehicle in the same hex lowers the sum by
// the squad's men. Wrecks still take up room here, unlike in LiveStackPoints.
std::int32_t RuleParams::StackPoints(std::int32_t x, std::int32_t y) const {
    std::int32_t sum = 0;
    for (const Node* n = StackAt(x, y).Head(); n; n = n->next)
        if (!IsCarried(n))
            sum += UnitStackPoints(n);
    return sum;
}

std::int32_t RuleParams::LiveStackPoints(std::int32_t x, std::int32_t y) const {
    std::int32_t sum = 0;
    for (const Node* n = StackAt(x, y).Head(); n; n = n->next)
        if (!IsCarried(n) && !Destroyed(n))
            sum += UnitStackPoints(n);
    return sum;
}

std::int32_t RuleParams::SelectionStackPoints(std::int32_t x, std::int32_t y,
                                              const std::int32_t* positions,
                                              std::int32_t count) const {
    std::int32_t sum = 0;
    for (const Node* n : Selection(x, y, positions, count))
        if (!IsCarried(n))
            sum += UnitStackPoints(n);
    return sum;
}

bool RuleParams::ExceedsStacking(std::int32_t points, std::int32_t x, std::int32_t y) const {
    // The points are added to what already stands in the hex, so they must belong to units that
    // are not there yet or they count twice. Reaching the maximum is allowed: with a maximum of
    // 100 and 60 points present, 40 more fit and 41 do not.
    return points + StackPoints(x, y) > params[Param::kStackingMax];
}

// Gives the reason for a refusal, or an empty string once the unit has been placed. A successful
// call thus changes the scenario and must not be used as a mere test. The first check that fails
// supplies the text.
std::string RuleParams::CheckPlacement(const PlacedUnit& unit, std::int32_t x, std::int32_t y) {
    if (!OnMap(x, y) || !unit.type)
        return "Invalid Unit";
    const std::int32_t side = NationSide(unit.type->Nation());
    // A hex of the other side blocks the unit only while combat units hold it. Wrecks, loose
    // weapons and vehicles without crew do not, as HexHasCombatUnits passes over them.
    if (side == OtherSide(HexOwnerSide(x, y)) && HexHasCombatUnits(x, y))
        return "Cannot mix units from different sides in same hex";
    // UnitStackPoints expects a stack node, so the unit is wrapped in one that belongs to no list.
    // This works because that method reads the node's value and never follows its links.
    const Node probe(unit);
    if (!IsExitHex(x, y) && ExceedsStacking(UnitStackPoints(&probe), x, y))
        return "Placement exceeds maximum stack limitation";
    if (unit.IsFlying() && HexHasFlyingAircraft(x, y))
        return "Cannot fly into hex containing flying aircraft";
    PlaceUnit(unit, x, y);
    return "";
}

bool RuleParams::WithinRoadStacking(std::int32_t x, std::int32_t y) const {
    if (map.TerrainAt(x, y) == kWaterTerrain)
        return true;
    if (StackPoints(x, y) <= params[Param::kRoadStacking])
        return true;
    // Something alone in its hex passes even when its own points exceed the limit; otherwise a
    // large vehicle could never meet it. Count takes in every entry, so a vehicle with a rider or
    // a weapon entry is not alone.
    return StackAt(x, y).Count() == 1;
}

std::int32_t RuleParams::HazardPoints(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                      std::int32_t count) const {
    std::int32_t sum = 0;
    for (const Node* n : Selection(x, y, positions, count)) {
        // A unit that holds a clearing load for ground targets adds nothing, whatever its size.
        if (IsCarried(n) || SpecialLoadPoints(n, true) != 0)
            continue;
        const std::int32_t points = UnitStackPoints(n);
        // A vehicle that is no horse counts a quarter of its points, rounded down for each
        // vehicle: a stacking value of 10 gives 2, and two such vehicles give 4, not 5.
        sum += IsVehicle(n) && !VehicleHas(n, VehicleFlags::kHorse) ? points / 4 : points;
    }
    return sum;
}

std::int32_t RuleParams::VehicleHazardPoints(std::int32_t x, std::int32_t y,
                                             const std::int32_t* positions,
                                             std::int32_t count) const {
    std::int32_t sum = 0;
    // Vehicles keep their whole points here instead of a quarter, and carried ones are counted
    // too.
    for (const Node* n : Selection(x, y, positions, count))
        if (IsVehicle(n) && !VehicleHas(n, VehicleFlags::kHorse) && SpecialLoadPoints(n, true) == 0)
            sum += UnitStackPoints(n);
    return sum;
}

// ---- Owners and carriers ----------------------------------------------------------------

const Node* RuleParams::OwnerOf(const Node* node) {
    // Weapons in between are passed over: in the order squad, weapon, weapon, both weapons belong
    // to the squad. Asked about a squad, this gives the unit before that squad, not the squad
    // itself, and the first node of a stack has no owner.
    for (const Node* p = Before(node); p; p = Before(p))
        if (IsUnitNode(p))
            return p;
    return nullptr;
}

std::int32_t RuleParams::OwnerCrewPoints(const Node* node) const {
    const Node* owner = OwnerOf(node);
    return owner ? CrewPoints(owner) : 0;
}

double RuleParams::OwnerCondition(const Node* node) const {
    const Node* owner = OwnerOf(node);
    // A weapon without an owner counts as fully fit, so callers can multiply by the result without
    // a special case. An owner at 75 percent gives 0.75.
    return owner ? owner->value.condition / 100.0 : 1.0;
}

bool RuleParams::IsOwnerConcealed(const Node* node) const {
    const Node* owner = OwnerOf(node);
    return owner && Has(owner, UnitStatus::kConcealed);
}

std::int32_t RuleParams::OwnerSide(const Node* node) const {
    const Node* owner = OwnerOf(node);
    // -1 means no owner, so it must be told apart from sides 0 and 1 before it is used as an
    // index.
    return owner ? NationSide(NationOf(owner)) : -1;
}

HexsideSet RuleParams::OwnerFacing(const Node* node) const {
    const Node* owner = OwnerOf(node);
    return owner ? owner->value.facing : HexsideSet(HexsideSet::NoDirection);
}

HexsideSet RuleParams::OwnerSlot(const Node* node) const {
    const Node* owner = OwnerOf(node);
    return owner ? owner->value.displaySide : HexsideSet(HexsideSet::NoDirection);
}

bool RuleParams::IsOwnerBerserk(const Node* node) const {
    const Node* owner = OwnerOf(node);
    return owner && Has(owner, UnitStatus::kBerserk);
}

double RuleParams::OwnerStateFactor(const Node* node) const {
    for (const Node* p = Before(node); p; p = Before(p)) {
        if (!IsUnitNode(p))
            continue;
        if (Has(p, UnitStatus::kDisrupted | UnitStatus::kPinned))
            return 0.5;
        if (Has(p, UnitStatus::kDemoralized))
            return 0.25;
    }
    return 1.0;
}

double RuleParams::OwnerStateFactorSevere(const Node* node) const {
    for (const Node* p = Before(node); p; p = Before(p)) {
        if (!IsUnitNode(p))
            continue;
        // Grades the three states separately, where OwnerStateFactor treats disrupted and pinned
        // alike: 0.5, 0.25 and 0.125.
        if (Has(p, UnitStatus::kDisrupted))
            return 0.5;
        if (Has(p, UnitStatus::kPinned))
            return 0.25;
        if (Has(p, UnitStatus::kDemoralized))
            return 0.125;
    }
    return 1.0;
}

bool RuleParams::OwnerIsSteady(const Node* node) const {
    const WeaponRecord* w = WeaponOf(node);
    // Any weapon but a sniper's gives false, however good the state of its owner; a false result
    // therefore does not mean a shaken owner.
    if (!IsWeapon(node) || !w || !w->HasFlag(WeaponFlags::kSniper))
        return false;
    const Node* owner = OwnerOf(node);
    return owner &&
           !Has(owner, UnitStatus::kPinned | UnitStatus::kDemoralized | UnitStatus::kDisrupted);
}

bool RuleParams::IsWeaponManned(const Node* node) const {
    // Looks back past other weapons to the first unit and lets that unit decide. Men can serve any
    // weapon, a vehicle only one with kOnVehicle, and a weapon at the head of the stack has
    // nobody.
    for (const Node* p = Before(node); p; p = Before(p)) {
        if (IsWeapon(p))
            continue;
        if (IsMan(p))
            return true;
        if (IsVehicle(p))
            return WeaponHasAll(node, WeaponFlags::kOnVehicle);
        return false;
    }
    return false;
}

const Node* RuleParams::CarrierOf(const Node* node) {
    // CanCarry is asked about the two types alone, so how full the carrier already is plays no
    // part. SpareCapacity answers that.
    for (const Node* p = Before(node); p; p = Before(p))
        if (CanCarry(p->value.type, node->value.type))
            return p;
    return nullptr;
}

bool RuleParams::IsCarriedVehicle(const Node* node) const {
    // A naval vehicle that is not amphibious is never cargo, wherever it stands. Any other is
    // carried as soon as some earlier vehicle in the stack can carry vehicles: after such a
    // carrier, two tanks in a row are both aboard.
    const VehicleRecord* v = VehicleOf(node);
    if (v && v->HasFlag(VehicleFlags::kNaval) && !v->HasFlag(VehicleFlags::kAmphibious))
        return false;
    for (const Node* p = Before(node); p; p = Before(p))
        if (IsVehicle(p) && VehicleHas(p, VehicleFlags::kCarriesVehicles))
            return true;
    return false;
}

bool RuleParams::IsRider(const Node* node) const {
    if (IsVehicle(node))
        return IsCarriedVehicle(node);
    // For men and weapons any vehicle earlier in the stack is enough, so those on foot must stand
    // before the first vehicle.
    return NearestVehicleBefore(node) != nullptr;
}

bool RuleParams::RidesCarriedVehicle(const Node* node) const {
    // Two steps: find the vehicle the node rides in, then ask whether that vehicle is itself
    // aboard another. In the order carrier, truck, squad the squad rides a carried vehicle, while
    // the truck does not.
    const Node* v = NearestVehicleRecordBefore(node);
    return v && IsCarriedVehicle(v);
}

bool RuleParams::IsAirborne(const Node* node) const {
    if (IsVehicle(node))
        return node->value.IsFlying();
    // Men and weapons share the state of the nearest vehicle before them, so they leave the air
    // when it lands.
    const Node* v = NearestVehicleBefore(node);
    return v && v->value.IsFlying();
}

bool RuleParams::IsUnembarked(const Node* node) const {
    if (IsWeapon(node))
        return false;
    if (IsVehicle(node))
        return !IsCarriedVehicle(node);
    // A vehicle that is itself carried does not settle the matter, so the search goes on to the
    // one that holds it. In the order carrier, truck, squad the truck is passed over and the
    // carrier shows that the squad is embarked.
    for (const Node* p = Before(node); p; p = Before(p))
        if (IsVehicle(p) && !IsCarriedVehicle(p))
            return false;
    return true;
}

bool RuleParams::InStaticVehicle(const Node* node) const {
    const Node* v = NearestVehicleRecordBefore(node);
    // The node was found through its vehicle record, so the record cannot be null here.
    return v && VehicleOf(v)->speed == 0 && IsLoaded(v);
}

bool RuleParams::RidesDivingVehicle(const Node* node) const {
    const Node* v = NearestVehicleRecordBefore(node);
    return v && VehicleHas(v, VehicleFlags::kDiving);
}

HexsideSet RuleParams::CarrierFacing(const Node* node) const {
    constexpr std::uint32_t kFacingVehicle =
        VehicleFlags::kAmphibious | VehicleFlags::kNaval | VehicleFlags::kHovercraft;
    for (const Node* p = Before(node); p; p = Before(p)) {
        // Carried vehicles are passed over, so the outermost transport decides. The first one that
        // is not carried ends the search: a land vehicle there gives no direction even if a ship
        // stands further up.
        if (!IsVehicle(p) || IsCarried(p))
            continue;
        return VehicleHas(p, kFacingVehicle) ? p->value.facing
                                             : HexsideSet(HexsideSet::NoDirection);
    }
    return HexsideSet(HexsideSet::NoDirection);
}

HexsideSet RuleParams::SelectionCarrierFacing(std::int32_t x, std::int32_t y,
                                              const std::int32_t* positions,
                                              std::int32_t count) const {
    const std::vector<const Node*> nodes = Selection(x, y, positions, count);
    if (nodes.empty())
        return HexsideSet(HexsideSet::NoDirection);
    HexsideSet result = CarrierFacing(nodes[0]);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const HexsideSet f = CarrierFacing(nodes[i]);
        // The first node may have no carrier facing, for instance when it is the transport itself,
        // and then the second one sets the result. From the third on every difference gives no
        // direction: none, N, N yields N, but N, N, S yields none.
        if (i == 1 && !result.IsValid())
            result = f;
        else if (f != result)
            return HexsideSet(HexsideSet::NoDirection);
    }
    return result;
}

bool RuleParams::RiderMayFire(const Node* node) const {
    if (!node || !HasOption(kVehicleFireOver))
        return false;
    return IsVehicle(node) || NearestVehicleBefore(node) != nullptr;
}

// ---- Carried items ----------------------------------------------------------------------

std::int32_t RuleParams::AttachedWeaponCount(const Node* node) const {
    // Counts stack entries, not pieces: one entry of strength 3 counts once. The run ends at the
    // first node that is no weapon.
    std::int32_t n = 0;
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next)
        ++n;
    return n;
}

double RuleParams::CarriedWeight(const Node* node) const {
    double sum = 0;
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next) {
        const WeaponRecord* w = WeaponOf(p);
        if (!w || w->HasFlag(WeaponFlags::kSkis))
            continue;
        // Weight is the number of pieces times the crew of one, and a third of that without a
        // lethal load. Two pieces of crew 3 weigh 6, or 2 without a lethal load; skis weigh
        // nothing.
        const double weight = static_cast<double>(p->value.strength) * w->crew;
        sum += w->LacksLethalLoad() ? weight / 3 : weight;
    }
    return sum;
}

std::int32_t RuleParams::HeavyWeight(const Node* node) const {
    std::int32_t sum = 0;
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next) {
        const WeaponRecord* w = WeaponOf(p);
        // Weapons without a lethal load are left out altogether here, where CarriedWeight still
        // charges a third of their weight. The two sums are therefore not interchangeable.
        if (w && !w->LacksLethalLoad())
            sum += p->value.strength * w->crew;
    }
    return sum;
}

std::int32_t RuleParams::LightWeaponCount(const Node* node) const {
    std::int32_t sum = 0;
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next) {
        const WeaponRecord* w = WeaponOf(p);
        // A weapon without a record ends the count here, while LightWeaponCountOf passes over it
        // and goes on.
        if (!w)
            break;
        if (w->LacksLethalLoad())
            sum += p->value.strength;
    }
    return sum;
}

std::int32_t RuleParams::LightWeaponCountOf(const Node* node) const {
    std::int32_t sum = 0;
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next) {
        const WeaponRecord* w = WeaponOf(p);
        if (w && w->LacksLethalLoad())
            sum += p->value.strength;
    }
    return sum;
}

std::int32_t RuleParams::CarryCapacity(const Node* node) const {
    switch (KindOf(node)) {
    case OobKind::kVehicle: {
        const VehicleRecord* v = VehicleOf(node);
        return v ? v->capacity : 0;
    }
    case OobKind::kSquad:
        // A squad carries one unit of weight per man, so losses lower what it can hold while its
        // weapons weigh the same.
        return node->value.strength;
    case OobKind::kLeader:
        return 1;
    default:
        return 0;
    }
}

std::int32_t RuleParams::CarriedLoad(const Node* node) const {
    // The unit of the load follows the kind of node: weapon weight for those on foot, men for a
    // vehicle. A vehicle's weapons are not charged, and its count ends at the next vehicle in the
    // stack.
    if (!IsVehicle(node))
        return HeavyWeight(node);
    std::int32_t sum = 0;
    for (const Node* p = node->next; p && !IsVehicle(p); p = p->next)
        if (IsMan(p))
            sum += p->value.strength;
    return sum;
}

std::int32_t RuleParams::SpareCapacity(const Node* node) const {
    // Can be negative: a squad cut down to 4 men that holds a weight of 6 has -2 to spare.
    return CarryCapacity(node) - CarriedLoad(node);
}

double RuleParams::OverloadFactor(const Node* node) const {
    if (IsVehicle(node))
        return 1.0;
    const double weight = CarriedWeight(node);
    const std::int32_t capacity = CarryCapacity(node);
    // Something that can carry nothing (a weapon) is never overloaded: there is nothing to
    // divide by.
    if (capacity <= 0 || weight <= capacity)
        return 1.0;
    // Above 1 here, as the weight exceeds the capacity: 9 on a squad of 6 men gives 1.5.
    return weight / capacity;
}

bool RuleParams::CarriesHeavyWeapon(const Node* node) const {
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next) {
        const WeaponRecord* w = WeaponOf(p);
        // Crewed guns are left out although they need several men as well; HasCrewedGun looks for
        // those.
        if (w && w->crew >= 2 && !IsCrewedWeapon(p))
            return true;
    }
    return false;
}

bool RuleParams::CarriesChargeWeapon(const Node* node) const {
    for (const Node* p = node->next; p && WeaponOf(p); p = p->next)
        if (WeaponOf(p)->HasFlag(WeaponFlags::kMotivator))
            return true;
    return false;
}

bool RuleParams::HasCrewedGun(const Node* node) const {
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next)
        if (IsCrewedWeapon(p))
            return true;
    return false;
}

bool RuleParams::IsLoaded(const Node* node) const {
    for (const Node* p = node->next; p && !IsVehicle(p); p = p->next) {
        if (IsMan(p))
            return true;
        // A weapon with kOnVehicle does not make the vehicle loaded; any other weapon does, even
        // with no men aboard. HasPassengers looks for men alone.
        if (IsWeapon(p) && !WeaponHasAll(p, WeaponFlags::kOnVehicle))
            return true;
    }
    return false;
}

bool RuleParams::HasPassengers(const Node* node) const {
    for (const Node* p = node->next; p && !IsVehicle(p); p = p->next)
        if (IsMan(p))
            return true;
    return false;
}

bool RuleParams::IsLoadedTransport(const Node* node) const {
    const VehicleRecord* v = VehicleOf(node);
    return v && v->capacity == 0 && !v->HasFlag(VehicleFlags::kGlider | VehicleFlags::kParachute) &&
           IsLoaded(node);
}

bool RuleParams::VehicleHasSetupWeapon(const Node* node) const {
    for (const Node* p = node->next; p && !IsVehicle(p); p = p->next)
        if (IsWeapon(p) && WeaponHasAll(p, WeaponFlags::kOnVehicle | WeaponFlags::kRadio))
            return true;
    return false;
}

namespace {
// For a vehicle, a weapon with all the flags among the nodes after it up to the next
// vehicle; for any other node, among the nodes between it and the nearest vehicle before.
bool HasGear(const Node* node, std::uint32_t flags) {
    if (IsVehicle(node)) {
        for (const Node* p = node->next; p && !IsVehicle(p); p = p->next)
            if (IsWeapon(p) && WeaponHasAll(p, flags))
                return true;
        return false;
    }
    // Men between the gear and the node do not end this walk: in the order vehicle, ladder, squad
    // A, squad B, both squads find the ladder. Without a vehicle it runs on to the head of the
    // stack.
    for (const Node* p = Before(node); p && !IsVehicle(p); p = Before(p))
        if (IsWeapon(p) && WeaponHasAll(p, flags))
            return true;
    return false;
}
} // namespace

bool RuleParams::HasLadder(const Node* node) const {
    return HasGear(node, WeaponFlags::kOnVehicle | WeaponFlags::kLadder);
}

bool RuleParams::HasDropGear(const Node* node) const {
    return HasGear(node, WeaponFlags::kOnVehicle | WeaponFlags::kRope);
}

bool RuleParams::HasSnowGear(const Node* node) const {
    if (!IsMan(node))
        return false;
    std::int32_t skis = 0;
    for (const Node* p = node->next; p && WeaponOf(p); p = p->next)
        if (WeaponOf(p)->HasFlag(WeaponFlags::kSkis))
            skis += p->value.strength;
    // Each man needs a set: a squad of 8 with ski entries of strength 5 and 3 qualifies, and with
    // 5 and 2 it does not.
    return skis >= node->value.strength;
}

double RuleParams::SnowMoveFactor(const Node* node) const {
    if ((groundConditions == 3 || groundConditions == 4) && HasSnowGear(node))
        return 0.33334;
    return 1.0;
}

std::int32_t RuleParams::SpecialLoadPoints(const Node* node, bool groundTargets) const {
    std::int32_t sum = 0;
    for (const Node* p = node->next; p && WeaponOf(p); p = p->next) {
        const LoadRecord* load = CurrentLoad(p);
        // Counts only clearing loads of range 0 that are selected at the moment, and of those the
        // kind asked for: ground targets only, or not restricted to them. Selecting another load
        // can thus change the sum.
        if (!load || !load->HasFlag(LoadFlags::kClearing) || load->effectiveRange != 0 ||
            load->HasFlag(LoadFlags::kGroundTargetsOnly) != groundTargets)
            continue;
        const VehicleRecord* v = VehicleOf(p);
        // A weapon type without a vehicle record counts its pieces, so a strength of 3 gives 3;
        // one with a record counts its stacking value for each piece.
        sum += (v ? v->stacking : 1) * p->value.strength;
    }
    return sum;
}

bool RuleParams::HexHasSpecialLoad(std::int32_t x, std::int32_t y) const {
    // Weapons are skipped as starting points, or an unowned weapon at the head of the stack would
    // claim the loads of the weapons after it.
    return AnyNode(StackAt(x, y),
                   [&](const Node* n) { return !IsWeapon(n) && SpecialLoadPoints(n, true) > 0; });
}

// ---- Unit values ----------------------------------------------------------------------------

std::int32_t RuleParams::CrewPoints(const Node* node) const {
    switch (KindOf(node)) {
    case OobKind::kVehicle:
        // A vehicle counts a flat 10 whatever its strength, while a squad shrinks with its losses.
        return 10;
    case OobKind::kSquad:
        return node->value.strength;
    case OobKind::kLeader:
        return 1;
    default:
        return 0;
    }
}

std::int32_t RuleParams::EffectiveMorale(const Node* node) const {
    if (Destroyed(node))
        return 0;
    const UnitNode* type = node->value.type ? node->value.type->AsUnit() : nullptr;
    std::int32_t morale = type ? type->Quality() : 0;
    // Condition and state both take their toll: quality 5 at 60 percent loses 1, and 2 more when
    // pinned, which leaves 2. A condition of exactly 50 falls in the lower band and one of exactly
    // 75 in the middle band.
    const std::int32_t condition = node->value.condition;
    if (condition <= 50)
        morale -= 2;
    else if (condition <= 75)
        morale -= 1;
    // One state at most is charged. The chain relies on the three states excluding one another;
    // were two set, the first one tested would win.
    if (Has(node, UnitStatus::kDisrupted))
        morale -= 1;
    else if (Has(node, UnitStatus::kPinned))
        morale -= 2;
    else if (Has(node, UnitStatus::kDemoralized))
        morale = 0;
    // The deductions can pass zero: quality 1 at 40 percent would give -1.
    return std::max(0, morale);
}

std::int32_t RuleParams::MoveAllowance(const Node* node) const {
    if (IsWeapon(node)) {
        const WeaponRecord* w = WeaponOf(node);
        const LoadRecord* load = CurrentLoad(node);
        if ((w && w->IsSingleUseContact()) || (load && load->ClearsMines()))
            return 1;
        return 3;
    }
    // Half of the lost condition is taken off the speed: speed 20 at 60 percent gives 20 * 80 /
    // 100 = 16. The 64-bit steps keep the product from overflowing before it is cut back to range.
    if (const VehicleRecord* v = VehicleOf(node))
        return SaturateToInt32(std::int64_t(v->speed) *
                               (100 - (std::int64_t(100) - node->value.condition) / 2) / 100);
    const std::int32_t allowance = params[Param::kInfantryAllowance];
    return Has(node, UnitStatus::kBerserk) ? allowance * 2 : allowance;
}

bool RuleParams::IsHovering(const Node* node) const {
    if (!HasOption(kHelicopterHovering) || !node->value.IsFlying())
        return false;
    if (Has(node, UnitStatus::kHovering))
        return true;
    const std::int32_t a = MoveAllowance(node);
    // An aircraft also hovers once a weapon on it has used as large a share of its own allowance
    // as t is of the aircraft's. With allowance 30 and 4 used, t is 24; a weapon of allowance 3
    // that has used 3 passes (90 >= 72), and with 2 it does not (60 < 72). Multiplying crosswise
    // avoids rounding and a division by zero.
    const std::int32_t t = a * 2 / 3 + node->value.movementUsed;
    for (const Node* p = node->next; p && IsWeapon(p); p = p->next)
        if (WeaponHasAll(p, WeaponFlags::kOnVehicle) &&
            static_cast<std::int64_t>(p->value.movementUsed) * a >=
                static_cast<std::int64_t>(MoveAllowance(p)) * t)
            return true;
    return false;
}

bool RuleParams::IsHoldingFire(const Node* node) const {
    return Has(node, UnitStatus::kHoldFire);
}

bool RuleParams::IsCrewedWeapon(const Node* node) const {
    const WeaponRecord* w = WeaponOf(node);
    // kNotCrewedGun overrides the two gun flags, so a gun that carries it is treated as an
    // ordinary weapon when counters and loads are worked out.
    return w && w->HasFlag(WeaponFlags::kTowedGun | WeaponFlags::kFixedGun) &&
           !w->HasFlag(WeaponFlags::kNotCrewedGun);
}

bool RuleParams::IsHiddenUnit(const Node* node) const {
    return Has(node, UnitStatus::kConcealed) && IsHiddenByFog(NationSide(NationOf(node)));
}

bool RuleParams::IsUnitKnown(const Node* node, std::int32_t x, std::int32_t y) const {
    // The side comes from SideAt, so the units holding the hex decide it, not the nation of the
    // node itself.
    const std::int32_t a = SideAt(node->value.type, x, y);
    const std::int32_t b = OtherSide(a);
    if (IsHiddenByFog(a)) {
        if (Has(node, UnitStatus::kConcealed))
            return false;
        // Under fog, riders stay unknown although their vehicle may be seen. Those in a loaded
        // vehicle of speed 0 and weapons with kOnVehicle are the exceptions.
        if (IsRider(node) && !InStaticVehicle(node) && !WeaponHasAll(node, WeaponFlags::kOnVehicle))
            return false;
        return true;
    }
    if (!IsHiddenByFog(b) || HexHasCombatUnits(x, y) || Destroyed(node))
        return true;
    // Reached for things in a hex that no combat units hold, while the other side is under fog:
    // they are known where side a sights the hex. The test for 0 or 1 keeps any other value away
    // from SightingAt.
    return (a == 0 || a == 1) && SightingAt(a, x, y) != 0;
}

bool RuleParams::IsHardTarget(const OobNode* type, std::int32_t x, std::int32_t y) const {
    if (type && type->Kind() == OobKind::kVehicle)
        return true;
    const std::int32_t terrain = map.TerrainAt(x, y);
    // For men and weapons the shelter decides. A cave helps only the side that owns it, while
    // city, industrial terrain, bunkers and pillboxes serve whoever is there.
    return InOwnFortification(type, x, y) || terrain == kCityTerrain ||
           terrain == kIndustrialTerrain ||
           HexHasFeature(x, y, HexFeature::kBunker | HexFeature::kPillbox);
}

bool RuleParams::InOwnFortification(const OobNode* type, std::int32_t x, std::int32_t y) const {
    return HexHasFeature(x, y, HexFeature::kCave) && !(type && type->Kind() == OobKind::kVehicle) &&
           fortificationOwner.At(x, y) == SideAt(type, x, y);
}

bool RuleParams::IsEntrenched(const OobNode* type, std::int32_t x, std::int32_t y) const {
    return HexHasFeature(x, y, HexFeature::kBunker | HexFeature::kPillbox) &&
           !(type && type->Kind() == OobKind::kVehicle);
}

// ---- Hex tests -----------------------------------------------------------------------------

bool RuleParams::IsExitHex(std::int32_t x, std::int32_t y) const {
    for (HexsideSet d(HexsideSet::N); d.IsValid(); d.Next()) {
        std::int32_t nx = 0;
        std::int32_t ny = 0;
        // A missing neighbour means the edge of the map, so every edge hex is an exit. Impassible
        // ground next to a hex has the same effect inside the map, and CheckPlacement then waives
        // the stacking limit.
        if (!map.Neighbour(d, x, y, nx, ny))
            return true;
        if (map.TerrainAt(nx, ny) == kImpassibleTerrain ||
            HexHasFeature(nx, ny, HexFeature::kImpassible))
            return true;
    }
    return false;
}

bool RuleParams::HexHasUnitOf(std::int32_t x, std::int32_t y, const OobNode* formation) const {
    // No formation means no restriction, so the answer is true even for an empty hex.
    if (!formation)
        return true;
    for (const PlacedUnit& u : StackAt(x, y))
        if (u.type && u.type->IsWithin(formation))
            return true;
    return false;
}

std::int32_t RuleParams::SquadCount(std::int32_t x, std::int32_t y,
                                    const OobNode* formation) const {
    std::int32_t n = 0;
    // IsSquad comes first because it also proves that the type is set before IsWithin is called on
    // it.
    for (const Node* p = StackAt(x, y).Head(); p; p = p->next)
        if (IsSquad(p) && (!formation || p->value.type->IsWithin(formation)))
            ++n;
    return n;
}

std::int32_t RuleParams::SideAt(const OobNode* type, std::int32_t x, std::int32_t y) const {
    // Whoever holds the hex decides: a gun left lying under enemy units counts as theirs. The
    // type's own nation matters only where no combat units stand.
    if (HexHasCombatUnits(x, y))
        return NationSide(HexOwnerNation(x, y));
    return NationSide(type ? type->Nation() : kNoNation);
}

bool RuleParams::IsRoadMove(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                            std::int32_t y2) const {
    const HexsideSet d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    if (!d.IsSingleDirection())
        return false;
    // A road in any of the four layers will do. The masks of the first hex alone are read, so each
    // direction of travel depends on the hex it leaves.
    for (int layer = 0; layer < 4; ++layer)
        if (map.HexsideMask(x1, y1, layer).Contains(d))
            return true;
    return false;
}

bool RuleParams::IsHighTerrain(std::int32_t x, std::int32_t y) const {
    // A height of 2 conceals but is not high. The kDestroyed feature takes away the height here,
    // while IsConcealingTerrain ignores it.
    return params[Param::kTerrainHeight + map.TerrainAt(x, y)] >= 3 &&
           !HexHasFeature(x, y, HexFeature::kDestroyed);
}

bool RuleParams::IsConcealingTerrain(std::int32_t x, std::int32_t y) const {
    return params[Param::kTerrainHeight + map.TerrainAt(x, y)] > 1;
}

bool RuleParams::HexHasCombatUnits(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) {
        if (IsWeapon(n) || Destroyed(n))
            return false;
        // A vehicle whose record has no crew does not hold a hex unless it is remote controlled.
        // Men have no vehicle record and pass at the first test.
        const VehicleRecord* v = VehicleOf(n);
        return !v || v->crew != 0 || v->HasFlag(VehicleFlags::kRemoteControl);
    });
}

bool RuleParams::HexHasGroundUnits(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) {
        return !IsWeapon(n) && !Destroyed(n) && !n->value.IsFlying();
    });
}

bool RuleParams::HexHasLiveTargets(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) {
        // Men who have gone to ground are no targets here, and vehicles on the ground are, wrecks
        // excepted.
        return (IsVehicle(n) && !Destroyed(n) && !n->value.IsFlying()) ||
               (IsMan(n) && !Has(n, UnitStatus::kOnGround));
    });
}

bool RuleParams::HexHasLiveVehicle(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) { return IsVehicle(n) && !Destroyed(n); });
}

bool RuleParams::HexHasLiveAircraft(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) {
        return VehicleHas(n, VehicleFlags::kFlying) && !Destroyed(n);
    });
}

bool RuleParams::HexHasFlyingAircraft(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) { return n->value.IsFlying(); });
}

bool RuleParams::HexHasVisibleStack(std::int32_t x, std::int32_t y) const {
    // Men alone do not make a stack visible, while any vehicle does, even a wreck. A squad with an
    // intact crewed gun is visible; once the gun is destroyed it is not, and the gun shows again
    // when no men are left.
    bool destroyedGun = false;
    bool men = false;
    for (const Node* n = StackAt(x, y).Head(); n; n = n->next) {
        if (IsVehicle(n))
            return true;
        if (IsCrewedWeapon(n)) {
            if (!Destroyed(n))
                return true;
            destroyedGun = true;
        }
        if (IsMan(n))
            men = true;
    }
    return destroyedGun && !men;
}

bool RuleParams::HexHasSuppressed(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) {
        // A weapon cannot match, because both bits lie in the byte of its load index and HasStatus
        // refuses them.
        return Has(n, UnitStatus::kPinned | UnitStatus::kDemoralized);
    });
}

bool RuleParams::HexHasBerserk(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) { return Has(n, UnitStatus::kBerserk); });
}

bool RuleParams::HexHasDestroyed(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [](const Node* n) { return Destroyed(n); });
}

bool RuleParams::HexHasKnownUnit(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), [&](const Node* n) { return IsUnitKnown(n, x, y); });
}

bool RuleParams::AdjacentBerserk(std::int32_t x, std::int32_t y) const {
    return AnyAdjacentNode(*this, x, y, [](const Node* n) {
        return Has(n, UnitStatus::kBerserk) && Has(n, UnitStatus::kAssaulting);
    });
}

bool RuleParams::AdjacentMarkedVehicle(std::int32_t x, std::int32_t y) const {
    return AnyAdjacentNode(
        *this, x, y, [](const Node* n) { return IsVehicle(n) && Has(n, UnitStatus::kAssaulting); });
}

namespace {
bool IsSetupWeapon(const Node* n) {
    const WeaponRecord* w = WeaponOf(n);
    // The opposite of VehicleHasSetupWeapon in one respect: that one wants a radio with
    // kOnVehicle, this one a radio without it.
    return IsWeapon(n) && w && w->HasFlag(WeaponFlags::kRadio) &&
           !w->HasFlag(WeaponFlags::kOnVehicle);
}
} // namespace

bool RuleParams::HexHasSetupWeapon(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y), IsSetupWeapon);
}

bool RuleParams::HexHasWeaponSetUp(std::int32_t x, std::int32_t y) const {
    return AnyNode(StackAt(x, y),
                   [](const Node* n) { return IsSetupWeapon(n) && Has(n, UnitStatus::kSetup); });
}

bool RuleParams::AllowsIndirectFire(std::int32_t x, std::int32_t y) const {
    return params.JungleIndirectFire() || map.TerrainAt(x, y) != kJungleTerrain ||
           HexHasFeature(x, y, HexFeature::kDestroyed);
}

bool RuleParams::IsOwnObjective(std::int32_t x, std::int32_t y) const {
    const ObjectiveCell& cell = objectives.At(x, y);
    // Only exit objectives count, and the owner is compared by side, so an ally's exit serves as
    // well as the nation's own.
    return cell.kind == ObjectiveKind::kExit &&
           NationSide(cell.owner) == NationSide(HexOwnerNation(x, y));
}

bool RuleParams::BridgeVehicleFaces(std::int32_t x, std::int32_t y, HexsideSet d) const {
    return AnyNode(StackAt(x, y), [d](const Node* n) {
        // A bridge serves both ways along its line: one that faces N also fits a crossing to the
        // S. A wreck serves neither.
        return VehicleHas(n, VehicleFlags::kBridge) && !Destroyed(n) &&
               (n->value.facing == d || n->value.facing == d.Opposite());
    });
}

bool RuleParams::HasBridgeVehicleAlong(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2) const {
    const HexsideSet d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    return BridgeVehicleFaces(x1, y1, d) || BridgeVehicleFaces(x2, y2, d);
}

std::int32_t RuleParams::NearestEnemyDistance(std::int32_t x, std::int32_t y,
                                              std::int32_t side) const {
    // Sets both the search radius and the answer for nothing found, which is r + 1: visibility 8
    // gives 9, and the result is never above 21.
    const std::int32_t r = std::min(visibility, 20);
    if (side == -1)
        side = turn.side;
    const std::int32_t enemy = OtherSide(side);
    std::int32_t best = r + 1;
    std::int32_t xMin = 0, xMax = -1, yMin = 0, yMax = -1;
    // Hexes in the corners of the box can lie farther away than r; they do no harm, since best
    // starts at r + 1 and only smaller distances replace it. The empty ranges set above make the
    // loops do nothing if the box is left unset.
    map.ClampedBox(x, y, r, xMin, xMax, yMin, yMax);
    for (std::int32_t i = xMin; i <= xMax; ++i) {
        for (std::int32_t j = yMin; j <= yMax; ++j) {
            if (StackAt(i, j).IsEmpty() || HexOwnerSide(i, j) != enemy)
                continue;
            // An enemy stack with no counter to show is ignored, so the distance does not betray a
            // stack hidden by fog.
            if (ShownCounterCount(i, j) < 1 || !HexHasCombatUnits(i, j))
                continue;
            best = std::min(best, HexDistance(x, y, i, j));
        }
    }
    return best;
}

std::int32_t RuleParams::AirStatus(const Node* node, std::int32_t x, std::int32_t y) const {
    if (IsAboardFlyingVehicle(node))
        return 1;
    return HexHasFlyingAircraft(x, y) ? 2 : 0;
}

std::int32_t RuleParams::AirStatusBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2) const {
    // The first hex takes precedence: 1 can mean aircraft over both hexes, while 2 means over the
    // second one alone.
    if (HexHasFlyingAircraft(x1, y1))
        return 1;
    return HexHasFlyingAircraft(x2, y2) ? 2 : 0;
}

std::int32_t RuleParams::AirStatusOf(const Node* a, const Node* b) const {
    if (IsAboardFlyingVehicle(a))
        return 1;
    return b->value.IsFlying() ? 2 : 0;
}

// ---- Counter positions ----------------------------------------------------------------

std::int32_t RuleParams::ShownCounterCount(std::int32_t x, std::int32_t y) const {
    // The counting rules here and in ShownCounterAt must stay in step, or a position within this
    // count would lead to no counter. A flying aircraft takes the whole hex as a single counter.
    if (HexHasFlyingAircraft(x, y))
        return 1;
    const Node* n = StackAt(x, y).Head();
    // Weapons at the head of the stack have no owner. They are remembered and get a counter only
    // when nothing else is shown, unless one is an intact crewed gun, which takes the hex at once.
    bool headWeapon = false;
    for (; n && IsWeapon(n); n = n->next) {
        if (IsHiddenUnit(n))
            continue;
        if (IsCrewedWeapon(n) && !Destroyed(n))
            return 1;
        headWeapon = true;
    }
    std::int32_t count = 0;
    for (; n; n = n->next) {
        if (IsHiddenUnit(n))
            continue;
        if (IsMan(n)) {
            // Men with a crewed gun take no position of their own; an intact gun after them stands
            // for them. For squad A, then squad B with such a gun, A counts 1, B is skipped and
            // the gun ends the count at 2.
            if (!HasCrewedGun(n))
                ++count;
        } else if (IsWeapon(n)) {
            if (IsCrewedWeapon(n) && !Destroyed(n))
                return count + 1;
        } else if (IsVehicle(n)) {
            return count + 1; // all vehicles share one position
        }
    }
    if (count == 0 && headWeapon)
        return 1;
    return count;
}

const ScenarioState::Node* RuleParams::ShownCounterAt(std::int32_t x, std::int32_t y,
                                                      std::int32_t position) const {
    // Positions start at 1. With an aircraft in the air no position is counted, and the walk goes
    // on until it meets the aircraft or an intact crewed gun.
    const bool flying = HexHasFlyingAircraft(x, y);
    const Node* n = StackAt(x, y).Head();
    const Node* firstHeadWeapon = nullptr;
    for (; n && IsWeapon(n); n = n->next) {
        if (IsHiddenUnit(n))
            continue;
        if (IsCrewedWeapon(n) && !Destroyed(n))
            return n;
        if (!firstHeadWeapon)
            firstHeadWeapon = n;
    }
    std::int32_t count = 0;
    bool vehicleCounted = false;
    for (; n; n = n->next) {
        if (IsHiddenUnit(n))
            continue;
        if (IsWeapon(n)) {
            if (IsCrewedWeapon(n) && !Destroyed(n))
                return n;
        } else if (IsVehicle(n)) {
            if (n->value.IsFlying())
                return n;
            // Vehicles share one position, so the first visible one advances the count and later
            // ones are stepped over.
            if (flying || vehicleCounted)
                continue;
            vehicleCounted = true;
            if (++count == position)
                return n;
        } else if (IsMan(n) && !flying && !HasCrewedGun(n)) {
            if (++count == position)
                return n;
        }
    }
    // Reached when the position lies beyond the counters found; null unless a visible weapon heads
    // the stack.
    return firstHeadWeapon;
}

// ---- Loads -----------------------------------------------------------------------------

const LoadRecord* RuleParams::CurrentLoad(const Node* node) {
    const WeaponRecord* w = WeaponOf(node);
    if (!w || w->loads.IsEmpty())
        return nullptr;
    const std::size_t index = node->value.status & 0xff;
    // An index past the end of the list falls back to the first load, so a weapon with any loads
    // has a current one. Null is left for a node without a weapon record or with an empty load
    // list.
    const auto* load = w->loads.At(index);
    if (!load)
        load = w->loads.Head();
    return &load->value;
}

const WeaponRecord* RuleParams::WeaponOfType(const OobNode* type, std::int32_t m) {
    const UnitNode* unit = type ? type->AsUnit() : nullptr;
    if (!unit)
        return nullptr;
    const VehicleRecord* v = unit->VehicleRecord();
    if (!v)
        return unit->WeaponRecord();
    // For a vehicle, m is a place in its weapon list, with -1 for the last and other negative
    // values taken as 0. A type without a vehicle record gives its own weapon record and ignores
    // m.
    return AtOrLast(v->weapons, m == -1 ? -1 : std::max(m, 0));
}

const LoadRecord* RuleParams::LoadOfWeapon(const OobNode* type, std::int32_t m, std::int32_t n) {
    const WeaponRecord* w = WeaponOfType(type, m);
    if (!w)
        return nullptr;
    // Unlike m, n is not clamped: -1 gives the last load, and a lower value or one past the end
    // gives null, without the fallback to the first load that CurrentLoad has.
    return AtOrLast(w->loads, n);
}
