#pragma once
// A 32-bit pixel buffer (0x00RRGGBB, rows top-down, no padding): the back buffers, sprite
// sheets and pictures of every drawing window. Blits trim themselves to both surfaces, so a
// rectangle reaching outside either one copies only the part that lies inside.
//
// A surface that is a keyed source again and again (a sprite sheet) keeps the runs of its
// pixels that the key leaves opaque (OpaqueSpans), so that its keyed blits copy whole runs
// and skip the key's pixels unread, and for each rectangle blitted whole (a cell) those runs
// cut to the rectangle. Every non-const access forgets them.

#include <cstdint>
#include <vector>

#include "platform/Colour.h"
#include "platform/OpaqueSpans.h"
#include "platform/Rect.h"

struct BlitOptions {
    // With a key, source pixels of the key colour leave the destination as it was.
    bool keyed = false;
    Colour key = 0;
    // Destination rectangles the blit may write; null writes anywhere.
    const std::vector<Rect>* clip = nullptr;
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Colour fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Size GetSize() const { return {width_, height_}; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Direct access to the pixels (what a lock of the surface gives): row y starts at
    // Data() + y * Pitch(). The non-const ones count as changing the pixels: write through
    // the pointer before the surface is next a keyed source, or open a writer (below).
    Colour* Data() {
        opaque_.Forget();
        return pixels_.data();
    }
    const Colour* Data() const { return pixels_.data(); }
    int Pitch() const { return width_; }
    Colour* Row(int y) {
        opaque_.Forget();
        return RowAt(y);
    }
    const Colour* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // A writer that keeps a pointer to the pixels beyond the call that gave it (a canvas,
    // which draws through cairo) opens the surface for as long as it lives: meanwhile keyed
    // blits from the surface test every pixel, and closing forgets the opaque runs.
    void OpenWriter() { opaque_.OpenWriter(); }
    void CloseWriter() { opaque_.CloseWriter(); }

    // The colour at (x, y); 0 outside the surface.
    Colour Pixel(int x, int y) const;
    void SetPixel(int x, int y, Colour c);

    void Fill(Colour c);
    void Fill(const Rect& r, Colour c, const std::vector<Rect>* clip = nullptr);

    // Copies the rectangle of this surface at src to dst; the two may overlap.
    void CopyWithin(const Rect& dst, Point src);

    // Copies src's rectangle of dst's size at srcPoint into dst (src may be this surface).
    void Blit(const Rect& dst, const Surface& src, Point srcPoint, const BlitOptions& opt = {});

    // Copies srcRect of src into dst, scaling by nearest pixel when the sizes differ.
    void StretchBlit(const Rect& dst, const Surface& src, const Rect& srcRect,
                     const BlitOptions& opt = {});

private:
    Colour* RowAt(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    // The opaque runs of this surface under the key, or null when a blit should test each
    // pixel (see OpaqueSpans).
    OpaqueSpans* OpaqueRuns(Colour key) const {
        return opaque_.For(pixels_.data(), width_, height_, key);
    }
    // `whole` says the blit was not trimmed: its source rectangle is one the caller asked for
    // (a sheet's cell), whose pieces are worth keeping.
    void CopyRect(const Rect& dst, const Surface& src, Point srcPoint, const BlitOptions& opt,
                  bool whole);

    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
    mutable OpaqueSpans opaque_;
};
