#pragma once
// A picture drawn with one transparent colour: the colour of its top-left pixel. Drawing
// leaves the destination wherever the picture has that colour.

#include <vector>

#include "display/DibImage.h"
#include "display/GdiHelpers.h"
#include "platform/Surface.h"

class MaskedBitmap {
public:
    MaskedBitmap() = default;
    explicit MaskedBitmap(const DibImage& image, const Palette* palette = nullptr);
    // A picture that already is a bitmap.
    static MaskedBitmap FromBitmap(Surface bitmap);

    bool IsEmpty() const { return image_.IsEmpty(); }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    Colour Key() const { return key_; }
    const Surface& Image() const { return image_; }

    // The picture's cell at src, of dst's size, into dst.
    void Draw(Surface& dc, const Rect& dst, Point src,
              const std::vector<Rect>* clip = nullptr) const;
    void StretchDraw(Surface& dc, const Rect& dst, const Rect& src,
                     const std::vector<Rect>* clip = nullptr) const;

private:
    void BuildMask();

    Surface image_;
    Colour key_ = 0;
};
