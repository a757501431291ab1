#pragma once
// One unit on the map, in a stack, a group or a list: its order-of-battle type, facing,
// strength and state. The order of a stack carries meaning (a weapon belongs to the nearest
// unit before it, riders follow their vehicle).

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <tuple>

#include "common/HexsideSet.h"
#include "common/IntrusiveList.h"

class OrderOfBattle;
class UnitNode;

// Status bits of a placed unit (names as the unit panel shows them). A weapon keeps the
// index of its selected load in the low byte (kLoadIndexMask) instead.
namespace UnitStatus {
constexpr std::uint32_t kOnGround = 0x1; // men gone to ground; a landed flying vehicle
constexpr std::uint32_t kPinned = 0x2;
constexpr std::uint32_t kDemoralized = 0x4; // pinned, demoralized and disrupted exclude one another
constexpr std::uint32_t kFixed = 0x8;       // may not move until its formation is released
constexpr std::uint32_t kAssaulting = 0x10; // in the assault being resolved; never kept in files
constexpr std::uint32_t kMoved = 0x20;      // spent movement in its side's previous phase
constexpr std::uint32_t kHovering = 0x40;
constexpr std::uint32_t kReported = 0x100; // an eliminated unit already sent to the remote player
constexpr std::uint32_t kConcealed = 0x200;
constexpr std::uint32_t kDisrupted = 0x400;
constexpr std::uint32_t kOutOfCommand = 0x800;
constexpr std::uint32_t kDestroyed = 0x1000; // "DESTROYED" for weapons, "WRECK" for vehicles
constexpr std::uint32_t kImmobile = 0x2000;
constexpr std::uint32_t kAiMarkA = 0x4000; // marks of the computer opponent
constexpr std::uint32_t kAiMarkB = 0x8000;
constexpr std::uint32_t kHoldFire = 0x10000;
constexpr std::uint32_t kBerserk = 0x20000;
constexpr std::uint32_t kGasMask = 0x40000;
constexpr std::uint32_t kVulnerable = 0x80000; // crossed a hedge row without a blade
constexpr std::uint32_t kSetup = 0x100000;     // a radio that has been set up
constexpr std::uint32_t kLoadIndexMask = 0xff; // a weapon's selected load
} // namespace UnitStatus

struct PlacedUnit {
    static constexpr std::int32_t kMaxCondition = 100;
    static constexpr std::int32_t kMaxStrength = 1000; // as UnitNode::kMaxStrength

    const UnitNode* type = nullptr; // a unit node of the order of battle, not owned
    HexsideSet facing = HexsideSet::N;
    HexsideSet displaySide = HexsideSet::N; // the side of the hex its counter is drawn at
    std::int32_t strength = 0;              // a squad's men, a weapon's count, a vehicle's crew
    std::int32_t movementUsed = 0;          // movement points spent in the current phase
    std::int32_t condition = 100;           // percent
    std::uint32_t status = 0;               // UnitStatus
    // Who the unit is while the program runs: a number that no other unit made in this run
    // has. A copy is the same unit (a move to another stack or place in it, an undo's
    // snapshot, a vehicle become a wreck); a unit made or read is a new one, and so is a
    // piece split off a group. It is no part of the unit's state: never written, sent or
    // compared (units compare by their state), so files, messages and checksums do not see
    // it.
    std::uint64_t serial = NewSerial();

    static std::uint64_t NewSerial();

    // A unit of that type at the type's strength.
    static PlacedUnit PlacedUnitOfType(const UnitNode* type);

    // Reads the type id (it must name a unit of the order of battle), the facing, the
    // display side only when withDisplaySide, then strength, condition, movement used and
    // status. The facing must be one direction or 64 (none), the condition 0..100 and the
    // strength 0..1000, else the read fails. The assaulting bit is dropped and a vehicle's
    // strength is lowered to its record's crew. The unit changes only when the record is
    // whole and valid.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, bool withDisplaySide,
              std::string* why = nullptr);
    // Type id (-1 without type), facing, display side, strength, condition, movement used
    // and status, separated by single blanks.
    bool Write(std::ostream& out) const;

    void TurnClockwise() { facing = facing.Clockwise(); }
    void TurnCounterClockwise() { facing = facing.CounterClockwise(); }
    void AddMovementUsed(std::int32_t n) { movementUsed += n; }

    bool IsWeapon() const;
    // The low byte of the status: a weapon's selected load.
    void SelectLoad(std::int32_t index);
    std::int32_t SelectedLoad() const { return static_cast<std::int32_t>(status & 0xff); }

    // False for a weapon and bits that touch the low byte (its load index).
    // Inline, so that bits known not to touch the low byte need no look at the type
    // (movement costs test status bits many times for every step).
    bool MayChangeStatus(std::uint32_t bits) const {
        return (bits & UnitStatus::kLoadIndexMask) == 0 || !IsWeapon();
    }
    // Set, clear or test bits; refused (false, nothing changed) where MayChangeStatus is
    // false. HasStatus is true when any of the bits is set.
    bool SetStatus(std::uint32_t bits);
    bool ClearStatus(std::uint32_t bits);
    bool HasStatus(std::uint32_t bits) const {
        return (status & bits) != 0 && MayChangeStatus(bits);
    }

    // The type is a vehicle, squad or leader.
    bool IsCombatUnit() const;
    // A helicopter, glider or parachute vehicle that is not on the ground.
    bool IsFlying() const;
    // Not berserk, and men (squad or leader) or a helicopter, glider or parachute vehicle.
    bool IsMenOrAircraft() const;

    // The unit's state: every field but the serial. Units compare by it.
    auto State() const {
        return std::tie(type, facing, displaySide, strength, movementUsed, condition, status);
    }
    friend bool operator==(const PlacedUnit& a, const PlacedUnit& b) {
        return a.State() == b.State();
    }
};

// Units in order; the stack of one hex is a UnitStack.
using UnitList = IntrusiveList<PlacedUnit>;
using UnitStack = UnitList;
