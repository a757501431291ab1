#include "display/DibImage.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "common/RegularFile.h"
#include "platform/FileLookup.h"

namespace {

constexpr int kFileHeaderSize = 14;
// Larger headers than the newest known one (124 bytes) are taken for damage.
constexpr std::uint32_t kMaxHeaderSize = 1024;
// No picture of the programs comes near these; a larger claim is damage. The pixel bytes
// are those of the file; every reader also converts the picture to a 32-bit surface, whose
// size is capped as well, and so is each side.
constexpr std::int64_t kMaxPixelBytes = 256LL * 1024 * 1024;
constexpr std::int64_t kMaxSurfaceBytes = 256LL * 1024 * 1024;
constexpr std::int64_t kMaxSide = 32768;
// Pixel rows are read in pieces of this size, so that a stream shorter than its header
// claims runs out before much is allocated.
constexpr std::int64_t kReadPiece = 1024 * 1024;

std::uint32_t Get32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

bool ReadExactly(std::istream& in, std::uint8_t* to, std::size_t n) {
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

// Appends n bytes of the stream to the block; false when the stream ends first.
bool AppendExactly(std::istream& in, std::vector<std::uint8_t>& block, std::int64_t n) {
    while (n > 0) {
        const std::int64_t piece = std::min(n, kReadPiece);
        const std::size_t at = block.size();
        block.resize(at + static_cast<std::size_t>(piece));
        if (!ReadExactly(in, block.data() + at, static_cast<std::size_t>(piece)))
            return false;
        n -= piece;
    }
    return true;
}

// The bytes of one pixel row, padded to a multiple of 4, in 64 bits.
std::int64_t RowBytes64(std::int64_t width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// Whether a picture of the size may be held: each side from 1 to kMaxSide, its file rows
// within kMaxPixelBytes and its 32-bit surface within kMaxSurfaceBytes.
bool SizeAllowed(std::int64_t width, std::int64_t height, int bits) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    return RowBytes64(width, bits) * height <= kMaxPixelBytes &&
           width * height * 4 <= kMaxSurfaceBytes;
}

// Bytes left in the stream, or -1 when the stream cannot tell.
std::int64_t Remaining(std::istream& in) {
    const std::streampos here = in.tellg();
    if (here < 0)
        return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    if (end < 0 || !in)
        return -1;
    return static_cast<std::int64_t>(end - here);
}

} // namespace

int BitsPerPixelForColours(int n) {
    if (n <= 0)
        return 24;
    if (n <= 2)
        return 1;
    if (n <= 16)
        return 4;
    if (n <= 256)
        return 8;
    return 24;
}

int ColoursForBitCount(int bits) {
    switch (bits) {
    case 1:
    case 4:
    case 8:
        return 1 << bits;
    case 24:
        return 0;
    default:
        return -1;
    }
}

void DibImage::Clear() {
    block_.clear();
    bitsOffset_ = 0;
    colours_ = width_ = height_ = 0;
}

std::uint32_t DibImage::HeaderField32(int offset) const {
    return block_.empty() ? 0 : Get32(block_.data() + offset);
}

int DibImage::BitCount() const {
    return block_.empty() ? 0 : Get16(block_.data() + 14);
}

std::uint32_t DibImage::ColoursUsedField() const {
    return HeaderField32(32);
}

RgbQuad* DibImage::ColourTable() {
    return block_.empty() ? nullptr : reinterpret_cast<RgbQuad*>(block_.data() + HeaderSize());
}
const RgbQuad* DibImage::ColourTable() const {
    return block_.empty() ? nullptr
                          : reinterpret_cast<const RgbQuad*>(block_.data() + HeaderSize());
}

bool DibImage::Load(const std::string& path) {
    Clear();
    const auto found = FileLookup::Find(path);
    if (!found)
        return false;
    std::ifstream in = OpenRegularFile(*found, std::ios::binary);
    return in && Read(in);
}

bool DibImage::Read(std::istream& in) {
    Clear();
    std::uint8_t fileHeader[kFileHeaderSize];
    if (!ReadExactly(in, fileHeader, sizeof fileHeader) || Get16(fileHeader) != 0x4D42)
        return false;
    const std::uint32_t offsetField = Get32(fileHeader + 10);
    const std::int64_t pixelOffset = offsetField ? std::int64_t(offsetField) - kFileHeaderSize : 0;

    std::uint8_t info[kInfoHeaderSize];
    if (!ReadExactly(in, info, sizeof info))
        return false;
    const std::uint32_t headerSize = Get32(info);
    const std::int32_t width = static_cast<std::int32_t>(Get32(info + 4));
    const std::int32_t height = static_cast<std::int32_t>(Get32(info + 8));
    const int planes = Get16(info + 12);
    const int bits = Get16(info + 14);
    const std::uint32_t compression = Get32(info + 16);
    const std::uint32_t used = Get32(info + 32);
    if (planes != 1 || compression != 0 || ColoursForBitCount(bits) < 0)
        return false;
    if (headerSize < kInfoHeaderSize || headerSize > kMaxHeaderSize ||
        !SizeAllowed(width, height, bits))
        return false;
    const int maxColours = ColoursForBitCount(bits);
    const int colours =
        bits == 24 ? 0 : (used != 0 && used <= std::uint32_t(maxColours) ? int(used) : maxColours);
    const std::int64_t pixelBytes = RowBytes64(width, bits) * height;
    const std::int64_t tableBytes = std::int64_t(colours) * 4;
    // Refuse before allocating when the stream is too short to hold what the header claims.
    const std::int64_t left = Remaining(in);
    if (left >= 0 && left < (headerSize - kInfoHeaderSize) + tableBytes + pixelBytes)
        return false;

    // The block grows with what the stream delivers: a stream that cannot tell its size
    // and ends early fails before the claimed size is allocated.
    std::vector<std::uint8_t> block(info, info + sizeof info);
    // The rest of a larger header, then the colour table right after it.
    if (!AppendExactly(in, block, std::int64_t(headerSize) - kInfoHeaderSize))
        return false;
    if (!AppendExactly(in, block, tableBytes))
        return false;
    const std::int64_t consumed = std::int64_t(headerSize) + tableBytes;
    if (consumed < pixelOffset) {
        in.ignore(pixelOffset - consumed);
        if (in.gcount() != pixelOffset - consumed)
            return false;
    }
    if (!AppendExactly(in, block, pixelBytes))
        return false;

    block_ = std::move(block);
    bitsOffset_ = consumed;
    colours_ = colours;
    width_ = width;
    height_ = height;
    return true;
}

bool DibImage::CreateBlank(int width, int height, int colourCount) {
    Clear();
    const int bits = BitsPerPixelForColours(colourCount);
    const int colours = bits == 24 ? 0 : std::min(colourCount, ColoursForBitCount(bits));
    if (!SizeAllowed(width, height, bits))
        return false;
    const std::int64_t pixelBytes = RowBytes64(width, bits) * height;
    block_.assign(kInfoHeaderSize + colours * 4 + pixelBytes, 0);
    std::uint8_t* h = block_.data();
    Put32(h, kInfoHeaderSize);
    Put32(h + 4, width);
    Put32(h + 8, height);
    Put16(h + 12, 1);
    Put16(h + 14, static_cast<std::uint16_t>(bits));
    Put32(h + 16, 0);
    Put32(h + 20, static_cast<std::uint32_t>(pixelBytes));
    Put32(h + 32, colours);
    bitsOffset_ = kInfoHeaderSize + colours * 4;
    colours_ = colours;
    width_ = width;
    height_ = height;
    return true;
}

bool DibImage::Write(std::ostream& out) const {
    if (block_.empty())
        return false;
    // The rows are written in full even when the image-size field of a read file is 0,
    // so that nothing of the picture is lost.
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(block_.size() - bitsOffset_);
    std::vector<std::uint8_t> header(block_.begin(), block_.begin() + bitsOffset_);
    Put32(header.data() + 20, pixelBytes);
    std::uint8_t fileHeader[kFileHeaderSize] = {'B', 'M'};
    Put32(fileHeader + 2, static_cast<std::uint32_t>(kFileHeaderSize + block_.size()));
    Put32(fileHeader + 10, static_cast<std::uint32_t>(kFileHeaderSize + bitsOffset_));
    out.write(reinterpret_cast<const char*>(fileHeader), sizeof fileHeader);
    out.write(reinterpret_cast<const char*>(header.data()),
              static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(Bits()), pixelBytes);
    return static_cast<bool>(out);
}

bool DibImage::Save(const std::string& path) const {
    if (block_.empty())
        return false;
    std::ofstream out(FileLookup::Normalise(path), std::ios::binary | std::ios::trunc);
    if (!out || !Write(out))
        return false;
    out.close();
    return static_cast<bool>(out);
}

std::size_t DibImage::RowOffset(int y) const {
    return bitsOffset_ + static_cast<std::size_t>(height_ - 1 - y) * RowBytes();
}

Colour DibImage::PixelAt(int x, int y) const {
    if (block_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const std::uint8_t* row = block_.data() + RowOffset(y);
    const int bits = BitCount();
    if (bits == 24) {
        const std::uint8_t* p = row + 3 * x;
        return Rgb(p[2], p[1], p[0]);
    }
    int index = 0;
    if (bits == 8)
        index = row[x];
    else if (bits == 4)
        index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0f;
    else
        index = (row[x / 8] >> (7 - x % 8)) & 1;
    if (index >= colours_)
        return 0;
    const RgbQuad& q = ColourTable()[index];
    return Rgb(q.red, q.green, q.blue);
}

void DibImage::SetPixelAt(int x, int y, Colour c) {
    if (block_.empty() || BitCount() != 24 || x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = block_.data() + RowOffset(y) + 3 * x;
    p[0] = static_cast<std::uint8_t>(BlueOf(c));
    p[1] = static_cast<std::uint8_t>(GreenOf(c));
    p[2] = static_cast<std::uint8_t>(RedOf(c));
}

void DibImage::SetIndexAt(int x, int y, int index) {
    const int bits = BitCount();
    if (block_.empty() || bits == 24 || x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* row = block_.data() + RowOffset(y);
    if (bits == 8) {
        row[x] = static_cast<std::uint8_t>(index);
    } else if (bits == 4) {
        const int shift = x % 2 ? 0 : 4;
        row[x / 2] =
            static_cast<std::uint8_t>((row[x / 2] & ~(0x0f << shift)) | ((index & 0x0f) << shift));
    } else {
        const int shift = 7 - x % 8;
        row[x / 8] =
            static_cast<std::uint8_t>((row[x / 8] & ~(1 << shift)) | ((index & 1) << shift));
    }
}

Surface DibImage::ToSurface() const {
    Surface s(width_, height_);
    for (int y = 0; y < height_; ++y) {
        Colour* row = s.Row(y);
        for (int x = 0; x < width_; ++x)
            row[x] = PixelAt(x, y);
    }
    return s;
}

DibImage DibImage::FromSurface(const Surface& s) {
    DibImage d;
    if (!d.CreateBlank(s.Width(), s.Height(), 0))
        return d;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            d.SetPixelAt(x, y, s.Pixel(x, y));
    return d;
}
