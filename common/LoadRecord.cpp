/*
 * Parses load records, sums them for comparison and sorts clearing loads by what they remove.
 * Lookup by name is left to the shared record search.
 */
#include "common/LoadRecord.h"

#include "common/NamedRecords.h"
#include "common/TextInput.h"

char ReliabilityLetter(std::int32_t reliability) {
    // The bounds work out to -19 ('Z') and 6 ('A'); testing them first also keeps the subtraction
    // from overflowing.
    if (reliability < 'G' - 'Z' || reliability > 'G' - 'A')
        return '?';
    return static_cast<char>('G' - reliability);
}

bool LoadRecord::Read(std::istream& in) {
    LoadRecord r;
    in >> r.lethality >> r.penetration >> r.effectiveRange >> r.minimumRange >> r.reliability >>
        r.flags >> r.fireSound >> r.explosionSound >> r.explosionPicture >> r.explosionRadius >>
        r.explosionLength;
    if (in.fail())
        return false;
    if (ReadNameTail(in, r.name).fail())
        return false;
    *this = std::move(r);
    return true;
}

std::uint32_t AddNameCodes(std::uint32_t sum, const String& name) {
    // Bytes above 127 count as negative: 0xE9 is -23, so it lowers the sum by 23.
    for (const char c : name.str())
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return sum;
}

std::int32_t LoadRecord::Checksum() const {
    // Unsigned, because signed overflow is undefined; a field of -1 simply takes one off.
    std::uint32_t sum = 0;
    for (const std::int32_t v : {lethality, penetration, effectiveRange, minimumRange, reliability})
        sum += static_cast<std::uint32_t>(v);
    sum += flags;
    for (const std::int32_t v :
         {fireSound, explosionSound, explosionPicture, explosionRadius, explosionLength})
        sum += static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(AddNameCodes(sum, name));
}

bool LoadRecord::ClearsObstacles() const {
    // The ground-targets bit decides between the two kinds: at zero lethality, flags 0x40 clear
    // obstacles and 0x42 mines, never both.
    return HasFlag(LoadFlags::kClearing) && lethality == 0 &&
           !HasFlag(LoadFlags::kGroundTargetsOnly);
}

bool LoadRecord::ClearsMines() const {
    return HasFlag(LoadFlags::kClearing) && lethality == 0 &&
           HasFlag(LoadFlags::kGroundTargetsOnly);
}

const LoadRecord* FindLoad(const String& name, const LoadRecordList& table) {
    return FindNamedRecord(name, table);
}
