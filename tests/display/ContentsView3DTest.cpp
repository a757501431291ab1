// The contents layer's 3D views on a small battle, drawn from the fixture art set (every
// cell a flat colour naming its sheet, column and row).
#include <gtest/gtest.h>

#include "common/SquadNode.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "display/ContentsView.h"
#include "platform/HeadlessHost.h"
#include "tests/display/FixtureArt.h"
#include "tests/rules/StackHelpers.h"
#include "tests/support/FogAnswered.h"

namespace {

using fixture_art::CellColour;
using Battle = test_support::FogAnswered<FireCheck>;

constexpr int kNormal3D = 52, kSymbols3D = 86, kBases = 90, kRifles = 94, kRadio = 96;
constexpr std::int32_t kAmerican = 15;

class Probe : public ContentsView {
public:
    using ContentsView::ContentsView;
    const BitmapSurface* Symbols3D() const { return symbols3D.full.get(); }
};

struct ContentsView3DTest : ::testing::Test {
    fixture_art::Set art{"contents3d"};
    Battle b;
    std::unique_ptr<SquadNode> squad = std::make_unique<SquadNode>(kAmerican, nullptr);
    std::unique_ptr<WeaponNode> radio = std::make_unique<WeaponNode>(kAmerican, nullptr);
    WeaponRecord radioRecord;
    std::unique_ptr<Probe> view;
    HeadlessHost host{800, 600};

    ContentsView3DTest() {
        squad->SetStrength(6);
        radioRecord.flags = WeaponFlags::kRadio;
        radio->SetWeaponRecord(&radioRecord);
        b.map = HexMap(12, 9);
        b.LoadData();
    }
    void TearDown() override { view.reset(); }
    void Create() {
        view = std::make_unique<Probe>(b);
        ASSERT_TRUE(view->Create(host));
        view->SetBlinkHotSpot(false);
        view->ShowHexOutlines(false);
        view->MoveHotSpot(6, 4);
        view->SetViewMode(ViewMode::Normal3D, false);
    }
    UnitStack::Node* Place(int x, int y, const UnitNode* type, HexsideSet side) {
        UnitStack::Node* n = rules_test::PlaceUnit(b, x, y, type, -1, 0);
        n->value.displaySide = side;
        return n;
    }
    Colour ShownAt(int x, int y, int dx, int dy) const {
        return host.Screen().Pixel(view->HexCentreX(x, y) - view->ScrollOffsetX() + dx,
                                   view->HexCentreY(x, y) - view->ScrollOffsetY() + dy) &
               kColourMask;
    }
    Colour AtAnchor(int x, int y, int side, int dx, int dy) const {
        const Point a = view->HexsideAnchors(x, y)[static_cast<std::size_t>(side)];
        return host.Screen().Pixel(a.x - view->ScrollOffsetX() + dx,
                                   a.y - view->ScrollOffsetY() + dy) &
               kColourMask;
    }
};

TEST_F(ContentsView3DTest, FiguresStandOnTheirAnchorsWithTheirTeamsSheet) {
    Place(6, 4, squad.get(), HexsideSet::N);
    Place(6, 4, radio.get(), HexsideSet::N); // carried by the squad: not drawn itself
    Place(5, 4, squad.get(), HexsideSet::S);
    Place(5, 4, squad.get(), HexsideSet::S); // the later of the two is drawn
    b.StackAt(5, 4).Tail()->value.facing = HexsideSet::SE;
    Create();
    // A squad followed by a radio is drawn from sheet "g", row 3 for strength 6, 16 pixels
    // above its anchor; the base plate shows below the figure.
    EXPECT_EQ(AtAnchor(6, 4, 0, 0, -16), CellColour(kRadio, 0, 3));
    EXPECT_EQ(AtAnchor(6, 4, 0, 0, 60), CellColour(kBases, 0, 0));
    EXPECT_EQ(AtAnchor(5, 4, 3, 0, -16), CellColour(kRifles, 2, 3));
}

TEST_F(ContentsView3DTest, AHigherHexInFrontCoversTheFigures) {
    b.map.Cell(5, 5).level = 3; // south-east of (4, 4)
    Place(4, 4, squad.get(), HexsideSet::NE);
    Create();
    // Inside the raised block the terrain shows; beside it the figure does.
    EXPECT_EQ(ShownAt(4, 4, 90, 10), CellColour(kNormal3D, view->TileVariant(5, 5, 6), 3));
    EXPECT_EQ(ShownAt(4, 4, 20, -28), CellColour(kRifles, 0, 3));
    // Without the raised hex the figure shows at both points.
    b.map.Cell(5, 5).level = 0;
    view->RedrawAll();
    EXPECT_EQ(ShownAt(4, 4, 90, 10), CellColour(kRifles, 0, 3));
}

TEST_F(ContentsView3DTest, SwitchingLoadsTheSheetsOnceAndCentresOnTheHotSpot) {
    view = std::make_unique<Probe>(b);
    ASSERT_TRUE(view->Create(host));
    EXPECT_EQ(view->Symbols3D(), nullptr);
    view->MoveHotSpot(8, 5);
    view->SetViewMode(ViewMode::Normal3D, false);
    const BitmapSurface* symbols = view->Symbols3D();
    ASSERT_NE(symbols, nullptr);
    int columns = 0, rows = 0;
    view->VisibleHexCount(columns, rows);
    EXPECT_EQ(view->HPos(), std::max(0, 8 - columns / 2));
    view->SetViewMode(ViewMode::Normal2D, false);
    view->SetViewMode(ViewMode::Half3D, true);
    EXPECT_EQ(view->Symbols3D(), symbols);
    EXPECT_EQ(view->GetViewMode(), ViewMode::Half3D);
    // Smoke shows its 3D symbol above the units.
    view->SetViewMode(ViewMode::Normal3D, false);
    b.smoke.At(8, 5) = 0;
    view->Redraw(false);
    EXPECT_EQ(ShownAt(8, 5, 0, 0), CellColour(kSymbols3D, 6, 0));
}

} // namespace
