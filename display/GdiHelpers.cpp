/*
 * Turns bitmap-file images into palettes and surfaces, copies pixels between images and surfaces,
 * and builds font and pen values. The helpers share no state. Those that read, draw or fill an
 * image give up at once on an empty one; DibToDeviceBitmap leaves that case to ToSurface.
 */
#include "display/GdiHelpers.h"

Palette CreateDibPalette(const DibImage& image, std::uint8_t flags) {
    Palette p;
    if (image.IsEmpty())
        return p;
    int n = static_cast<int>(image.ColoursUsedField());
    if (n == 0)
        n = ColoursForBitCount(image.BitCount());
    // A field larger than the image's own count must not lead the loop past it: 300 with 256
    // colours gives 256 entries.
    n = std::min(n, image.Colours());
    if (n <= 0)
        return p;
    const RgbQuad* table = image.ColourTable();
    for (int i = 0; i < n; ++i)
        p.entries.push_back({table[i].red, table[i].green, table[i].blue, flags});
    p.valid = true;
    return p;
}

void DrawDibToDevice(Surface& dc, const Rect& dst, Point src, const DibImage& image) {
    if (image.IsEmpty())
        return;
    dc.Blit(dst, image.ToSurface(), src);
}

void StretchDibToDevice(Surface& dc, const Rect& dst, const Rect& src, const DibImage& image) {
    if (image.IsEmpty())
        return;
    dc.StretchBlit(dst, image.ToSurface(), src);
}

bool ReadBitmapBits(const Surface& bitmap, DibImage& image) {
    // All checks come before the first write, so a refused image keeps its pixels.
    if (image.IsEmpty() || image.BitCount() != 24 || image.Width() != bitmap.Width() ||
        image.Height() != bitmap.Height())
        return false;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            image.SetPixelAt(x, y, bitmap.Pixel(x, y));
    return true;
}

void BlitRect(Surface& dc, const Rect& dst, const Surface& src, Point srcPoint) {
    dc.Blit(dst, src, srcPoint);
}

void StretchBlitRect(Surface& dc, const Rect& dst, const Surface& src, const Rect& srcRect) {
    dc.StretchBlit(dst, src, srcRect);
}

Surface DibToDeviceBitmap(const DibImage& image, const Palette*) {
    return image.ToSurface();
}

Font CreateFontObject(const std::string& face, int height, int weight, bool italic,
                      bool underline) {
    return Font{face, height, weight, italic, underline};
}

// Widths outside 1 to 3 are pulled in: 0 gives 1 and 5 gives 3.
Pen CreatePenObject(PenStyle style, int width, Colour colour) {
    return Pen{style, std::clamp(width, 1, 3), colour};
}
