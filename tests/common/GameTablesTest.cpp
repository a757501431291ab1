/*
 * Compares the game's lookup tables and program-wide settings with literal expectations, including
 * the fallback each lookup gives for ids outside its table. The nation lookups depend on a
 * setting: the sideSwap flag in ProgramSettings decides which side some nations are on. The tests
 * write that flag directly, and the last one sets it by applying a title row. As the settings are
 * a single shared object, the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/TitleSettings.h"

namespace {

class GameTables : public ::testing::Test {
protected:
    // Settings outlive a test, so they are reset on both sides: before, in case something else in
    // the process changed them, and after, so that a swap flag or side name set here does not
    // leak.
    void SetUp() override { ProgramSettings::Reset(); }
    void TearDown() override { ProgramSettings::Reset(); }
};

TEST_F(GameTables, SidesAndSideNames) {
    EXPECT_EQ(OtherSide(0), 1);
    EXPECT_EQ(OtherSide(1), 0);
    // Anything but 0 or 1 has no opposite side and gives -1, so callers can pass the result on and
    // still see that there is none.
    EXPECT_EQ(OtherSide(2), -1);
    EXPECT_EQ(OtherSide(-1), -1);

    String name;
    SideName(name, 0);
    EXPECT_EQ(name, "Allied");
    SideName(name, 1);
    EXPECT_EQ(name, "Axis");
    SetSideNames("Allied", "Communist");
    SideName(name, 1);
    EXPECT_EQ(name, "Communist");
    SideName(name, 2);
    EXPECT_EQ(name, "Unknown");
    SideName(name, -1);
    EXPECT_EQ(name, "Unknown");
}

// Every row of the nation table, as written: keyword, display name, side with the swap
// flag clear and set, art nation.
struct NationRow {
    const char* keyword;
    const char* name;
    int side, swapped, art;
};
// The position in this array is the nation id, so the order of the rows matters: Russian is 5 and
// Mujahideen is 39. The art column holds such an id too, either the row's own or that of another
// nation; Canadian, id 23, maps to 8, which is British.
const NationRow kRows[] = {
    {"German", "German", 1, 1, 0},
    {"Italian", "Italian", 1, 1, 0},
    {"Rumanian", "Rumanian", 1, 1, 0},
    {"Hungarian", "Hungarian", 1, 1, 3},
    {"Finnish", "Finnish", 1, 1, 0},
    {"Russian", "Russian", 0, 1, 5},
    {"Polish", "Polish", 0, 0, 6},
    {"Norwegian", "Norwegian", 0, 0, 7},
    {"British", "British", 0, 0, 8},
    {"French", "French", 0, 0, 9},
    {"Netherland", "Netherland", 0, 0, 10},
    {"Belgian", "Belgian", 0, 0, 11},
    {"French-Vichy", "French-Vichy", 1, 1, 12},
    {"Greecian", "Greecian", 0, 0, 13},
    {"Yugoslavian", "Yugoslavian", 0, 0, 14},
    {"American", "American", 0, 0, 15},
    {"Italian-Allied", "Italian-Allied", 0, 0, 15},
    {"Romanian-Allied", "Rumanian-Allied", 0, 0, 17},
    {"French-Free", "French-Free", 0, 0, 18},
    {"German-SS", "German-SS", 1, 1, 0},
    {"Russian-Guards", "Russian-Guards", 0, 1, 5},
    {"American-AB", "American-Airborne", 0, 0, 15},
    {"British-AB", "British-Airborne", 0, 0, 22},
    {"Canadian", "Canadian", 0, 0, 8},
    {"American-Marines", "American-Marine", 0, 0, 15},
    {"North-Kalvaroese", "North-Kalvaroese", 1, 1, 25},
    {"Kalvaro-Cong", "Kalvaro-Cong", 1, 1, 26},
    {"South-Kalvaroese", "South-Kalvaroese", 0, 0, 27},
    {"Australian", "Australian", 0, 0, 8},
    {"South-Korean", "South-Korean", 0, 0, 29},
    {"German-AB", "German-FJ", 1, 1, 0},
    {"Somalian", "Somalian", 1, 1, 31},
    {"Afghan", "Afghan", 1, 1, 32},
    {"Japanese", "Japanese", 1, 1, 33},
    {"Turkish", "Turkish", 1, 0, 34},
    {"Austro-Hungarian", "Austro-Hungarian", 1, 1, 0},
    {"North-Korean", "North Korean", 1, 1, 36},
    {"Chinese", "Chinese", 0, 1, 37},
    {"Kalvaro-Minh", "Kalvaro-Minh", 1, 1, 38},
    {"Mujahideen", "Mujahideen", 0, 0, 39},
};
// The loops below index kRows with ids up to kNationCount, so a table one row short would be read
// past its end. This stops the build instead.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kNationCount);

TEST_F(GameTables, EveryNationRowAsWritten) {
    for (int id = 0; id < kNationCount; ++id) {
        const NationRow& row = kRows[id];
        EXPECT_STREQ(NationKeyword(id), row.keyword) << id;
        EXPECT_STREQ(NationName(id), row.name) << id;
        // Looking up each keyword must lead back to its own id, which also proves that no two rows
        // share a keyword.
        EXPECT_EQ(NationIndex(row.keyword), id) << row.keyword;
        EXPECT_EQ(CounterArtNation(id), row.art) << id;
        // The flag is read at the time of the lookup, so it has to be set before each NationSide
        // call.
        ProgramSettings::Current().sideSwap = false;
        EXPECT_EQ(NationSide(id), row.side) << id;
        ProgramSettings::Current().sideSwap = true;
        EXPECT_EQ(NationSide(id), row.swapped) << id;
    }
}

TEST_F(GameTables, NationLookupsOutsideTheTable) {
    EXPECT_EQ(NationIndex("german"), -1); // case matters
    EXPECT_EQ(NationIndex("German "), -1);
    EXPECT_EQ(NationIndex(""), -1);
    EXPECT_EQ(NationIndex(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(NationIndex(String("Rumanian-Allied")), -1); // a display name, not a keyword
    EXPECT_STREQ(NationKeyword(-1), "X");
    EXPECT_STREQ(NationKeyword(40), "X");
    EXPECT_STREQ(NationName(40), "Unknown");
    EXPECT_STREQ(NationName(-1), "Unknown");
    // Only -1 comes back as "no side". The other ids tried outside the table, 40 and -7, land on
    // side 1, so a result of 1 does not prove that the id was valid.
    EXPECT_EQ(NationSide(-1), -1);
    EXPECT_EQ(NationSide(40), 1);
    EXPECT_EQ(NationSide(-7), 1);
    EXPECT_EQ(CounterArtNation(40), -1);
    // Russian-Guards (20) is folded into Russian (5); the other ids tried, -1 among them, pass
    // through unchanged.
    EXPECT_EQ(ChargeNation(20), 5);
    EXPECT_EQ(ChargeNation(5), 5);
    EXPECT_EQ(ChargeNation(-1), -1);
    EXPECT_EQ(ChargeNation(33), 33);
}

TEST_F(GameTables, SideSwapMovesExactlyFourNations) {
    std::set<int> changed;
    for (int id = 0; id < kNationCount; ++id) {
        ProgramSettings::Current().sideSwap = false;
        const int off = NationSide(id);
        ProgramSettings::Current().sideSwap = true;
        if (NationSide(id) != off)
            changed.insert(id);
    }
    // These are Russian, Russian-Guards, Turkish and Chinese. Turkish moves the other way, from
    // side 1 to side 0, so the flag is not simply "move to side 1".
    EXPECT_EQ(changed, (std::set<int>{5, 20, 34, 37}));
    ProgramSettings::Current().sideSwap = true;
    EXPECT_EQ(NationSide(NationIndex("Chinese")), 1);
    EXPECT_EQ(NationSide(NationIndex("Turkish")), 0);
    ProgramSettings::Current().sideSwap = false;
    EXPECT_EQ(NationSide(NationIndex("Chinese")), 0);
    EXPECT_EQ(NationSide(NationIndex("Turkish")), 1);
}

TEST_F(GameTables, LettersAndNames) {
    const char* letters[] = {"X", "F", "E", "D", "C", "B", "A", "A+"};
    for (int q = 0; q < 8; ++q)
        EXPECT_STREQ(QualityLetter(q), letters[q]);
    EXPECT_STREQ(QualityLetter(8), "?");
    EXPECT_STREQ(QualityLetter(-1), "?");

    struct Kind {
        int count, kind;
        const char* name;
    };
    // Only a count of exactly 1 takes the singular; 0 and -1 take the plural. An unknown kind
    // gives "Unknown" whatever the count.
    const Kind kinds[] = {{1, 0, "Vehicle"}, {2, 0, "Vehicles"}, {1, 1, "Man"},
                          {0, 1, "Men"},     {1, 2, "Leader"},   {3, 2, "Leaders"},
                          {1, 3, "Weapon"},  {-1, 3, "Weapons"}, {1, 4, "Unknown"},
                          {2, -1, "Unknown"}};
    for (const auto& k : kinds)
        EXPECT_STREQ(UnitKindName(k.count, k.kind), k.name) << k.count << " " << k.kind;

    const char* conditions[] = {"Normal Conditions", "Soft Conditions", "Mud Conditions",
                                "Snow Conditions", "Frozen Conditions"};
    for (int c = 0; c < 5; ++c)
        EXPECT_STREQ(GroundConditionsName(c), conditions[c]);
    // Unlike the other names, a condition outside the table falls back to the first entry and not
    // to "Unknown".
    EXPECT_STREQ(GroundConditionsName(5), "Normal Conditions");
    EXPECT_STREQ(GroundConditionsName(-1), "Normal Conditions");

    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1, hence the m - 1 for the array; 0 is already outside.
    for (int m = 1; m <= 12; ++m)
        EXPECT_STREQ(MonthName(m), months[m - 1]);
    EXPECT_STREQ(MonthName(0), "Unknown");
    EXPECT_STREQ(MonthName(13), "Unknown");
}

TEST_F(GameTables, SizeLabelAndReliability) {
    struct Case {
        int n;
        const char* label;
    };
    // The label is the number divided by its largest power of ten, rounded down, with one X for
    // each zero of that power: 2500 / 1000 = 2 with three zeros gives "2XXX". Below 10 there is no
    // digit, just "X".
    const Case cases[] = {{-5, "X"},    {0, "X"},     {9, "X"},     {10, "1X"},     {99, "9X"},
                          {100, "1XX"}, {150, "1XX"}, {999, "9XX"}, {1000, "1XXX"}, {2500, "2XXX"}};
    for (const auto& c : cases)
        EXPECT_EQ(SizeLabel(c.n), c.label) << c.n;

    // The chance rises from class 2 to class 6. Class 7 and the negative class drop back to the
    // 0.7 of the lowest classes.
    const double chances[] = {0.7, 0.7, 0.8, 0.85, 0.9, 0.95, 0.98, 0.7};
    for (int c = 0; c < 8; ++c)
        EXPECT_DOUBLE_EQ(ReliabilityChance(c), chances[c]) << c;
    EXPECT_DOUBLE_EQ(ReliabilityChance(-2), 0.7);
}

TEST_F(GameTables, SettingsResetToDefaults) {
    // This reference stays in use after Reset, which must therefore restore the values in place
    // and not swap in another object.
    ProgramSettings& s = ProgramSettings::Current();
    s.sideSwap = true;
    s.mapKey = "Other";
    s.defaultYear = 1941;
    s.chargeNation = 5;
    SetSideNames("A", "B");
    ProgramSettings::Reset();
    EXPECT_FALSE(s.sideSwap);
    EXPECT_EQ(s.sideNames[0], "Allied");
    EXPECT_EQ(s.sideNames[1], "Axis");
    EXPECT_EQ(s.defaultYear, 0);
    EXPECT_EQ(s.chargeNation, -1);
}

} // namespace

namespace {

// The editor's title table: the game's own row is found by its program name and applying
// it sets every program-wide setting the row carries.
TEST_F(GameTables, TitleRowOfTheGameAppliesEveryField) {
    // The program name must match exactly: an added extension or different case finds nothing, and
    // null is answered with -1 like any unknown name.
    EXPECT_EQ(TitleSettings::FindProgram("kv"), 0);
    EXPECT_EQ(TitleSettings::FindProgram("kv.exe"), -1);
    EXPECT_EQ(TitleSettings::FindProgram("KV"), -1);
    EXPECT_EQ(TitleSettings::FindProgram(""), -1);
    EXPECT_EQ(TitleSettings::FindProgram(nullptr), -1);
    // ASSERT ends the test here if the table is empty, so that the [0] below has a row to refer
    // to.
    ASSERT_FALSE(TitleSettings::Table().empty());

    TitleSettings::Table()[0].Apply();
    const ProgramSettings& s = ProgramSettings::Current();
    EXPECT_EQ(s.sideNames[0], "Allied");
    EXPECT_EQ(s.sideNames[1], "Communist");
    EXPECT_EQ(s.mapKey, "Kalvaro");
    EXPECT_EQ(s.firstYear, 1945);
    EXPECT_EQ(s.lastYear, 1975);
    EXPECT_EQ(s.groundConditionsKind, 1);
    EXPECT_TRUE(s.sideSwap);
    EXPECT_TRUE(s.views3D);
    EXPECT_EQ(s.chargeName, "");
    // The swap flag took effect in the nation table: Russians are on side 1.
    EXPECT_EQ(NationSide(5), 1);
    EXPECT_EQ(NationSide(34), 0);

    ProgramSettings::Reset();
    EXPECT_FALSE(s.views3D);
    EXPECT_EQ(s.firstYear, 0);
    EXPECT_EQ(s.groundConditionsKind, 0);
}

} // namespace
