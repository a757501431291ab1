/*
 * Both ways of making a masked bitmap store the picture first and then read its key colour, which
 * every draw hands to the blit.
 */
#include "display/MaskedBitmap.h"

MaskedBitmap::MaskedBitmap(const DibImage& image, const Palette* palette)
    : image_(DibToDeviceBitmap(image, palette)) {
    BuildMask();
}

MaskedBitmap MaskedBitmap::FromBitmap(Surface bitmap) {
    MaskedBitmap m;
    m.image_ = std::move(bitmap);
    m.BuildMask();
    return m;
}

void MaskedBitmap::BuildMask() {
    // Has to run after image_ is set, since the key comes from the converted bitmap.
    key_ = image_.Pixel(0, 0);
}

void MaskedBitmap::Draw(Surface& dc, const Rect& dst, Point src,
                        const std::vector<Rect>* clip) const {
    if (image_.IsEmpty())
        return;
    dc.Blit(dst, image_, src, {true, key_, clip});
}

void MaskedBitmap::StretchDraw(Surface& dc, const Rect& dst, const Rect& src,
                               const std::vector<Rect>* clip) const {
    if (image_.IsEmpty())
        return;
    dc.StretchBlit(dst, image_, src, {true, key_, clip});
}
