// The counter and animation layers of the map view on a small battle, drawn from the
// fixture art set (every cell a flat colour naming its sheet, column and row).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/FormationNode.h"
#include "common/HexFeature.h"
#include "common/LoadRecord.h"
#include "common/NearestAssignedOrg.h"
#include "common/ObjectiveCell.h"
#include "common/SquadNode.h"
#include "display/AnimationView.h"
#include "platform/Clock.h"
#include "platform/HeadlessHost.h"
#include "tests/display/FixtureArt.h"
#include "tests/rules/StackHelpers.h"
#include "tests/support/FogAnswered.h"

namespace {

using fixture_art::CellColour;
using Battle = test_support::FogAnswered<FireCheck>;

// The fixture art puts the sheet number in each cell's colour, so these constants let a pixel
// check tell which sheet was drawn last at that point.
constexpr int kSymbols = 2, kUnits = 36, kAmericanSheet = 48;
constexpr std::int32_t kAmerican = 15; // side 0

// Counts pixels whose colours differ, ignoring bits outside kColourMask. Surfaces of unequal size
// give -1 rather than 0, so a caller that expects 0 fails on a size change too.
int DifferingPixels(const Surface& a, const Surface& b) {
    if (a.GetSize() != b.GetSize())
        return -1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += (a.Pixel(x, y) & kColourMask) != (b.Pixel(x, y) & kColourMask);
    return n;
}

// Tests share one order of calls: NewBattle sizes the map and loads the data, then units, features
// and objectives are placed, then Create builds the view over b. The squad is owned here and
// handed to the stacks as a plain pointer, so one squad can stand in several hexes.
struct CounterViewTest : ::testing::Test {
    fixture_art::Set art{"counters"};
    Battle b;
    std::unique_ptr<SquadNode> squad = std::make_unique<SquadNode>(kAmerican, nullptr);
    std::unique_ptr<AnimationView> view;
    HeadlessHost host{600, 500};
    ManualClock clock;

    // The manual clock goes in before a view exists, so the animations' sleeps are added up in
    // TotalSlept and the tests can check exact times.
    void SetUp() override {
        squad->SetName("Squad");
        squad->SetStrength(6);
        Clock::Install(&clock);
    }
    void TearDown() override {
        // The view must go first: host and clock are declared after it and would otherwise be
        // destroyed before it, and the clock is still installed at this point.
        view.reset();
        Clock::Install(nullptr);
    }
    // ASSERT_TRUE needs a function returning void and on failure leaves only this helper, not the
    // test that called it.
    void NewBattle(int w, int h) {
        b.map = HexMap(w, h);
        ASSERT_TRUE(b.LoadData());
    }
    void Create() {
        view = std::make_unique<AnimationView>(b);
        ASSERT_TRUE(view->Create(host));
        // With the hot spot's blinking off, the pixel checks depend only on what a test sets up.
        view->SetBlinkHotSpot(false);
    }
    // Hex centres are in map pixels, so the scroll offset is taken off to reach the screen pixel.
    // The dx and dy shift looks past whatever covers the centre: 28 pixels left is still inside a
    // 64-pixel counter, which reaches 32 pixels from its middle.
    Colour ShownAt(int x, int y, int dx = 0, int dy = 0) const {
        return host.Screen().Pixel(view->HexCentreX(x, y) - view->ScrollOffsetX() + dx,
                                   view->HexCentreY(x, y) - view->ScrollOffsetY() + dy) &
               kColourMask;
    }
};

TEST_F(CounterViewTest, ASquadsCounterSymbolAndHighlight) {
    NewBattle(12, 8);
    UnitStack::Node* unit = rules_test::PlaceUnit(b, 3, 3, squad.get(), -1, 0);
    Create();
    // NATO symbol 54 over the nation's counter, both 64 x 64 at the hex centre.
    EXPECT_EQ(ShownAt(3, 3), CellColour(kSymbols, 54 % 12, 54 / 12));
    // Without NATO symbols the unit's picture covers the centre but not the counter's left edge,
    // so two points are read: the centre for the picture and 28 pixels left for the counter
    // beneath.
    view->UseNatoSymbols(false);
    EXPECT_EQ(ShownAt(3, 3), CellColour(kUnits, 0, 0));
    EXPECT_EQ(ShownAt(3, 3, -28, 0), CellColour(kAmericanSheet, 0, 0));
    // Moved units highlighted: the counter's next cell; the menu toggles.
    unit->value.movementUsed = 2;
    // Kind 3 picks out units that have used movement. The check that follows reads the screen
    // without asking for a redraw, so the setter has to repaint by itself.
    view->SetUnitHighlight(3);
    EXPECT_EQ(ShownAt(3, 3, -28, 0), CellColour(kAmericanSheet, 1, 0));
    view->SetAlternativeHighlighting(true);
    EXPECT_EQ(ShownAt(3, 3, -28, 0), CellColour(kAmericanSheet, 2, 0));
    // Choosing the kind that is already on switches highlighting off: the kind becomes -1 and the
    // counter returns to cell 0, even though the alternative style is still set.
    view->SetUnitHighlight(3);
    EXPECT_EQ(view->HighlightKind(), -1);
    EXPECT_EQ(ShownAt(3, 3, -28, 0), CellColour(kAmericanSheet, 0, 0));
    // Units off: only the units-present mark.
    view->ShowUnits(false);
    EXPECT_EQ(ShownAt(3, 3), CellColour(kSymbols, 0, 0));
}

TEST_F(CounterViewTest, SpecialMarkersOnTopStandInForTheCounters) {
    NewBattle(12, 8);
    rules_test::PlaceUnit(b, 3, 3, squad.get(), -1, 0);
    // The feature is set before Create, so the view's first painting already includes it.
    b.SetHexFeature(3, 3, HexFeature::kApMine); // nobody's mines: known to all
    Create();
    EXPECT_EQ(view->FeatureMarkerCell(3, 3), 6);
    EXPECT_EQ(ShownAt(3, 3), CellColour(kSymbols, 54 % 12, 54 / 12)); // the counter on top
    view->SetSpecialMarkersOnTop(true);
    // Symbol cells are numbered along rows of 12, so marker 6 lies in column 6 of row 0, while the
    // counter's symbol 54 lies in column 6 of row 4. The row alone tells the two apart here.
    EXPECT_EQ(ShownAt(3, 3), CellColour(kSymbols, 6, 0));
}

TEST_F(CounterViewTest, FloatingTextOverItsBackdropUntilHidden) {
    NewBattle(12, 8);
    Create();
    // Taken before the text appears, at a point the backdrop covers but the letters need not, so
    // the last check can show that hiding the text brings the old pixel back.
    const Colour before = ShownAt(4, 4, -28, 0);
    std::vector<CanvasText> texts;
    // Texts are recorded only between this call and the one with nullptr, which must come before
    // the vector goes out of scope.
    Canvas::RecordTexts(&texts);
    view->ShowFloatingText("Hit", 4, 4, true);
    Canvas::RecordTexts(nullptr);
    EXPECT_EQ(ShownAt(4, 4, -28, 0), CellColour(kSymbols, 37 % 12, 37 / 12));
    ASSERT_EQ(texts.size(), 2u);
    const Rect box =
        Rect::FromSize(view->HexCentreX(4, 4) - 26, view->HexCentreY(4, 4) - 30, 52, 60);
    EXPECT_EQ(texts[0].text, "Hit");
    EXPECT_EQ(texts[0].box, box);
    EXPECT_EQ(texts[0].colour, Rgb(0, 0, 0));
    // The text is drawn twice: first in black in the box itself, then in white one pixel up and
    // left, which leaves the black as a shadow. The order matters, since the later draw lies on
    // top.
    EXPECT_EQ(texts[1].box, box.Offset(-1, -1));
    EXPECT_EQ(texts[1].colour, Rgb(255, 255, 255));
    EXPECT_EQ(texts[0].font, (Font{"Arial", 18, Font::kBold}));
    view->SetFloatingTextShown(false);
    EXPECT_EQ(ShownAt(4, 4, -28, 0), before);
}

TEST_F(CounterViewTest, ObjectivesWithAndWithoutOwnerAndTheirValues) {
    NewBattle(12, 8);
    // The first objective is held by side 0 and the second by nobody. The second's value is
    // negative, yet it is written as 7, without its sign.
    b.objectives.At(2, 2) = {5, ObjectiveKind::kNormal, kAmerican};
    b.objectives.At(5, 2) = {-7, ObjectiveKind::kCapture, -1}; // nobody holds it
    Create();
    std::vector<CanvasText> texts;
    Canvas::RecordTexts(&texts);
    // Create has already painted once, before recording began, so a fresh redraw is needed to
    // catch the values.
    view->Redraw(false);
    Canvas::RecordTexts(nullptr);
    EXPECT_EQ(ShownAt(2, 2, 0, 28), CellColour(kAmericanSheet, 6, 0));
    // Only the red part, which carries the sheet number, is compared, so no cell of the nation's
    // sheet would pass for the unowned objective.
    EXPECT_NE(RedOf(ShownAt(5, 2, 0, 28)), kAmericanSheet);
    std::vector<std::string> values;
    for (const CanvasText& t : texts)
        values.push_back(t.text);
    EXPECT_EQ(values, (std::vector<std::string>{"5", "7"}));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].box,
              Rect::FromSize(view->HexCentreX(2, 2) - 32, view->HexCentreY(2, 2) - 32, 64, 64));
    EXPECT_EQ(texts[0].font, (Font{"Small Font", 10, Font::kNormal}));
    // The zoomed-out view writes no values.
    texts.clear();
    Canvas::RecordTexts(&texts);
    view->SetViewMode(ViewMode::Half2D, false);
    Canvas::RecordTexts(nullptr);
    EXPECT_TRUE(texts.empty());
}

TEST_F(CounterViewTest, OrganisationColoursAndTheNearestAssignedOrganisation) {
    FormationNode a(kAmerican, nullptr, 3);
    a.SetName("A");
    EXPECT_EQ(CounterView::NameHash(a.Name()), 325);
    EXPECT_EQ(CounterView::OrgColour(&a), Rgb(153, 0, 51));

    // The parents form one chain, unit to platoon to company to battalion, while other has the
    // same level as the battalion but lies outside the chain.
    FormationNode battalion(kAmerican, nullptr, 2), other(kAmerican, nullptr, 2);
    FormationNode company(kAmerican, &battalion, 3), platoon(kAmerican, &company, 4);
    SquadNode unit(kAmerican, &platoon);
    struct Case {
        std::vector<const OobNode*> list;
        const OobNode* nearest;
    };
    // The first two cases hold the same organisations in both orders, so the answer must come from
    // the distance up the unit's chain and not from the place in the list. An unrelated
    // organisation is passed over, and a list with no superior of the unit gives nullptr.
    const Case cases[] = {{{&battalion, &platoon}, &platoon},
                          {{&platoon, &battalion}, &platoon},
                          {{&company, &other}, &company},
                          {{&other}, nullptr},
                          {{}, nullptr}};
    for (const Case& c : cases) {
        PtrList<const OobNode> list;
        for (const OobNode* n : c.list)
            list.Append(n);
        EXPECT_EQ(NearestAssignedOrg(list, &unit), c.nearest);
    }
}

TEST_F(CounterViewTest, CommandedHighlightAndResetEmptiesTheLists) {
    NewBattle(12, 8);
    FormationNode company(kAmerican, nullptr, 3);
    SquadNode member(kAmerican, &company);
    Create();
    PtrList<const OobNode> local, none;
    local.Append(&company);
    // Handing over the lists also switches the highlight to kind 6. Only the company is listed,
    // yet its member counts as commanded, because the test goes up through the parents.
    view->SetCommandedOrgs(local, none);
    EXPECT_EQ(view->HighlightKind(), 6);
    EXPECT_TRUE(view->IsCommandedByLocalPlayer(&member));
    view->ResetView();
    EXPECT_FALSE(view->IsCommandedByLocalPlayer(&member));
}

TEST_F(CounterViewTest, TargetHighlightLeavesTheBlockedHexAndIgnoresHexesOffTheMap) {
    NewBattle(12, 8);
    UnitStack::Node* firer = rules_test::PlaceUnit(b, 1, 1, squad.get(), -1, 0);
    rules_test::PlaceUnit(b, 6, 4, squad.get(), -1, 0);
    Create();
    // The battle holds a single blocked hex. Drawing the target highlight with a firing unit must
    // leave it at the value set here, whatever is asked of the battle on the way.
    b.SetBlockedHex({4, 4});
    view->SetTargetHighlight(1, 1);
    view->AddFiringUnit(firer);
    view->Redraw(false);
    EXPECT_EQ(b.BlockedHex(), HexPos(4, 4));
    // Off the 12 x 8 map on both axes: the column is negative and the row is past the last one.
    view->SetTargetHighlight(-3, 40);
    view->AddFiringUnit(firer);
    view->Redraw(false); // no hex to fire from: nothing is asked
    // Earlier presents are dropped so that the empty list speaks only for the two calls below,
    // whose hexes lie right and left of the map.
    host.ClearPresented();
    view->ShowFloatingText("Hit", 30, 2, true);
    view->ShowHexExplosion({-1, 0});
    EXPECT_TRUE(host.Presented().empty());
}

TEST_F(CounterViewTest, JumpMapMarksBySize) {
    NewBattle(40, 20);
    rules_test::PlaceUnit(b, 10, 6, squad.get(), -1, 0);
    Create();
    for (int w : {200, 160}) {
        // The starting colour matches neither the mark nor its border, so a pixel that was left
        // alone cannot pass.
        Surface s(w, 100, Rgb(1, 2, 3));
        Canvas dc(s);
        view->DrawJumpMap(dc, w, 100);
        const Point c =
            view->ScaleToMiniature(view->HexCentreX(10, 6), view->HexCentreY(10, 6), w, 100);
        EXPECT_EQ(s.Pixel(c.x, c.y), Rgb(0, 0, 255)) << w;
        // 200 wide: marks of 200 / 40 + 1 = 6 pixels with a black border; 160: 6 x 6 solid.
        const Colour edge = s.Pixel(c.x - 3, c.y);
        EXPECT_EQ(edge, w == 200 ? Rgb(0, 0, 0) : Rgb(0, 0, 255)) << w;
    }
}

// A battle whose local player cannot see one hex's units.
struct HidingBattle : Battle {
    HexPos unseen;
    // Only the one hex is forced to hidden; the others keep the answer of the battle beneath.
    bool HexShowsUnits(std::int32_t x, std::int32_t y) const override {
        return HexPos(x, y) != unseen && Battle::HexShowsUnits(x, y);
    }
};

TEST_F(CounterViewTest, JumpMapMarksNoHexWhoseUnitsAreUnseen) {
    HidingBattle hiding;
    hiding.map = HexMap(40, 20);
    ASSERT_TRUE(hiding.LoadData());
    rules_test::PlaceUnit(hiding, 10, 6, squad.get(), -1, 0);
    rules_test::PlaceUnit(hiding, 20, 6, squad.get(), -1, 0);
    hiding.unseen = {20, 6};
    // A plain CounterView is enough here, as the jump map needs no animation. It refers to hiding,
    // which is declared earlier and so outlives it.
    CounterView counters(hiding);
    HeadlessHost other(600, 500);
    ASSERT_TRUE(counters.Create(other));
    Surface s(200, 100, Rgb(1, 2, 3));
    Canvas dc(s);
    counters.DrawJumpMap(dc, 200, 100);
    auto at = [&](int x, int y) {
        const Point c = counters.ScaleToMiniature(counters.HexCentreX(x, y),
                                                  counters.HexCentreY(x, y), 200, 100);
        return s.Pixel(c.x, c.y);
    };
    EXPECT_EQ(at(10, 6), Rgb(0, 0, 255));
    EXPECT_NE(at(20, 6), Rgb(0, 0, 255));
}

TEST_F(CounterViewTest, TracerRunsItsDashesAndLeavesTheCompositeAsItWas) {
    NewBattle(12, 8);
    rules_test::PlaceUnit(b, 1, 3, squad.get(), -1, 0);
    Create();
    // A copy of the pixels, not a reference, so it keeps the state from before the shot for the
    // comparison.
    const Surface before = *view->CompositeBuffer();
    LoadRecord bullet;
    bullet.lethality = 10;
    view->AnimateFire(bullet, {1, 3}, {9, 3}, HexsideSet::NoDirection, 100, 0);
    EXPECT_EQ(DifferingPixels(*view->CompositeBuffer(), before), 0);
    EXPECT_GT(clock.TotalSlept(), 0u);

    // Strength 100: four dashes at a time; 20: one.
    for (auto [strength, most] : {std::pair{100, 4}, std::pair{20, 1}}) {
        FireTracer t;
        // The dash count is the strength divided by 25, rounded up and held to 4: (100 + 24) / 25
        // gives 4, (20 + 24) / 25 gives 1.
        t.Start({0, 0}, {400, 100}, 12, std::min((strength + 24) / 25, 4), 0);
        Surface s(500, 200);
        int widest = 0;
        // Dashes drawn less dashes erased is the number on the surface after a step. The peak is
        // tested because the count can be lower while the tracer enters and leaves.
        while (t.Step(s, {0, 0}))
            widest = std::max(widest, t.Drawn() - t.Erased());
        EXPECT_EQ(widest, most) << strength;
    }
}

TEST_F(CounterViewTest, HiddenAndSelfFireTakeTwentyTracerFrames) {
    NewBattle(12, 8);
    Create();
    LoadRecord dud; // no lethality, neither smoke nor illumination: not shown
    const Surface before = *view->CompositeBuffer();
    view->AnimateFire(dud, {1, 3}, {9, 3}, HexsideSet::NoDirection, 50, 0);
    // Total sleep keeps growing through the test, so each shot adds 20 frames of 50 ms: 1000, then
    // 2000, then 3000.
    EXPECT_EQ(clock.TotalSlept(), 20u * 50);
    LoadRecord bullet;
    bullet.lethality = 10;
    view->AnimateFire(bullet, {4, 4}, {4, 4}, HexsideSet::NoDirection, 50, 0);
    EXPECT_EQ(clock.TotalSlept(), 2 * 20u * 50);
    EXPECT_EQ(DifferingPixels(*view->CompositeBuffer(), before), 0);
    // A human side keeps the full frame times whatever the delays.
    view->DisableAnimationDelays();
    view->AnimateFire(dud, {1, 3}, {9, 3}, HexsideSet::NoDirection, 50, 0);
    EXPECT_EQ(clock.TotalSlept(), 3 * 20u * 50);
}

TEST_F(CounterViewTest, ExplosionsPlayTheirHexesAndLeaveTheComposite) {
    NewBattle(12, 8);
    Create();
    const Surface before = *view->CompositeBuffer();
    view->ShowHexExplosion({6, 4});
    EXPECT_EQ(view->ExplosionsStarted(), 1);
    EXPECT_EQ(clock.TotalSlept(), 21u * 100);
    LoadRecord shell;
    shell.lethality = 20;
    shell.explosionPicture = 2;
    shell.explosionLength = 5;
    shell.explosionRadius = 1;
    view->ShowFireResult(shell, {6, 4});
    // The counter runs on from the single explosion above, so the shell of radius 1 accounts for
    // three more.
    EXPECT_EQ(view->ExplosionsStarted(), 4);
    EXPECT_EQ(DifferingPixels(*view->CompositeBuffer(), before), 0);
}

// The blast's frames show on the screen while the composite buffer keeps only the map; each
// presents only the part around its hex, and the last frame takes the blast off.
TEST_F(CounterViewTest, BlastFramesPresentTheirPartAndLeaveTheScreenAsTheMap) {
    struct WatchingClock : ManualClock {
        std::function<void()> onSleep;
        // The hook runs before time moves on, so it sees the screen just as the finished frame
        // left it.
        void Sleep(std::uint32_t ms) override {
            if (onSleep)
                onSleep();
            ManualClock::Sleep(ms);
        }
    } watching;
    Clock::Install(&watching);
    NewBattle(12, 8);
    Create();
    const Surface map = *view->CompositeBuffer();
    // The composite buffer lines up with the client area, so both are read at the same x and y
    // with no scroll offset.
    const auto screenOffMap = [&] {
        int n = 0;
        for (int y = 0; y < host.Screen().Height(); ++y)
            for (int x = 0; x < host.Screen().Width(); ++x)
                n += (host.Screen().Pixel(x, y) & kColourMask) !=
                     (view->CompositeBuffer()->Pixel(x, y) & kColourMask);
        return n;
    };
    int blastFrames = 0;
    // Adds 1 for each sleep during which the screen differs from the buffer, however many pixels
    // differ.
    watching.onSleep = [&] { blastFrames += screenOffMap() > 0; };
    LoadRecord shell;
    shell.lethality = 20;
    shell.explosionPicture = 2;
    shell.explosionRadius = 1;
    host.ClearPresented();
    view->ShowFireResult(shell, {6, 4});
    // The hook refers to locals of this test, and the clock is itself a local. Both are detached
    // here because TearDown runs after they are gone.
    watching.onSleep = nullptr;
    Clock::Install(&clock);

    EXPECT_GE(blastFrames, 15); // the first frames' ellipses may still be inside the square
    EXPECT_EQ(screenOffMap(), 0);
    EXPECT_EQ(DifferingPixels(*view->CompositeBuffer(), map), 0);
    const std::vector<Rect>& presented = host.Presented();
    ASSERT_GE(presented.size(), 21u);
    const Rect client{0, 0, host.Screen().Width(), host.Screen().Height()};
    // The last present covers the whole client area, which is why the loop below stops one short
    // of the end.
    EXPECT_EQ(presented.back(), client);
    const int cx = view->HexCentreX(6, 4) - view->ScrollOffsetX();
    const int cy = view->HexCentreY(6, 4) - view->ScrollOffsetY();
    const int reach = 2 * view->HexHeight() + view->ExplosionCellSize();
    const Rect around{cx - reach, cy - reach, cx + reach, cy + reach};
    // A rectangle equal to its own intersection with the allowed area lies wholly inside it.
    // Writing i + 1 < size avoids the wrap that size - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < presented.size(); ++i)
        EXPECT_EQ(presented[i].Intersect(around), presented[i]) << "present " << i;
}

} // namespace
