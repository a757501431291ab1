/*
 * Reads weapon records, sums them for the table total and answers questions drawn from their flags
 * and loads. Read works on a local record and resolves the load names through the load table, so
 * that table must be filled first.
 */
#include "common/WeaponRecord.h"

#include <algorithm>

#include "common/NamedRecords.h"
#include "common/TextInput.h"

bool WeaponRecord::Read(std::istream& in, const LoadRecordList& loadTable) {
    WeaponRecord r;
    std::int32_t count = 0;
    in >> r.assault >> r.reliability >> r.crew >> r.flags >> r.picture >> count;
    if (in.fail())
        return false;
    if (ReadNameTail(in, r.name).fail())
        return false;
    if (!ReadNamedCopies(in, count, loadTable, r.loads))
        return false;
    *this = std::move(r);
    return true;
}

std::int32_t WeaponRecord::Checksum() const {
    // Loads count by number only: 2 loads, assault 3, reliability 4, crew 1, flags 16 and picture
    // 7 give 33 before the name's codes are added.
    std::uint32_t sum = static_cast<std::uint32_t>(loads.Count());
    for (const std::int32_t v : {assault, reliability, crew})
        sum += static_cast<std::uint32_t>(v);
    sum += flags;
    sum += static_cast<std::uint32_t>(picture);
    return static_cast<std::int32_t>(AddNameCodes(sum, name));
}

bool WeaponRecord::IsSingleUseContact() const {
    if (!HasFlag(WeaponFlags::kSingleUse) || HasFlag(WeaponFlags::kOnVehicle))
        return false;
    // This test also guarantees that Head() below has a node.
    if (loads.Count() != 1)
        return false;
    const LoadRecord& only = loads.Head()->value;
    return only.effectiveRange == 0 && only.minimumRange == 0;
}

bool WeaponRecord::LacksLethalLoad() const {
    // HasFlag is true when either bit is set, so one of the two flags is enough.
    if (HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide))
        return true;
    // none_of is true for an empty list, so a weapon with no loads also lacks a lethal one.
    return std::none_of(loads.begin(), loads.end(),
                        [](const LoadRecord& l) { return l.lethality != 0; });
}

bool operator==(const WeaponRecord& a, const WeaponRecord& b) {
    return a.assault == b.assault && a.reliability == b.reliability && a.crew == b.crew &&
           a.flags == b.flags && a.picture == b.picture && a.name == b.name &&
           std::equal(a.loads.begin(), a.loads.end(), b.loads.begin(), b.loads.end());
}

const WeaponRecord* FindWeapon(const String& name, const WeaponTable& table) {
    return FindNamedRecord(name, table);
}
