/*
 * Draws the whole map scaled down to a given size, with the visible area and the hot spot marked
 * on top. The terrain picture is kept in miniatureCache and rebuilt when the size differs or the
 * cache was dropped; the two marks are drawn afresh on each call. A build lays down ground and
 * terrain art in 4-pixel blocks, then some ground types hex by hex, then the line features, each
 * over the last. At an unchanged size, a change to the map or the ground condition shows only
 * after InvalidateJumpMap.
 */
#include "display/JumpMapView.h"

#include <algorithm>

#include "common/HexsideSet.h"
#include "common/MapTables.h"

JumpMapView::JumpMapView(const HexMap& map) : TerrainView(map) {}

JumpMapView::~JumpMapView() = default;

void JumpMapView::InvalidateJumpMap() {
    miniatureCache.reset();
}

// The middle of the column's strip: 100 columns in 500 pixels put column 8 at (4000 + 250) / 100 =
// 42.
int JumpMapView::MiniX(int x, int w) const {
    return (x * w + w / 2) / hexMap->Width();
}

// Odd columns give the middle of the row's strip, even ones its lower end, half a hex further
// down. With 80 rows in 480 pixels, row 16 lies at 99 in an odd column and at 102 in an even one.
int JumpMapView::MiniY(int x, int y, int h) const {
    const int H = hexMap->Height();
    return x % 2 == 0 ? h * (y + 1) / H : (y * h + h / 2) / H;
}

// Multiplies before dividing, in 64 bits, so that large maps neither overflow nor lose the
// fraction early. JumpDialog::ToMapPixel is the reverse, up to rounding.
Point JumpMapView::ScaleToMiniature(int px, int py, int w, int h) const {
    return {static_cast<int>(static_cast<long long>(w) * px / MapPixelWidth()),
            static_cast<int>(static_cast<long long>(h) * py / MapPixelHeight())};
}

void JumpMapView::DrawMiniature(Canvas& dc, int width, int height) {
    DrawJumpMap(dc, width, height);
    DrawViewRect(dc, width, height);
    DrawHotSpotMark(dc, width, height);
}

void JumpMapView::DrawJumpMap(Canvas& dc, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    if (!miniatureCache || miniatureCache->Width() != width || miniatureCache->Height() != height)
        BuildMiniature(width, height);
    if (!miniatureCache || !miniatureCache->Pixels())
        return;
    // The blit goes straight to the target surface, past the canvas's viewport, so the origin is
    // added by hand.
    const Point o = dc.ViewportOrigin();
    dc.Target().Blit(Rect::FromSize(o.x, o.y, width, height), *miniatureCache->Pixels(), {0, 0});
}

void JumpMapView::DrawViewRect(Canvas& dc, int width, int height) {
    const Size c = ClientSize();
    const Point a = ScaleToMiniature(ScrollOffsetX(), ScrollOffsetY(), width, height);
    const Point b =
        ScaleToMiniature(ScrollOffsetX() + c.width, ScrollOffsetY() + c.height, width, height);
    dc.SetPen({PenStyle::Solid, 3, Rgb(255, 51, 0)});
    // Without a fill the map stays visible inside the frame.
    dc.SetBrush({BrushStyle::Null, 0});
    dc.Rectangle({a.x, a.y, b.x, b.y});
}

void JumpMapView::DrawHotSpotMark(Canvas& dc, int width, int height) {
    const Point p = ScaleToMiniature(HexCentreX(hotSpot.x, hotSpot.y),
                                     HexCentreY(hotSpot.x, hotSpot.y), width, height);
    dc.SetPen({PenStyle::Solid, 2, Rgb(255, 0, 0)});
    dc.SetBrush({BrushStyle::Null, 0});
    // The mark has a fixed size, so it can still be seen when a hex shrinks to a few pixels.
    dc.Rectangle({p.x - 3, p.y - 3, p.x + 3, p.y + 3});
}

void JumpMapView::BuildMiniature(int w, int h) {
    miniatureCache = std::make_unique<BitmapSurface>();
    ++miniaturesBuilt;
    if (!miniatureCache->CreateBlank(w, h))
        return;
    // The block pass starts two pixels down in even columns, so this black shows above them unless
    // a later pass paints there.
    miniatureCache->Pixels()->Fill(Rgb(0, 0, 0));
    const int W = hexMap->Width(), H = hexMap->Height();
    for (int left = 0; left < w; left += 4) {
        const int a = left * W / w;
        // Even columns are drawn half a block lower, as their hexes lie lower. For 100 x 80 hexes
        // in 500 x 480, left 40 is column 8: at t = 96 it samples row 16 and draws at 98.
        const int s = a % 2 == 0 ? 2 : 0;
        for (int t = 0; t < h; t += 4) {
            // The last block row may sample one row past the map: keep it on the map.
            const int r = std::clamp((t + 2 - s) * H / h, 0, H - 1);
            // Ground first: the art is colour-keyed and lets it show through.
            SampleGround(*miniatureCache, a, r, left, t + s, true);
            SampleTerrainArt(*miniatureCache, a, r, left, t + s);
        }
    }
    // The 4-pixel blocks skip hexes on large maps: with 200 columns in 640 pixels, left 12 samples
    // column 3 and left 16 column 5. This pass visits every hex, so that water, shallow and hard
    // ground in a skipped one still appear.
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j)
            SampleGround(*miniatureCache, i, j, i * w / W, j * h / H - 2, false);
    SurfaceDC dc(*miniatureCache);
    DrawLinearOverlay(dc, w, h);
}

void JumpMapView::SampleGround(BitmapSurface& surface, int x, int y, int left, int top,
                               bool allTerrain) {
    const int v = TileVariant(x, y, 6);
    // The middle of the variant's cell, halved because the sheet is at half scale.
    const int vx = (kCellWidth * v + kCellWidth / 2) / 2;
    const BitmapSurface* sheet = nullptr;
    Point src;
    switch (TerrainAt(x, y)) {
    case kTerrainWater:
        sheet = terrain2D.half.get();
        src = {vx, 77};
        break;
    case kTerrainHard:
        sheet = terrain2D.half.get();
        src = {vx, 635};
        break;
    case kTerrainShallow:
        sheet = terrain2D.half.get();
        src = {vx, 46};
        break;
    case kTerrainSand:
        if (!allTerrain)
            return;
        sheet = ground2D.half.get();
        src = {vx, 15};
        break;
    case kTerrainImpassible:
        if (!allTerrain)
            return;
        sheet = terrain2D.half.get();
        src = {19, 728};
        break;
    default:
        if (!allTerrain)
            return;
        sheet = ground2D.half.get();
        // Other terrain shows its elevation: the level picks the row of the ground sheet, sampled
        // at mid-height.
        src = {19, (kCellHeight * Level(x, y) + kCellHeight / 2) / 2};
        break;
    }
    if (sheet)
        surface.BlitFromAt(Rect::FromSize(left, top, 4, 4), *sheet, src, BlitFlags::None);
}

void JumpMapView::SampleTerrainArt(BitmapSurface& surface, int x, int y, int left, int top) {
    struct Art {
        // Positions are in full-scale sheet pixels: rowY counts from the top of the cell row, and
        // a px of -1 means the middle of the variant's cell. Only height is in miniature pixels.
        int row, rowY, px, height;
    };
    Art art{};
    switch (TerrainAt(x, y)) {
    case kTerrainField:
        art = {8, 31, -1, 2};
        break;
    case kTerrainBrush:
        art = {33, 31, -1, 2};
        break;
    case kTerrainVineyard:
        art = {34, 31, -1, 2};
        break;
    case kTerrainOrchard:
        art = {21, 31, -1, 4};
        break;
    case kTerrainTrees:
        art = {3, 31, -1, 2};
        break;
    case kTerrainMarsh:
    case kTerrainSwamp:
        art = {22, 31, -1, 2};
        break;
    case kTerrainJungle:
        art = {12, 31, -1, 2};
        break;
    case kTerrainBroken:
        art = {14, 31, -1, 2};
        break;
    case kTerrainSand:
        art = {0, 31, -1, 2};
        break;
    case kTerrainRough:
        art = {32, 31, -1, 2};
        break;
    case kTerrainVillage:
        art = {6, 15, 19, 2};
        break;
    case kTerrainTown:
        art = {7, 31, 25, 2};
        break;
    case kTerrainCity:
        art = {5, 15, 19, 2};
        break;
    case kTerrainIndustrial:
        art = {19, 15, 19, 2};
        break;
    case kTerrainRicePaddy:
        art = {groundCondition == 0 ? 10 : 9, 31, -1, 2};
        break;
    case kTerrainHighGrass:
        art = {11, 31, -1, 4};
        break;
    case kTerrainImpassible:
        art = {23, 31, -1, 4};
        break;
    default:
        return; // clear, water, hard and shallow have no art sample
    }
    const BitmapSurface* sheet = terrain2D.half.get();
    if (!sheet)
        return;
    const int px = art.px >= 0 ? art.px : kCellWidth * TileVariant(x, y, 6) + kCellWidth / 2;
    surface.BlitFromAt(Rect::FromSize(left, top, 3, art.height), *sheet,
                       {px / 2, (art.rowY + kCellHeight * art.row) / 2},
                       BlitFlags::SourceColourKey);
}

void JumpMapView::DrawLinearOverlay(Canvas& dc, int w, int h) {
    // The order is the paint order: where lines cross, a later entry covers an earlier one, so a
    // primary road lies over a trail and a stream over both.
    const struct {
        int layer;
        bool hexside;
        int width;
        Colour colour;
    } lines[] = {
        {kLayerHedgeRow, true, 1, Rgb(0, 71, 0)},       {kLayerTrail, false, 1, Rgb(128, 128, 128)},
        {kLayerSecondary, false, 1, Rgb(206, 148, 90)}, {kLayerRail, false, 1, Rgb(0, 0, 0)},
        {kLayerPrimary, false, 2, Rgb(96, 96, 96)},     {kLayerGully, false, 1, Rgb(128, 32, 0)},
        {kLayerStream, false, 1, Rgb(66, 173, 206)},    {kLayerFence, true, 1, Rgb(192, 192, 192)}};
    for (const auto& l : lines) {
        dc.SetPen({PenStyle::Solid, l.width, l.colour});
        if (l.hexside)
            DrawHexsideLines(dc, l.layer, w, h);
        else
            DrawFeatureLines(dc, l.layer, w, h);
    }
}

void JumpMapView::DrawFeatureLines(Canvas& dc, int layer, int w, int h) {
    for (int x = 0; x < hexMap->Width(); ++x)
        for (int y = 0; y < hexMap->Height(); ++y) {
            const HexsideSet mask = hexMap->HexsideMask(x, y, layer);
            // Three of the six directions draw each link once, from one of its two ends. This
            // relies on both hexes holding the link: one marked only on S, SW or NW is not drawn.
            for (int d : {HexsideSet::N, HexsideSet::NE, HexsideSet::SE}) {
                std::int32_t nx = 0, ny = 0;
                if (!mask.Contains(d) || !hexMap->Neighbour(d, x, y, nx, ny) ||
                    !hexMap->Contains(nx, ny))
                    continue;
                dc.MoveTo(MiniX(x, w), MiniY(x, y, h));
                dc.LineTo(MiniX(nx, w), MiniY(nx, ny, h));
            }
        }
}

void JumpMapView::DrawHexsideLines(Canvas& dc, int layer, int w, int h) {
    // Half a hex's height in the miniature: 480 pixels for 80 rows give 3.
    const int e = h / (2 * hexMap->Height());
    for (int x = 0; x < hexMap->Width(); ++x)
        for (int y = 0; y < hexMap->Height(); ++y) {
            const HexsideSet mask = hexMap->HexsideMask(x, y, layer);
            // Only slanted sides are drawn, and only from the hex to their left; sides facing N or
            // S leave no line.
            for (int d : {HexsideSet::NE, HexsideSet::SE}) {
                std::int32_t nx = 0, ny = 0;
                if (!mask.Contains(d) || !hexMap->Neighbour(d, x, y, nx, ny) ||
                    !hexMap->Contains(nx, ny))
                    continue;
                const int my = MiniY(x, y, h);
                // The side is stretched to run between the two column centres. With 100 x 80 hexes
                // in 500 x 480, the NE side of hex (9, 16) goes from (47, 96) to (52, 99).
                dc.MoveTo(MiniX(x, w), d == HexsideSet::NE ? my - e : my + e);
                dc.LineTo(MiniX(nx, w), my);
            }
        }
}
