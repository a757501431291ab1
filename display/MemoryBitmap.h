#pragma once
// A picture loaded from a bitmap file and drawn opaque.

#include <string>

#include "display/GdiHelpers.h"
#include "platform/Surface.h"

class MemoryBitmap {
public:
    MemoryBitmap() = default;
    // A missing or damaged file gives an empty bitmap, which draws nothing.
    explicit MemoryBitmap(const std::string& path, const Palette* palette = nullptr);

    bool IsEmpty() const { return bitmap_.IsEmpty(); }
    const Surface& Bitmap() const { return bitmap_; }
    void Draw(Surface& dc, const Rect& dst, Point src) const;
    void StretchDraw(Surface& dc, const Rect& dst, const Rect& src) const;
    void Release() { bitmap_ = Surface(); }

private:
    Surface bitmap_;
};
