/*
 * Checks the rows that ReportRows builds from a battle's map labels and from its objectives. Both
 * tests fill the fixture's battle b, ask for the rows once and compare them by position, so the
 * order of the rows is tested along with their text. The hex is checked apart from the text,
 * because a label off the map keeps its row but gets the hex (-1, -1).
 */
#include "shell/ReportRows.h"

#include <limits>

#include "tests/shell/ShellBattleFixture.h"

namespace {

using ReportRowsTest = ShellBattleFixture;

TEST_F(ReportRowsTest, LocationRowsSkipFontZeroAndKeepOnlyHexesOnTheMap) {
    struct Case {
        double x, y;
        std::int32_t font;
        const char* text;
        const char* row; // null: not listed
        HexPos hex;
    };
    const double huge = 1e12;
    const Case cases[] = {
        {2.7, 3.2, 1, "Hill 112", "Hill 112 (2, 3)", {2, 3}},
        {1.0, 1.0, 0, "Hidden", nullptr, {}},
        {9.5, 1.0, 2, "Far Farm", "Far Farm (9, 1)", {-1, -1}},  // off the map
        {-0.5, 2.0, 1, "Edge", "Edge (0, 2)", {0, 2}},           // cut toward 0
        {huge, -huge, 1, "Nowhere", "Nowhere (?, ?)", {-1, -1}}, // beyond int
        {std::numeric_limits<double>::quiet_NaN(), 1.0, 1, "NaN", "NaN (?, 1)", {-1, -1}},
    };
    for (const Case& c : cases) {
        MapLabel label;
        label.x = c.x;
        label.y = c.y;
        label.font = c.font;
        label.text = c.text;
        b.map.Labels().Append(label);
    }
    const auto rows = ReportRows::Locations(b);
    // Counts the listed cases only, so it is also the index of the next expected row. The final
    // size check then catches a surplus row, such as one for the hidden label.
    std::size_t i = 0;
    for (const Case& c : cases) {
        if (!c.row)
            continue;
        ASSERT_LT(i, rows.size());
        EXPECT_EQ(rows[i].text, c.row);
        EXPECT_EQ(rows[i].hex, c.hex) << c.row;
        ++i;
    }
    EXPECT_EQ(rows.size(), i);
}

// The objectives are set out of order on purpose. Rows run down one column before the next, so (0,
// 3) comes before (4, 1), and the five entries give four rows because the one at (2, 2) is left
// out.
TEST_F(ReportRowsTest, ObjectiveRowsInColumnOrderWithTabs) {
    b.objectives.At(4, 1) = {12, ObjectiveKind::kNormal, kGerman}; // "German": two tabs
    b.objectives.At(0, 3) = {5, ObjectiveKind::kExit, kAmerican};  // "American": two tabs
    b.objectives.At(0, 0) = {100, ObjectiveKind::kCapture, -1};    // nobody's
    b.objectives.At(2, 2) = {7, ObjectiveKind::kNone, kGerman};    // not an objective
    b.objectives.At(5, 4) = {1, ObjectiveKind::kNormal, 21};
    const auto rows = ReportRows::Objectives(b);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, std::string(NationName(-1)) + "\t\t(   0,    0) \tvalue = 100");
    EXPECT_EQ(rows[0].hex, (HexPos{0, 0}));
    EXPECT_EQ(rows[1].text, std::string(NationName(kAmerican)) + "\t\t(   0,    3) \tvalue =   5");
    EXPECT_EQ(rows[2].text, std::string(NationName(kGerman)) + "\t\t(   4,    1) \tvalue =  12");
    EXPECT_EQ(rows[2].hex, (HexPos{4, 1}));
    // A name of nine characters or more takes one tab.
    const std::string long21 = NationName(21);
    // The single tab expected below depends on the length of this name, so a shorter one stops the
    // test here.
    ASSERT_GE(long21.size(), 9u);
    EXPECT_EQ(rows[3].text, long21 + "\t(   5,    4) \tvalue =   1");
}

} // namespace
