/*
 * Reads a vehicle record into a local copy, sums it for the table total, and compares and finds
 * records. Read can fail in two ways: with a refusal text the record has been passed over and the
 * table reader goes on with the next one, without a text the reading ends.
 */
#include "common/VehicleRecord.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/NamedRecords.h"
#include "common/TextInput.h"

bool VehicleRecord::Read(std::istream& in, const WeaponTable& weaponTable, std::string* refusal) {
    VehicleRecord r;
    std::int32_t count = 0;
    in >> r.armor >> r.crew >> r.speed >> r.capacity >> r.stacking >> r.reliability >> r.flags >>
        r.movementSound >> r.picture >> count;
    if (in.fail())
        return false;
    if (ReadNameTail(in, r.name).fail())
        return false;
    if (count > kMaxWeapons) {
        // The record is whole but cannot be held: pass over its weapon lines so that the
        // reader can go on with the next record.
        for (std::int32_t k = 0; k < count; ++k) {
            // A file that ends before its weapon lines are passed gives no refusal and so counts
            // as damaged; this also keeps a huge count from looping on. The last line may lack its
            // newline, as the test comes before each skip.
            if (in.eof())
                return false;
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        if (refusal)
            *refusal = "\"" + r.name.str() + "\" mounts " + std::to_string(count) +
                       " weapons, more than " + std::to_string(kMaxWeapons);
        return false;
    }
    if (!ReadNamedCopies(in, count, weaponTable, r.weapons))
        return false;
    *this = std::move(r);
    return true;
}

std::int32_t VehicleRecord::Checksum() const {
    // Only the number of weapons enters the sum, not their contents. Unsigned addition wraps,
    // where signed overflow would be undefined.
    std::uint32_t sum = static_cast<std::uint32_t>(weapons.Count());
    for (const std::int32_t v : {armor, crew, speed, capacity, stacking, reliability})
        sum += static_cast<std::uint32_t>(v);
    sum += flags;
    sum += static_cast<std::uint32_t>(movementSound);
    sum += static_cast<std::uint32_t>(picture);
    return static_cast<std::int32_t>(AddNameCodes(sum, name));
}

bool operator==(const VehicleRecord& a, const VehicleRecord& b) {
    return a.armor == b.armor && a.crew == b.crew && a.speed == b.speed &&
           a.capacity == b.capacity && a.stacking == b.stacking && a.reliability == b.reliability &&
           a.flags == b.flags && a.movementSound == b.movementSound && a.picture == b.picture &&
           a.name == b.name &&
           std::equal(a.weapons.begin(), a.weapons.end(), b.weapons.begin(), b.weapons.end());
}

const VehicleRecord* FindVehicle(const String& name, const VehicleTable& table) {
    return FindNamedRecord(name, table);
}
