#pragma once
// The map view's miniature of the whole map for the jump dialog: a terrain picture sampled
// from the half-size sheets (one 4 x 4 block per grid cell, plus every water, hard and
// shallow hex), with roads, rail, streams and hedges as lines, built once per size and
// cached; the visible area and the hot spot are marked on top at every draw.

#include <memory>

#include "display/TerrainView.h"

class JumpMapView : public TerrainView {
public:
    explicit JumpMapView(const HexMap& map);
    ~JumpMapView() override;

    // What the jump dialog shows: the miniature (with the higher layers' marks), the view
    // rectangle and the hot spot's mark, drawn at (0, 0) of dc.
    void DrawMiniature(Canvas& dc, int width, int height);
    virtual void DrawJumpMap(Canvas& dc, int width, int height);
    void DrawViewRect(Canvas& dc, int width, int height);
    void DrawHotSpotMark(Canvas& dc, int width, int height);
    void InvalidateJumpMap() override;

    // The cached terrain miniature; null before the first draw and after a change.
    const BitmapSurface* MiniatureCache() const { return miniatureCache.get(); }
    int MiniaturesBuilt() const { return miniaturesBuilt; }

    // A hex's point on a miniature of w x h.
    int MiniX(int x, int w) const;
    int MiniY(int x, int y, int h) const;
    // A map pixel scaled onto a miniature of w x h.
    Point ScaleToMiniature(int px, int py, int w, int h) const;

protected:
    void BuildMiniature(int width, int height);
    void SampleGround(BitmapSurface& surface, int x, int y, int left, int top, bool allTerrain);
    void SampleTerrainArt(BitmapSurface& surface, int x, int y, int left, int top);
    void DrawLinearOverlay(Canvas& dc, int w, int h);
    void DrawFeatureLines(Canvas& dc, int layer, int w, int h);
    void DrawHexsideLines(Canvas& dc, int layer, int w, int h);

    std::unique_ptr<BitmapSurface> miniatureCache;
    int miniaturesBuilt = 0;
};
