/*
 * Makes units for the map, turns them into text and back, and guards their status word. That word
 * has two layouts, chosen by the type: state flags throughout for combat units, a load index in
 * the low byte for weapons. SetStatus and ClearStatus therefore ask MayChangeStatus first, and
 * Read and Write ask IsWeapon before they drop the assaulting bit. Read works on a local unit and
 * assigns it as its last step.
 */
#include "common/PlacedUnit.h"

#include <atomic>

#include "common/OrderOfBattle.h"
#include "common/UnitNode.h"

// A unit placed at its type's strength must read back.
static_assert(PlacedUnit::kMaxStrength == UnitNode::kMaxStrength);

std::uint64_t PlacedUnit::NewSerial() {
    // 0 is no unit's; 64 bits do not run out.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: only the uniqueness of the number matters, and fetch_add hands each
    // caller a different one on any thread.
    return next.fetch_add(1, std::memory_order_relaxed);
}

PlacedUnit PlacedUnit::PlacedUnitOfType(const UnitNode* type) {
    PlacedUnit u;
    u.type = type;
    u.strength = type ? type->Strength() : 0;
    return u;
}

bool PlacedUnit::Read(std::istream& in, const OrderOfBattle& oob, bool withDisplaySide,
                      std::string* why) {
    std::int32_t id = 0;
    if ((in >> id).fail())
        return false;
    const OobNode* node = oob.FindNode(id);
    if (!node || !node->IsUnit()) {
        if (why)
            *why = node ? "the id " + std::to_string(id) + " is the formation \"" +
                              node->Name().str() + "\", not a unit"
                        : OrderOfBattle::kNoUnitOfId + std::to_string(id);
        return false;
    }
    // The local unit takes a fresh serial here, and the final assignment carries it into *this
    // along with the fields.
    PlacedUnit u;
    u.type = node->AsUnit();
    u.facing.Read(in);
    // Without the flag the side stays at N. Write puts this field out every time, so its text must
    // be read with the flag set.
    if (withDisplaySide)
        u.displaySide.Read(in);
    in >> u.strength >> u.condition >> u.movementUsed >> u.status;
    if (in.fail())
        return false;
    // Play never makes other values; the rules' formulas assume them.
    if ((!u.facing.IsSingleDirection() && u.facing.IsValid()) || u.condition < 0 ||
        u.condition > kMaxCondition || u.strength < 0 || u.strength > kMaxStrength)
        return false;
    // The assaulting mark lives only while an assault is resolved; a weapon's low byte is
    // its load index.
    if (!u.IsWeapon())
        u.status &= ~UnitStatus::kAssaulting;
    // Lowered, not refused: strength 7 on a record with crew 5 becomes 5.
    if (const VehicleRecord* record = u.type->VehicleRecord(); record && u.strength > record->crew)
        u.strength = record->crew;
    *this = u;
    return true;
}

bool PlacedUnit::Write(std::ostream& out) const {
    // A weapon's status goes out whole, because bit 0x10 can be part of its load index, as in load
    // 17 (0x11).
    out << (type ? type->Id() : -1) << ' ' << facing << ' ' << displaySide << ' ' << strength << ' '
        << condition << ' ' << movementUsed << ' '
        << (IsWeapon() ? status : status & ~UnitStatus::kAssaulting);
    return out.good();
}

bool PlacedUnit::IsWeapon() const {
    return type && type->Kind() == OobKind::kWeapon;
}

void PlacedUnit::SelectLoad(std::int32_t index) {
    // The index is cut to eight bits, so 256 selects load 0; the flags above the low byte stay.
    status = (status & ~UnitStatus::kLoadIndexMask) |
             (static_cast<std::uint32_t>(index) & UnitStatus::kLoadIndexMask);
}

bool PlacedUnit::SetStatus(std::uint32_t bits) {
    // A mixed mask is refused whole: for a weapon kPinned | kDisrupted changes nothing, while
    // kDisrupted alone (0x400) is set.
    if (!MayChangeStatus(bits))
        return false;
    status |= bits;
    return true;
}

bool PlacedUnit::ClearStatus(std::uint32_t bits) {
    if (!MayChangeStatus(bits))
        return false;
    status &= ~bits;
    return true;
}

bool PlacedUnit::IsCombatUnit() const {
    if (!type)
        return false;
    const std::int32_t k = type->Kind();
    return k == OobKind::kVehicle || k == OobKind::kSquad || k == OobKind::kLeader;
}

namespace {
bool IsAircraftType(const UnitNode* type) {
    const VehicleRecord* record = type ? type->VehicleRecord() : nullptr;
    return record && record->HasFlag(VehicleFlags::kFlying);
}
} // namespace

bool PlacedUnit::IsFlying() const {
    return IsAircraftType(type) && (status & UnitStatus::kOnGround) == 0;
}

bool PlacedUnit::IsMenOrAircraft() const {
    // kBerserk lies above the low byte, so this direct test cannot mistake a weapon's load index
    // for it.
    if (!type || (status & UnitStatus::kBerserk) != 0)
        return false;
    const std::int32_t k = type->Kind();
    return k == OobKind::kSquad || k == OobKind::kLeader || IsAircraftType(type);
}
