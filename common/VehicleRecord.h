#pragma once
// One record of the vehicle table ("Vehicles.dat"): a vehicle with copies of the weapons
// it mounts (each with its loads), in file order.

#include <cstdint>
#include <istream>
#include <string>

#include "common/IntrusiveList.h"
#include "common/String.h"
#include "common/WeaponRecord.h"

// Flag bits of a vehicle (the letters are those of the weapon-data report).
namespace VehicleFlags {
constexpr std::uint32_t kTracked = 0x1;           // T
constexpr std::uint32_t kHelicopter = 0x2;        // H
constexpr std::uint32_t kAmphibious = 0x4;        // A
constexpr std::uint32_t kNaval = 0x8;             // N
constexpr std::uint32_t kAircraft = 0x10;         // R
constexpr std::uint32_t kCarriesArtillery = 0x20; // C: can tow or carry artillery
constexpr std::uint32_t kHovercraft = 0x40;       // V
constexpr std::uint32_t kCarriesVehicles = 0x80;  // L
constexpr std::uint32_t kGlider = 0x100;          // G
constexpr std::uint32_t kParachute = 0x200;       // P
constexpr std::uint32_t kBlade = 0x400;           // B
constexpr std::uint32_t kDiving = 0x800;          // D
constexpr std::uint32_t kBridge = 0x1000;         // I
constexpr std::uint32_t kSled = 0x2000;           // S
constexpr std::uint32_t kDirectFire = 0x4000;     // F
constexpr std::uint32_t kHorse = 0x8000;          // O
constexpr std::uint32_t kRemoteControl = 0x10000; // E
// Helicopter, glider or parachute: flies until it lands.
constexpr std::uint32_t kFlying = kHelicopter | kGlider | kParachute;
} // namespace VehicleFlags

struct VehicleRecord {
    // Mounted weapons get ids derived from the vehicle's id with room for this many; a
    // record that mounts more is refused so that those ids stay unique.
    static constexpr std::int32_t kMaxWeapons = 16;

    std::int32_t armor = 0;
    std::int32_t crew = 0;
    std::int32_t speed = 0;    // movement allowance
    std::int32_t capacity = 0; // men it carries
    std::int32_t stacking = 0; // stacking points
    std::int32_t reliability = 0;
    std::uint32_t flags = 0; // VehicleFlags
    std::int32_t movementSound = 0;
    std::int32_t picture = 0;
    String name;
    WeaponTable weapons; // copies of the weapons it mounts, in file order

    // Reads armor, crew, speed, capacity, stacking, reliability, flags (unsigned), movement
    // sound, picture and a weapon count n, then the name as the rest of the line, then n
    // weapon names, one a line (leading blanks skipped), each looked up in the weapon
    // table. An unknown weapon, or more than kMaxWeapons, fails the record. The record
    // changes only when it is whole. A record of more than kMaxWeapons weapons is passed
    // over whole (its weapon lines are skipped) and *refusal, when given, tells why, so
    // that a table reader can go on with the next record.
    bool Read(std::istream& in, const WeaponTable& weaponTable, std::string* refusal = nullptr);

    // The number of weapons, plus the nine numbers, plus the name's character codes.
    std::int32_t Checksum() const;

    bool HasFlag(std::uint32_t bits) const { return (flags & bits) != 0; }

    friend bool operator==(const VehicleRecord& a, const VehicleRecord& b);
};

using VehicleTable = IntrusiveList<VehicleRecord>;

// The first record of that exact name, or null.
const VehicleRecord* FindVehicle(const String& name, const VehicleTable& table);
