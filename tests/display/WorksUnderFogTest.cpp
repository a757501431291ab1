// Mines, obstacles and fortifications under fog of war, in the 2D counter layer and the 3D
// contents layer: the owner of a hex's works is a side, and only that side's fog hides
// them. Drawn from the fixture art set (every cell a flat colour naming its sheet, column
// and row) and read back from the host's screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/HexFeature.h"
#include "display/ContentsView.h"
#include "platform/HeadlessHost.h"
#include "tests/display/FixtureArt.h"
#include "tests/support/FogAnswered.h"

namespace {

using fixture_art::CellColour;
using Battle = test_support::FogAnswered<FireCheck>;

constexpr int kSymbols = 2, kTerrain3D = 62, kSymbols3D = 86;
constexpr int kX = 3, kY = 3;

struct Feature {
    const char* name;
    std::uint32_t bit;
    int cell2D;   // of the map's 2D symbol sheet
    int symbol3D; // of the 3D symbols; -1: a 3D terrain object of row 10 (improved position)
};

constexpr Feature kFeatures[] = {
    {"ApMine", HexFeature::kApMine, 6, 2},
    {"Obstacles", HexFeature::kObstacles, 4, 4},
    {"Improved", HexFeature::kImproved, 8, -1},
};

struct WorksCase {
    int owner;
    int foggedSide;
    Feature feature;
    bool view3D;
};

std::string CaseName(const WorksCase& c) {
    return std::string(c.view3D ? "In3D" : "In2D") + c.feature.name + "OfSide" +
           std::to_string(c.owner) + "FogOnSide" + std::to_string(c.foggedSide);
}

std::string Name(const ::testing::TestParamInfo<WorksCase>& info) {
    return CaseName(info.param);
}

void PrintTo(const WorksCase& c, std::ostream* os) {
    *os << CaseName(c);
}

std::vector<WorksCase> Cases() {
    std::vector<WorksCase> cases;
    for (bool view3D : {false, true})
        for (const Feature& f : kFeatures)
            for (int owner = 0; owner < 2; ++owner)
                for (int fogged = 0; fogged < 2; ++fogged)
                    cases.push_back({owner, fogged, f, view3D});
    return cases;
}

class WorksUnderFog : public ::testing::TestWithParam<WorksCase> {
protected:
    fixture_art::Set art{"works-fog"};
    Battle b;
    std::unique_ptr<ContentsView> view;
    HeadlessHost host{800, 600};

    void SetUp() override {
        b.map = HexMap(8, 7);
        ASSERT_TRUE(b.LoadData());
        view = std::make_unique<ContentsView>(b);
        ASSERT_TRUE(view->Create(host));
        view->SetBlinkHotSpot(false);
        view->ShowHexOutlines(false);
        view->MoveHotSpot(0, 0);
        if (GetParam().view3D)
            view->SetViewMode(ViewMode::Normal3D, false);
    }
    void TearDown() override { view.reset(); }

    // Where the feature's mark lands: the hex centre, or the 3D objects' place above it.
    Point MarkPoint() const {
        const bool object3D = GetParam().view3D && GetParam().feature.symbol3D < 0;
        return {view->HexCentreX(kX, kY) - view->ScrollOffsetX(),
                view->HexCentreY(kX, kY) - view->ScrollOffsetY() -
                    (object3D ? view->ObjectOffset3D() : 0)};
    }
    Colour Shown() const {
        const Point p = MarkPoint();
        return host.Screen().Pixel(p.x, p.y) & kColourMask;
    }
    Colour Mark() const {
        const WorksCase& c = GetParam();
        if (!c.view3D)
            return CellColour(kSymbols, c.feature.cell2D % 12, c.feature.cell2D / 12);
        if (c.feature.symbol3D >= 0)
            return CellColour(kSymbols3D, c.feature.symbol3D % 12, c.feature.symbol3D / 12);
        return CellColour(kTerrain3D, (kX + kY) % 2, 10);
    }
};

TEST_P(WorksUnderFog, AreHiddenOnlyByTheFogOfTheSideThatOwnsThem) {
    const WorksCase& c = GetParam();
    // Nobody's units stand in the hex and the other side has not sighted it.
    b.fog[c.foggedSide] = true;
    view->RedrawAll();
    const Colour bare = Shown();
    ASSERT_NE(bare, Mark());
    b.SetHexFeature(kX, kY, c.feature.bit);
    b.fortificationOwner.At(kX, kY) = c.owner;
    view->RedrawAll();
    const bool hidden = c.owner == c.foggedSide;
    EXPECT_EQ(view->FeatureMarkerCell(kX, kY), hidden ? -1 : c.feature.cell2D);
    EXPECT_EQ(Shown(), hidden ? bare : Mark());
}

INSTANTIATE_TEST_SUITE_P(OwnerFogAndFeature, WorksUnderFog, ::testing::ValuesIn(Cases()), Name);

} // namespace
