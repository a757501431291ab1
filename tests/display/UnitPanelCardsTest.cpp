// The unit cards' texts: what each line says, where and in which colour, in the normal and
// the detail view, read from the canvas's text record.
#include <functional>

#include "common/FormationNode.h"
#include "tests/display/UnitPanelFixture.h"

namespace panel_test {
namespace {

// Puts prepared units on hex (1, 1), lets a unit panel draw their cards and checks the words,
// boxes and colours the canvas recorded. Most checks are rows of a table run by one parameterised
// test: a case places its units, the panel is created and shown the hex, and each expected line is
// looked up in the record. Expected boxes assume the first card, so a case must leave its subject
// at the front of the stack. The separate tests cover refreshing after a change, fitting long
// names, and the formation plates of the detail view.
struct Expected {
    std::string text;
    Rect box; // relative to the card at (0, 0)
    Colour colour;
};

struct CardCase {
    // Also becomes the test's name in the suite, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Places the card's unit (the first card) and whatever the case needs at (1, 1).
    std::function<void(PanelFixture&)> setUp;
    bool detail;
    std::vector<Expected> shown;
    // Texts that must not be drawn, such as the real name and strength of a hidden squad.
    std::vector<std::string> absent;
};

class Cards : public PanelFixture, public ::testing::WithParamInterface<CardCase> {
protected:
    Cards() : PanelFixture(/*withAlternative=*/false) {}
};

constexpr Colour kWhite = UnitPanel::kWhite;
constexpr Colour kPoor = UnitPanel::kPoorOrange;
constexpr Colour kFair = UnitPanel::kFairYellow;
constexpr Colour kFeature = UnitPanel::kFeatureYellow;

TEST_P(Cards, ShowTheirLines) {
    const CardCase& c = GetParam();
    // The units stand on the map before the panel exists, and the record starts after Create, so
    // it holds what ShowHex draws and nothing earlier.
    c.setUp(*this);
    Create(900);
    TextRecord record;
    panel.ShowHex(1, 1);
    if (c.detail) {
        // Forgets the normal view's texts; otherwise a line drawn there could satisfy a case meant
        // for the detail view, or break its list of absent texts.
        record.Clear();
        Mouse(MouseAction::RightDown, 5, 5);
    }
    for (const Expected& e : c.shown) {
        // Takes the latest drawing of the text. The assertion after it stops the test before a
        // missing line is dereferenced.
        const CanvasText* t = record.Last(e.text);
        ASSERT_NE(t, nullptr) << "missing \"" << e.text << "\"";
        EXPECT_EQ(t->box, e.box) << e.text;
        EXPECT_EQ(t->colour & kColourMask, e.colour) << e.text;
    }
    for (const std::string& a : c.absent)
        EXPECT_EQ(record.Last(a), nullptr) << "unexpected \"" << a << "\"";
}

// A squad's value lines at x 106, 100 wide.
Rect SquadLine(int top, int bottom) {
    // Callers step the lines by 14 pixels with boxes 18 high, so neighbouring boxes overlap by 4:
    // 14 to 32, then 28 to 46.
    return {106, top, 206, bottom};
}
// A crewed weapon's k-th line.
Rect CrewLine(int k) {
    // For k = 2 this gives 42 to 60, the same spacing as a squad's lines.
    return {106, 14 + 14 * k, 206, 32 + 14 * k};
}
// The status-word slots of a squad card.
Rect Slot(int k) {
    // Slots fill from the bottom up, 16 pixels apart: slot 0 is the lowest and slot 3 the highest.
    static constexpr int kTop[4] = {62, 46, 30, 14};
    return Rect::FromSize(6, kTop[k], 100, 20);
}

void Concealing(PanelFixture& f) {
    f.b.map.Cell(1, 1).terrain = kTerrainTrees;
    // Heights are stored per terrain code from a base index, so this raises trees alone.
    f.b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cards,
    ::testing::Values(
        CardCase{"HiddenSquadInConcealingTerrain",
                 [](PanelFixture& f) {
                     f.b.fog[1] = true;
                     Concealing(f);
                     f.Place(1, 1, f.squad[1].get());
                 },
                 false,
                 {{"Unknown", Rect::FromSize(6, 91, 100, 30), kWhite},
                  {"X Men", SquadLine(14, 32), kWhite},
                  {"Morale ?", SquadLine(28, 46), kWhite},
                  {"Status ?", SquadLine(42, 60), kWhite},
                  {"Move ?", SquadLine(56, 74), kWhite}},
                 {"Rifles", "6 Men"}},
        CardCase{"SquadAtFullStrengthAndOnGround",
                 [](PanelFixture& f) { f.Place(1, 1, f.squad[0].get(), UnitStatus::kOnGround); },
                 false,
                 {{"Rifles", Rect::FromSize(6, 91, 100, 30), kWhite},
                  {"6 Men", SquadLine(14, 32), kWhite},
                  {"Morale C", SquadLine(28, 46), kWhite},
                  {"Status 100%", SquadLine(42, 60), kWhite},
                  {"On Ground", SquadLine(70, 88), kFeature}},
                 {}},
        CardCase{"WeakenedSquadIsGraded",
                 [](PanelFixture& f) {
                     // The last argument leaves 2 of the squad's 6 men. Strength and condition are
                     // graded separately: 2 men is poor, while a condition of 60 is fair.
                     Node* n = f.Place(1, 1, f.squad[0].get(), 0, 2);
                     n->value.condition = 60;
                 },
                 false,
                 {{"2 Men", SquadLine(14, 32), kPoor}, {"Status 60%", SquadLine(42, 60), kFair}},
                 {}},
        CardCase{"VehicleAtHalfMovement",
                 [](PanelFixture& f) {
                     Node* n = f.Place(1, 1, f.truck[0].get());
                     // The truck's allowance is 6, so 3 are used and the card shows the 3 that
                     // remain, graded fair.
                     n->value.movementUsed = f.b.MoveAllowance(n) / 2;
                 },
                 false,
                 {{"Move 3", {140, 56, 240, 74}, kFair}, {"Capacity 12", {140, 70, 240, 88}, kWhite}},
                 {}},
        CardCase{"VehicleOverSpent",
                 [](PanelFixture& f) {
                     Node* n = f.Place(1, 1, f.truck[0].get());
                     // 40 used of 6 would leave -34; the card stops at 0 instead of showing a
                     // negative number.
                     n->value.movementUsed = 40;
                 },
                 false,
                 {{"Move 0", {140, 56, 240, 74}, kPoor}},
                 {}},
        CardCase{"VehicleUnmoved",
                 [](PanelFixture& f) { f.Place(1, 1, f.truck[0].get()); },
                 false,
                 {{"Move 6", {140, 56, 240, 74}, kWhite}},
                 {}},
        CardCase{"VehicleInTheDetailView",
                 [](PanelFixture& f) {
                     Node* n = f.Place(1, 1, f.truck[0].get());
                     // The whole allowance is spent, yet the detail view expects a white "Move 6":
                     // it shows the full allowance, not what is left.
                     n->value.movementUsed = 6;
                 },
                 true,
                 {{"Armor 0", {140, 14, 240, 32}, kWhite},
                  {"Reliability G", {140, 42, 240, 60}, kWhite},
                  {"Move 6", {140, 56, 240, 74}, kWhite}},
                 {}},
        CardCase{"LeaderOutOfCommand",
                 [](PanelFixture& f) {
                     auto platoon = std::make_unique<FormationNode>(kSide0Nation, nullptr,
                                                                    OobLevel::kPlatoon);
                     platoon->SetName("2nd Platoon");
                     // The leader's card takes its upper name line from this parent and puts the
                     // leader's own name below it.
                     f.leader[0]->SetParent(platoon.get());
                     f.b.params.SetValue(Param::kInfantryAllowance, 4);
                     // The fixture takes ownership, because the leader keeps pointing to the
                     // platoon after this lambda returns. The object itself does not move.
                     f.formations.push_back(std::move(platoon));
                     f.Place(1, 1, f.leader[0].get(), UnitStatus::kOutOfCommand);
                 },
                 false,
                 {{"2nd Platoon", Rect::FromSize(6, 91, 100, 30), kWhite},
                  {"Sgt Kay (B)", Rect::FromSize(6, 104, 100, 30), kFeature},
                  {"Move 4", {3, 74, 103, 92}, kWhite}},
                 {}},
        CardCase{"WeaponHoldingFire",
                 [](PanelFixture& f) {
                     f.Place(1, 1, f.squad[0].get());
                     // Empties the stack, so the gun placed next stands alone as the first card,
                     // where the expected boxes are.
                     f.b.StackAt(1, 1).Clear();
                     f.Place(1, 1, f.mg[0].get(), UnitStatus::kHoldFire);
                 },
                 false,
                 {{"100%", {0, 14, 66, 32}, kWhite}, {"x1", Rect::FromSize(6, 104, 54, 30), kWhite}},
                 {}},
        CardCase{"FourStatusWordsAndNoFifth",
                 [](PanelFixture& f) {
                     // Five flags compete for four slots. Berserk takes the lowest with a word of
                     // two blanks, and the fifth word, FIXED, finds no room.
                     f.Place(1, 1, f.squad[0].get(),
                             UnitStatus::kBerserk | UnitStatus::kGasMask | UnitStatus::kSetup |
                                 UnitStatus::kDisrupted | UnitStatus::kFixed);
                 },
                 false,
                 {{"  ", Slot(0), UnitPanel::kRed},
                  {" Gas Mask On ", Slot(1), UnitPanel::kRed},
                  {" SETUP ", Slot(2), UnitPanel::kBlack},
                  {" DISRUPTED ", Slot(3), UnitPanel::kRed}},
                 {" FIXED "}},
        CardCase{"UncrewedAndDestroyedWeapons",
                 [](PanelFixture& f) { f.Place(1, 1, f.mortar[0].get()); },
                 false,
                 {{"1 Weapon", CrewLine(0), kWhite},
                  {"Status 100%", CrewLine(1), kWhite},
                  {" UNCREWED ", Slot(0), UnitPanel::kRed}},
                 {}},
        CardCase{"CrewedWeaponWithThreeLoadsInTheDetailView",
                 [](PanelFixture& f) {
                     // The squad has to be there before the mortar, which then shows a crew of 3;
                     // placed on an empty hex, the same mortar is uncrewed.
                     f.Place(1, 1, f.squad[0].get());
                     f.Place(1, 1, f.mortar[0].get());
                     // The head is the squad, placed first. Removing it moves the mortar to the
                     // first card, and its crew line stays.
                     f.b.StackAt(1, 1).Remove(f.b.StackAt(1, 1).Head());
                 },
                 true,
                 {{"HE", Rect::FromSize(6, 91, 100, 30), kWhite},
                  {"+2", Rect::FromSize(6, 104, 100, 30), kWhite},
                  {"Crew 3 (3)", CrewLine(0), kWhite},
                  {"Reliability G", CrewLine(1), kWhite},
                  {"Range 8", CrewLine(2), kWhite},
                  {"Leth 10", CrewLine(3), kWhite},
                  {"Pen 4", CrewLine(4), kWhite}},
                 {"Mortar", " UNCREWED "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, TheFireLineCountsShotsAndMarksTheWeapon) {
    Place(1, 1, squad[0].get());
    // Placed after the squad, so the gun is the second card and its fire line starts at x 212.
    Node* gun = Place(1, 1, mg[0].get(), UnitStatus::kHoldFire);
    Create(900);
    TextRecord record;
    panel.ShowHex(1, 1);
    const int a = b.MoveAllowance(gun);
    // Nothing has been used yet, so a gun holding fire still counts its full allowance.
    const CanvasText* hold = record.Last("Hold " + std::to_string(a));
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->colour & kColourMask, UnitPanel::kPoorOrange);
    EXPECT_EQ(hold->box, (Rect{212, 28, 212 + 66, 46}));

    record.Clear();
    gun->value.status = 0;
    // Leaves exactly one shot, whatever the allowance is.
    gun->value.movementUsed = a - 1;
    panel.Refresh();
    const CanvasText* fire = record.Last("Fire 1");
    ASSERT_NE(fire, nullptr);
    // With an allowance of 1, a - 1 is 0 and the gun is unspent, hence green; with a larger one it
    // is partly spent, hence yellow.
    EXPECT_EQ(fire->colour & kColourMask, a != 1 ? UnitPanel::kFairYellow : UnitPanel::kGoodGreen);
}

// The panel remembers how each name fits its plate; a renamed unit shows its new name as it
// fits, and the long name comes back broken and cut as before.
TEST_F(PanelFixture, ARenamedUnitsPlateShowsTheNewNameAsItFits) {
    const std::string longName =
        "Rifles of the Forty-Second Highland Regiment of Foot, the Royal Highlanders";
    squad[0]->SetName(longName.c_str());
    Place(1, 1, squad[0].get());
    Create(900);
    TextRecord record;
    // The lines drawn on the first card's name plate.
    auto plate = [&] {
        // Finds the lines by position, since the test cannot know where a long name is broken: x 6
        // is the plate's column and y 88 its top.
        std::vector<CanvasText> lines;
        for (const CanvasText& t : record.texts)
            if (t.inBox && t.box.left == 6 && t.box.top >= 88)
                lines.push_back(t);
        return lines;
    };
    panel.ShowHex(1, 1);
    const std::vector<CanvasText> first = plate();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text.rfind("Rifles of", 0), 0u);
    const std::string& last = first[1].text;
    EXPECT_EQ(last.substr(last.size() - 3), "...");
    // The long name is first shrunk below the usual height of 12, then broken into two lines, and
    // what still does not fit is cut with dots.
    EXPECT_LT(first[0].font.height, 12);
    EXPECT_EQ(first[1].font.height, first[0].font.height);
    // The second line starts no higher than the foot of the first, so the letters do not overlap.
    EXPECT_GE(first[1].box.top, first[0].box.top + first[0].font.height);

    record.Clear();
    squad[0]->SetName("Rifles");
    panel.Refresh();
    const std::vector<CanvasText> shortName = plate();
    ASSERT_EQ(shortName.size(), 1u);
    EXPECT_EQ(shortName[0].text, "Rifles");
    EXPECT_EQ(shortName[0].font.height, 12);

    record.Clear();
    squad[0]->SetName(longName.c_str());
    panel.Refresh();
    const std::vector<CanvasText> again = plate();
    // Sizes are compared first because the loop indexes both lists.
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].text, first[k].text);
        EXPECT_EQ(again[k].font.height, first[k].font.height);
        EXPECT_EQ(again[k].box, first[k].box);
    }
}

// In the detail view the formations above a squad stand on its name plate, the nearest
// first. Three plates as high as the name plate would pass the panel's top edge, so the
// three share the room above it: each is whole, none covers another, and every name is
// written in full on its own plate, the highlighted organisation in gold.
TEST_F(PanelFixture, TheDetailViewsFormationPlatesStayWholeInsideThePanel) {
    const char* names[3] = {"Mechanized Platoon", "C Company (Armor)",
                            "1st Battalion, 27th Infantry"};
    OobNode* parent = nullptr;
    for (int level = OobLevel::kBattalion; level <= OobLevel::kPlatoon; ++level) {
        auto f = std::make_unique<FormationNode>(kSide0Nation, parent, level);
        // Levels run from battalion down to platoon while the names are listed nearest first, so
        // the battalion takes names[2] and the platoon names[0].
        f->SetName(names[OobLevel::kPlatoon - level]);
        // Taken before the move empties f. Each formation becomes the parent of the next, so after
        // the loop this is the platoon, the squad's direct parent.
        parent = f.get();
        formations.push_back(std::move(f));
    }
    squad[0]->SetParent(parent);
    Place(1, 1, squad[0].get());
    Create(900);
    // The company was created second, so it is formations[1]; it is also the middle plate, k = 1
    // below.
    panel.SetHighlightedOrganisation(formations[1].get());
    panel.ShowHex(1, 1);
    TextRecord record;
    Mouse(MouseAction::RightDown, 5, 5);
    ASSERT_TRUE(panel.DetailView());

    // The plates fill the card's plate column from just below the top edge to the name
    // plate's foot (seen beside the texts, which keep 2 pixels off the plates' sides).
    const int x = 6 + 1;
    EXPECT_NE(At(x, 0), PlainColour(kNamePlateId));
    // Stops at the first gap in the column. The last row, 117, is the foot of the name plate,
    // which starts at 88 and is 30 high.
    for (int y = 1; y < 118; ++y)
        ASSERT_EQ(At(x, y), PlainColour(kNamePlateId)) << y;
    // Three plates of 30 would need 90 pixels, but only 88 lie above the name plate. From y 1 to
    // 88 there are 87, so each gets 29, the nearest formation lowest.
    const Rect plates[3] = {{6, 59, 106, 88}, {6, 30, 106, 59}, {6, 1, 106, 30}};
    for (int k = 0; k < 3; ++k) {
        std::string written;
        for (const CanvasText& t : record.texts) {
            // A line belongs to the plate that holds its top; text outside the plate column is
            // skipped.
            if (!t.inBox || t.box.left != 6 || t.box.top < plates[k].top ||
                t.box.top >= plates[k].bottom)
                continue;
            // Measures the letters by font height, as a text's box may reach further down than its
            // plate.
            EXPECT_LE(t.box.top + t.font.height, plates[k].bottom) << t.text;
            EXPECT_EQ(t.colour & kColourMask, k == 1 ? UnitPanel::kGold : UnitPanel::kWhite);
            // Joins broken lines with a space, so a wrapped name still compares equal, while a cut
            // or missing word does not.
            written += (written.empty() ? "" : " ") + t.text;
        }
        EXPECT_EQ(written, names[k]);
    }
    const CanvasText* own = record.Last("Rifles");
    ASSERT_NE(own, nullptr);
    // The squad's own name keeps the box it has in the normal view; the formations take only the
    // room above it.
    EXPECT_EQ(own->box, Rect::FromSize(6, 91, 100, 30));
}

} // namespace
} // namespace panel_test
