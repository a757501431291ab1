// The picture catalogue: reading both files, which pictures fit a unit, and the random
// choice that never repeats the previous pick.
#include "obed/UnitPictureCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ObedFixture.h"
#include "common/SeedSource.h"

namespace {

// Feeds catalogue text to the parser and checks the entries, then what can be chosen from them. A
// picture is known by its index, and its entry holds a nation and a letter, '@' when the line
// gives none. The second text lets a nation borrow another's pictures of the listed letters.
// Random choice also depends on the previous pick, so call order matters there.
TEST(UnitPictureCatalog, ReadsNationAndOptionalLetterPerLine) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<int, char>> entries;
    };
    // Reading ends at the first thing that is not a number where one is due: after "26 " comes the
    // a, so 27 is never reached, and x gives no entries.
    const Case cases[] = {
        {"number lines", "15\n25\n", {{15, '@'}, {25, '@'}}},
        {"letters", "26a\n26b\n5\n", {{26, 'a'}, {26, 'b'}, {5, '@'}}},
        {"a letter outside a..z", "26A\n26#\n", {{26, '@'}, {26, '@'}}},
        {"blank before the letter stops at the next line", "26 a\n27\n", {{26, '@'}}},
        {"no final line feed", "15\n25", {{15, '@'}}},
        {"any nation is kept", "-3\n99\n", {{-3, '@'}, {99, '@'}}},
        {"not a number", "x\n15\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitPictureCatalog catalog;
        ReadCatalog(catalog, c.text);
        std::vector<std::pair<int, char>> got;
        for (int i = 0; i < catalog.Size(); ++i)
            got.emplace_back(catalog.Entry(i)->nation, catalog.Entry(i)->letter);
        EXPECT_EQ(got, c.entries);
    }
}

// Both numbers must be nations: 40 and -1 fail as the first, and the line of 7 is dropped for its
// alternate 40. A dropped line does not end the reading, as 25 is found after one.
TEST(UnitPictureCatalog, AlternatesSkipLinesOutsideTheNations) {
    UnitPictureCatalog catalog;
    ReadCatalog(catalog, "", "40 26 a\n25 26 ab\n-1 3 a\n7 40 c\n");
    EXPECT_EQ(catalog.Alternate(25), 26);
    EXPECT_EQ(catalog.AlternateLetters(25), " ab"); // the blank after the number stays
    EXPECT_EQ(catalog.Alternate(7), -1);
    EXPECT_EQ(catalog.Alternate(40), -1);
    EXPECT_EQ(catalog.Alternate(-1), -1);
}

TEST(UnitPictureCatalog, AnAlternateIsTakenOnlyFromALineEndedByItsLineFeed) {
    struct Case {
        const char* name;
        const char* text;
        int alternate; // of nation 25
    };
    const Case cases[] = {
        {"ended", "25 26 a\n", 26},
        {"the last line without its line feed", "7 8 b\n25 26 a", -1},
        {"numbers only, without a line feed", "25 26", -1},
        {"a later line cut short keeps the earlier", "25 26 a\n25 27", 26},
    };
    for (const Case& c : cases) {
        UnitPictureCatalog catalog;
        ReadCatalog(catalog, "", c.text);
        EXPECT_EQ(catalog.Alternate(25), c.alternate) << c.name;
    }
    // Only the unfinished line is lost; the ended line before it still counts.
    UnitPictureCatalog catalog;
    ReadCatalog(catalog, "", "7 8 b\n25 26 a");
    EXPECT_EQ(catalog.Alternate(7), 8);
}

TEST(UnitPictureCatalog, MatchesAndFits) {
    UnitPictureCatalog catalog;
    ReadCatalog(catalog, "26a\n26c\n26\n25\n", "25 26 ab\n");
    struct Case {
        int entry;
        int unit;
        char letter;
        bool fits;
    };
    // Entries 0 to 3 are 26a, 26c, 26 and 25. Nation 25 may borrow 26's a and default pictures but
    // not c. Entry -1 must not fit although the last entry would, so Fits does not read -1 as the
    // last one, while Entry does.
    const Case cases[] = {
        {0, 25, 'a', true},  {1, 25, 'c', false}, {2, 25, '@', true},  {3, 25, '@', true},
        {3, 25, 'a', false}, {0, 26, 'a', true},  {0, 26, '@', false}, {2, 27, '@', false},
        {0, -1, 'a', false}, {2, 26, '@', true},  {4, 25, '@', false}, {-1, 25, '@', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalog.Fits(c.entry, c.unit, c.letter), c.fits)
            << c.entry << " " << c.unit << " " << c.letter;
    EXPECT_FALSE(catalog.Matches(-1, -1, '@'));
    // Looks at nation and letter alone: b matches though the list holds no 26b.
    EXPECT_TRUE(catalog.Matches(26, 25, 'b'));
    EXPECT_FALSE(catalog.Matches(26, 25, 'c'));
}

TEST(UnitPictureCatalog, RandomChoiceSkipsThePreviousPick) {
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(7));
    UnitPictureCatalog catalog;
    ReadCatalog(catalog, "15\n25\n25\n");
    // Nation 15 has one picture. The second call excludes it as the previous pick, finds nothing
    // and clears the pick, so the third call may return it again.
    EXPECT_EQ(catalog.ChooseRandomPicture(15, '@'), 0);
    EXPECT_EQ(catalog.ChooseRandomPicture(15, '@'), -1);
    EXPECT_EQ(catalog.ChooseRandomPicture(15, '@'), 0);
    // Two fitting pictures alternate.
    int last = catalog.ChooseRandomPicture(25, '@');
    for (int i = 0; i < 10; ++i) {
        const int next = catalog.ChooseRandomPicture(25, '@');
        EXPECT_TRUE(next == 1 || next == 2);
        EXPECT_NE(next, last);
        last = next;
    }
    EXPECT_EQ(catalog.ChooseRandomPicture(27, '@'), -1);
    EXPECT_EQ(catalog.PreviousPick(), -1);
}

// -1 stands for the last entry, here 26a at index 1, but -2 is outside just as 2 is. In an empty
// list -1 finds nothing either.
TEST(UnitPictureCatalog, EntryAndLetterOutsideTheCatalogue) {
    UnitPictureCatalog catalog;
    EXPECT_FALSE(catalog.Entry(-1));
    EXPECT_FALSE(catalog.Entry(0));
    EXPECT_EQ(catalog.LetterOf(-1), '@');
    EXPECT_EQ(catalog.ChooseRandomPicture(15, '@'), -1);
    ReadCatalog(catalog, "15\n26a\n");
    EXPECT_EQ(catalog.Entry(-1)->letter, 'a');
    EXPECT_EQ(catalog.LetterOf(-1), 'a');
    EXPECT_EQ(catalog.LetterOf(1), 'a');
    EXPECT_EQ(catalog.LetterOf(2), '@');
    EXPECT_EQ(catalog.LetterOf(-2), '@');
    EXPECT_FALSE(catalog.Entry(-2));
}

TEST(UnitPictureCatalog, LoadsFromAFolderAndToleratesMissingFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kv-catalog-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Info");
    UnitPictureCatalog missing;
    missing.Load(dir.string());
    EXPECT_TRUE(missing.IsEmpty());
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // Load opens it.
    std::ofstream(dir / "Info/Units.dat") << "25\n26a\n";
    std::ofstream(dir / "Info/UnitsAlt.dat") << "25 26 a\n";
    UnitPictureCatalog catalog;
    catalog.Load(dir.string());
    EXPECT_EQ(catalog.Size(), 2);
    // Needs both files: entry 26a from the first, and nation 25's borrowing of it from the second.
    EXPECT_TRUE(catalog.Fits(1, 25, 'a'));
    fs::remove_all(dir);
}

} // namespace
