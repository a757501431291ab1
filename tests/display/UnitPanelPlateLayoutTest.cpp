// Where the detail view's formation plates go and how a plate's text is set: a tower of
// plates that always stays whole inside the panel, and captions that break onto two lines
// before they are cut.
#include <gtest/gtest.h>

#include "display/UnitPanelPlateLayout.h"

namespace {

using Layout = UnitPanelPlateLayout;

// A card's name plate of the default art.
constexpr Rect kNamePlate = Rect::FromSize(6, 88, 100, 30);

struct TowerCase {
    int formations;
    int shown;  // plates drawn
    int height; // each plate's height
};

class FormationTower : public ::testing::TestWithParam<TowerCase> {};

TEST_P(FormationTower, StaysWholeBetweenThePanelsTopAndTheNamePlate) {
    const TowerCase c = GetParam();
    const std::vector<Rect> plates = Layout::FormationPlates(kNamePlate, c.formations);
    ASSERT_EQ(static_cast<int>(plates.size()), c.shown);
    int below = kNamePlate.top;
    for (const Rect& p : plates) {
        EXPECT_EQ(p.left, kNamePlate.left);
        EXPECT_EQ(p.right, kNamePlate.right);
        EXPECT_EQ(p.Height(), c.height);
        // Each stands right on the one below it: whole, above the name plate, none covering
        // another.
        EXPECT_EQ(p.bottom, below);
        EXPECT_GE(p.top, 0);
        below = p.top;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormationTower,
                         ::testing::Values(TowerCase{0, 0, 0},
                                           // Full plates while they fit above the name plate.
                                           TowerCase{1, 1, 30}, TowerCase{2, 2, 30},
                                           // Three full plates would pass the top edge.
                                           TowerCase{3, 3, 29}, TowerCase{6, 6, 14},
                                           // Deeper than any order of battle: the farthest go.
                                           TowerCase{9, 6, 14}));

TEST(FormationTower, StartsAtThePanelsTopAndGivesUpWithoutRoom) {
    const std::vector<Rect> plates = Layout::FormationPlates(kNamePlate.Offset(0, 20), 3, 20);
    ASSERT_EQ(plates.size(), 3u);
    EXPECT_GE(plates.back().top, 20);
    EXPECT_TRUE(Layout::FormationPlates(Rect::FromSize(6, 10, 100, 30), 2).empty());
    EXPECT_TRUE(Layout::FormationPlates(Rect::FromSize(6, -40, 100, 30), 2).empty());
}

// Every character is half the type's height wide.
int Measure(const std::string& s, int type) {
    return static_cast<int>(s.size()) * type / 2;
}

struct CaptionCase {
    const char* name;
    std::string text;
    int width, height, maxLines, extraLines;
    std::vector<std::string> lines;
    int type;
    bool cut;
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, TakeTheLargestTypeThatKeepsThemWhole) {
    const CaptionCase& c = GetParam();
    const Layout::Caption got =
        Layout::FitCaption(c.text, c.width, c.height, c.maxLines, c.extraLines, 12, Measure);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.typeHeight, c.type);
    EXPECT_EQ(got.cut, c.cut);
    for (const std::string& line : got.lines)
        EXPECT_LE(Measure(line, got.typeHeight), c.width) << line;
    EXPECT_LE((static_cast<int>(got.lines.size()) + c.extraLines) * got.typeHeight, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Captions,
    ::testing::Values(
        CaptionCase{"FitsAsItIs", "Rifles", 96, 30, 2, 0, {"Rifles"}, 12, false},
        CaptionCase{"SmallerTypeOnOneLine", "Rifle Squad", 50, 30, 2, 1, {"Rifle Squad"}, 9, false},
        // 14 characters are 63 pixels at 9: two lines, and with the count under them small
        // enough that three lines fill the plate.
        CaptionCase{
            "TwoLinesAndACount", "Satchel Charge", 50, 30, 2, 1, {"Satchel", "Charge"}, 9, false},
        CaptionCase{"TwoLinesInLargeType",
                    "Satchel Charge",
                    50,
                    30,
                    2,
                    0,
                    {"Satchel", "Charge"},
                    12,
                    false},
        // The break evens the lines out.
        CaptionCase{"BalancedBreak",
                    "1st Battalion, 27th Infantry",
                    96,
                    30,
                    2,
                    0,
                    {"1st Battalion,", "27th Infantry"},
                    12,
                    false},
        // A low plate holds one line only.
        CaptionCase{
            "LowPlateKeepsOneLine", "Satchel Charge", 60, 14, 2, 0, {"Satchel Ch..."}, 9, true},
        CaptionCase{"OneLineAsked", "Satchel Charge", 50, 30, 1, 1, {"Satchel..."}, 9, true},
        CaptionCase{"TooLongForTwoLines",
                    "Rifles of the Forty-Second Highland Regiment of Foot",
                    96,
                    30,
                    2,
                    0,
                    {"Rifles of the", "Forty-Second Highl..."},
                    9,
                    true},
        CaptionCase{
            "OneWordTooLong", "Flammenwerfergruppe", 50, 30, 2, 0, {"Flammenw..."}, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlateLines, KeepThePlatesUsualPlacesAndCentreATallerBlock) {
    EXPECT_EQ(Layout::LineTops(30, 1, 12), (std::vector<int>{3}));
    EXPECT_EQ(Layout::LineTops(30, 2, 12), (std::vector<int>{3, 16}));
    EXPECT_EQ(Layout::LineTops(30, 3, 9), (std::vector<int>{1, 10, 19}));
    EXPECT_EQ(Layout::LineTops(14, 1, 12), (std::vector<int>{1}));
    EXPECT_TRUE(Layout::LineTops(30, 0, 12).empty());
}

} // namespace
