// The header dialog's lists and values, the edit-box numbers, and the description's lines.

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/ScenarioState.h"
#include "scened/DescriptionText.h"
#include "scened/EditText.h"
#include "scened/HeaderDialogState.h"

namespace {

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramSettings& p = ProgramSettings::Current();
        p.firstYear = 1945;
        p.lastYear = 1975;
        p.groundConditionsKind = 1;
        SetSideNames("Allied", "Communist");
    }
    void TearDown() override {
        ProgramSettings::Reset();
        SetSideNames("Allied", "Axis");
    }
};

TEST_F(HeaderTest, ListsAndTheirSelectedEntries) {
    EXPECT_EQ(HeaderDialogState::YearEntries().size(), 31u);
    EXPECT_EQ(HeaderDialogState::YearEntries().front(), "1945");
    EXPECT_EQ(HeaderDialogState::MonthEntries()[1], "February");
    EXPECT_EQ(HeaderDialogState::DayEntries().size(), 31u);
    EXPECT_EQ(HeaderDialogState::HourEntries()[7], "07");
    EXPECT_EQ(HeaderDialogState::MinuteEntries().size(), 12u);
    EXPECT_EQ(HeaderDialogState::MinuteEntries()[11], "55");
    EXPECT_EQ(HeaderDialogState::SideEntries()[1], "Communist");

    // Stored values outside a list select the nearest entry, never none.
    const struct {
        int year, month, day, hour, minute;
        int yearIndex, monthIndex, dayIndex, hourIndex, minuteIndex;
    } cases[] = {
        {1966, 6, 3, 7, 5, 21, 5, 2, 7, 1},
        {1940, 1, 1, 0, 0, 0, 0, 0, 0, 0},          // before the first year: the first
        {1990, 12, 31, 23, 59, 30, 11, 30, 23, 11}, // after the last year: the last
        {1966, 0, 0, -1, -5, 21, 0, 0, 0, 0},
        {1966, 13, 40, 30, 70, 21, 11, 30, 23, 11},
    };
    for (const auto& c : cases) {
        HeaderDialogState h;
        h.turn.date = GameDate(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(h.YearIndex(), c.yearIndex) << c.year;
        EXPECT_EQ(h.MonthIndex(), c.monthIndex);
        EXPECT_EQ(h.DayIndex(), c.dayIndex);
        EXPECT_EQ(h.HourIndex(), c.hourIndex);
        EXPECT_EQ(h.MinuteIndex(), c.minuteIndex);
    }
}

TEST_F(HeaderTest, GroundConditionsByClimate) {
    const struct {
        int kind;
        std::size_t offered;
    } cases[] = {{1, 3}, {3, 3}, {2, 2}, {4, 4}, {5, 5}, {0, 5}, {-7, 5}};
    for (const auto& c : cases) {
        HeaderDialogState h;
        h.climateKind = c.kind;
        const auto entries = h.ConditionEntries();
        ASSERT_EQ(entries.size(), c.offered) << c.kind;
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].second, static_cast<int>(i));
        // A stored condition that is not offered selects the last one offered.
        h.groundConditions = 4;
        EXPECT_EQ(h.ConditionIndex(), static_cast<int>(c.offered) - 1);
    }
    // A map without climate takes the title's kind.
    ScenarioState s;
    EXPECT_EQ(HeaderDialogState::FromScenario(s).climateKind, 1);
}

TEST_F(HeaderTest, BackgroundEntriesFromSoundsDat) {
    std::istringstream sounds("Default\n+Jungle\r\nRain");
    EXPECT_EQ(HeaderDialogState::BackgroundEntries(&sounds),
              (std::vector<std::string>{"Default", "Jungle", "Rain"}));
    std::istringstream empty("");
    EXPECT_EQ(HeaderDialogState::BackgroundEntries(&empty), std::vector<std::string>{"Default"});
    EXPECT_EQ(HeaderDialogState::BackgroundEntries(nullptr), std::vector<std::string>{"Default"});
    HeaderDialogState h;
    h.background = 7;
    EXPECT_EQ(h.BackgroundIndex(3), 2);
}

// The Turns box takes what a scenario file may hold, a last turn of 1 to 999; the dialog
// refuses anything else with its own message, and the values are held there besides.
TEST_F(HeaderTest, TurnsThatNoFileMayHoldAreRefused) {
    const struct {
        const char* text;
        bool refused;
        std::int32_t stored;
    } cases[] = {
        {"1", false, 1},     {"12", false, 12},
        {"999", false, 999}, {" 40 turns", false, 40},
        {"0", true, 1},      {"", true, 1},
        {"none", true, 1},   {"-5", true, 1},
        {"1000", true, 999}, {"99999999999", true, 999},
    };
    for (const auto& c : cases) {
        const std::string refusal = HeaderDialogState::TurnsRefusal(c.text);
        EXPECT_EQ(refusal.empty(), !c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(refusal, "Turns must be from 1 to 999") << c.text;
        }
        ScenarioState s;
        HeaderDialogState h = HeaderDialogState::FromScenario(s);
        HeaderDialogState::Boxes b;
        b.turns = c.text;
        h.ReadBoxes(b);
        h.ApplyTo(s);
        EXPECT_EQ(s.turn.lastTurn, c.stored) << c.text;
        EXPECT_EQ(s.turn.finalTurn, c.stored) << c.text;
    }
}

TEST_F(HeaderTest, TheBoxesReadBackIntoTheScenario) {
    ScenarioState s;
    HeaderDialogState h = HeaderDialogState::FromScenario(s);
    HeaderDialogState::Boxes b;
    b.title = "Bridge\r\nat Dal";
    b.year = 21;
    b.month = 1;
    b.day = 30; // 31 February is offered and stored as chosen
    b.hour = 7;
    b.minute = 1;
    b.side = 1;
    b.turns = "12 turns";
    b.visibility = "x"; // no digits: 0
    b.conditions = 2;
    b.background = 1;
    b.chargeLimit = "99999999999";
    b.victoryLevels = {"-10", "0", "10", "20"};
    b.smokeLimits = {"3", "12000"};
    b.illuminationLimits = {"-2147483649", "5"};
    h.ReadBoxes(b);
    h.ApplyTo(s);
    EXPECT_EQ(s.title, "Bridge  at Dal");
    EXPECT_EQ(s.turn.date, GameDate(1966, 2, 31, 7, 5));
    EXPECT_EQ(s.turn.side, 1);
    EXPECT_EQ(s.victorySide, 1);
    EXPECT_EQ(s.turn.turn, 1);
    EXPECT_EQ(s.turn.lastTurn, 12);
    EXPECT_EQ(s.turn.finalTurn, 12);
    EXPECT_EQ(s.visibility, 0);
    EXPECT_EQ(s.groundConditions, 2);
    EXPECT_EQ(s.backgroundSound, 1);
    EXPECT_EQ(s.berserkLeft, INT_MAX);
    EXPECT_EQ(s.victoryLevels[0], -10);
    EXPECT_EQ(s.victoryLevels[3], 20);
    // The limits are held to +-9999, the range a scenario file may hold.
    EXPECT_EQ(s.smokeAllowance[0], 3);
    EXPECT_EQ(s.smokeAllowance[1], 9999);
    EXPECT_EQ(s.illuminationAllowance[0], -9999);
    EXPECT_EQ(s.illuminationAllowance[1], 5);
    // A title longer than 255 characters is cut.
    b.title = std::string(300, 'T');
    h.ReadBoxes(b);
    EXPECT_EQ(h.title.Length(), 255u);
}

TEST(EditText, NumbersAsAtoiReadsThemButSaturated) {
    const struct {
        const char* text;
        std::int32_t value;
        bool parses;
    } cases[] = {
        {"12", 12, true},
        {"  -7x", -7, true},
        {"+3", 3, true},
        {"", 0, false},
        {"abc", 0, false},
        {"-", 0, false},
        {"2147483647", INT_MAX, true},
        {"2147483648", INT_MAX, true},
        {"-2147483648", INT_MIN, true},
        {"-99999999999999999999", INT_MIN, true},
    };
    for (const auto& c : cases) {
        std::int32_t v = 42;
        EXPECT_EQ(EditText::ScanInt(c.text, v), c.parses) << c.text;
        EXPECT_EQ(v, c.parses ? c.value : 42) << c.text;
        EXPECT_EQ(EditText::ToInt(c.text), c.value) << c.text;
    }
}

TEST(DescriptionText, ALongParagraphIsCutAtBlanksAfterSixtyCharacters) {
    const std::string word = "abcdefghi "; // ten characters with its blank
    std::string text;
    for (int i = 0; i < 14; ++i)
        text += word;
    text += "end";
    const auto lines = DescriptionText::Cut(text);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(lines[i].Length(), 60u);
        EXPECT_NE(lines[i].str().back(), ' ');
    }
    EXPECT_EQ(lines[0].Length(), 69u); // the first blank after 60 characters
    EXPECT_EQ(lines[2], "end");
    // Shown again, the text is the same with single blanks at the breaks.
    EXPECT_EQ(DescriptionText::Join(lines), text);
    EXPECT_EQ(DescriptionText::Cut(DescriptionText::Join(lines)).size(), lines.size());
}

TEST(DescriptionText, EdgeCases) {
    EXPECT_TRUE(DescriptionText::Cut("").empty());
    // A word of more than 60 characters stays whole.
    const std::string longWord(90, 'w');
    EXPECT_EQ(DescriptionText::Cut(longWord + " x"), (std::vector<String>{longWord, "x"}));
    // Typed line breaks count as blanks; a blank ending the text makes no empty line.
    const std::string sixty(60, 's');
    EXPECT_EQ(DescriptionText::Cut(sixty + "\r\nnext"), (std::vector<String>{sixty, " next"}));
    EXPECT_EQ(DescriptionText::Cut(sixty + " "), (std::vector<String>{sixty}));
    EXPECT_EQ(DescriptionText::Cut("short text"), (std::vector<String>{"short text"}));
    // At most 10239 characters are taken.
    const auto huge = DescriptionText::Cut(std::string(20000, 'h'));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].Length(), 10239u);
}

} // namespace
