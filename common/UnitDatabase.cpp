/*
 * Fills the three record tables from text streams and gathers notes on the records passed over.
 * Each public reader hands the shared loop ReadTable a lambda that reads one record and knows
 * which table to look names up in: weapons search loads_, vehicles search weapons_. The order of
 * calls therefore matters, since a weapon read before its loads finds none of them and ends its
 * table there. ReadFiles clears everything, runs the readers in that order and prints the
 * refusals.
 */
#include "common/UnitDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/RegularFile.h"

namespace {

// Reads records until the first one that fails; returns the wrapping sum of checksums.
// `read` (record, refusal) reads one record; a record it refuses whole, telling why, is
// noted in `refusals` and the reading goes on with the next one.
template <class Record, class Table, class Read>
std::int32_t ReadTable(std::istream& in, Table& table, std::int32_t expected, const char* file,
                       std::vector<std::string>& refusals, Read read) {
    table.Clear();
    refusals.clear();
    std::uint32_t sum = 0;
    // The number counts refused records too, so it is the record's position in the file: after a
    // refused record 2 comes record 3.
    for (int number = 1; !in.fail(); ++number) {
        Record r;
        std::string refusal;
        if (!read(r, refusal)) {
            // No refusal text means the end of the data or a damaged record; both end the loop,
            // and the half-read record is dropped.
            if (refusal.empty())
                break;
            refusals.push_back(std::string(file) + " record " + std::to_string(number) +
                               " refused: " + refusal);
            continue;
        }
        sum += static_cast<std::uint32_t>(r.Checksum());
        table.Append(std::move(r));
    }
    const auto total = static_cast<std::int32_t>(sum);
    // Refused records add nothing to the sum. The total is returned even when the table is
    // emptied, so a caller can still see the value that did not match.
    if (expected != 0 && total != expected)
        table.Clear();
    return total;
}

std::filesystem::path InFolder(const std::string& folder, const char* file) {
    return folder.empty() ? std::filesystem::path(file) : std::filesystem::path(folder) / file;
}

} // namespace

std::int32_t UnitDatabase::ReadLoads(std::istream& in, std::int32_t expected) {
    return ReadTable<LoadRecord>(in, loads_, expected, kLoadsFile, refusals_[0],
                                 [&](LoadRecord& r, std::string&) { return r.Read(in); });
}

std::int32_t UnitDatabase::ReadWeapons(std::istream& in, std::int32_t expected) {
    return ReadTable<WeaponRecord>(
        in, weapons_, expected, kWeaponsFile, refusals_[1],
        [&](WeaponRecord& r, std::string&) { return r.Read(in, loads_); });
}

std::int32_t UnitDatabase::ReadVehicles(std::istream& in, std::int32_t expected) {
    return ReadTable<VehicleRecord>(
        in, vehicles_, expected, kVehiclesFile, refusals_[2],
        [&](VehicleRecord& r, std::string& refusal) { return r.Read(in, weapons_, &refusal); });
}

std::vector<std::string> UnitDatabase::Refusals() const {
    std::vector<std::string> all;
    for (const std::vector<std::string>& table : refusals_)
        all.insert(all.end(), table.begin(), table.end());
    return all;
}

void UnitDatabase::ReadFiles(const std::string& folder, const UnitDatabaseTotals& expected) {
    // A file that does not open skips its reader, so without this the old table and its refusals
    // would remain.
    Clear();
    if (std::ifstream in = OpenRegularFile(InFolder(folder, kLoadsFile)); in)
        ReadLoads(in, expected.loads);
    if (std::ifstream in = OpenRegularFile(InFolder(folder, kWeaponsFile)); in)
        ReadWeapons(in, expected.weapons);
    if (std::ifstream in = OpenRegularFile(InFolder(folder, kVehiclesFile)); in)
        ReadVehicles(in, expected.vehicles);
    // No window exists yet when the programs read their data files.
    for (const std::string& refusal : Refusals())
        std::cerr << refusal << '\n';
}

bool operator==(const UnitDatabase& a, const UnitDatabase& b) {
    const auto same = [](const auto& x, const auto& y) {
        // With both ends given, tables of different length compare unequal.
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    };
    return same(a.loads_, b.loads_) && same(a.weapons_, b.weapons_) &&
           same(a.vehicles_, b.vehicles_);
}

void UnitDatabase::Clear() {
    vehicles_.Clear();
    weapons_.Clear();
    loads_.Clear();
    for (std::vector<std::string>& table : refusals_)
        table.clear();
}
