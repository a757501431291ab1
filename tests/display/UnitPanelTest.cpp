// The unit panel's layout, selection and mouse handling on a headless host, judged by its
// state and by the pixels it presents.
#include <functional>

#include "tests/display/UnitPanelFixture.h"

namespace panel_test {
namespace {

using Fixture = PanelFixture;

// Box pixels that no picture, plate or text of a squad card covers.
constexpr Point kSquadBoxPixel{210, 3};

TEST_F(Fixture, CrowdedHexCountsTheCardsHiddenOnTheRight) {
    for (int i = 0; i < 6; ++i)
        Place(1, 1, squad[0].get());
    Create(800);
    TextRecord record;
    panel.ShowHex(1, 1);
    const CanvasText* count = record.Last("3");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->box,
              Rect::FromSize(800 - kShiftWidth, kShiftHeight, kShiftWidth, kShiftHeight));
    EXPECT_EQ(count->colour & kColourMask, UnitPanel::kWhite);
    // White alone, on a transparent background: no other drawing of the count.
    for (const CanvasText& t : record.texts) {
        if (t.text == "3") {
            EXPECT_EQ(&t, count) << "the count drawn twice";
        }
    }
    // 3 cards of 212 and the pane of 124 fit in 800; a fourth would not.
    EXPECT_EQ(panel.FirstShownCard(), 0);
    EXPECT_EQ(panel.HiddenOnRight(), 3);
    EXPECT_EQ(panel.LayoutCursor().x, 3 * 212 + kPaneWidth);
    EXPECT_EQ(At(kSquadBoxPixel.x, kSquadBoxPixel.y), BoxColour(0, 0, false));
    EXPECT_EQ(At(2 * 212 + kSquadBoxPixel.x, kSquadBoxPixel.y), BoxColour(0, 0, false));
    EXPECT_EQ(At(3 * 212 + 1, 1), PlainColour(kPaneId));
    EXPECT_EQ(At(3 * 212 + kPaneWidth + 4, 50), PlainColour(kBlankId));
    EXPECT_EQ(At(LeftShift().x, LeftShift().y), ShiftColour(2));   // nothing to the left
    EXPECT_EQ(At(RightShift().x, RightShift().y), ShiftColour(3)); // up
    EXPECT_EQ(At(Width() - 1, 2 * kShiftHeight), PlainColour(kBlankId));
}

TEST_F(Fixture, AllCardsFittingShowNoShiftButtons) {
    Place(1, 1, squad[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    EXPECT_FALSE(panel.ShiftButtonsShown());
    EXPECT_EQ(At(LeftShift().x, LeftShift().y), PlainColour(kBlankId));
    EXPECT_EQ(At(RightShift().x, RightShift().y), PlainColour(kBlankId));
}

TEST_F(Fixture, PressAndReleaseStepsOnceAndAHoldStepsOnTimerTicks) {
    for (int i = 0; i < 6; ++i)
        Place(1, 1, squad[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    const Point r = RightShift();
    Click(r.x, r.y);
    EXPECT_EQ(panel.FirstShownCard(), 1);
    EXPECT_EQ(panel.HiddenOnRight(), 2);
    EXPECT_FALSE(host.TimerRunning(UnitPanel::kShiftTimer));
    EXPECT_EQ(At(LeftShift().x, LeftShift().y), ShiftColour(0)); // now available
    EXPECT_FALSE(host.HasCapture());

    // A hold: pressed picture, 200 ms repeat, one step a tick, none on release.
    Mouse(MouseAction::LeftDown, r.x, r.y);
    EXPECT_TRUE(host.HasCapture());
    EXPECT_EQ(host.TimerPeriod(UnitPanel::kShiftTimer), 200u);
    EXPECT_EQ(At(r.x, r.y), ShiftColour(4));
    EXPECT_TRUE(host.FireTimer(UnitPanel::kShiftTimer));
    EXPECT_TRUE(host.FireTimer(UnitPanel::kShiftTimer));
    EXPECT_EQ(panel.FirstShownCard(), 3);
    EXPECT_EQ(panel.HiddenOnRight(), 0);
    EXPECT_TRUE(host.FireTimer(UnitPanel::kShiftTimer)); // nothing left to the right
    EXPECT_EQ(panel.FirstShownCard(), 3);
    const int calls = callbacks.calls;
    Mouse(MouseAction::LeftUp, r.x, r.y);
    EXPECT_EQ(panel.FirstShownCard(), 3);
    EXPECT_EQ(callbacks.calls, calls) << "the selection did not change";
    EXPECT_FALSE(host.TimerRunning(UnitPanel::kShiftTimer));
    EXPECT_EQ(At(r.x, r.y), ShiftColour(5)); // unavailable

    // Back to the left, released away from the button: no step.
    const Point l = LeftShift();
    Mouse(MouseAction::LeftDown, l.x, l.y);
    EXPECT_EQ(At(l.x, l.y), ShiftColour(1));
    Mouse(MouseAction::LeftUp, 10, 10);
    EXPECT_EQ(panel.FirstShownCard(), 3);
    EXPECT_FALSE(host.TimerRunning(UnitPanel::kShiftTimer)); // stopped on every release
    EXPECT_EQ(At(l.x, l.y), ShiftColour(0));
    Click(l.x, l.y);
    EXPECT_EQ(panel.FirstShownCard(), 2);
}

TEST_F(Fixture, ALostCaptureReleasesTheShiftButtonWithoutAStep) {
    for (int i = 0; i < 6; ++i)
        Place(1, 1, squad[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    const Point r = RightShift();
    Mouse(MouseAction::LeftDown, r.x, r.y);
    Mouse(MouseAction::CaptureLost, r.x, r.y);
    EXPECT_FALSE(host.TimerRunning(UnitPanel::kShiftTimer));
    EXPECT_EQ(panel.FirstShownCard(), 0);
    EXPECT_EQ(At(r.x, r.y), ShiftColour(3));
    Mouse(MouseAction::LeftUp, r.x, r.y); // a late release makes no step either
    EXPECT_EQ(panel.FirstShownCard(), 0);
}

// "Select Single Use" off keeps single-use weapons out of what a carrier takes along, not
// out of a click on the weapon's own card.
TEST_F(Fixture, AClickPicksASingleUseWeaponsOwnCard) {
    Place(1, 1, squad[0].get());
    Place(1, 1, chargeType[0].get());
    Place(1, 1, mg[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    ASSERT_FALSE(panel.SelectSingleUse());
    const Point chargeBox{212 + 64, 3};
    EXPECT_EQ(At(chargeBox.x, chargeBox.y), BoxColour(2, 0, false));
    Click(212 + 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_EQ(At(chargeBox.x, chargeBox.y), BoxColour(2, 0, true));
    Click(212 + 10, 10);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(At(chargeBox.x, chargeBox.y), BoxColour(2, 0, false));
    // The squad's click still leaves the charge it carries.
    Click(10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    EXPECT_EQ(At(chargeBox.x, chargeBox.y), BoxColour(2, 0, false));
}

// A press noted as it came (a click held through a wait) is carried out against what the
// panel showed then: the card under it of that hex, wherever the row stands now, and nothing
// once the panel shows another hex.
TEST_F(Fixture, ANotedClickTogglesTheCardOfTheHexShownThen) {
    for (int i = 0; i < 3; ++i) {
        Place(1, 1, squad[0].get());
        Place(2, 2, squad[0].get());
    }
    Create(800);
    struct Row {
        const char* name;
        HexPos shownAfter;
        std::vector<int> selected;
    };
    const Row rows[] = {{"the same hex", {1, 1}, {1}}, {"another hex", {2, 2}, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        panel.ShowHex(1, 1);
        MouseEvent press;
        press.action = MouseAction::LeftDown;
        press.pos = {212 + 10, 10};
        panel.NoteMouse(press);
        EXPECT_TRUE(press.noted);
        panel.ShowHex(row.shownAfter.x, row.shownAfter.y);
        host.SendMouse(press);
        MouseEvent release = press;
        release.action = MouseAction::LeftUp;
        host.SendMouse(release);
        EXPECT_EQ(Selected(), row.selected);
    }
}

// A press noted as it came names the unit whose card it was on, not the card's place nor
// its type: when the stack changes before the click is carried out (a single-use weapon
// spent by the fire the click waited for, a piece of the same weapon dropped at the head of
// the stack, the other group of that weapon gone), the click still toggles the unit it was
// made on; when that unit itself has gone, nothing is toggled. The types here have no ids of
// their own (all -1) and both MGs are of one type.
TEST_F(Fixture, ANotedClickTogglesTheUnitItWasMadeOn) {
    struct Row {
        const char* name;
        int clicked;                            // the card clicked, by its place in the row
        std::function<void(UnitStack&)> change; // before the click is carried out
        std::vector<int> selected;              // afterwards, by stack position
    };
    // Squad, MG, charge, leader, MG: unit, weapon, weapon, leader and weapon boxes.
    const int lefts[] = {0, 212, 278, 344, 456};
    const auto lose = [](std::size_t position) {
        return [position](UnitStack& stack) { stack.Remove(stack.At(position)); };
    };
    const auto dropMg = [&](UnitStack& stack) {
        stack.PushFront(PlacedUnit::PlacedUnitOfType(mg[0].get()));
    };
    // The leader's click takes the weapon it carries along.
    const Row rows[] = {
        {"the leader, the charge spent", 3, lose(2), {2, 3}},
        {"the last card, the charge spent", 4, lose(2), {3}},
        {"the charge itself, spent", 2, lose(2), {}},
        {"the leader, nothing gone", 3, nullptr, {3, 4}},
        {"the last MG, the first MG gone", 4, lose(1), {3}},
        {"the first MG, itself gone", 1, lose(1), {}},
        {"the first MG, an MG dropped at the head", 1, dropMg, {2}},
        {"the last MG, an MG dropped at the head", 4, dropMg, {5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        b.StackAt(1, 1).Clear();
        Place(1, 1, squad[0].get());
        Place(1, 1, mg[0].get());
        Place(1, 1, chargeType[0].get());
        Place(1, 1, leader[0].get());
        Place(1, 1, mg[0].get());
        if (&row == rows)
            Create(800);
        panel.ShowHex(1, 1);
        ASSERT_EQ(panel.ShownUnits().size(), 5u);
        MouseEvent press;
        press.action = MouseAction::LeftDown;
        press.pos = {lefts[row.clicked] + 10, 10};
        panel.NoteMouse(press);
        if (row.change) {
            row.change(b.StackAt(1, 1));
            panel.ShowHex(1, 1); // the fire's result redraws the panel
        }
        host.SendMouse(press);
        MouseEvent release = press;
        release.action = MouseAction::LeftUp;
        host.SendMouse(release);
        EXPECT_EQ(Selected(), row.selected);
    }
}

// A unit whose nation has no box of its kind gets no card drawn, but its place in the row.
TEST_F(Fixture, ACardWithoutItsNationsBoxDrawsNothingAndKeepsItsWidth) {
    constexpr std::int32_t kBoxlessNation = 1; // the picture set has no boxes for it
    auto boxless = std::make_unique<SquadNode>(kBoxlessNation, nullptr);
    boxless->SetStrength(6);
    boxless->SetName("Rifles");
    boxless->SetPicture(7);
    Place(1, 1, squad[0].get());
    Place(1, 1, boxless.get());
    Place(1, 1, squad[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    ASSERT_EQ(panel.ShownUnits().size(), 3u);
    EXPECT_EQ(panel.LayoutCursor().x, 3 * 212 + kPaneWidth);
    // Box, picture, name plate and value lines of the middle card: only the background.
    for (int y = 0; y < kPanelHeight; y += 3)
        for (int x = 212; x < 2 * 212; x += 3)
            ASSERT_EQ(At(x, y), PlainColour(kBlankId)) << x << ", " << y;
    EXPECT_EQ(At(kSquadBoxPixel.x, kSquadBoxPixel.y), BoxColour(0, 0, false));
    EXPECT_EQ(At(2 * 212 + kSquadBoxPixel.x, kSquadBoxPixel.y), BoxColour(0, 0, false));
    EXPECT_EQ(At(2 * 212 + 50, 50), CellColour(kUnitsId, 2, 1));
    // Its place still takes its click.
    Click(212 + 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

struct LeadCase {
    const char* name;
    int leadingWeapons;
    int squads;
    int width;
    int expectedFirst;
};

class LeadingWeapons : public PanelFixture, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(LeadingWeapons, AreScrolledOutWhenTheCardsDoNotFit) {
    const LeadCase& c = GetParam();
    for (int i = 0; i < c.leadingWeapons; ++i)
        Place(2, 2, mg[0].get());
    for (int i = 0; i < c.squads; ++i)
        Place(2, 2, squad[0].get());
    Create(c.width, 400); // a width of 0: not laid out yet
    panel.ShowHex(2, 2);
    EXPECT_EQ(panel.FirstShownCard(), c.expectedFirst);
    host.Resize(400, kPanelHeight);
    EXPECT_LE(panel.FirstShownCard(), static_cast<int>(panel.ShownUnits().size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingWeapons,
                         ::testing::Values(LeadCase{"UpToTheFirstSquad", 2, 4, 800, 2},
                                           LeadCase{"UpToWhereTheRestFits", 3, 1, 480, 1},
                                           LeadCase{"AllFitting", 2, 1, 800, 0},
                                           LeadCase{"WeaponsOnlyKeepTheLastCards", 12, 0, 300, 10},
                                           LeadCase{"NoLayoutYetStopsAtTheLastUnit", 12, 0, 0, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fixture, ACarrierTakesItsRidersAlongSingleUseWeaponsOnlyOnDeselection) {
    Place(1, 1, truck[0].get());
    Place(1, 1, squad[0].get());
    Place(1, 1, chargeType[0].get());
    Place(1, 1, mg[0].get());
    Place(1, 1, truck[0].get());
    Create(1100);
    panel.ShowHex(1, 1);
    ASSERT_EQ(panel.HiddenOnRight(), 0);
    Click(10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(At(250, 3), BoxColour(3, 0, true)); // the truck's selected half
    EXPECT_EQ(At(262 + kSquadBoxPixel.x, 3), BoxColour(0, 0, true));
    EXPECT_EQ(At(262 + 212 + 64, 3), BoxColour(2, 0, false)); // the charge stays out
    Click(10, 10);
    EXPECT_TRUE(Selected().empty());

    panel.SetSelectSingleUse(true);
    Click(10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    panel.SetSelectSingleUse(false);
    Click(10, 10);
    EXPECT_TRUE(Selected().empty());

    // The rider with the weapon it carries, and the second truck alone.
    Click(262 + 10, 10);
    Click(262 + 212 + 66 + 66 + 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
    EXPECT_GT(callbacks.calls, 6);
}

TEST_F(Fixture, SelectAllLeavesSingleUseWeaponsUnlessAsked) {
    Place(1, 1, squad[0].get());
    Place(1, 1, chargeType[0].get());
    Place(1, 1, mg[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    panel.SelectAllUnits();
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    panel.SetSelectSingleUse(true);
    panel.SelectAllUnits();
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    // The frame's own selections take the weapon as given.
    panel.SetSelectSingleUse(false);
    const int charge = 1;
    panel.SetSelection(&charge, 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

struct FogCase {
    const char* name;
    int unitSide;
    int fogSide;
    bool weaponsOnly;
    bool clicksCount;
};

class FogClicks : public PanelFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogClicks, AreIgnoredOnAHexOfAComputerSideUnderFog) {
    const FogCase& c = GetParam();
    if (c.fogSide >= 0)
        b.fog[c.fogSide] = true;
    if (c.weaponsOnly) {
        Place(1, 1, mg[c.unitSide].get());
        Place(1, 1, mg[c.unitSide].get());
    } else {
        Place(1, 1, squad[c.unitSide].get());
        Place(1, 1, mg[c.unitSide].get());
    }
    Create(800);
    panel.ShowHex(1, 1);
    EXPECT_EQ(panel.List().Count(), 2); // every unit of the hex is listed
    Click(10, 10);
    EXPECT_EQ(Selected().empty(), !c.clicksCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FogClicks,
    ::testing::Values(FogCase{"NoFog", 1, -1, false, true},
                      FogCase{"OwnerUnderFog", 1, 1, false, false},
                      FogCase{"OtherSideUnderFogWithCombatUnits", 1, 0, false, true},
                      FogCase{"OtherSideUnderFogWeaponsOnly", 1, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fixture, TheRightButtonShowsTheDetailViewWithoutTheCallback) {
    Place(1, 1, squad[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    const int before = callbacks.calls;
    const Surface normal = host.Screen();
    Mouse(MouseAction::RightDown, 50, 50);
    EXPECT_TRUE(panel.DetailView());
    EXPECT_TRUE(host.HasCapture());
    // The pane shows the hexagon of the diagram: its top edge runs 30 above the centre.
    const int cx = 212 + kPaneWidth / 2, cy = kPanelHeight / 2;
    EXPECT_EQ(At(cx, cy - 30), UnitPanel::kBlack);
    EXPECT_NE(normal.Pixel(cx, cy - 30) & kColourMask, UnitPanel::kBlack);
    Mouse(MouseAction::RightUp, 50, 50);
    EXPECT_FALSE(panel.DetailView());
    EXPECT_FALSE(host.HasCapture());
    EXPECT_EQ(At(cx, cy - 30), normal.Pixel(cx, cy - 30) & kColourMask);
    // A second press soon after comes as a double click and holds the detail view as well,
    // also when the toolkit reports the press before it.
    Mouse(MouseAction::RightDouble, 50, 50);
    EXPECT_TRUE(panel.DetailView());
    EXPECT_EQ(At(cx, cy - 30), UnitPanel::kBlack);
    Mouse(MouseAction::RightUp, 50, 50);
    EXPECT_FALSE(panel.DetailView());
    Mouse(MouseAction::RightDown, 50, 50);
    Mouse(MouseAction::RightDouble, 50, 50);
    EXPECT_TRUE(host.HasCapture());
    Mouse(MouseAction::RightUp, 50, 50);
    EXPECT_FALSE(panel.DetailView());
    EXPECT_FALSE(host.HasCapture());
    EXPECT_EQ(callbacks.calls, before);
}

TEST_F(Fixture, AHexOffTheMapShowsAnEmptyPanel) {
    Place(0, 0, squad[0].get());
    Create(800);
    for (Point h : {Point{-1, 0}, Point{6, 0}, Point{0, 4}, Point{0, -7}}) {
        panel.ShowHexSelection(h.x, h.y, std::vector<int>{0, -1}.data(), 2);
        EXPECT_EQ(panel.List().Count(), 0);
        EXPECT_TRUE(panel.ShownUnits().empty());
        EXPECT_EQ(At(1, 1), PlainColour(kPaneId));
        Click(10, 10);
        Mouse(MouseAction::RightDown, 10, 10);
        Mouse(MouseAction::RightUp, 10, 10);
        EXPECT_TRUE(Selected().empty());
    }
}

TEST_F(Fixture, IndexesOutsideTheStackAreIgnored) {
    for (int i = 0; i < 3; ++i)
        Place(1, 1, squad[0].get());
    Create(800);
    const std::vector<int> given{5, -2, 1, -1, 3};
    panel.ShowHexSelection(1, 1, given.data(), static_cast<int>(given.size()));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    const std::vector<int> again{7, 0, -9};
    panel.SetSelection(again.data(), static_cast<int>(again.size()));
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    panel.SelectEntry(3);
    panel.SelectEntry(-4);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    // No card under a point past the row: the stack size, and a click there does nothing.
    EXPECT_EQ(panel.CardIndexAt(5000), 3);
    Click(3 * 212 + 10, 10); // on the pane
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
}

TEST_F(Fixture, ADoubleClickTogglesACardOncePerPress) {
    Place(1, 1, squad[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    // The toolkit reports the second press both as a press and as a double click.
    Mouse(MouseAction::LeftDown, 10, 10);
    Mouse(MouseAction::LeftUp, 10, 10);
    Mouse(MouseAction::LeftDown, 10, 10);
    Mouse(MouseAction::LeftDouble, 10, 10);
    Mouse(MouseAction::LeftUp, 10, 10);
    EXPECT_TRUE(Selected().empty());
    // A double click reported instead of the second press counts as that press.
    Mouse(MouseAction::LeftDouble, 10, 10);
    Mouse(MouseAction::LeftUp, 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
}

// The selection kept across a fire names its units by serial: a unit the fire took away is
// not selected, nor a new unit of the same type the hex gained meanwhile (a node made in
// the freed node's memory).
TEST_F(Fixture, RememberedUnitsAreKnownByTheirSerials) {
    Place(1, 1, squad[0].get());
    Place(1, 1, squad[0].get());
    Place(1, 1, mg[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    panel.SelectAllUnits();
    const std::vector<std::uint64_t> remembered = panel.SelectedSerials();
    ASSERT_EQ(remembered.size(), 3u);
    // A fire frees the first squad, and a new squad comes into the hex.
    const std::int32_t first = 1;
    b.RemoveUnits(1, 1, &first, 1);
    Place(1, 1, squad[0].get());
    panel.SelectUnits(remembered);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    EXPECT_EQ(panel.List().Count(), 3);
}

TEST_F(Fixture, UnknownUnitsGetNoCardButCardsClicksAndEntriesNameOneUnit) {
    b.fog[1] = true;
    Place(1, 1, squad[1].get());
    Place(1, 1, squad[1].get(), UnitStatus::kConcealed); // not known to the player
    Place(1, 1, leader[1].get());
    Create(800);
    panel.ShowHex(1, 1);
    EXPECT_EQ(panel.List().Count(), 3);
    EXPECT_EQ(panel.ShownUnits(), (std::vector<int>{0, 2}));
    EXPECT_EQ(panel.CardIndexAt(212 + 5), 2); // the second card is the leader
    // Side 1 plays under fog, so its cards take no clicks; select the leader by list.
    const int leaderEntry = 2;
    panel.SetSelection(&leaderEntry, 1);
    EXPECT_EQ(At(212 + 110, 3), BoxColour(1, 1, true));
    EXPECT_EQ(At(kSquadBoxPixel.x, kSquadBoxPixel.y), BoxColour(0, 1, false));
}

TEST_F(Fixture, ResetReturnsToTheFirstHexAndTakesTheSymbolSheetAgain) {
    Place(0, 0, truck[0].get());
    Place(2, 2, squad[0].get());
    Create(800);
    panel.ShowHex(2, 2);
    BitmapSurface other;
    Surface blank(64 * 12, 64 * 8, Rgb(9, 9, 9));
    other.CreateFromBitmap(blank, "other");
    panel.SetSymbolSheetSource([&] { return &other; });
    panel.Reset();
    EXPECT_EQ(panel.HexX(), 0);
    EXPECT_EQ(panel.HexY(), 0);
    EXPECT_EQ(At(200, 100), Rgb(9, 9, 9)); // the truck's facing symbol from the new sheet
}

TEST_F(Fixture, CardPicturesComeFromTheirSheets) {
    Place(0, 0, squad[0].get());
    Place(0, 0, squad[0].get(), UnitStatus::kGasMask);
    Place(0, 0, mg[0].get());
    Place(1, 0, truck[0].get());
    Node* wreck = Place(2, 0, truck[0].get(), UnitStatus::kDestroyed);
    Node* aimless = Place(3, 0, truck[0].get());
    aimless->value.facing = HexsideSet::NoDirection;
    (void)wreck;
    Create(800);
    panel.ShowHex(0, 0);
    // Picture 7 is cell (2, 1) of five a row.
    EXPECT_EQ(At(50, 50), CellColour(kUnitsId, 2, 1));
    EXPECT_EQ(At(212 + 50, 50), CellColour(kUnitsAltId, 2, 1));
    EXPECT_EQ(At(7, 89), PlainColour(kNamePlateId));
    // The machine gun, picture 3, in the middle of its weapon box; its small plate.
    EXPECT_EQ(At(424 + 33, 60), CellColour(kWeaponsId, 3, 0));
    EXPECT_EQ(At(424 + 7, 89), PlainColour(kWeaponPlateId));

    panel.ShowHex(1, 0);
    EXPECT_EQ(At(130, 60), CellColour(kVehiclesId, 1, 1));
    EXPECT_EQ(At(200, 100), CellColour(kSymbolsId, 6, 1)); // facing N: cell 18
    panel.ShowHex(2, 0);
    EXPECT_EQ(At(250, 3), PlainColour(kWreckId));
    EXPECT_EQ(At(200, 100), CellColour(kVehiclesId, 1, 1)); // a wreck shows no facing
    panel.ShowHex(3, 0);
    EXPECT_EQ(At(200, 100), CellColour(kVehiclesId, 1, 1)); // no single direction
}

// Deferred, a run of requests draws once at the end, with one selection callback, and
// shows what the same requests show drawn one by one.
TEST_F(Fixture, DeferredRequestsDrawOnceAndShowTheLastHex) {
    Place(1, 1, squad[0].get());
    Place(1, 1, mg[0].get());
    Place(2, 1, leader[0].get());
    Create(800);
    panel.ShowHex(1, 1);
    const int callbacksBefore = callbacks.calls;
    host.ClearPresented();
    panel.BeginDeferredDrawing();
    panel.BeginDeferredDrawing(); // nested: only the outermost end draws
    panel.ShowHex(2, 1);
    const int second[1] = {1};
    panel.ShowHexSelection(1, 1, second, 1);
    panel.Refresh();
    panel.Redraw();
    panel.EndDeferredDrawing();
    EXPECT_TRUE(host.Presented().empty());
    EXPECT_EQ(callbacks.calls, callbacksBefore);
    EXPECT_EQ(Selected(), std::vector<int>{1}) << "the selection itself is not deferred";
    panel.EndDeferredDrawing();
    EXPECT_EQ(host.Presented().size(), 1u);
    EXPECT_EQ(callbacks.calls, callbacksBefore + 1);
    const Surface deferred = host.Screen();

    panel.ShowHex(2, 1);
    panel.ShowHexSelection(1, 1, second, 1);
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < Width(); ++x)
            ASSERT_EQ(At(x, y), deferred.Pixel(x, y) & kColourMask) << x << ", " << y;
    EXPECT_EQ(At(212 + 33, 60), CellColour(kWeaponsId, 3, 0)) << "the selected gun's card";
}

} // namespace
} // namespace panel_test
