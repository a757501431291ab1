/*
 * Keeps terrain and a composite picture apart, so that a patch of the composite can be restored by
 * copying. Blits and canvases write to the buffer DrawingBuffer picks, and Present copies the
 * visible part to the screen. The top of the clip stack limits both: ApplyClip turns it into the
 * rectangle lists used by blits, while canvases take the region itself. A scroll shifts the
 * buffers first; the uncovered strip must be redrawn before PresentStripX or PresentStripY shows
 * it.
 */
#include "display/DirectDrawWindow.h"
#include "platform/Prompts.h"

namespace {

// A canvas needs a surface to refer to, so a missing buffer is replaced by one shared empty
// surface.
Surface& OrNone(Surface* s) {
    static Surface none;
    return s ? *s : none;
}

} // namespace

DirectDrawWindow::DirectDrawWindow(int bufferWidth, int bufferHeight) {
    SetBufferSize(bufferWidth, bufferHeight);
}

void DirectDrawWindow::SetBufferSize(int width, int height) {
    bufferWidth_ = width;
    bufferHeight_ = height;
}

int DirectDrawWindow::OnCreate() {
    if (ScrollingWindow::OnCreate() < 0)
        return -1;
    const Size screen = ScreenSize();
    if (bufferWidth_ <= 0)
        bufferWidth_ = screen.width;
    if (bufferHeight_ <= 0)
        bufferHeight_ = screen.height;
    CreateBuffer(terrainBuffer_);
    return 0;
}

bool DirectDrawWindow::CreateBuffer(std::unique_ptr<Surface>& buffer) {
    if (bufferWidth_ <= 0 || bufferHeight_ <= 0) {
        ShowMessage("Failure to create secondary surface", "Direct Draw Message");
        return false;
    }
    // A repeated call replaces the old surface: its picture is lost and pointers got from
    // DrawingBuffer dangle.
    buffer = std::make_unique<Surface>(bufferWidth_, bufferHeight_, Rgb(255, 255, 255));
    return true;
}

void DirectDrawWindow::CreateCompositeBuffer() {
    CreateBuffer(compositeBuffer_);
}

Surface* DirectDrawWindow::DrawingBuffer(bool toTerrain) {
    if (toTerrain || !compositeBuffer_)
        return terrainBuffer_.get();
    return compositeBuffer_.get();
}

void DirectDrawWindow::OnPaint(const Rect& invalid) {
    Present(invalid);
}

void DirectDrawWindow::Present(const Rect& r) {
    const Surface* from = compositeBuffer_ ? compositeBuffer_.get() : terrainBuffer_.get();
    if (!from)
        return;
    const Size client = ClientSize();
    const Rect part = r.Intersect({0, 0, client.width, client.height});
    if (!part.IsEmpty())
        PresentBuffer(*from, part);
}

void DirectDrawWindow::PresentAll() {
    const Size client = ClientSize();
    Present({0, 0, client.width, client.height});
}

// The pointer leads into the stored list and holds only until ApplyClip changes it; null means no
// clip is set.
const std::vector<Rect>* DirectDrawWindow::ClipOf(const Surface* buffer) const {
    if (buffer == compositeBuffer_.get() && compositeClip_)
        return &*compositeClip_;
    if (buffer == terrainBuffer_.get() && terrainClip_)
        return &*terrainClip_;
    return nullptr;
}

void DirectDrawWindow::BlitToBuffer(const Rect& dstIn, const BitmapSurface& src, const Rect& srcIn,
                                    unsigned flags, bool toTerrain) {
    if (dstIn.IsEmpty())
        return;
    Surface* buffer = DrawingBuffer(toTerrain);
    if (!buffer || !src.Pixels())
        return;
    const Rect dst = dstIn.Offset(-ScrollOffsetXPixels(), -ScrollOffsetYPixels());
    // Trim to the buffer, trimming the source in the same proportion.
    const int dw = dst.Width(), dh = dst.Height();
    const int sw = srcIn.Width(), sh = srcIn.Height();
    Rect d = dst, s = srcIn;
    // Proportions use the untrimmed sizes dw and dh, which the first test keeps above zero. With a
    // destination 100 wide starting at -25 and a source 50 wide, the source loses 50 * 25 / 100 =
    // 12 columns, rounded down.
    if (d.left < 0) {
        s.left += sw * -d.left / dw;
        d.left = 0;
    }
    if (d.right > bufferWidth_) {
        s.right -= sw * (d.right - bufferWidth_) / dw;
        d.right = bufferWidth_;
    }
    if (d.top < 0) {
        s.top += sh * -d.top / dh;
        d.top = 0;
    }
    if (d.bottom > bufferHeight_) {
        s.bottom -= sh * (d.bottom - bufferHeight_) / dh;
        d.bottom = bufferHeight_;
    }
    // A rectangle wholly outside the buffer has its edges meet or cross by now.
    if (d.IsEmpty() || s.IsEmpty())
        return;
    BlitOptions opt = src.SourceOptions(flags);
    opt.clip = ClipOf(buffer);
    buffer->StretchBlit(d, *src.Pixels(), s, opt);
}

void DirectDrawWindow::BlitToBufferAt(const Rect& dst, const BitmapSurface& src, Point p,
                                      unsigned flags, bool toTerrain) {
    BlitToBuffer(dst, src, Rect::FromSize(p.x, p.y, dst.Width(), dst.Height()), flags, toTerrain);
}

void DirectDrawWindow::CopyTerrainToComposite(const Rect& r) {
    if (!terrainBuffer_ || !compositeBuffer_)
        return;
    const Rect part = r.Intersect({0, 0, bufferWidth_, bufferHeight_});
    BlitOptions opt;
    opt.clip = ClipOf(compositeBuffer_.get());
    compositeBuffer_->Blit(part, *terrainBuffer_, {part.left, part.top}, opt);
}

void DirectDrawWindow::ScrollBuffersX(int dx) {
    const Size c = ClientSize();
    // With dx = -16 and a client 800 wide, columns 16 to 799 move to 0 to 783, leaving the last 16
    // stale. Both buffers shift together so that their pixels stay matched.
    const Rect dst = dx <= 0 ? Rect{0, 0, c.width + dx, c.height} : Rect{dx, 0, c.width, c.height};
    const Point src = dx <= 0 ? Point{-dx, 0} : Point{0, 0};
    for (Surface* b : {terrainBuffer_.get(), compositeBuffer_.get()})
        if (b)
            b->CopyWithin(dst, src);
}

void DirectDrawWindow::ScrollBuffersY(int dy) {
    const Size c = ClientSize();
    const Rect dst = dy <= 0 ? Rect{0, 0, c.width, c.height + dy} : Rect{0, dy, c.width, c.height};
    const Point src = dy <= 0 ? Point{0, -dy} : Point{0, 0};
    for (Surface* b : {terrainBuffer_.get(), compositeBuffer_.get()})
        if (b)
            b->CopyWithin(dst, src);
}

void DirectDrawWindow::PresentStripX(int dx) {
    const Size c = ClientSize();
    const Rect strip =
        dx <= 0 ? Rect{c.width + dx, 0, c.width, c.height} : Rect{0, 0, dx, c.height};
    Present(strip);
    Validate(strip);
}

void DirectDrawWindow::PresentStripY(int dy) {
    const Size c = ClientSize();
    const Rect strip =
        dy <= 0 ? Rect{0, c.height + dy, c.width, c.height} : Rect{0, 0, c.width, dy};
    Present(strip);
    Validate(strip);
}

void DirectDrawWindow::PushClipRegion(std::unique_ptr<Region> region, bool toTerrain) {
    if (!region) {
        if (!clipStack_.empty())
            clipStack_.pop_back();
    } else {
        // Each entry lies within the one below, so the top alone is the whole clip and a pop
        // brings back the wider one.
        if (!clipStack_.empty())
            *region = region->Intersect(*clipStack_.back());
        clipStack_.push_back(std::move(region));
    }
    ApplyClip(toTerrain);
}

void DirectDrawWindow::PushClipRegionMap(std::unique_ptr<Region> region, bool toTerrain) {
    // The offset is applied once, at the push, so a later scroll does not move the stored region.
    if (region)
        region->Offset(-ScrollOffsetXPixels(), -ScrollOffsetYPixels());
    PushClipRegion(std::move(region), toTerrain);
}

// Without toTerrain the terrain list keeps its last state, so a pop needs the flag of its push for
// the two to stay in step.
void DirectDrawWindow::ApplyClip(bool toTerrain) {
    if (clipStack_.empty()) {
        compositeClip_.reset();
        if (toTerrain)
            terrainClip_.reset();
        return;
    }
    compositeClip_ = clipStack_.back()->Rects();
    if (toTerrain)
        terrainClip_ = compositeClip_;
}

MapBufferDC::MapBufferDC(DirectDrawWindow& w, bool toTerrain)
    : Canvas(OrNone(w.DrawingBuffer(toTerrain))) {
    // The stack's top clips this canvas even on the terrain buffer after a push without toTerrain,
    // unlike blits, which use the lists. At a scroll offset of 300, map column 310 lands in buffer
    // column 10.
    SetClipRegion(w.TopClipRegion());
    SetViewportOrigin({-w.ScrollOffsetXPixels(), -w.ScrollOffsetYPixels()});
}

ClientBufferDC::ClientBufferDC(DirectDrawWindow& w, bool toTerrain)
    : Canvas(OrNone(w.DrawingBuffer(toTerrain))) {
    SetClipRegion(w.TopClipRegion());
}
