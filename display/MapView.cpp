#include "display/MapView.h"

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
        DrawWaypoints();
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
    SetFloatingTextShown(false);
    AnimationView::ResetView();
}

void MapView::ShowWaypoints(bool on) {
    showWaypoints = on;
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

void MapView::DrawWaypoints() {
    const int H = HexHeight(), Hh = HalfHexHeight();
    {
        MapBufferDC dc(*this, false);
        for (const AiWaypoint& w : phases.waypoints) {
            if (!WaypointShown(w))
                continue;
            HexPos from(-1, -1);
            if (const AiWaypoint* earlier = phases.EarlierWaypoint(&w))
                from = earlier->hex;
            else
                phases.UnitsCentre(from, w.formation);
            if (from.x == -1 || from.y == -1 || !OnMap(from.x, from.y))
                continue;
            const std::int32_t side = NationSide(w.formation->Nation());
            const std::int32_t level = w.formation->Level();
            const int size = level <= 3 ? 3 * H : level == 4 ? 2 * H : level == 5 ? H : Hh;
            dc.SetPen(sidePens[side == 1 ? 1 : 0]);
            ArrowPainter::DrawArrow(dc, {HexCentreX(from.x, from.y), HexCentreY(from.x, from.y)},
                                    {HexCentreX(w.hex.x, w.hex.y), HexCentreY(w.hex.x, w.hex.y)},
                                    size);
        }
        dc.SetFont(waypointFont);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        for (const AiWaypoint& w : phases.waypoints) {
            if (!WaypointShown(w))
                continue;
            const int cx = HexCentreX(w.hex.x, w.hex.y), cy = HexCentreY(w.hex.x, w.hex.y);
            const std::string text = std::to_string(w.order);
            for (const auto& [offset, colour] :
                 {std::pair{0, Rgb(0, 0, 0)}, std::pair{-1, Rgb(255, 255, 255)}}) {
                dc.SetTextColour(colour);
                dc.DrawText(text, Rect::FromSize(cx - 32 + offset, cy - 32 + offset, 64, 64),
                            TextFormat::Centre | TextFormat::VCentre);
            }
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
