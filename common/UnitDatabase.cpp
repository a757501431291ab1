#include "common/UnitDatabase.h"

#include <filesystem>
#include <fstream>

#include "common/RegularFile.h"

namespace {

// Reads records until the first one that fails; returns the wrapping sum of checksums.
template <class Record, class Table, class... Bound>
std::int32_t ReadTable(std::istream& in, Table& table, std::int32_t expected,
                       const Bound&... bound) {
    table.Clear();
    std::uint32_t sum = 0;
    while (!in.fail()) {
        Record r;
        if (!r.Read(in, bound...))
            break;
        sum += static_cast<std::uint32_t>(r.Checksum());
        table.Append(std::move(r));
    }
    const auto total = static_cast<std::int32_t>(sum);
    if (expected != 0 && total != expected)
        table.Clear();
    return total;
}

std::filesystem::path InFolder(const std::string& folder, const char* file) {
    return folder.empty() ? std::filesystem::path(file) : std::filesystem::path(folder) / file;
}

} // namespace

std::int32_t UnitDatabase::ReadLoads(std::istream& in, std::int32_t expected) {
    return ReadTable<LoadRecord>(in, loads_, expected);
}

std::int32_t UnitDatabase::ReadWeapons(std::istream& in, std::int32_t expected) {
    return ReadTable<WeaponRecord>(in, weapons_, expected, loads_);
}

std::int32_t UnitDatabase::ReadVehicles(std::istream& in, std::int32_t expected) {
    return ReadTable<VehicleRecord>(in, vehicles_, expected, weapons_);
}

void UnitDatabase::ReadFiles(const std::string& folder, const UnitDatabaseTotals& expected) {
    Clear();
    if (std::ifstream in = OpenRegularFile(InFolder(folder, kLoadsFile)); in)
        ReadLoads(in, expected.loads);
    if (std::ifstream in = OpenRegularFile(InFolder(folder, kWeaponsFile)); in)
        ReadWeapons(in, expected.weapons);
    if (std::ifstream in = OpenRegularFile(InFolder(folder, kVehiclesFile)); in)
        ReadVehicles(in, expected.vehicles);
}

void UnitDatabase::Clear() {
    vehicles_.Clear();
    weapons_.Clear();
    loads_.Clear();
}
