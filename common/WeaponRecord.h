#pragma once
// One record of the weapon table ("Weapons.dat"): a weapon with copies of the loads it
// fires, in file order.

#include <cstdint>
#include <istream>

#include "common/IntrusiveList.h"
#include "common/LoadRecord.h"
#include "common/String.h"

// Flag bits of a weapon (the letters are those of the weapon-data report).
namespace WeaponFlags {
constexpr std::uint32_t kIndirectFire = 0x1;  // I
constexpr std::uint32_t kSniper = 0x2;        // S
constexpr std::uint32_t kOnVehicle = 0x4;     // V
constexpr std::uint32_t kTowedGun = 0x8;      // T
constexpr std::uint32_t kSingleUse = 0x10;    // U
constexpr std::uint32_t kNotCrewedGun = 0x20; // no letter: a towed or fixed gun that needs no crew
constexpr std::uint32_t kRadio = 0x40;        // R
constexpr std::uint32_t kInLine = 0x80;       // L
constexpr std::uint32_t kAirTargetsOnly = 0x100;  // A
constexpr std::uint32_t kGuidedMissile = 0x200;   // G
constexpr std::uint32_t kLadder = 0x400;          // D
constexpr std::uint32_t kRope = 0x800;            // P
constexpr std::uint32_t kFixedGun = 0x1000;       // F
constexpr std::uint32_t kDetection = 0x2000;      // C
constexpr std::uint32_t kSuicide = 0x4000;        // X
constexpr std::uint32_t kMotivator = 0x20000;     // M
constexpr std::uint32_t kSkis = 0x40000;          // K
constexpr std::uint32_t kRemoteControl = 0x80000; // E
} // namespace WeaponFlags

struct WeaponRecord {
    LoadRecordList loads; // copies of the loads it names, in file order
    std::int32_t assault = 0;
    std::int32_t reliability = 0; // shown with ReliabilityLetter
    std::int32_t crew = 0;        // also the weight a man or vehicle carries for it
    std::uint32_t flags = 0;      // WeaponFlags
    std::int32_t picture = 0;     // the picture of a weapon node
    String name;

    // Reads assault, reliability, crew, flags (unsigned), picture and a load count n, then
    // the name as the rest of the line, then n load names, one a line (leading blanks
    // skipped), each looked up in the load table. An unknown load fails the record at
    // once. The record changes only when it is whole.
    bool Read(std::istream& in, const LoadRecordList& loadTable);

    // The number of loads, plus the five numbers, plus the name's character codes.
    std::int32_t Checksum() const;

    bool HasFlag(std::uint32_t bits) const { return (flags & bits) != 0; }
    // Single use, not on a vehicle, and exactly one load whose effective and minimum ranges
    // are both 0: used once against its own or the next hex.
    bool IsSingleUseContact() const;
    // Single use or suicide, or no load with a lethality other than 0.
    bool LacksLethalLoad() const;

    friend bool operator==(const WeaponRecord& a, const WeaponRecord& b);
};

using WeaponTable = IntrusiveList<WeaponRecord>;

// The first record of that exact name, or null.
const WeaponRecord* FindWeapon(const String& name, const WeaponTable& table);
