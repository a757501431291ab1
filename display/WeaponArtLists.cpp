/*
 * Reads the picture lists and answers from them which sheet draws a weapon or the squad ahead of
 * it. For both questions the radio flag decides first; otherwise ListFor picks a list and Lookup
 * turns the picture number into a sheet. Until Read has filled the lists, only radios get anything
 * but the default sheet or -1.
 */
#include "display/WeaponArtLists.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "common/WeaponRecord.h"

std::vector<std::int32_t> WeaponArtLists::Parse(std::istream& in) {
    std::vector<std::int32_t> list;
    std::string item;
    while (in >> item) {
        std::int32_t value = 0;
        const char* end = item.data() + item.size();
        const auto [ptr, ec] = std::from_chars(item.data(), end, value);
        // An item such as "12x" converts but leaves ptr short of the end, so it ends the list;
        // skipping it instead would shift later entries to wrong picture numbers.
        if (ec != std::errc() || ptr != end)
            break;
        list.push_back(value);
    }
    return list;
}

std::vector<std::int32_t> WeaponArtLists::Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    return Parse(in);
}

std::int32_t WeaponArtLists::Lookup(std::span<const std::int32_t> list, std::int32_t picture) {
    if (list.empty() || picture < -1)
        return kDefaultSheet;
    std::int32_t value;
    if (picture == -1)
        value = list.back();
    else if (static_cast<std::size_t>(picture) < list.size())
        value = list[static_cast<std::size_t>(picture)];
    else
        return kDefaultSheet;
    return value >= 0 && value < kSheetCount ? value : kDefaultSheet;
}

void WeaponArtLists::Read(const std::string& folder) {
    const std::string base = folder.empty() ? std::string() : folder + "/";
    const auto read = [&](const char* name) {
        std::ifstream in(base + name);
        return in ? Parse(in) : std::vector<std::int32_t>();
    };
    misc = read("Info/Misc.dat");
    heavyWeapons = read("Info/HvyWeapons.dat");
    guns = read("Info/Guns.dat");
}

const std::vector<std::int32_t>* WeaponArtLists::ListFor(const WeaponRecord& record) const {
    const bool notCrewed = record.HasFlag(WeaponFlags::kNotCrewedGun);
    // The towed flag is tested before the crew, so a towed gun with a crew of 1 still uses guns
    // unless it is flagged as not crewed.
    if (record.HasFlag(WeaponFlags::kTowedGun))
        return notCrewed ? &misc : &guns;
    if (record.crew < 2 || record.HasFlag(WeaponFlags::kOnVehicle))
        return notCrewed ? &misc : nullptr;
    return notCrewed ? &misc : &heavyWeapons;
}

std::int32_t WeaponArtLists::WeaponSheet(const WeaponRecord* record) const {
    if (!record)
        return kDefaultSheet;
    if (record->HasFlag(WeaponFlags::kRadio))
        return kRadioSheet;
    const std::vector<std::int32_t>* list = ListFor(*record);
    return list ? Lookup(*list, record->picture) : kDefaultSheet;
}

std::int32_t WeaponArtLists::SquadSheetFrom(const WeaponRecord& record) const {
    if (record.HasFlag(WeaponFlags::kRadio))
        return kRadioSheet;
    const std::vector<std::int32_t>* list = ListFor(record);
    // Checked here because Lookup would answer the default sheet, which would stop the squad's
    // search before its later weapons. With 5 entries, picture 5 gives -1, while picture -1 passes
    // and takes the last entry.
    if (!list || list->empty() || record.picture >= static_cast<std::int32_t>(list->size()))
        return -1;
    return Lookup(*list, record.picture);
}
