#pragma once
// The unit database: the load, weapon and vehicle tables, read from "Loads.dat",
// "Weapons.dat" and "Vehicles.dat" in the program's data folder. Each table owns copies:
// a weapon owns copies of its loads and a vehicle copies of its weapons, so nothing points
// between the tables. The files are only read.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "common/LoadRecord.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"

// The expected checksum totals of the three files. A total of 0 switches the test off for
// its file; a file whose records sum to anything but its non-zero total is dropped.
struct UnitDatabaseTotals {
    std::int32_t loads = 0;
    std::int32_t weapons = 0;
    std::int32_t vehicles = 0;
};

class UnitDatabase {
public:
    static constexpr const char* kLoadsFile = "Loads.dat";
    static constexpr const char* kWeaponsFile = "Weapons.dat";
    static constexpr const char* kVehiclesFile = "Vehicles.dat";

    const LoadRecordList& Loads() const { return loads_; }
    const WeaponTable& Weapons() const { return weapons_; }
    const VehicleTable& Vehicles() const { return vehicles_; }

    // Each reader replaces its table with the records of the stream, in order, up to the
    // first record that fails to read (the records before it stay); a record refused whole
    // is passed over and the reading goes on (see Refusals). It returns the 32-bit
    // sum of the records' checksums; when `expected` is not 0 and differs from that sum,
    // the table is emptied. Weapons are bound to the current load table and vehicles to
    // the current weapon table, so read them in that order.
    std::int32_t ReadLoads(std::istream& in, std::int32_t expected = 0);
    std::int32_t ReadWeapons(std::istream& in, std::int32_t expected = 0);
    std::int32_t ReadVehicles(std::istream& in, std::int32_t expected = 0);

    // Reads the three files from a folder (empty: the current folder), loads first. A file
    // that cannot be opened gives an empty table. Refused records are also written to the
    // standard error stream.
    void ReadFiles(const std::string& folder, const UnitDatabaseTotals& expected = {});

    // The records the last reads passed over whole (a vehicle mounting more weapons than
    // its mounted-weapon ids have room for), one line each: "Vehicles.dat record 3
    // refused: ...", loads first, then weapons, then vehicles.
    std::vector<std::string> Refusals() const;

    void Clear();

    // The same records in the same order (the refusals are not compared).
    friend bool operator==(const UnitDatabase& a, const UnitDatabase& b);

private:
    LoadRecordList loads_;
    WeaponTable weapons_;
    VehicleTable vehicles_;
    std::vector<std::string> refusals_[3]; // of loads, weapons and vehicles
};
