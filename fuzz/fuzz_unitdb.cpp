// Feeds arbitrary bytes to the unit database readers. The input is cut at the first two
// 0x01 bytes into the load, weapon and vehicle files, read in that order as the program
// does, then every record is looked up and summed.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/UnitDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = i < 2 ? input.find('\x01', start) : std::string::npos;
        parts[i] = input.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }
    UnitDatabase db;
    std::istringstream loads(parts[0]), weapons(parts[1]), vehicles(parts[2]);
    db.ReadLoads(loads);
    db.ReadWeapons(weapons);
    db.ReadVehicles(vehicles);

    std::uint32_t sum = 0;
    for (const LoadRecord& l : db.Loads()) {
        sum += static_cast<std::uint32_t>(l.Checksum());
        if (FindLoad(l.name, db.Loads()) == nullptr)
            __builtin_trap();
        sum += l.ClearsMines() + l.ClearsObstacles() + ReliabilityLetter(l.reliability);
    }
    for (const WeaponRecord& w : db.Weapons()) {
        sum += static_cast<std::uint32_t>(w.Checksum());
        if (FindWeapon(w.name, db.Weapons()) == nullptr)
            __builtin_trap();
        sum += w.IsSingleUseContact() + w.LacksLethalLoad();
    }
    for (const VehicleRecord& v : db.Vehicles()) {
        sum += static_cast<std::uint32_t>(v.Checksum());
        if (FindVehicle(v.name, db.Vehicles()) == nullptr ||
            v.weapons.Count() > static_cast<std::size_t>(VehicleRecord::kMaxWeapons))
            __builtin_trap();
    }
    return sum == 0xdeadbeef ? 0 : 0;
}
