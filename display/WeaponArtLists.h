#pragma once
// The three small lists that tell which figure sheet of a nation shows a weapon in the 3D
// views: "Info/Misc.dat", "Info/HvyWeapons.dat" and "Info/Guns.dat". Each holds one integer
// per weapon picture number, the letter index (0 for "a" up to 12 for "m") of the nation's
// "3DInfantry" sheets. The lists come from files people edit, so every lookup gives a
// usable sheet: anything the list cannot answer falls back to the riflemen's sheet "b".

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct WeaponRecord;

class WeaponArtLists {
public:
    // The riflemen's sheet "b": the answer for anything a list cannot answer.
    static constexpr std::int32_t kDefaultSheet = 1;
    // Sheets "a" to "m".
    static constexpr std::int32_t kSheetCount = 13;
    static constexpr std::int32_t kLeaderSheet = 0;
    static constexpr std::int32_t kRadioSheet = 6;

    // The integers at the start of the text: decimal, separated by white space. Reading
    // stops at the end or at the first item that is not a whole 32-bit integer.
    static std::vector<std::int32_t> Parse(std::istream& in);
    static std::vector<std::int32_t> Parse(std::string_view text);

    // The sheet of picture p in a list: -1 takes the last entry, otherwise the entry at
    // position p. A position past the end, an empty list, a picture below -1 or an entry
    // outside 0..12 gives the default sheet.
    static std::int32_t Lookup(std::span<const std::int32_t> list, std::int32_t picture);

    // Reads the three files below the folder (empty: the current folder); a file that
    // cannot be opened gives an empty list.
    void Read(const std::string& folder = "");

    // The sheet of a weapon drawn on its own (null: no record).
    std::int32_t WeaponSheet(const WeaponRecord* record) const;
    // The sheet a weapon following a squad gives the squad, or -1 when the weapon does not
    // decide it (a small or vehicle weapon of no special kind, or a picture past its list).
    std::int32_t SquadSheetFrom(const WeaponRecord& record) const;

    std::vector<std::int32_t> misc, heavyWeapons, guns;

private:
    // The list that answers for the record, or null for the fixed default.
    const std::vector<std::int32_t>* ListFor(const WeaponRecord& record) const;
};
