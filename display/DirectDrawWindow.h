#pragma once
// The drawing base of the map view and the unit panel: one or two back buffers the size
// of the screen, a stack of clip regions, and canvases over the buffers. All drawing goes
// to the buffers; the screen is written only by presenting a client rectangle of the
// composite buffer (of the terrain buffer when there is no composite one).
//
// Buffer pixel (x, y) is client pixel (x, y): the buffers do not scroll with the map,
// scrolling shifts their content. Map pixels become buffer pixels by subtracting the
// scroll offset (column position x cell width, row position x cell height).

#include <memory>
#include <optional>
#include <vector>

#include "display/BitmapSurface.h"
#include "display/ScrollingWindow.h"
#include "platform/Canvas.h"
#include "platform/Region.h"

class DirectDrawWindow : public ScrollingWindow {
public:
    // A size of 0 means the screen's width (height) when the window is created.
    DirectDrawWindow(int bufferWidth, int bufferHeight);

    int OnCreate() override;
    void OnPaint(const Rect& invalid) override;

    void SetBufferSize(int width, int height);
    int BufferWidth() const { return bufferWidth_; }
    int BufferHeight() const { return bufferHeight_; }
    void CreateCompositeBuffer();
    Surface* TerrainBuffer() { return terrainBuffer_.get(); }
    Surface* CompositeBuffer() { return compositeBuffer_.get(); }
    // The buffer drawing goes to: the terrain buffer with toTerrain or when there is no
    // composite buffer.
    Surface* DrawingBuffer(bool toTerrain);

    // Puts a client rectangle of the composite buffer on the screen at once.
    void Present(const Rect& r);
    void PresentAll();

    // dst in map pixels; the blit is trimmed to the buffer, with the source trimmed in
    // proportion, and stretched when the sizes differ.
    void BlitToBuffer(const Rect& dst, const BitmapSurface& src, const Rect& srcRect,
                      unsigned flags, bool toTerrain);
    void BlitToBufferAt(const Rect& dst, const BitmapSurface& src, Point srcPoint, unsigned flags,
                        bool toTerrain);
    // A rectangle of buffer pixels from the terrain buffer to the composite one.
    void CopyTerrainToComposite(const Rect& r);

    void ScrollBuffersX(int dx) override;
    void ScrollBuffersY(int dy) override;
    void PresentStripX(int dx) override;
    void PresentStripY(int dy) override;

    // Pushes a region (client pixels), intersected with the current top; a null region pops
    // the top instead. The clip then applies to the composite buffer, and with toTerrain to
    // the terrain buffer too.
    void PushClipRegion(std::unique_ptr<Region> region, bool toTerrain);
    // The same with a region in map pixels.
    void PushClipRegionMap(std::unique_ptr<Region> region, bool toTerrain);
    void ApplyClip(bool toTerrain);
    const Region* TopClipRegion() const {
        return clipStack_.empty() ? nullptr : clipStack_.back().get();
    }
    int ClipDepth() const { return static_cast<int>(clipStack_.size()); }

    int ScrollOffsetXPixels() const { return hPos * cellWidth; }
    int ScrollOffsetYPixels() const { return vPos * cellHeight; }

protected:
    bool CreateBuffer(std::unique_ptr<Surface>& buffer);

private:
    const std::vector<Rect>* ClipOf(const Surface* buffer) const;

    std::unique_ptr<Surface> terrainBuffer_;
    std::unique_ptr<Surface> compositeBuffer_;
    std::vector<std::unique_ptr<Region>> clipStack_; // top last
    std::optional<std::vector<Rect>> terrainClip_;
    std::optional<std::vector<Rect>> compositeClip_;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
};

// A canvas over a back buffer in map pixels (the viewport origin is minus the scroll
// offset) or in client pixels, clipped by the top of the clip stack. It draws nothing when
// the buffer does not exist.
class MapBufferDC : public Canvas {
public:
    MapBufferDC(DirectDrawWindow& window, bool toTerrain);
};

class ClientBufferDC : public Canvas {
public:
    ClientBufferDC(DirectDrawWindow& window, bool toTerrain);
};
