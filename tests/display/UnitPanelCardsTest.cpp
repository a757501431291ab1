// The unit cards' texts: what each line says, where and in which colour, in the normal and
// the detail view, read from the canvas's text record.
#include <functional>

#include "common/FormationNode.h"
#include "tests/display/UnitPanelFixture.h"

namespace panel_test {
namespace {

struct Expected {
    std::string text;
    Rect box; // relative to the card at (0, 0)
    Colour colour;
};

struct CardCase {
    const char* name;
    // Places the card's unit (the first card) and whatever the case needs at (1, 1).
    std::function<void(PanelFixture&)> setUp;
    bool detail;
    std::vector<Expected> shown;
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
    c.setUp(*this);
    Create(900);
    TextRecord record;
    panel.ShowHex(1, 1);
    if (c.detail) {
        record.Clear();
        Mouse(MouseAction::RightDown, 5, 5);
    }
    for (const Expected& e : c.shown) {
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
    return {106, top, 206, bottom};
}
// A crewed weapon's k-th line.
Rect CrewLine(int k) {
    return {106, 14 + 14 * k, 206, 32 + 14 * k};
}
// The status-word slots of a squad card.
Rect Slot(int k) {
    static constexpr int kTop[4] = {62, 46, 30, 14};
    return Rect::FromSize(6, kTop[k], 100, 20);
}

void Concealing(PanelFixture& f) {
    f.b.map.Cell(1, 1).terrain = kTerrainTrees;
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
                     Node* n = f.Place(1, 1, f.squad[0].get(), 0, 2);
                     n->value.condition = 60;
                 },
                 false,
                 {{"2 Men", SquadLine(14, 32), kPoor}, {"Status 60%", SquadLine(42, 60), kFair}},
                 {}},
        CardCase{"VehicleAtHalfMovement",
                 [](PanelFixture& f) {
                     Node* n = f.Place(1, 1, f.truck[0].get());
                     n->value.movementUsed = f.b.MoveAllowance(n) / 2;
                 },
                 false,
                 {{"Move 3", {140, 56, 240, 74}, kFair}, {"Capacity 12", {140, 70, 240, 88}, kWhite}},
                 {}},
        CardCase{"VehicleOverSpent",
                 [](PanelFixture& f) {
                     Node* n = f.Place(1, 1, f.truck[0].get());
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
                     f.leader[0]->SetParent(platoon.get());
                     f.b.params.SetValue(Param::kInfantryAllowance, 4);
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
                     f.b.StackAt(1, 1).Clear();
                     f.Place(1, 1, f.mg[0].get(), UnitStatus::kHoldFire);
                 },
                 false,
                 {{"100%", {0, 14, 66, 32}, kWhite}, {"x1", Rect::FromSize(6, 104, 54, 30), kWhite}},
                 {}},
        CardCase{"FourStatusWordsAndNoFifth",
                 [](PanelFixture& f) {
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
                     f.Place(1, 1, f.squad[0].get());
                     f.Place(1, 1, f.mortar[0].get());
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
    Node* gun = Place(1, 1, mg[0].get(), UnitStatus::kHoldFire);
    Create(900);
    TextRecord record;
    panel.ShowHex(1, 1);
    const int a = b.MoveAllowance(gun);
    const CanvasText* hold = record.Last("Hold " + std::to_string(a));
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->colour & kColourMask, UnitPanel::kPoorOrange);
    EXPECT_EQ(hold->box, (Rect{212, 28, 212 + 66, 46}));

    record.Clear();
    gun->value.status = 0;
    gun->value.movementUsed = a - 1;
    panel.Refresh();
    const CanvasText* fire = record.Last("Fire 1");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->colour & kColourMask, a != 1 ? UnitPanel::kFairYellow : UnitPanel::kGoodGreen);
}

// The panel remembers how each name fits its plate; a renamed unit shows its new name as it
// fits, and the long name comes back cut as before.
TEST_F(PanelFixture, ARenamedUnitsPlateShowsTheNewNameAsItFits) {
    const std::string longName = "Rifles of the Forty-Second Highland Regiment of Foot";
    squad[0]->SetName(longName.c_str());
    Place(1, 1, squad[0].get());
    Create(900);
    TextRecord record;
    auto plate = [&]() -> const CanvasText* {
        for (const CanvasText& t : record.texts)
            if (t.text.rfind("Rifles", 0) == 0)
                return &t;
        return nullptr;
    };
    panel.ShowHex(1, 1);
    const CanvasText* cut = plate();
    ASSERT_NE(cut, nullptr);
    const CanvasText first = *cut;
    EXPECT_NE(first.text, longName);
    EXPECT_EQ(first.text.substr(first.text.size() - 3), "...");
    EXPECT_LT(first.font.height, 12);

    record.Clear();
    squad[0]->SetName("Rifles");
    panel.Refresh();
    const CanvasText* shortName = plate();
    ASSERT_NE(shortName, nullptr);
    EXPECT_EQ(shortName->text, "Rifles");
    EXPECT_EQ(shortName->font.height, 12);

    record.Clear();
    squad[0]->SetName(longName.c_str());
    panel.Refresh();
    const CanvasText* again = plate();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text, first.text);
    EXPECT_EQ(again->font.height, first.font.height);
    EXPECT_EQ(again->box, first.box);
}

} // namespace
} // namespace panel_test
