// The hex pane's entries and the hex diagram, read from the canvas's text record. The
// shown hex holds no units, so the pane is the first thing at the left edge.
#include <functional>

#include "common/HexFeature.h"
#include "tests/display/UnitPanelFixture.h"

namespace panel_test {
namespace {

constexpr Colour kWhite = UnitPanel::kWhite;
constexpr Colour kFeature = UnitPanel::kFeatureYellow;

// Entry k of the pane at the left edge: row k / 2, left or right column.
Rect Entry(int k) {
    // Both columns share one rectangle and differ in text alignment alone. Entries 4 and 5 are
    // both row 2, with top 14 * 2 + 5 = 33 and bottom 47.
    const int row = k / 2;
    return {10, 14 * row + 5, 114, 14 * row + 19};
}

// Even entries are the left column and odd ones the right. Numbers may skip: a row with no value
// on the right leaves its odd entry out.
struct PaneLine {
    int entry;
    std::string text;
    Colour colour;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// setUp runs before the panel is created.
struct PaneCase {
    const char* name;
    std::function<void(PanelFixture&)> setUp;
    std::vector<PaneLine> lines; // every entry, in order
};

class HexPane : public PanelFixture, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(HexPane, WritesItsEntries) {
    const PaneCase& c = GetParam();
    // Gives the 12h that the cases expect; set before setUp, so a case could still replace it.
    b.visibility = 12;
    c.setUp(*this);
    Create(600);
    // Started after Create, so the record holds just what ShowHex draws.
    TextRecord record;
    panel.ShowHex(1, 1);
    // Each entry is drawn as a shadow and then in its colour.
    std::vector<PaneLine> got;
    // Odd indexes are the coloured texts and the index before each is its shadow, hence the start
    // at 1 and the step of 2.
    for (std::size_t i = 1; i < record.texts.size(); i += 2) {
        const CanvasText& t = record.texts[i];
        // Undoes Entry: a top of 33 gives (33 - 5) / 14 * 2 = 4, and right alignment makes it 5.
        int entry = (t.box.top - 5) / 14 * 2;
        if ((t.align & TextFormat::Right) != 0)
            ++entry;
        // The division above rounds down, so a text a few pixels off would still get a valid entry
        // number; comparing the whole box catches that.
        EXPECT_EQ(t.box, Entry(entry)) << t.text;
        EXPECT_EQ(record.texts[i - 1].box, Entry(entry).Offset(1, 1)) << t.text;
        got.push_back({entry, t.text, t.colour & kColourMask});
    }
    // Fatal, because the loop below indexes the expected lines by the number of lines drawn.
    ASSERT_EQ(got.size(), c.lines.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].entry, c.lines[i].entry) << c.lines[i].text;
        EXPECT_EQ(got[i].text, c.lines[i].text);
        EXPECT_EQ(got[i].colour, c.lines[i].colour) << c.lines[i].text;
    }
}

// Distinct numbers, so a value on the pane shows which parameter it came from: height 2 reads 2m,
// water protection 3, bunker 7, trench 4. Parameters by terrain are found at a base index plus the
// terrain number.
void Params(PanelFixture& f) {
    ParameterData& p = f.b.params;
    p.SetValue(Param::kTerrainHeight + kTerrainWater, 2);
    p.SetValue(Param::kTerrainProtection + kTerrainWater, 3);
    p.SetValue(Param::kBunkerProtection, 7);
    p.SetValue(Param::kTrenchProtection, 4);
}

// Takes entries 0 to 5, so what a case adds starts at entry 6. Clear terrain has no protection row
// here; the water case has one, which moves its elevation from entry 2 down to entry 4.
std::vector<PaneLine> ClearTerrainHead() {
    return {{0, "Clear", kWhite}, {1, "0m", kWhite},         {2, "Elevation", kWhite},
            {3, "0m", kWhite},    {4, "Visibility", kWhite}, {5, "12h", kWhite}};
}

// The head is taken by value, so the tail is added to a copy and the caller's list stays as it
// was.
std::vector<PaneLine> With(std::vector<PaneLine> head, const std::vector<PaneLine>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexPane,
    ::
        testing::
            Values(
                PaneCase{"WaterWithAPrimaryRoadIsAHeavyBridge",
                         [](PanelFixture& f) {
                             Params(f);
                             MapCell& cell = f.b.map.Cell(1, 1);
                             cell.terrain = kTerrainWater;
                             // The road layer on two sides of a water hex is what turns the
                             // terrain's name into a bridge; height and protection are still those
                             // of water.
                             cell.sides[kLayerPrimary] = HexsideSet(HexsideSet::N | HexsideSet::S);
                         },
                         {{0, "Hvy Bridge", kWhite},
                          {1, "2m", kWhite},
                          {2, "Protection", kWhite},
                          {3, "3", kWhite},
                          {4, "Elevation", kWhite},
                          {5, "0m", kWhite},
                          {6, "Visibility", kWhite},
                          {7, "12h", kWhite}}},
                PaneCase{"ImpassableShowsOnlyThatWord",
                         [](PanelFixture& f) { f.b.SetHexFeature(1, 1, HexFeature::kImpassible); },
                         {{0, "IMPASSIBLE", kWhite},
                          {2, "Elevation", kWhite},
                          {3, "0m", kWhite},
                          {4, "Visibility", kWhite},
                          {5, "12h", kWhite}}},
                PaneCase{
                    "NegativeCaptureObjective",
                    [](PanelFixture& f) {
                        // The sign is not written: -5 reads 5pts, while the same objective with
                        // plus 5 reads [5]pts in the next case.
                        f.b.objectives.At(1, 1) = {-5, ObjectiveKind::kCapture, kSide0Nation};
                    },
                    With(ClearTerrainHead(), {{6, "Capture", kFeature}, {7, "5pts", kFeature}})},
                PaneCase{
                    "CaptureObjectiveInBrackets",
                    [](PanelFixture& f) {
                        f.b.objectives.At(1, 1) = {5, ObjectiveKind::kCapture, kSide0Nation};
                    },
                    With(ClearTerrainHead(), {{6, "Capture", kFeature}, {7, "[5]pts", kFeature}})},
                PaneCase{"ExitObjectiveOfAHiddenSide",
                         [](PanelFixture& f) {
                             // Fog is set for side 1, whose nation owns the objective, so the
                             // value 3 is replaced by a question mark while the word Exit stays.
                             f.b.fog[1] = true;
                             f.b.objectives.At(1, 1) = {3, ObjectiveKind::kExit, kSide1Nation};
                         },
                         With(ClearTerrainHead(), {{6, "Exit", kFeature}, {7, "?", kFeature}})},
                PaneCase{"BunkerFacingSouthEast",
                         [](PanelFixture& f) {
                             Params(f);
                             f.b.SetHexFeature(1, 1, HexFeature::kBunker);
                             // Owner 0 is written as Allied on a row of its own. Entry 7 stays
                             // empty, so the bunker starts at entry 8.
                             f.b.fortificationOwner.At(1, 1) = 0;
                             // The facing is added to the name as a direction in brackets, DR for
                             // the south-east side.
                             f.b.fortificationFacing.At(1, 1) = HexsideSet::SE;
                         },
                         With(ClearTerrainHead(), {{6, "Allied", kFeature},
                                                   {8, "BUNKER (DR)", kFeature},
                                                   {9, "7", kFeature}})},
                PaneCase{
                    "TrenchAndGrapplingShareOneSideName",
                    [](PanelFixture& f) {
                        Params(f);
                        // Two features with one owner: the side's name comes once, above both.
                        // Grappling has no value, so there is no entry 11.
                        f.b.SetHexFeature(1, 1, HexFeature::kTrench | HexFeature::kGrappling);
                        f.b.fortificationOwner.At(1, 1) = 0;
                    },
                    With(
                        ClearTerrainHead(), {{6, "Allied", kFeature}, {8, "TRENCH", kFeature}, {9, "4", kFeature}, {10, "GRAPPLING", kFeature}})},
                PaneCase{
                    "TerrainMarkers",
                    [](PanelFixture& f) {
                        // Zero cost for both wheeled and tracked movement, together with the
                        // destroyed flag, gives the letters in brackets after the terrain's name.
                        f.b.params.SetValue(Param::kWheeledTerrainCost + kTerrainClear, 0);
                        f.b.params.SetValue(Param::kTrackedTerrainCost + kTerrainClear, 0);
                        f.b.SetHexFeature(1, 1, HexFeature::kDestroyed);
                    },
                    With({{0, "Clear (XV)", kWhite}, {1, "0m", kWhite}}, {{2, "Elevation", kWhite},
                                                                          {3, "0m", kWhite},
                                                                          {4, "Visibility", kWhite},
                                                                          {5, "12h", kWhite}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, TheDetailViewDrawsTheHexDiagram) {
    // With one squad in the hex, its 212 pixel wide unit box comes first and the pane starts at x
    // 212 instead of at the left edge.
    Place(1, 1, squad[0].get());
    MapCell& cell = b.map.Cell(1, 1);
    cell.sides[kLayerPrimary] = HexsideSet::N;
    cell.sides[kLayerWall] = HexsideSet::SE;
    Create(600);
    panel.ShowHex(1, 1);
    // Started after ShowHex, so the texts searched below come from the right click and not from
    // the normal view.
    TextRecord record;
    // The point (5, 5) lies in the squad's box. The button is not released, so the detail view is
    // still up when the texts are checked.
    Mouse(MouseAction::RightDown, 5, 5);
    const Rect pane = Rect::FromSize(212, 0, kPaneWidth, kPanelHeight);
    const CanvasText* road = record.Last(HexsideFeatureName(kLayerPrimary));
    ASSERT_NE(road, nullptr);
    // A hexside's name is drawn in the pane's rectangle moved towards that side: 48 up for north,
    // 19 right and 12 down for south-east.
    EXPECT_EQ(road->box, pane.Offset(0, -48));
    const CanvasText* wall = record.Last(HexsideFeatureName(kLayerWall));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->box, pane.Offset(19, 12));
    // The expected text is built from the battle's own answers, so it follows the stacking rules:
    // 6 points read 6, or 6X when the hex is not within road stacking.
    const std::string points =
        std::to_string(b.StackPoints(1, 1)) + (b.WithinRoadStacking(1, 1) ? "" : "X");
    const CanvasText* stack = record.Last(points);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->box, pane);
    EXPECT_EQ(stack->colour & kColourMask, kWhite);
}

} // namespace
} // namespace panel_test
