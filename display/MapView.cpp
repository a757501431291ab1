/*
 * Paints the battle's own marks over the picture of the base view and keeps the state they depend
 * on. PaintRect runs the base layer first and then each kind of mark in a fixed order, so later
 * ones lie on top; the setters change state and ask for a redraw where the picture depends on it.
 * Waypoint arrows are costly to find, so WaypointArrows keeps them as map pixels, together with a
 * grid of cells that tells DrawWaypoints which of them a painted rectangle may touch. That cache
 * holds until DropWaypointCentres is called or the view mode changes.
 */
#include "display/MapView.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "common/GameTables.h"
#include "common/OobNode.h"
#include "common/SafeFile.h"
#include "common/WaitCursor.h"
#include "display/ArrowPainter.h"
#include "display/DibImage.h"
#include "rules/PhaseControl.h"

MapView::MapView(PhaseControl& battle) : AnimationView(battle), phases(battle), shading(battle) {}

void MapView::PaintRect(const Rect& mapRect, bool renderTerrain) {
    AnimationView::PaintRect(mapRect, renderTerrain);
    DrawLosBlockedMarker();
    DrawMoveMarkers();
    DrawShading(mapRect);
    DrawFloatingText();
    if (showWaypoints)
        DrawWaypoints(mapRect);
}

void MapView::DrawMarker(int cell2D, int cell3D, int x, int y) {
    const Point at{HexCentreX(x, y), HexCentreY(x, y)};
    if (Is3D(viewMode))
        DrawSymbol3D(cell3D, at);
    else
        DrawSymbol(cell2D, at);
}

void MapView::DrawLosBlockedMarker() {
    const HexPos h = phases.BlockedHex();
    if (OnMap(h.x, h.y))
        DrawMarker(3, 12, h.x, h.y);
}

void MapView::DrawMoveMarkers() {
    HexList changed;
    phases.ChangedHexes(changed);
    for (const HexPos& h : changed) {
        if (!OnMap(h.x, h.y))
            continue;
        const std::int32_t s = phases.MovedDirection(h.x, h.y);
        // Directions 1 to 7 have a marker and other values draw nothing. Direction 3, for example,
        // takes cell 14 in 2D and cell 15 in 3D.
        if (s > 0 && s <= 7)
            DrawMarker(11 + s, 12 + s, h.x, h.y);
    }
}

void MapView::DrawShading(const Rect& mapRect) {
    if (shading.ShadeMode() == MapShading::kOff)
        return;
    int fx = 0, fy = 0, columns = 0, rows = 0;
    // Only the hexes under the painted rectangle are tested, which matters because the visible-hex
    // mode traces a line of sight for each one. The range may reach past the map's edge, hence the
    // OnMap test before a hex is shaded.
    PixelRectToHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height(), fx, fy,
                        columns, rows);
    for (int x = fx; x < fx + columns; ++x)
        for (int y = fy; y < fy + rows; ++y)
            if (OnMap(x, y) && !shading.HexPassesShade(x, y, hotSpot))
                DrawHexMark(x, y, false);
}

void MapView::SetShadeMode(std::int32_t mode) {
    if (shading.SetShadeMode(mode))
        Redraw(false);
}

void MapView::SetRangeSource(const PlacedUnit& unit, int x, int y) {
    shading.SetRangeSource(unit, x, y);
    Redraw(false);
}

void MapView::SetReachableHexes(const HexList& hexes) {
    if (shading.SetReachableHexes(hexes))
        Redraw(false);
}

void MapView::MoveHotSpot(int x, int y) {
    // The base call comes before the redraw because DrawShading measures from hotSpot.
    AnimationView::MoveHotSpot(x, y);
    // What is visible depends on the hot spot.
    if (shading.ShadeMode() == MapShading::kVisibleHexes)
        Redraw(false);
}

void MapView::ResetView() {
    // This layer's state is cleared before the base class resets, so that a repaint from there
    // finds neither old shading nor centres remembered for former owners.
    shading.Reset();
    showWaypoints = false;
    DropWaypointCentres();
    SetFloatingTextShown(false);
    AnimationView::ResetView();
}

void MapView::ShowWaypoints(bool on) {
    showWaypoints = on;
    DropWaypointCentres();
    Redraw(false);
}

bool MapView::WaypointShown(const AiWaypoint& w) const {
    if (!OnMap(w.hex.x, w.hex.y) || !w.formation)
        return false;
    const std::int32_t side = NationSide(w.formation->Nation());
    if (SideHidden(side))
        return false;
    // The highlight narrows the waypoints only when its kind is 2 and an organisation is set; then
    // the owner has to be that organisation or lie within it.
    return highlightKind != 2 || !highlightOrg || w.formation == highlightOrg ||
           w.formation->IsWithin(highlightOrg);
}

HexPos MapView::WaypointCentre(const OobNode* owner) {
    // The entry is made with (-1, -1) before the search, so an owner without units is remembered
    // too and is not searched again at each repaint.
    const auto [it, added] = waypointCentres.try_emplace(owner, -1, -1);
    if (added)
        phases.UnitsCentre(it->second, owner);
    return it->second;
}

namespace {

// Whether the segment from a to b passes within `margin` pixels of the rectangle (it meets
// the rectangle grown by the margin): the segment is clipped to the grown rectangle's slabs.
bool SegmentNearRect(Point a, Point b, int margin, const Rect& r) {
    const double left = r.left - margin, right = r.right + margin;
    const double top = r.top - margin, bottom = r.bottom + margin;
    // t0 and t1 bound the part of the segment still inside, as fractions of its length. From (0,
    // 0) to (100, 0) with a grown rectangle spanning x 30 to 70, the x axis leaves 0.3 to 0.7; the
    // segment misses once t0 exceeds t1.
    double t0 = 0, t1 = 1;
    const double d[2] = {static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)};
    const double p[2] = {static_cast<double>(a.x), static_cast<double>(a.y)};
    const double lo[2] = {left, top}, hi[2] = {right, bottom};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment that does not move along this axis cannot be divided by its length there; it
        // is either between the two bounds throughout or outside them. This also handles a segment
        // that is a single point.
        if (d[axis] == 0) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis])
                return false;
            continue;
        }
        double ta = (lo[axis] - p[axis]) / d[axis], tb = (hi[axis] - p[axis]) / d[axis];
        // A segment running towards smaller coordinates meets the far bound first, so the two
        // fractions are put in order.
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

const std::vector<MapView::WaypointArrow>& MapView::WaypointArrows() {
    // The kept positions and sizes are pixels of one view mode and would be wrong in another.
    if (waypointArrowsFound && waypointArrowsMode != viewMode)
        waypointArrowsFound = false;
    if (!waypointArrowsFound) {
        const int H = HexHeight(), Hh = HalfHexHeight();
        waypointArrows.clear();
        for (const AiWaypoint& w : phases.waypoints) {
            WaypointArrow a;
            a.waypoint = w;
            // An earlier waypoint takes precedence over the centre of the units, so successive
            // waypoints of one owner form a chain.
            if (const AiWaypoint* earlier = phases.EarlierWaypoint(&w))
                a.from = earlier->hex;
            else if (w.formation)
                a.from = WaypointCentre(w.formation);
            a.end = Point{HexCentreX(w.hex.x, w.hex.y), HexCentreY(w.hex.x, w.hex.y)};
            // DrawWaypoints writes the number in a 64-pixel box twice, starting 32 and then 33
            // pixels left of and above the centre; 65 pixels from -33 cover both.
            a.numberBox = Rect::FromSize(a.end.x - 33, a.end.y - 33, 65, 65);
            a.hasArrow = w.formation && OnMap(a.from.x, a.from.y);
            if (a.hasArrow) {
                const std::int32_t level = w.formation->Level();
                // Lower level numbers get larger arrows: three hex heights up to level 3, two at
                // 4, one at 5 and half a hex beyond that.
                a.size = level <= 3 ? 3 * H : level == 4 ? 2 * H : level == 5 ? H : Hh;
                a.start = Point{HexCentreX(a.from.x, a.from.y), HexCentreY(a.from.x, a.from.y)};
            }
            waypointArrows.push_back(a);
        }
        // The grid stores positions in waypointArrows, so it has to be rebuilt whenever that list
        // is.
        waypointCells.Build(waypointArrows);
        waypointArrowsMode = viewMode;
        waypointArrowsFound = true;
    }
    return waypointArrows;
}

// Works in two passes: the first joins all boxes to find the grid's origin and extent, the second
// enters each waypoint's index in the cells its boxes meet. An empty list leaves zero columns and
// rows, which Near checks for.
void MapView::WaypointCells::Build(const std::vector<WaypointArrow>& waypoints) {
    arrows.clear();
    numbers.clear();
    columns = rows = 0;
    if (waypoints.empty())
        return;
    // An arrow lies within its size (and the pen's width) of the line between its ends; the
    // box leaves a few pixels more, so that it holds whatever DrawWaypoints would draw.
    auto arrowBox = [](const WaypointArrow& a) {
        const int margin = a.size + 4;
        return Rect{std::min(a.start.x, a.end.x) - margin, std::min(a.start.y, a.end.y) - margin,
                    std::max(a.start.x, a.end.x) + margin + 1,
                    std::max(a.start.y, a.end.y) + margin + 1};
    };
    Rect all = waypoints.front().numberBox;
    auto grow = [&all](const Rect& r) {
        all = Rect{std::min(all.left, r.left), std::min(all.top, r.top),
                   std::max(all.right, r.right), std::max(all.bottom, r.bottom)};
    };
    for (const WaypointArrow& a : waypoints) {
        grow(a.numberBox);
        if (a.hasArrow)
            grow(arrowBox(a));
    }
    origin = Point{all.left, all.top};
    // Rounds up so that a partly filled last cell is kept: a width of 600 gives 3 columns of 256.
    columns = (all.Width() + kCell - 1) / kCell;
    rows = (all.Height() + kCell - 1) / kCell;
    arrows.assign(static_cast<std::size_t>(columns) * rows, {});
    numbers.assign(static_cast<std::size_t>(columns) * rows, {});
    auto add = [&](std::vector<std::vector<std::uint32_t>>& cells, const Rect& r,
                   std::uint32_t index) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        CellRange(r, x0, y0, x1, y1);
        // Cells are stored column by column, at cx * rows + cy; Near has to use the same formula.
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
                cells[static_cast<std::size_t>(cx) * rows + cy].push_back(index);
    };
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        if (waypoints[i].hasArrow)
            add(arrows, arrowBox(waypoints[i]), index);
        add(numbers, waypoints[i].numberBox, index);
    }
}

void MapView::WaypointCells::CellRange(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    auto cell = [](int pixel, int from, int count) {
        const int d = pixel - from;
        // With an origin of 100, pixel 700 is 600 in and falls in cell 2. Clamping needs a count
        // of at least 1, so callers make sure that the grid is not empty.
        return std::clamp(d < 0 ? -1 : d / kCell, 0, count - 1);
    };
    x0 = cell(r.left, origin.x, columns);
    // The right and bottom edges lie just outside the rectangle, so the last pixel inside is one
    // less.
    x1 = cell(r.right - 1, origin.x, columns);
    y0 = cell(r.top, origin.y, rows);
    y1 = cell(r.bottom - 1, origin.y, rows);
}

void MapView::WaypointCells::Near(const Rect& r, bool numbersWanted,
                                  std::vector<std::uint32_t>& out) const {
    out.clear();
    if (columns <= 0 || rows <= 0 || r.IsEmpty())
        return;
    const auto& cells = numbersWanted ? numbers : arrows;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CellRange(r, x0, y0, x1, y1);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            const auto& listed = cells[static_cast<std::size_t>(cx) * rows + cy];
            out.insert(out.end(), listed.begin(), listed.end());
        }
    // An arrow crossing several cells is collected once from each. Sorting the indices brings the
    // repeats together for removal and restores list order, which decides what overlaps what.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void MapView::DrawWaypoints(const Rect& mapRect) {
    // This comes before any use of waypointCells, since it may rebuild the grid, and the indices
    // from Near are only valid for the list returned here.
    const std::vector<WaypointArrow>& arrows = WaypointArrows();
    // The canvas is made only when something reaches the painted rectangle.
    std::optional<MapBufferDC> dc;
    waypointCells.Near(mapRect, false, nearWaypoints);
    for (const std::uint32_t i : nearWaypoints) {
        const WaypointArrow& a = arrows[i];
        const AiWaypoint& w = a.waypoint;
        if (!a.hasArrow || !WaypointShown(w))
            continue;
        const std::int32_t side = NationSide(w.formation->Nation());
        // The arrow lies within its size (and the pen's width) of the line between the two
        // centres; of one that reaches the painted rectangle only the outline's edges that
        // reach it are drawn (the rest would be clipped away).
        if (!SegmentNearRect(a.start, a.end, a.size + 2, mapRect))
            continue;
        if (!dc)
            dc.emplace(*this, false);
        dc->SetPen(sidePens[side == 1 ? 1 : 0]);
        if (a.start == a.end) {
            ArrowPainter::DrawArrow(*dc, a.start, a.end, a.size);
            continue;
        }
        const std::vector<Point> outline = ArrowPainter::Outline(a.start, a.end, a.size);
        for (std::size_t k = 1; k < outline.size(); ++k)
            if (SegmentNearRect(outline[k - 1], outline[k], 3, mapRect)) {
                dc->MoveTo(outline[k - 1].x, outline[k - 1].y);
                dc->LineTo(outline[k].x, outline[k].y);
            }
    }
    bool fontSet = false;
    // The same vector is refilled for the numbers, which is possible because the arrow pass has
    // finished with it.
    waypointCells.Near(mapRect, true, nearWaypoints);
    for (const std::uint32_t i : nearWaypoints) {
        const WaypointArrow& a = arrows[i];
        const AiWaypoint& w = a.waypoint;
        // Cells are far coarser than a number's box, so a listed waypoint may still lie outside
        // the painted rectangle.
        if (!WaypointShown(w) || a.numberBox.Intersect(mapRect).IsEmpty())
            continue;
        if (!dc)
            dc.emplace(*this, false);
        if (!fontSet) {
            dc->SetFont(waypointFont);
            dc->SetBackgroundMode(BackgroundMode::Transparent);
            fontSet = true;
        }
        const std::string text = std::to_string(w.order);
        // Black goes first and white one pixel up and to the left over it, leaving a dark edge
        // that keeps the number readable on light ground.
        for (const auto& [offset, colour] :
             {std::pair{0, Rgb(0, 0, 0)}, std::pair{-1, Rgb(255, 255, 255)}}) {
            dc->SetTextColour(colour);
            dc->DrawText(text, Rect::FromSize(a.end.x - 32 + offset, a.end.y - 32 + offset, 64, 64),
                         TextFormat::Centre | TextFormat::VCentre);
        }
    }
}

bool MapView::SaveSnapshot(const std::string& path) {
    WaitCursor wait;
    const Surface* composite = CompositeBuffer();
    const Size client = ClientSize();
    if (!composite || client.width <= 0 || client.height <= 0)
        return false;
    Surface picture(client.width, client.height);
    picture.Blit(picture.Bounds(), *composite, {0, 0});
    const DibImage image = DibImage::FromSurface(picture);
    return SaveFileReplacing(path, [&](std::ostream& out) { return image.Write(out); });
}
