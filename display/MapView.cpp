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
        if (s > 0 && s <= 7)
            DrawMarker(11 + s, 12 + s, h.x, h.y);
    }
}

void MapView::DrawShading(const Rect& mapRect) {
    if (shading.ShadeMode() == MapShading::kOff)
        return;
    int fx = 0, fy = 0, columns = 0, rows = 0;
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
    AnimationView::MoveHotSpot(x, y);
    // What is visible depends on the hot spot.
    if (shading.ShadeMode() == MapShading::kVisibleHexes)
        Redraw(false);
}

void MapView::ResetView() {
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
    return highlightKind != 2 || !highlightOrg || w.formation == highlightOrg ||
           w.formation->IsWithin(highlightOrg);
}

HexPos MapView::WaypointCentre(const OobNode* owner) {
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
    double t0 = 0, t1 = 1;
    const double d[2] = {static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)};
    const double p[2] = {static_cast<double>(a.x), static_cast<double>(a.y)};
    const double lo[2] = {left, top}, hi[2] = {right, bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis])
                return false;
            continue;
        }
        double ta = (lo[axis] - p[axis]) / d[axis], tb = (hi[axis] - p[axis]) / d[axis];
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
    if (!waypointArrowsFound) {
        waypointArrows.clear();
        for (const AiWaypoint& w : phases.waypoints) {
            HexPos from;
            if (const AiWaypoint* earlier = phases.EarlierWaypoint(&w))
                from = earlier->hex;
            else if (w.formation)
                from = WaypointCentre(w.formation);
            waypointArrows.push_back({w, from});
        }
        waypointArrowsFound = true;
    }
    return waypointArrows;
}

void MapView::DrawWaypoints(const Rect& mapRect) {
    const int H = HexHeight(), Hh = HalfHexHeight();
    const std::vector<WaypointArrow>& arrows = WaypointArrows();
    // The canvas is made only when something reaches the painted rectangle.
    std::optional<MapBufferDC> dc;
    for (const auto& [w, from] : arrows) {
        if (!WaypointShown(w) || !OnMap(from.x, from.y))
            continue;
        const std::int32_t side = NationSide(w.formation->Nation());
        const std::int32_t level = w.formation->Level();
        const int size = level <= 3 ? 3 * H : level == 4 ? 2 * H : level == 5 ? H : Hh;
        const Point start{HexCentreX(from.x, from.y), HexCentreY(from.x, from.y)};
        const Point end{HexCentreX(w.hex.x, w.hex.y), HexCentreY(w.hex.x, w.hex.y)};
        // The arrow lies within its size (and the pen's width) of the line between the two
        // centres; of one that reaches the painted rectangle only the outline's edges that
        // reach it are drawn (the rest would be clipped away).
        if (!SegmentNearRect(start, end, size + 2, mapRect))
            continue;
        if (!dc)
            dc.emplace(*this, false);
        dc->SetPen(sidePens[side == 1 ? 1 : 0]);
        if (start == end) {
            ArrowPainter::DrawArrow(*dc, start, end, size);
            continue;
        }
        const std::vector<Point> outline = ArrowPainter::Outline(start, end, size);
        for (std::size_t i = 1; i < outline.size(); ++i)
            if (SegmentNearRect(outline[i - 1], outline[i], 3, mapRect)) {
                dc->MoveTo(outline[i - 1].x, outline[i - 1].y);
                dc->LineTo(outline[i].x, outline[i].y);
            }
    }
    bool fontSet = false;
    for (const auto& [w, from] : arrows) {
        if (!WaypointShown(w))
            continue;
        const int cx = HexCentreX(w.hex.x, w.hex.y), cy = HexCentreY(w.hex.x, w.hex.y);
        if (Rect::FromSize(cx - 33, cy - 33, 65, 65).Intersect(mapRect).IsEmpty())
            continue;
        if (!dc)
            dc.emplace(*this, false);
        if (!fontSet) {
            dc->SetFont(waypointFont);
            dc->SetBackgroundMode(BackgroundMode::Transparent);
            fontSet = true;
        }
        const std::string text = std::to_string(w.order);
        for (const auto& [offset, colour] :
             {std::pair{0, Rgb(0, 0, 0)}, std::pair{-1, Rgb(255, 255, 255)}}) {
            dc->SetTextColour(colour);
            dc->DrawText(text, Rect::FromSize(cx - 32 + offset, cy - 32 + offset, 64, 64),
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
