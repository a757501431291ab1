#include "display/HexGeometryView.h"

#include <gtest/gtest.h>

#include <random>

#include "common/MapTables.h"
#include "platform/Canvas.h"

namespace {

// Sets the view mode, which only the terrain layer changes in the program.
class GeometryProbe : public HexGeometryView {
public:
    using HexGeometryView::HexGeometryView;
    void SetMode(ViewMode m) { viewMode = m; }
};

struct HexGeometryViewTest : ::testing::Test {
    HexMap map{10, 8};
    GeometryProbe view{map};
};

TEST_F(HexGeometryViewTest, CentresAndSizesInEveryMode) {
    struct Case {
        ViewMode mode;
        Point centre00, centre10;
        int width, height;
    };
    for (const Case& c : {Case{ViewMode::Normal2D, {52, 90}, {104, 60}, 572, 570},
                          Case{ViewMode::Half2D, {26, 45}, {52, 30}, 286, 285},
                          Case{ViewMode::Normal3D, {150, 215}, {300, 172}, 1650, 903},
                          Case{ViewMode::Half3D, {74, 107}, {148, 85}, 814, 451}}) {
        view.SetMode(c.mode);
        EXPECT_EQ((Point{view.HexCentreX(0, 0), view.HexCentreY(0, 0)}), c.centre00);
        EXPECT_EQ((Point{view.HexCentreX(1, 0), view.HexCentreY(1, 0)}), c.centre10);
        EXPECT_EQ(view.MapPixelWidth(), c.width);
        EXPECT_EQ(view.MapPixelHeight(), c.height);
    }
}

// Pixel and hex pairs: centres, the slanted sides of a hex, and pixels off the map.
TEST_F(HexGeometryViewTest, PixelToHexTable) {
    struct Case {
        ViewMode mode;
        Point pixel;
        HexPos hex;
    };
    const Case cases[] = {
        {ViewMode::Normal2D, {0, 0}, {0, 0}},
        {ViewMode::Normal2D, {52, 90}, {0, 0}},
        {ViewMode::Normal2D, {67, 119}, {0, 0}}, // bottom-right corner of (0, 0)
        {ViewMode::Normal2D, {77, 119}, {1, 1}}, // beyond its lower right side
        {ViewMode::Normal2D, {87, 90}, {0, 0}},  // its right corner, 36 pixels out
        {ViewMode::Normal2D, {88, 90}, {1, 1}},  // next column, lying higher
        {ViewMode::Normal2D, {52, 120}, {0, 1}}, // next row
        {ViewMode::Normal2D, {104, 30}, {1, 0}}, // top of an odd column
        {ViewMode::Normal2D, {104, 89}, {1, 0}},
        {ViewMode::Normal2D, {104, 90}, {1, 1}},
        {ViewMode::Normal2D, {311, 359}, {5, 5}},
        {ViewMode::Normal2D, {296, 330}, {5, 5}}, // top-left corner of (5, 5)
        {ViewMode::Normal2D, {286, 330}, {4, 4}}, // left of it: the right corner of (4, 4)
        {ViewMode::Normal2D, {5000, 5000}, {9, 7}},
        {ViewMode::Normal2D, {-300, -300}, {0, 0}},
        // Left of the map, beside hex (0, 0) of the lower-lying even column 0.
        {ViewMode::Normal2D, {-60, 95}, {0, 0}},
        {ViewMode::Normal2D, {-60, 121}, {0, 1}},
        {ViewMode::Half2D, {26, 45}, {0, 0}},
        {ViewMode::Half2D, {39, 59}, {1, 1}},
        {ViewMode::Half2D, {38, 59}, {1, 1}},
        {ViewMode::Half2D, {33, 59}, {0, 0}},
        {ViewMode::Normal3D, {150, 215}, {0, 0}},
        {ViewMode::Normal3D, {300, 172}, {1, 0}},
        {ViewMode::Normal3D, {300, 215}, {1, 1}},
        {ViewMode::Half3D, {74, 107}, {0, 0}},
        {ViewMode::Half3D, {148, 106}, {1, 0}}, // last row of (1, 0)
        {ViewMode::Half3D, {148, 107}, {1, 1}},
    };
    for (const Case& c : cases) {
        view.SetMode(c.mode);
        EXPECT_EQ(view.PixelToHex(c.pixel.x, c.pixel.y), c.hex)
            << int(c.mode) << " (" << c.pixel.x << ", " << c.pixel.y << ")";
    }
    // Every hex centre maps back to its hex, in every mode.
    for (ViewMode m :
         {ViewMode::Normal2D, ViewMode::Half2D, ViewMode::Normal3D, ViewMode::Half3D}) {
        view.SetMode(m);
        for (int x = 0; x < map.Width(); ++x)
            for (int y = 0; y < map.Height(); ++y)
                ASSERT_EQ(view.PixelToHex(view.HexCentreX(x, y), view.HexCentreY(x, y)),
                          HexPos(x, y));
    }
}

TEST_F(HexGeometryViewTest, RaisedHexClaimsItsTopFace) {
    map.Cell(4, 3).level = 3;
    view.SetMode(ViewMode::Normal3D);
    EXPECT_EQ(view.HexCentreY(4, 4) - view.HexCentreY(4, 3), 86 + 36);
    // A pixel of (4, 3)'s top face that lies over (4, 2)'s box selects the raised hex.
    const int cx = view.HexCentreX(4, 3), cy = view.HexCentreY(4, 3);
    EXPECT_EQ(view.PixelToHex(cx, cy - 40), HexPos(4, 3));
    map.Cell(4, 3).level = 0;
    EXPECT_EQ(view.PixelToHex(cx, cy - 40), HexPos(4, 2));
}

// The map as drawn: every hex's block filled in the colour of its hex, in the order the
// terrain layer paints them (3D: row by row, odd columns first; 2D: column by column), on a
// picture that reaches far enough above the map for the highest blocks of the top row.
struct DrawnMap {
    static constexpr int kAbove = 200;
    Surface picture;

    explicit DrawnMap(const HexGeometryView& view)
        : picture(view.MapPixelWidth() + view.ColumnPitch(), view.MapPixelHeight() + kAbove) {
        Canvas canvas(picture);
        canvas.SetViewportOrigin({0, kAbove});
        canvas.SetPen({PenStyle::Null, 1, 0});
        const int w = view.Map().Width(), h = view.Map().Height();
        auto paint = [&](int x, int y) {
            canvas.SetBrush({BrushStyle::Solid, Colour(Id(HexPos(x, y)))});
            canvas.Polygon(view.BlockOutline(x, y));
        };
        if (Is3D(view.GetViewMode())) {
            for (int y = 0; y < h; ++y)
                for (int odd : {1, 0})
                    for (int x = odd; x < w; x += 2)
                        paint(x, y);
        } else {
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y)
                    paint(x, y);
        }
    }
    static std::uint32_t Id(HexPos h) { return 1 + h.x + 256 * h.y; }
    // Every drawn pixel whose hex PixelToHex misses, with the count of drawn pixels.
    int Misses(const HexGeometryView& view, int& drawn, std::string& first) const {
        int misses = 0;
        for (int py = 0; py < picture.Height(); ++py) {
            for (int px = 0; px < picture.Width(); ++px) {
                const std::uint32_t id = picture.Pixel(px, py) & 0xFFFFFF;
                if (id == 0)
                    continue;
                ++drawn;
                const HexPos got = view.PixelToHex(px, py - kAbove);
                if (Id(got) == id)
                    continue;
                if (misses++ == 0)
                    first = "pixel (" + std::to_string(px) + ", " + std::to_string(py - kAbove) +
                            ") drawn by (" + std::to_string((id - 1) % 256) + ", " +
                            std::to_string((id - 1) / 256) + "), picked (" + std::to_string(got.x) +
                            ", " + std::to_string(got.y) + ")";
            }
        }
        return misses;
    }
};

// A click picks the hex drawn at that pixel, in every mode and over every elevation: each
// pixel of each block round-trips to the hex on top there.
TEST_F(HexGeometryViewTest, EveryDrawnPixelPicksTheHexOnTop) {
    std::mt19937 levels(20261216);
    for (int round = 0; round < 3; ++round) {
        map = HexMap(round == 0 ? 4 : 10, round == 0 ? 6 : 7);
        for (int x = 0; x < map.Width(); ++x)
            for (int y = 0; y < map.Height(); ++y)
                map.Cell(x, y).level = round == 0 ? 0 : static_cast<int>(levels() % kLevelCount);
        if (round == 0)
            map.Cell(1, 3).level = 11; // far above its northern neighbours
        for (ViewMode m :
             {ViewMode::Normal2D, ViewMode::Half2D, ViewMode::Normal3D, ViewMode::Half3D}) {
            view.SetMode(m);
            const DrawnMap drawn(view);
            int pixels = 0;
            std::string first;
            EXPECT_EQ(drawn.Misses(view, pixels, first), 0)
                << "round " << round << ", mode " << int(m) << ": " << first;
            EXPECT_GT(pixels, map.Width() * map.Height() * view.ColumnPitch());
        }
    }
    // The raised hex is picked at its own centre.
    map = HexMap(4, 6);
    map.Cell(1, 3).level = 11;
    view.SetMode(ViewMode::Normal3D);
    EXPECT_EQ(view.PixelToHex(view.HexCentreX(1, 3), view.HexCentreY(1, 3)), HexPos(1, 3));
}

TEST_F(HexGeometryViewTest, PixelRectangleToHexRange) {
    int fx, fy, cols, rows;
    view.PixelRectToHexRange(286, 330, 52, 60, fx, fy, cols, rows);
    EXPECT_EQ(fx, 4);
    EXPECT_EQ(fy, 4);
    EXPECT_EQ(cols, 4);
    EXPECT_EQ(rows, 3);
    view.PixelRectToHexRange(460, 480, 200, 200, fx, fy, cols, rows);
    EXPECT_EQ(fx + cols, map.Width());
    EXPECT_EQ(fy + rows, map.Height());
    view.SetMode(ViewMode::Normal3D);
    view.PixelRectToHexRange(0, 0, 10, 10, fx, fy, cols, rows);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(rows, 3);
}

TEST_F(HexGeometryViewTest, OutlinesAndContours) {
    const auto o = view.HexOutline(0, 0);
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[0], (Point{36, 60}));
    EXPECT_EQ(o[2], (Point{88, 90}));
    EXPECT_EQ(o[5], (Point{16, 90}));
    EXPECT_EQ(o[2].x - o[5].x, 72); // wider than the column pitch: columns interlock
    EXPECT_EQ(view.InsetOutline(0, 0), o);
    EXPECT_EQ(view.BlockOutline(0, 0).size(), 9u);

    // Inside the map with equal neighbours: left, top-left, top-right, right; nothing drawn.
    HexGeometryView::Contour c = view.ContourPolyline(4, 4);
    ASSERT_EQ(c.points.size(), 4u);
    EXPECT_EQ(c.draw, (std::vector<bool>{false, false, false}));
    // A north neighbour of another level draws the top edge.
    map.Cell(4, 3).level = 2;
    c = view.ContourPolyline(4, 4);
    EXPECT_EQ(c.draw, (std::vector<bool>{false, true, false}));
    // Column 0 has no SW neighbour: the line starts at the bottom-left corner.
    c = view.ContourPolyline(0, 4);
    EXPECT_EQ(c.points.size(), 5u);
    Point a, b;
    bool draw = true;
    EXPECT_FALSE(view.BottomEdge(4, 4, a, b, draw));
    EXPECT_TRUE(view.BottomEdge(4, map.Height() - 1, a, b, draw));
    EXPECT_EQ(b.x - a.x, 32);

    view.SetMode(ViewMode::Normal3D);
    const auto anchors = view.HexsideAnchors(2, 2);
    EXPECT_EQ(anchors[0].y, view.HexCentreY(2, 2) - 32);
    EXPECT_EQ(anchors[1].x, view.HexCentreX(2, 2) + 48);
    const auto inset = view.InsetOutline(2, 2);
    EXPECT_EQ(inset[0].y, view.HexOutline(2, 2)[0].y + 1);
}

} // namespace
