/*
 * Turns a picture file into a device bitmap at construction, then copies or stretches parts of it
 * without a key colour.
 */
#include "display/MemoryBitmap.h"

MemoryBitmap::MemoryBitmap(const std::string& path, const Palette* palette) {
    DibImage image;
    if (image.Load(path))
        bitmap_ = DibToDeviceBitmap(image, palette);
}

void MemoryBitmap::Draw(Surface& dc, const Rect& dst, Point src) const {
    dc.Blit(dst, bitmap_, src);
}

void MemoryBitmap::StretchDraw(Surface& dc, const Rect& dst, const Rect& src) const {
    dc.StretchBlit(dst, bitmap_, src);
}
