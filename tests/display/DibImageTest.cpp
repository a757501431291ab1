/*
 * Checks that bitmap files survive a round trip through memory at each supported depth and that
 * damaged or oversized ones are refused. Most tests build a patterned image, write it to a string,
 * patch single header fields in place and read the result back through a stream. Offsets are
 * written as 14 plus the field's place, since a 14-byte file header comes before the 40-byte info
 * header; the colour table and the rows follow. A colour count of 0 stands for 24-bit pixels
 * without a table.
 */
#include "display/DibImage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "display/GdiHelpers.h"
#include "tests/support/FifoFile.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed write
// still hands back whatever reached the stream.
std::string Bytes(const DibImage& d) {
    std::ostringstream out;
    EXPECT_TRUE(d.Write(out));
    return out.str();
}

// Stores the value low byte first, as bitmap headers do, whatever the byte order of the machine.
// The string must already reach at + 3, for nothing is appended.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

// An image of the depth with a recognisable pattern of pixels.
DibImage Pattern(int colours, int w = 13, int h = 5) {
    DibImage d;
    EXPECT_TRUE(d.CreateBlank(w, h, colours));
    // Table entries hold blue, green, red and a spare byte, so entry 2 is blue 6, green 253, red
    // 2. The blue value wraps past 255 in the larger table.
    for (int i = 0; i < d.Colours(); ++i)
        d.ColourTable()[i] = {std::uint8_t(i * 3), std::uint8_t(255 - i), std::uint8_t(i), 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (colours == 0)
                d.SetPixelAt(x, y, Rgb(x * 10, y * 40, x + y));
            else
                d.SetIndexAt(x, y, (x + 2 * y) % d.Colours());
        }
    return d;
}

TEST(DibImageTest, EveryDepthReadsBackWhatWasWritten) {
    for (int colours : {2, 16, 256, 0}) {
        const DibImage d = Pattern(colours);
        EXPECT_EQ(d.BitCount(), BitsPerPixelForColours(colours));
        std::istringstream in(Bytes(d));
        DibImage back;
        ASSERT_TRUE(back.Read(in)) << colours;
        EXPECT_EQ(back.Width(), 13);
        EXPECT_EQ(back.Height(), 5);
        EXPECT_EQ(back.Colours(), colours);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(back.PixelAt(x, y), d.PixelAt(x, y)) << colours << " " << x << "," << y;
        // Equal bytes also cover the headers, the table and the padding, which the pixel
        // comparison cannot see.
        EXPECT_EQ(Bytes(back), Bytes(d));
    }
}

TEST(DibImageTest, TableSizeAndPixelOffset) {
    // Colours used 16 in an 8-bit file: 16 entries, bits at the stated offset after a gap.
    DibImage d = Pattern(16);
    std::string s = Bytes(d);
    s[14 + 14] = 8; // bit count 8
    // Widen the rows to one byte per pixel: 13 -> 16 bytes per row.
    const std::size_t table = 14 + 40 + 16 * 4;
    // Each row is 16 bytes long and the values repeat every 16, so each row starts at 0 and byte 5
    // holds 5.
    std::string rows(16 * 5, '\0');
    for (int i = 0; i < 16 * 5; ++i)
        rows[i] = static_cast<char>(i % 16);
    // The gap is filled with 0x7f, so a reader that ignored the stated offset would find 127
    // instead of 0 in the first pixel. The table ends at 14 + 40 + 64 = 118 and the rows begin at
    // 124.
    s = s.substr(0, table) + std::string(6, '\x7f') + rows; // a gap of 6 bytes
    Put32(s, 10, static_cast<std::uint32_t>(table + 6));
    std::istringstream in(s);
    DibImage back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.Colours(), 16);
    EXPECT_EQ(back.Bits()[0], 0);
    EXPECT_EQ(back.Bits()[5], 5);

    // Colours used 0: the full 256-entry table; offset 0: bits right after the table.
    DibImage full;
    ASSERT_TRUE(full.CreateBlank(4, 2, 256));
    std::string f = Bytes(full);
    Put32(f, 14 + 32, 0);
    Put32(f, 10, 0);
    std::istringstream fin(f);
    ASSERT_TRUE(full.Read(fin));
    EXPECT_EQ(full.Colours(), 256);
}

TEST(DibImageTest, DamagedFilesAreRefused) {
    const std::string good = Bytes(Pattern(0));
    // A refusal means two things: Read returns false and the image is left empty, not half filled.
    auto refused = [](std::string s) {
        std::istringstream in(s);
        DibImage d;
        const bool ok = d.Read(in);
        return !ok && d.IsEmpty();
    };
    std::string notBm = good;
    notBm[0] = 'X';
    std::string rle = good;
    // Each string spoils one field of a good file: here the compression, which must be 0, and
    // below it the planes, the bit count, the sign of the height, the width and the info header's
    // size.
    Put32(rle, 14 + 16, 1);
    std::string planes = good;
    planes[14 + 12] = 2;
    std::string bits16 = good;
    bits16[14 + 14] = 16;
    std::string topDown = good;
    Put32(topDown, 14 + 8, static_cast<std::uint32_t>(-5));
    std::string huge = good;
    Put32(huge, 14 + 4, 0x7fffffff);
    std::string header = good;
    Put32(header, 14, 12);
    EXPECT_TRUE(refused(notBm));
    EXPECT_TRUE(refused(rle));
    EXPECT_TRUE(refused(planes));
    EXPECT_TRUE(refused(bits16));
    EXPECT_TRUE(refused(topDown));
    EXPECT_TRUE(refused(huge));
    EXPECT_TRUE(refused(header));
    // The cuts fall before the first byte, inside the file header, inside the info header and one
    // byte short of the last row.
    for (std::size_t n : {std::size_t(0), std::size_t(10), std::size_t(30), good.size() - 1})
        EXPECT_TRUE(refused(good.substr(0, n))) << n;
    DibImage missing;
    EXPECT_FALSE(missing.Load("/nonexistent/picture.bmp"));
    // A picture named by a pipe (a player's folder may hold anything) is not waited on.
    test_support::FifoFile fifo("pipe.bmp");
    ASSERT_TRUE(fifo.Made());
    const std::string pipe = fifo.Path().string();
    // Comparing with an optional that holds false accepts only a Load that came back in time and
    // failed.
    EXPECT_EQ(fifo.ReturnsInTime([&] { return missing.Load(pipe); }), std::optional<bool>(false));
    // Both loads failed, so the image is empty and there is nothing to save.
    EXPECT_FALSE(missing.Save("/tmp/never.bmp"));
}

// A two-colour file of the size with zeroed rows, as a paint program writes it.
std::string MonochromeFile(std::uint32_t width, std::uint32_t height) {
    // Rows are padded to whole 32-bit words: a width of 1 takes 4 bytes and a width of 32768 takes
    // 4096.
    const std::size_t rows = std::size_t((width + 31) / 32) * 4 * height;
    std::string s(14 + 40 + 8, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 10, 14 + 40 + 8);
    Put32(s, 14, 40);
    Put32(s, 14 + 4, width);
    Put32(s, 14 + 8, height);
    s[14 + 12] = 1; // planes
    s[14 + 14] = 1; // bits
    return s + std::string(rows, '\0');
}

TEST(DibImageTest, SizesBeyondWhatAReaderCanHoldAreRefused) {
    // A short file whose rows times height pass even a 64-bit product: the read fails
    // (the size once wrapped and the allocation threw).
    const unsigned char wrapping[] = {
        0x42, 0x4d, 0x5e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0xbb, 0x00, 0x28,
        0x00, 0x00, 0x00, 0x86, 0x00, 0x00, 0x6a, 0x02, 0x00, 0x00, 0x7a, 0x01, 0x00, 0x18, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x15, 0x00, 0x02, 0x02, 0x00, 0x00, 0x7a, 0x00, 0x01,
        0x4d, 0xd2, 0x00, 0x04, 0x00, 0x00, 0x01, 0x00, 0x76, 0xba, 0xc7, 0xe1, 0xee, 0xfb};
    const std::string bytes(reinterpret_cast<const char*>(wrapping), sizeof wrapping);
    std::istringstream wrapped(bytes);
    DibImage d;
    EXPECT_FALSE(d.Read(wrapped));
    EXPECT_TRUE(d.IsEmpty());

    struct Case {
        std::uint32_t width, height;
        bool read;
    };
    const Case cases[] = {
        {32768, 1, true},
        {1, 32768, true},
        {32769, 1, false}, // a side above 32,768
        {1, 32769, false},
        // 8 MB of rows, but a 32-bit surface of 268 MB.
        {32768, 2049, false},
    };
    for (const Case& c : cases) {
        std::istringstream in(MonochromeFile(c.width, c.height));
        DibImage image;
        // Reading a file and creating a blank image must keep to the same limits, so both are held
        // to one expectation.
        EXPECT_EQ(image.Read(in), c.read) << c.width << " x " << c.height;
        DibImage blank;
        EXPECT_EQ(blank.CreateBlank(int(c.width), int(c.height), 2), c.read)
            << c.width << " x " << c.height;
    }
}

TEST(DibImageTest, ZeroImageSizeFieldStillWritesEveryRow) {
    std::string s = Bytes(Pattern(0));
    // Zero is a legal image size for uncompressed rows, so the length written out has to come from
    // the width, height and depth and not from this field.
    Put32(s, 14 + 20, 0);
    std::istringstream in(s);
    DibImage d;
    ASSERT_TRUE(d.Read(in));
    std::istringstream again(Bytes(d));
    DibImage back;
    ASSERT_TRUE(back.Read(again));
    EXPECT_EQ(back.PixelAt(12, 4), d.PixelAt(12, 4));
}

TEST(DibImageTest, PaletteAndSurfaceConversions) {
    const DibImage d = Pattern(16);
    const Palette p = CreateDibPalette(d, 4);
    ASSERT_TRUE(p.valid);
    ASSERT_EQ(p.entries.size(), 16u);
    EXPECT_EQ(p.entries[2].red, 2);
    EXPECT_EQ(p.entries[2].green, 253);
    // The flags passed as the second argument end up in the entries.
    EXPECT_EQ(p.entries[2].flags, 4);
    EXPECT_FALSE(CreateDibPalette(Pattern(0), 0).valid);

    const Surface s = d.ToSurface();
    EXPECT_EQ(s.Pixel(3, 1), d.PixelAt(3, 1));
    const DibImage snap = DibImage::FromSurface(s);
    EXPECT_EQ(snap.BitCount(), 24);
    EXPECT_EQ(snap.PixelAt(3, 1), s.Pixel(3, 1));
    // Three colours would fit in 2 bits, but the count goes up to the next supported depth, 4;
    // more than 256 colours need 24 bits and no table.
    EXPECT_EQ(BitsPerPixelForColours(3), 4);
    EXPECT_EQ(BitsPerPixelForColours(257), 24);
    EXPECT_EQ(ColoursForBitCount(4), 16);
    EXPECT_EQ(ColoursForBitCount(16), -1);
}

} // namespace
