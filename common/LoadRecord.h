#pragma once
// One record of the load table ("Loads.dat"): an ammunition or effect type that weapons
// name. The numbers are kept in file order.

#include <cstdint>
#include <istream>

#include "common/IntrusiveList.h"
#include "common/String.h"

// Flag bits of a load (the letters are those of the weapon-data report).
namespace LoadFlags {
constexpr std::uint32_t kIndirectFire = 0x1;       // I
constexpr std::uint32_t kGroundTargetsOnly = 0x2;  // G
constexpr std::uint32_t kIllumination = 0x4;       // L
constexpr std::uint32_t kVehicleTargetsOnly = 0x8; // V
constexpr std::uint32_t kVersusVehicles = 0x10;    // C: increased against vehicles
constexpr std::uint32_t kSmoke = 0x20;             // S
constexpr std::uint32_t kClearing = 0x40;          // E
constexpr std::uint32_t kDemolition = 0x80;        // D
constexpr std::uint32_t kLight = 0x100;            // T
constexpr std::uint32_t kInfrared = 0x400;         // R
} // namespace LoadFlags

// The letter that shows a reliability value: 'G' minus the value (0 "G", 1 "F", 2 "E"...).
// A value that would give no letter shows '?'.
char ReliabilityLetter(std::int32_t reliability);

struct LoadRecord {
    std::int32_t lethality = 0; // 0: the load does no damage (smoke, illumination, clearing)
    std::int32_t penetration = 0;
    std::int32_t effectiveRange = 0; // hexes
    std::int32_t minimumRange = 0;   // hexes
    std::int32_t reliability = 0;    // shown with ReliabilityLetter
    std::uint32_t flags = 0;         // LoadFlags
    std::int32_t fireSound = 0;      // n of the "Weapon" sound files
    std::int32_t explosionSound = 0; // n of the "Explosion" sound files
    std::int32_t explosionPicture = -1;
    std::int32_t explosionRadius = 0; // hexes
    std::int32_t explosionLength = 0; // further hexes hit along the line of fire
    String name;                      // the key by which weapons name the load

    // Reads five numbers, the flags (unsigned), five more numbers, drops one character and
    // takes the rest of the line as the name. The record changes only when it is whole.
    bool Read(std::istream& in);

    // The eleven numbers plus the character codes of the name, wrapping in 32 bits.
    std::int32_t Checksum() const;

    bool HasFlag(std::uint32_t bits) const { return (flags & bits) != 0; }
    // Clearing, no lethality and not ground-targets-only: removes obstacles.
    bool ClearsObstacles() const;
    // Clearing, no lethality and ground-targets-only: removes mines and booby traps.
    bool ClearsMines() const;

    friend bool operator==(const LoadRecord&, const LoadRecord&) = default;
};

using LoadRecordList = IntrusiveList<LoadRecord>;

// The first record of that exact name (bytewise, case-sensitive), or null.
const LoadRecord* FindLoad(const String& name, const LoadRecordList& table);

// Adds the character codes of a name, as signed bytes, to a 32-bit wrapping sum.
std::uint32_t AddNameCodes(std::uint32_t sum, const String& name);
