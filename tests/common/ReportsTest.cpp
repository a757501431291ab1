/*
 * Builds the weapon and parameter reports from small hand-made data and compares the text with
 * what is written out here. SmallDatabase fills a UnitDatabase through its own readers, and
 * WeaponReport::Build is handed a function that measures text, so the tab counts can be worked out
 * by hand. The parameter tests look at single sections, which Section cuts out at the blank line
 * between them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/MapTables.h"
#include "common/ParameterData.h"
#include "common/ParameterReport.h"
#include "common/UnitDatabase.h"
#include "common/WeaponReport.h"

namespace {

// Weapons name their loads and vehicles their weapons, and the lists are read in that order. The
// last number before a weapon's or vehicle's name is how many indented lines follow: 1 for
// Schwimmwagen with its Charge, 0 for Jeep. Flags are sums of bits: 4353 = 4096 + 256 + 1 prints
// as the three letters TGI.
UnitDatabase SmallDatabase() {
    UnitDatabase db;
    std::istringstream loads("90 6 18 2 5 3 3 1 1 2 1 60mm HE\n");
    std::istringstream weapons("3 5 1 16400 0 1 Charge\n    60mm HE\n"
                               "1 6 2 1 0 1 A Rather Long Mortar Name\n    60mm HE\n");
    std::istringstream vehicles("1 1 60 3 3 5 0 1 0 1 Schwimmwagen\n    Charge\n"
                                "2 2 40 0 4 3 4353 1 0 0 Jeep\n");
    db.ReadLoads(loads);
    db.ReadWeapons(weapons);
    db.ReadVehicles(vehicles);
    return db;
}

TEST(WeaponReportTest, TablesAgainstHandWrittenText) {
    const UnitDatabase db = SmallDatabase();
    // Names up to 14 characters count as narrow.
    const std::string text = WeaponReport::Build(
        db, [](const std::string& s) { return static_cast<int>(s.size()) * 8; });
    // An empty cell keeps its tab: Schwimmwagen has no flags, so two tabs stand before Charge, and
    // Jeep's row ends in a tab for want of weapons.
    const std::string expected =
        "Load Data\r\n"
        "    Name\tLethality\tPenetration\tEff Range\tMin Range\tExp Radius\tExp Length\t"
        "Reliability\tFlags\r\n"
        "    60mm HE\t    90\t    6\t    18\t    2\t    2\t    1\t    B\tIG\r\n"
        "Flags: I=Indirect Fire, L=Illumination, S=Smoke, G=Ground Targets Only, V=Vehicle "
        "Targets Only, C=Increased Against Vehicles, D=Demolition, E=Clearing,\r\n"
        "        T=Light, R=Infrared\r\n\r\n"
        "Weapon Data\r\n"
        "    Name\t\tAssault\tReliability\tCrew\tFlags\tLoads\r\n"
        "    Charge\t\t    3\t    B\t    1\tUX\t60mm HE\r\n"
        "    A Rather Long Mortar Name\t    1\t    A\t    2\tI\t60mm HE\r\n"
        "Flags: I=Indirect Fire, S=Sniper, V=On Vehicle, T=Towed Gun, F=Fixed Gun, U=Single "
        "Use, R=Radio, L=In-Line, A=Air Targets Only, G=Guided Missile,\r\n"
        "        D=Ladder, P=Rope, C=Detection, X=Suicide, M=Motivator, K=Skis, E=Remote "
        "Control\r\n\r\n"
        "Vehicle Data\r\n"
        "    Name\t\tArmor\tCrew\tSpeed\tCapacity\tStacking\tReliability\tFlags\tWeapons\r\n"
        "    Schwimmwagen\t\t    1\t    1\t    60\t    3\t    3\t    B\t\tCharge\r\n"
        "    Jeep\t\t    2\t    2\t    40\t    0\t    4\t    D\tTGI\t\r\n"
        "Flags: T=Tracked, O=Horse, G=Glider, P=Parachute, H=Helicopter, A=Amphibious, "
        "D=Diving, N=Naval, R=Aircraft, C=Can Tow/Carry Artillery, V=Hovercraft, L=Can "
        "Carry Vehicles, B=Has Blade\r\n"
        "        I= Bridge, S=Sled, F=Direct Fire, E=Remote Control\r\n";
    EXPECT_EQ(text, expected);
}

TEST(WeaponReportTest, ColumnFixesOfNamedVehicles) {
    UnitDatabase db;
    std::istringstream vehicles("1 1 60 3 3 5 0 1 0 0 CH-21 Shawnee\n"
                                "1 1 60 3 3 5 0 1 0 0 Flammpanzer III\n");
    db.ReadVehicles(vehicles);
    // A constant width makes both names equally narrow, so the differing tabs below can come from
    // the names alone.
    const std::string text = WeaponReport::Build(db, [](const std::string&) { return 10; });
    EXPECT_NE(text.find("    CH-21 Shawnee\t    1"), std::string::npos);       // no width tab
    EXPECT_NE(text.find("    Flammpanzer III\t\t\t    1"), std::string::npos); // one more
}

// A name wider than a tab stop widens its table's name column: every row of the table gets
// the tabs that bring its numbers under the headings ("81mm Illumination" no longer shifts
// its row one column right).
TEST(WeaponReportTest, AWideNameWidensItsTablesColumn) {
    UnitDatabase db;
    std::istringstream loads("90 6 18 2 5 3 3 1 1 2 1 60mm HE\n"
                             "0 0 36 3 4 5 3 0 5 4 0 81mm Illumination\n");
    std::istringstream weapons("1 6 2 1 0 2 Mortar\n    60mm HE\n    81mm Illumination\n"
                               "1 6 2 1 0 1 A Very Long Mortar Name Indeed\n    60mm HE\n");
    db.ReadLoads(loads);
    db.ReadWeapons(weapons);
    // 8 pixels a character, a tab stop every 60: "    81mm Illumination" (168) ends in the
    // third stop, the weapon's long name (264) in the fifth.
    const std::string text = WeaponReport::Build(
        db, [](const std::string& s) { return static_cast<int>(s.size()) * 8; }, 60);
    // One tab after the widest load name leads from 168 to 180. The heading (64) and 60mm HE (88)
    // need two, by way of 120.
    EXPECT_NE(text.find("    Name\t\tLethality\t"), std::string::npos);
    EXPECT_NE(text.find("    60mm HE\t\t    90\t"), std::string::npos);
    EXPECT_NE(text.find("    81mm Illumination\t    0\t"), std::string::npos);
    // The weapon table's numbers start at 300, so the heading at 64 and Mortar at 80 need four
    // tabs, by way of 120, 180 and 240. Each table is widened by its own names, which is why the
    // loads stay at 180.
    EXPECT_NE(text.find("    Name\t\t\t\tAssault\t"), std::string::npos);
    EXPECT_NE(text.find("    Mortar\t\t\t\t    1\t"), std::string::npos);
    EXPECT_NE(text.find("    A Very Long Mortar Name Indeed\t    1\t"), std::string::npos);
}

std::string Section(const std::string& text, const std::string& title) {
    const std::size_t start = text.find(title);
    // When no blank line follows, end is npos and substr simply stops at the end of the text. A
    // missing title gives an empty string, where calling substr with npos as the start would
    // throw.
    const std::size_t end = text.find("\r\n\r\n", start);
    return start == std::string::npos ? "" : text.substr(start, end - start);
}

TEST(ParameterReportTest, SectionsAgainstHandWrittenText) {
    ParameterData p;
    // With each value equal to its index, a number in the text tells which entry a label printed:
    // a smoke height of 233 comes from entry 233.
    for (int i = 0; i < Param::kCount; ++i)
        p.SetValue(i, i);
    // Entries 231 and 6 are the flying height and the flying move cost; at 0 the report leaves
    // them out.
    p.SetValue(231, 0);
    p.SetValue(6, 0);
    p.SetJungleIndirectFire(false);
    std::string text = ParameterReport::Build(p);
    EXPECT_EQ(text.substr(0, text.find("Terrain Elevations:")),
              "Stacking Limits:\r\n    Road: 2 men\t    Maximum: 1 men\r\n\r\n"
              "Miscellaneous:\r\n    Turn Delta: 8 min\t    Infantry Allowance: 3 MP\t"
              "    Smoke Height: 233 meters\r\n\r\n");
    EXPECT_EQ(Section(text, "Movement Costs:"),
              "Movement Costs:\r\n    Elevation Cost: 4 MP per 10 meters\r\n"
              "    From Ground Cost: 5 MP\t    Naval Move Cost: 7 MP\r\n"
              "    Tunnel Move Cost: 234 MP\t    Move Immobile Factor: 1/230");
    EXPECT_EQ(Section(text, "Basic Protection Values:"),
              "Basic Protection Values:\r\n    Infantry Protection: 178\t"
              "    Elevation Protection: 221\r\n    Improved Protection: 225\t"
              "    Trench Protection: 226\r\n    Bunker Protection: 227\t"
              "    Pillbox Protection: 228");
    EXPECT_NE(text.find("    Jungle Indirect Fire: No\r\n"), std::string::npos);
    EXPECT_EQ(Section(text, "Movement Modifier: Infantry").substr(0, 30),
              "Movement Modifier: Infantry\r\n ");
    // A flying height and move cost show their lines.
    p.SetValue(231, 50);
    p.SetValue(6, 3);
    p.SetJungleIndirectFire(true);
    text = ParameterReport::Build(p);
    EXPECT_NE(text.find("    Smoke Height: 233 meters\r\n    Flying Height: 50 meters\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("    From Ground Cost: 5 MP\t    Flying Move Cost: 3 MP\t"),
              std::string::npos);
    EXPECT_NE(text.find("    Jungle Indirect Fire: Yes\r\n"), std::string::npos);
}

TEST(ParameterReportTest, UnnamedHexsideLayersLeaveNoGap) {
    ParameterData p;
    const std::string text = ParameterReport::Build(p);
    // This takes everything to the end of the report, so the line counts below hold only while
    // this section is the last.
    const std::string protection = text.substr(text.find("Terrain Protection Values:"));
    int named = 0;
    for (int layer = 0; layer < 20; ++layer)
        if (HexsideFeatureName(layer) && *HexsideFeatureName(layer))
            ++named;
    // With no unnamed layer the test would show nothing about gaps.
    ASSERT_LT(named, 20);
    // The terrain's 22 entries make six lines; the hexside entries follow, four a line.
    std::vector<int> perLine;
    std::istringstream in(protection);
    std::string line;
    std::getline(in, line); // the title
    // getline drops only the \n, so a blank line arrives as a lone \r. An entry has one colon,
    // which makes the number of colons the number of entries.
    while (std::getline(in, line))
        if (line != "\r")
            perLine.push_back(static_cast<int>(std::count(line.begin(), line.end(), ':')));
    std::vector<int> expected = {4, 4, 4, 4, 4, 2};
    // Hexside entries begin on a new line although the sixth terrain line has room for two more;
    // nine names would give 4, 4 and 1.
    for (int left = named; left > 0; left -= 4)
        expected.push_back(std::min(4, left));
    EXPECT_EQ(perLine, expected);
}

} // namespace
