#include "display/HexGeometryView.h"

#include <algorithm>
#include <bit>

#include "common/HexsideSet.h"
#include "common/MapTables.h"
#include "rules/HexSteps.h"

namespace {

struct Metrics {
    int hexHeight, halfHexHeight, columnPitch, halfColumnPitch, edgeHalf, lift, topMargin,
        sideStepX, sideStepY;
};

// By view mode; the half values are the table's own, not always exact halves.
constexpr Metrics kMetrics[4] = {
    {60, 30, 52, 26, 16, 0, 30, 0, 0},
    {30, 15, 26, 13, 8, 0, 15, 0, 0},
    {86, 43, 150, 75, 50, 12, 129, 10, 8},
    {43, 21, 74, 37, 25, 6, 64, 2, 2},
};

const Metrics& Of(ViewMode m) {
    return kMetrics[static_cast<int>(m) & 3];
}

// Division rounding towards minus infinity, for pixels left of or above the map.
int FloorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

} // namespace

HexGeometryView::HexGeometryView(const HexMap& map) : DirectDrawWindow(0, 0), hexMap(&map) {
    SetCursors({StockCursor::Arrow, nullptr, {}}, {StockCursor::Cross, nullptr, {}});
}

int HexGeometryView::HexHeight() const {
    return Of(viewMode).hexHeight;
}
int HexGeometryView::HalfHexHeight() const {
    return Of(viewMode).halfHexHeight;
}
int HexGeometryView::ColumnPitch() const {
    return Of(viewMode).columnPitch;
}
int HexGeometryView::HalfColumnPitch() const {
    return Of(viewMode).halfColumnPitch;
}
int HexGeometryView::HexEdgeHalf() const {
    return Of(viewMode).edgeHalf;
}
int HexGeometryView::ElevationLift() const {
    return Of(viewMode).lift;
}
int HexGeometryView::TopMargin() const {
    return Of(viewMode).topMargin;
}
int HexGeometryView::SideStepX() const {
    return Of(viewMode).sideStepX;
}
int HexGeometryView::SideStepY() const {
    return Of(viewMode).sideStepY;
}

int HexGeometryView::HexCentreX(int x, int) const {
    return ColumnPitch() * (x + 1);
}

int HexGeometryView::HexCentreY(int x, int y) const {
    const int offset = x % 2 ? HalfHexHeight() : HexHeight();
    return offset + y * HexHeight() + TopMargin() - Level(x, y) * ElevationLift();
}

int HexGeometryView::PointX(double fx) const {
    return static_cast<int>(ColumnPitch() * fx) + HalfColumnPitch();
}

int HexGeometryView::PointY(double fx, double fy) const {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    return (x % 2 ? 0 : HalfHexHeight()) + static_cast<int>(HexHeight() * fy) + TopMargin() -
           Level(x, y) * ElevationLift();
}

int HexGeometryView::MapPixelWidth() const {
    return ColumnPitch() * (hexMap->Width() + 1);
}

int HexGeometryView::MapPixelHeight() const {
    return HexHeight() * (hexMap->Height() + 1) + TopMargin();
}

HexPos HexGeometryView::PixelToHex(int px, int py) const {
    HexPos front;
    if (FrontHexAt(px, py, front))
        return front;
    return RowEstimate(px, py);
}

HexPos HexGeometryView::RowEstimate(int px, int py) const {
    const int P = ColumnPitch(), H = HexHeight(), Hh = HalfHexHeight();
    // The row is estimated in the column the pixel ends up in: a pixel left or right of the
    // map takes the border column's half-hex offset, so it gives the nearest border hex.
    const int x = std::clamp((px - HalfColumnPitch()) / P, 0, std::max(0, hexMap->Width() - 1));
    int r = x % 2 == 0 ? (py - TopMargin() - Hh) / H : (py - TopMargin()) / H;
    r = std::clamp(r, 0, std::max(0, hexMap->Height() - 1));
    // A hex raised by its elevation claims the part of its top face over the hex above.
    while (r + 1 < hexMap->Height() && py >= HexCentreY(x, r + 1) - Hh)
        ++r;
    return {x, r};
}

bool HexGeometryView::FrontHexAt(int px, int py, HexPos& hex) const {
    const int P = ColumnPitch(), H = HexHeight(), Hh = HalfHexHeight(), L = ElevationLift();
    const int reach = P - HexEdgeHalf(); // from a hex's centre to its left or right corner
    // A block spans from Hh above its centre to Hh + 2L below it, and its centre rises by
    // up to the highest level's lift: only a few rows of a few columns can hold the pixel.
    const int maxLift = (kLevelCount - 1) * L;
    const int firstColumn = std::max(0, FloorDiv(px - reach, P) - 1);
    const int lastColumn = std::min(hexMap->Width() - 1, FloorDiv(px + reach, P));
    // The painter's order: row by row, in each row the higher-lying odd columns first.
    auto paintOrder = [](int x, int y) { return 2 * y + (x % 2 == 0 ? 1 : 0); };
    bool found = false;
    for (int x = firstColumn; x <= lastColumn; ++x) {
        const int base = (x % 2 ? Hh : H) + TopMargin(); // centre of row 0 at level 0
        const int firstRow = std::max(0, FloorDiv(py - Hh - 2 * L - base, H));
        const int lastRow =
            std::min(hexMap->Height() - 1, FloorDiv(py + Hh + maxLift - base, H) + 1);
        for (int y = firstRow; y <= lastRow; ++y) {
            if (found && paintOrder(x, y) < paintOrder(hex.x, hex.y))
                continue;
            if (BlockContains(x, y, px, py)) {
                found = true;
                hex = HexPos(x, y);
            }
        }
    }
    return found;
}

bool HexGeometryView::BlockContains(int x, int y, int px, int py) const {
    // The pixel's centre, in doubled coordinates so that it stays integral. It never lies on
    // an edge: the corners are whole pixels and no slanted edge passes through a centre.
    const long sx = 2L * px + 1, sy = 2L * py + 1;
    const auto corners = BlockCorners(x, y);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const long ax = 2L * corners[i].x, ay = 2L * corners[i].y;
        const long bx = 2L * corners[i + 1].x, by = 2L * corners[i + 1].y;
        if (ax == bx && ay == by)
            continue; // the side walls have no height in 2D
        // The corners run clockwise on the screen: inside lies right of every edge.
        if ((bx - ax) * (sy - ay) - (by - ay) * (sx - ax) <= 0)
            return false;
    }
    return true;
}

void HexGeometryView::PixelRectToHexRange(int px, int py, int w, int h, int& firstX, int& firstY,
                                          int& columns, int& rows) const {
    const HexPos f = RowEstimate(px, py);
    firstX = f.x > 0 ? f.x - 1 : f.x;
    firstY = f.y > 0 ? f.y - 1 : f.y;
    const HexPos l = RowEstimate(px + w, py + h);
    columns = std::min(l.x - firstX + 2, hexMap->Width() - firstX);
    rows = std::min(l.y - firstY + (Is3D(viewMode) ? 3 : 2), hexMap->Height() - firstY);
}

std::vector<Point> HexGeometryView::HexOutline(int x, int y) const {
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int E = HexEdgeHalf(), P = ColumnPitch(), Hh = HalfHexHeight();
    return {{cx - E, cy - Hh}, {cx + E, cy - Hh}, {cx + P - E, cy}, {cx + E, cy + Hh},
            {cx - E, cy + Hh}, {cx + E - P, cy},  {cx - E, cy - Hh}};
}

std::vector<Point> HexGeometryView::InsetOutline(int x, int y) const {
    std::vector<Point> p = HexOutline(x, y);
    if (!Is3D(viewMode))
        return p;
    p[0].y += 1; // top corners down
    p[1].y += 1;
    p[6].y += 1;
    p[3].y -= 1; // bottom corners up
    p[4].y -= 1;
    p[5].x += 1; // left corner right
    p[2].x -= 1; // right corner left
    return p;
}

std::vector<Point> HexGeometryView::BlockOutline(int x, int y) const {
    const auto corners = BlockCorners(x, y);
    return {corners.begin(), corners.end()};
}

std::array<Point, 9> HexGeometryView::BlockCorners(int x, int y) const {
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int E = HexEdgeHalf(), P = ColumnPitch(), Hh = HalfHexHeight(), L2 = 2 * ElevationLift();
    return {{{cx - E, cy - Hh},
             {cx + E, cy - Hh},
             {cx + P - E, cy},
             {cx + P - E, cy + L2},
             {cx + E, cy + L2 + Hh},
             {cx - E, cy + L2 + Hh},
             {cx + E - P, cy + L2},
             {cx + E - P, cy},
             {cx - E, cy - Hh}}};
}

bool HexGeometryView::NeighbourLevel(int x, int y, int direction, int& level) const {
    // The neighbour found inline: a full redraw asks this several times of every hex.
    const auto bit = static_cast<unsigned>(direction);
    if (bit == 0 || bit > static_cast<unsigned>(HexsideSet::NW) || (bit & (bit - 1)) != 0)
        return false;
    HexPos n;
    if (!NeighbourAt(std::countr_zero(bit), x, y, hexMap->Width(), hexMap->Height(), n))
        return false;
    level = Level(n.x, n.y);
    return true;
}

HexGeometryView::Contour HexGeometryView::ContourPolyline(int x, int y) const {
    Contour c;
    ContourPolyline(x, y, c);
    return c;
}

void HexGeometryView::ContourPolyline(int x, int y, Contour& c) const {
    const bool d3 = Is3D(viewMode);
    const int G = Level(x, y);
    auto visible = [&](int direction) {
        int n = 0;
        if (!NeighbourLevel(x, y, direction, n))
            return false;
        return d3 ? n < G : n != G;
    };
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int E = HexEdgeHalf(), P = ColumnPitch(), Hh = HalfHexHeight();
    const int sx = SideStepX(), sy = SideStepY();
    const Point left{cx + E - P, cy}, topLeft{cx - E, cy - Hh}, topRight{cx + E, cy - Hh},
        right{cx + P - E, cy}, bottomLeft{cx - E, cy + Hh}, bottomRight{cx + E, cy + Hh};
    int sLevel = 0;
    const bool sExists = NeighbourLevel(x, y, HexsideSet::S, sLevel);
    const int sHigher = d3 && sExists && sLevel > G ? sLevel - G : 0;

    c.points.clear();
    c.draw.clear();
    auto add = [&](Point p, bool flag) {
        c.points.push_back(p);
        c.draw.push_back(flag);
    };
    int sw = 0;
    const bool swExists = NeighbourLevel(x, y, HexsideSet::SW, sw);
    if (swExists && (!d3 || sw == G)) {
        add(left, visible(HexsideSet::NW));
    } else if (d3 && swExists && sw > G) {
        const int k = sw - G;
        add({left.x + k * sx, left.y - k * sy}, visible(HexsideSet::NW));
    } else {
        add({bottomLeft.x - sHigher * sx, bottomLeft.y - sHigher * sy}, swExists && d3 && sw < G);
        add(left, visible(HexsideSet::NW));
    }
    add(topLeft, visible(HexsideSet::N));
    add(topRight, visible(HexsideSet::NE));
    int se = 0;
    const bool seExists = NeighbourLevel(x, y, HexsideSet::SE, se);
    if (seExists && (!d3 || se == G)) {
        c.points.push_back(right);
    } else if (d3 && seExists && se > G) {
        const int k = se - G;
        c.points.push_back({right.x - k * sx, right.y - k * sy});
    } else {
        add(right, seExists && d3 && se < G);
        c.points.push_back({bottomRight.x + sHigher * sx, bottomRight.y - sHigher * sy});
    }
}

bool HexGeometryView::BottomEdge(int x, int y, Point& from, Point& to, bool& draw) const {
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int E = HexEdgeHalf(), Hh = HalfHexHeight();
    from = {cx - E, cy + Hh};
    to = {cx + E, cy + Hh};
    int s = 0;
    const bool exists = NeighbourLevel(x, y, HexsideSet::S, s);
    draw = exists && s < Level(x, y);
    if (!exists)
        return true;
    return Is3D(viewMode) ? draw : false;
}

std::array<Point, 6> HexGeometryView::HexsideAnchors(int x, int y) const {
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const bool half = viewMode == ViewMode::Half3D;
    const int b = half ? 16 : 32, c = half ? 24 : 48, d = half ? 6 : 12;
    return {{{cx, cy - b},
             {cx + c, cy - d},
             {cx + c, cy + d},
             {cx, cy + b},
             {cx - c, cy + d},
             {cx - c, cy - d}}};
}
