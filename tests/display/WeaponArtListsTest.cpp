// The weapon-art lists: reading the files and finding the figure sheet of a weapon.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/WeaponRecord.h"
#include "display/WeaponArtLists.h"

namespace {

using List = std::vector<std::int32_t>;

// Fields other than these three keep the defaults of WeaponRecord; flags, crew and picture are
// what the cases below vary.
WeaponRecord Weapon(std::uint32_t flags, std::int32_t crew, std::int32_t picture) {
    WeaponRecord w;
    w.flags = flags;
    w.crew = crew;
    w.picture = picture;
    return w;
}

TEST(WeaponArtLists, ParseStopsAtTheFirstItemThatIsNoInteger) {
    EXPECT_EQ(WeaponArtLists::Parse("3 3 5"), (List{3, 3, 5}));
    EXPECT_EQ(WeaponArtLists::Parse("  1\n2\t\r\n3\n"), (List{1, 2, 3}));
    // A negative number is an item like the others; "x" ends the reading, so the 9 behind it is
    // lost.
    EXPECT_EQ(WeaponArtLists::Parse("4 -2 7 x 9"), (List{4, -2, 7}));
    // An item has to be an integer as a whole: "5abc" is not read as 5, and the 6 after it is not
    // reached.
    EXPECT_EQ(WeaponArtLists::Parse("4 5abc 6"), (List{4}));
    // 99999999999 does not fit in 32 bits (the largest value is 2147483647). It ends the list like
    // a word would, with no clamping or wrapping.
    EXPECT_EQ(WeaponArtLists::Parse("1 99999999999 2"), (List{1}));
    EXPECT_EQ(WeaponArtLists::Parse("1.5 2"), (List{}));
    EXPECT_EQ(WeaponArtLists::Parse(""), (List{}));
}

TEST(WeaponArtLists, LookupFallsBackToTheRiflemen) {
    const List list{3, 3, 5};
    struct Case {
        std::int32_t picture, sheet;
    };
    // Pictures 0 to 2 index the list, and -1 picks its last entry, 5. Counting from the end goes
    // no further: -2 gives sheet 1, as does 3, the first index past the end.
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{2, 5}, Case{-1, 5}, Case{3, 1}, Case{7, 1},
                         Case{-2, 1}, Case{-1000, 1}})
        EXPECT_EQ(WeaponArtLists::Lookup(list, c.picture), c.sheet) << c.picture;
    EXPECT_EQ(WeaponArtLists::Lookup({}, 0), 1);
    EXPECT_EQ(WeaponArtLists::Lookup({}, -1), 1);
    // Entries outside the sheets a to m.
    const List bad{13, -1, 12, 0};
    // Sheets run from 0 to 12, so 13 and -1 turn into 1 although their index is valid, while the
    // two limits themselves pass unchanged.
    EXPECT_EQ(WeaponArtLists::Lookup(bad, 0), 1);
    EXPECT_EQ(WeaponArtLists::Lookup(bad, 1), 1);
    EXPECT_EQ(WeaponArtLists::Lookup(bad, 2), 12);
    EXPECT_EQ(WeaponArtLists::Lookup(bad, 3), 0);
}

// The sheet of each kind of weapon, drawn alone and as a squad's weapon.
TEST(WeaponArtLists, WeaponsPickTheirListByFlagsAndCrew) {
    // No sheet number occurs in two of the lists, nor is one of them 1 or 6, so a result tells
    // which list, or which fixed answer, it came from.
    WeaponArtLists lists;
    lists.guns = {3, 3, 5};
    lists.heavyWeapons = {2, 4};
    lists.misc = {8, 9};
    using namespace WeaponFlags;
    struct Case {
        const char* what;
        WeaponRecord weapon;
        // Where no entry is found, alone falls back to 1 but forSquad is -1. A picture below -1 is
        // the exception: it gives 1 for both.
        std::int32_t alone, forSquad;
    };
    // The flags come before the crew. kNotCrewedGun sends even a towed gun to misc (picture 1
    // gives 9, not 3), and kOnVehicle keeps a crew of 3 out of heavyWeapons, where picture 1 would
    // give 4. Without flags, a crew of 2 or 3 uses heavyWeapons and a crew of 1 has no list.
    const Case cases[] = {
        {"towed gun 0", Weapon(kTowedGun, 5, 0), 3, 3},
        {"towed gun 2", Weapon(kTowedGun, 5, 2), 5, 5},
        {"towed gun past the list", Weapon(kTowedGun, 5, 7), 1, -1},
        {"towed gun of the 0x20 kind", Weapon(kTowedGun | kNotCrewedGun, 5, 1), 9, 9},
        {"radio", Weapon(kRadio, 1, 5), 6, 6},
        {"rifle", Weapon(0, 1, 0), 1, -1},
        {"vehicle machine gun", Weapon(kOnVehicle, 3, 1), 1, -1},
        {"small weapon of the 0x20 kind", Weapon(kNotCrewedGun, 1, 0), 8, 8},
        {"heavy machine gun", Weapon(0, 3, 0), 2, 2},
        {"recoilless rifle", Weapon(0, 2, 1), 4, 4},
        {"heavy weapon past the list", Weapon(0, 2, 2), 1, -1},
        {"crewed weapon of the 0x20 kind", Weapon(kNotCrewedGun, 3, 1), 9, 9},
        {"picture below -1", Weapon(0, 3, -5), 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lists.WeaponSheet(&c.weapon), c.alone) << c.what;
        EXPECT_EQ(lists.SquadSheetFrom(c.weapon), c.forSquad) << c.what;
    }
    EXPECT_EQ(lists.WeaponSheet(nullptr), 1);
    lists.guns.clear();
    // Picture -1 means the last entry, which an empty list does not have, so the squad gets -1.
    EXPECT_EQ(lists.SquadSheetFrom(Weapon(kTowedGun, 5, -1)), -1);
}

TEST(WeaponArtLists, ReadsTheThreeFilesAndMissingOnesGiveEmptyLists) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_weaponart_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Info");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(dir / "Info/Guns.dat") << "3\n3\n5\n";
    std::ofstream(dir / "Info/HvyWeapons.dat") << "2 3 end 4";
    WeaponArtLists lists;
    // Filled beforehand so that the test can tell a list emptied by Read from one it left alone;
    // no file is written for misc.
    lists.misc = {1};
    lists.Read(dir.string());
    EXPECT_EQ(lists.guns, (List{3, 3, 5}));
    EXPECT_EQ(lists.heavyWeapons, (List{2, 3}));
    EXPECT_TRUE(lists.misc.empty());
    std::filesystem::remove_all(dir);
}

} // namespace
