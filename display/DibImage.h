#pragma once
// A Windows bitmap file held in memory as one block: the bitmap info header, the colour
// table and the pixel rows (bottom-up, each padded to a multiple of 4 bytes), as in the
// file. Uncompressed images of 1, 4, 8 and 24 bits per pixel are read and written; a
// damaged, truncated or unsupported file leaves the image empty, and an empty image draws
// nothing. Sides above 32,768 pixels, more than 256 MB of pixel rows, or a 32-bit surface
// (width x height x 4 bytes) above 256 MB are taken for damage.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Surface.h"

struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};

class DibImage {
public:
    static constexpr int kInfoHeaderSize = 40;

    DibImage() = default;

    // Reads the file (names as the data write them are looked up); false leaves it empty.
    bool Load(const std::string& path);
    bool Read(std::istream& in);
    // A new image of the size with a zeroed table of that many colours; the bit depth
    // follows from the count (BitsPerPixelForColours). The pixels are zero.
    bool CreateBlank(int width, int height, int colourCount);
    bool Save(const std::string& path) const;
    bool Write(std::ostream& out) const;
    void Clear();

    bool IsEmpty() const { return block_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const;
    int Colours() const { return colours_; }
    int RowBytes() const { return RowBytesFor(width_, BitCount()); }
    // Each side of an image is at most 32,768 pixels, so a row's size fits an int.
    static int RowBytesFor(int width, int bits) {
        return static_cast<int>(((std::int64_t(width) * bits + 31) / 32) * 4);
    }

    // The header block (info header, then the table, then the rows).
    const std::uint8_t* Info() const { return block_.data(); }
    std::uint8_t* Bits() { return block_.data() + bitsOffset_; }
    const std::uint8_t* Bits() const { return block_.data() + bitsOffset_; }
    RgbQuad* ColourTable();
    const RgbQuad* ColourTable() const;
    std::uint32_t ColoursUsedField() const;

    // The colour of pixel (x, y), y counted from the top; 0 outside or when empty.
    Colour PixelAt(int x, int y) const;
    // Sets a pixel of a 24-bit image, or the table index of a pixel of a paletted one.
    void SetPixelAt(int x, int y, Colour c);
    void SetIndexAt(int x, int y, int index);

    Surface ToSurface() const;
    // A 24-bit image of the surface's pixels.
    static DibImage FromSurface(const Surface& s);

private:
    std::uint32_t HeaderField32(int offset) const;
    int HeaderSize() const { return static_cast<int>(HeaderField32(0)); }
    std::size_t RowOffset(int y) const; // y from the top

    std::vector<std::uint8_t> block_;
    std::size_t bitsOffset_ = 0;
    int colours_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Bits per pixel for a colour-table size: 0 gives 24; up to 2 gives 1; up to 16 gives 4;
// up to 256 gives 8; more gives 24.
int BitsPerPixelForColours(int n);
// Table size for a bit depth: 1, 4 and 8 give 2 to that power, 24 gives 0; -1 for any
// other depth.
int ColoursForBitCount(int bits);
