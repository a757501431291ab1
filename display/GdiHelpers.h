#pragma once
// Small helpers under every picture shown outside the map's buffers: palettes kept as
// data, drawing bitmap-file images onto surfaces (true colour), copying between surfaces,
// and the font and pen factories of the drawing code. A "bitmap" here is a Surface.

#include <cstdint>
#include <string>
#include <vector>

#include "display/DibImage.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/Surface.h"

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

// A palette as data; drawing is true-colour, so it only records the image's table.
struct Palette {
    int version = 0x300;
    std::vector<PaletteEntry> entries;
    bool valid = false; // false for a 24-bit image without a table
};

// A palette of the image's table: the colours-used field's count of entries, or when that
// is 0 the count for its bit depth.
Palette CreateDibPalette(const DibImage& image, std::uint8_t flags);

// Copies the image (top-down coordinates, source point at its top-left) to dc.
void DrawDibToDevice(Surface& dc, const Rect& dst, Point src, const DibImage& image);
void StretchDibToDevice(Surface& dc, const Rect& dst, const Rect& src, const DibImage& image);
// Reads every row of the bitmap into a 24-bit image of the same size; false otherwise.
bool ReadBitmapBits(const Surface& bitmap, DibImage& image);
void BlitRect(Surface& dc, const Rect& dst, const Surface& src, Point srcPoint);
void StretchBlitRect(Surface& dc, const Rect& dst, const Surface& src, const Rect& srcRect);
// The image as a true-colour bitmap; the palette changes nothing (the table is in the image).
Surface DibToDeviceBitmap(const DibImage& image, const Palette* palette = nullptr);
inline int BitmapWidth(const Surface& s) {
    return s.Width();
}
inline int BitmapHeight(const Surface& s) {
    return s.Height();
}

Font CreateFontObject(const std::string& face, int height, int weight = Font::kNormal,
                      bool italic = false, bool underline = false);
Pen CreatePenObject(PenStyle style, int width, Colour colour);
