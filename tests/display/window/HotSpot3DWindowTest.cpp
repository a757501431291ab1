// The hot spot's outline in the 3D views of the map view on the demo battle, in a real
// window, judged by what the X server shows: on a hex holding units the outline still shows
// where the figures do not stand over it, as it does on an empty hex; and while it blinks,
// the new 3D picture shows it as soon as the switch to the view is done, although loading
// the 3D art took longer than a blink.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tests/display/window/DisplayWindowSupport.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

using namespace display_window_test;

constexpr Colour kHotSpotRed = Rgb(255, 0, 0);

struct HotSpot3DWindowTest : ::testing::TestWithParam<ViewMode>, DemoViewWindow<MapView> {
    void SetUp() override { Open(wxSize(800, 600), 500); }
    void TearDown() override { Close(); }

    // A hex away from the map's edges that shows units (or one that shows none), without
    // hex features, and with no higher hex in front of it to cover a part of its outline.
    HexPos HexWithUnits(bool withUnits) const {
        const HexMap& map = battle->map;
        for (int y = 2; y < map.Height() - 2; ++y)
            for (int x = 2; x < map.Width() - 2; ++x) {
                if (battle->HexShowsUnits(x, y) != withUnits || battle->HexFeatures(x, y) != 0)
                    continue;
                bool raisedInFront = false;
                for (const HexsideSet side : {HexsideSet::SW, HexsideSet::S, HexsideSet::SE}) {
                    int nx = 0, ny = 0;
                    raisedInFront = raisedInFront ||
                                    (map.Neighbour(side, x, y, nx, ny) &&
                                     map.ElevationLevelAt(nx, ny) > map.ElevationLevelAt(x, y));
                }
                if (!raisedInFront)
                    return {x, y};
            }
        return HexPos();
    }

    void ShowHotSpotIn3D(HexPos h) {
        view->MoveHotSpot(h.x, h.y);
        view->SetViewMode(GetParam(), false);
        ASSERT_EQ(view->GetViewMode(), GetParam());
        ASSERT_EQ(view->HotSpot(), h);
        ASSERT_TRUE(view->HotSpotShown());
    }

    // The share of the points along the hot spot's outline, in steps of 2 pixels, that the
    // screen shows in the outline's red within one pixel.
    double RedShareAlongOutline(HexPos h, const Surface& shown) const {
        const std::vector<Point> outline = view->InsetOutline(h.x, h.y);
        const int ox = view->ScrollOffsetX(), oy = view->ScrollOffsetY();
        int points = 0, red = 0;
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            const Point a = outline[i], b = outline[i + 1];
            const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 2;
            for (int s = 0; s <= steps; ++s) {
                const int x = a.x + (b.x - a.x) * s / std::max(steps, 1) - ox;
                const int y = a.y + (b.y - a.y) * s / std::max(steps, 1) - oy;
                if (x < 3 || y < 3 || x >= shown.Width() - 3 || y >= shown.Height() - 3)
                    continue;
                ++points;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = (shown.Pixel(x + dx, y + dy) & kColourMask) == kHotSpotRed;
                red += found ? 1 : 0;
            }
        }
        return points == 0 ? 0.0 : static_cast<double>(red) / points;
    }

    // What the screen shows once it shows the composite buffer.
    Surface ShownPicture() const {
        Surface shown;
        EXPECT_TRUE(RunEventsUntil([&] {
            return ScreenShowsBuffer(host->DrawingArea(), *view->CompositeBuffer(), shown);
        })) << "the screen never showed the view";
        return shown;
    }
};

TEST_P(HotSpot3DWindowTest, OutlineShowsOnAnEmptyHexAndAroundTheUnitsOfAnOccupiedOne) {
    view->SetBlinkHotSpot(false); // a steady outline: the blink would hide it half of the time
    for (const bool withUnits : {false, true}) {
        SCOPED_TRACE(withUnits ? "hex with units" : "empty hex");
        const HexPos h = HexWithUnits(withUnits);
        ASSERT_FALSE(h.IsNone());
        ShowHotSpotIn3D(h);
        const Surface shown = ShownPicture();
        // The figures stand on the hexside anchors and may cover a part of the outline;
        // most of it lies between them.
        EXPECT_GT(RedShareAlongOutline(h, shown), 0.5) << "hot spot (" << h.x << ", " << h.y << ")";
    }
}

TEST_P(HotSpot3DWindowTest, NewViewShowsTheBlinkingOutlineForAWholeBlink) {
    const HexPos h = HexWithUnits(true);
    ASSERT_FALSE(h.IsNone());
    view->SetBlinkHotSpot(true);
    view->MoveHotSpot(h.x, h.y);
    const wxStopWatch switching;
    view->SetViewMode(GetParam(), false); // loads the 3D art
    const long switchMs = switching.Time();
    const wxStopWatch sinceSwitch;
    const Surface shown = ShownPicture();
    const long period = static_cast<long>(MapView::kBlinkPeriodMs);
    ASSERT_LT(sinceSwitch.Time(), period * 4 / 5)
        << "the screen took too long to show the view to judge the blink";
    EXPECT_GT(RedShareAlongOutline(h, shown), 0.5)
        << "hot spot (" << h.x << ", " << h.y << "), the switch took " << switchMs << " ms";
    // The blink goes on from the new picture: the outline stays a whole blink.
    ASSERT_TRUE(RunEventsUntil([&] { return !view->HotSpotShown(); }));
    EXPECT_GE(sinceSwitch.Time(), period * 4 / 5) << "the switch took " << switchMs << " ms";
}

INSTANTIATE_TEST_SUITE_P(ViewModes, HotSpot3DWindowTest,
                         ::testing::Values(ViewMode::Normal3D, ViewMode::Half3D),
                         [](const ::testing::TestParamInfo<ViewMode>& info) {
                             return std::string(info.param == ViewMode::Normal3D ? "Normal3D"
                                                                                 : "Half3D");
                         });

} // namespace
