/*
 * Builds small wave files in memory, some sound and some damaged, and checks what WaveFile makes
 * of them: the format, the data bytes and the result codes. The helpers assemble the chunks, and
 * OpenBytes hands them over as a stream, so only the check for a missing file goes through a path.
 * Opening finds the format and the data chunk; Read then hands the data out piece by piece.
 */
#include "shell/WaveFile.h"

#include "tests/support/WaveBytes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace wavebytes;

namespace {

// The file takes ownership of the stream, which holds its own copy of the bytes.
int OpenBytes(WaveFile& file, const std::vector<std::uint8_t>& bytes) {
    return file.OpenStream(std::make_unique<std::istringstream>(
        std::string(bytes.begin(), bytes.end()), std::ios::binary));
}

// Steps of 7 modulo 256 repeat only after 256 bytes (byte 37 is 259 - 256 = 3), so a piece read
// from a slightly wrong place does not compare equal.
std::vector<std::uint8_t> Samples(std::size_t n) {
    std::vector<std::uint8_t> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<std::uint8_t>(i * 7);
    return s;
}

std::vector<std::uint8_t> WithFormat(const std::vector<std::uint8_t>& fmt) {
    std::vector<std::uint8_t> chunks;
    PutChunk(chunks, "fmt ", fmt);
    PutChunk(chunks, "data", Samples(8));
    return Riff(chunks);
}

} // namespace

// 1001 bytes come as 600 and then 401. The odd length must survive at sixteen bits too, without
// rounding to whole samples. A read at the end is no error: Ok with a count of 0.
TEST(WaveFileTest, ReadsEightAndSixteenBitDataInPieces) {
    for (int bits : {8, 16}) {
        const auto data = Samples(1001);
        WaveFile file;
        ASSERT_EQ(OpenBytes(file, Wave(bits == 8 ? 1 : 2, 11025, bits, data)), WaveFile::Ok);
        EXPECT_EQ(file.Format().bitsPerSample, bits);
        EXPECT_EQ(file.Format().samplesPerSec, 11025u);
        EXPECT_EQ(file.DataLeft(), 1001u);
        std::vector<std::uint8_t> got(2000);
        std::uint32_t n = 0, total = 0;
        ASSERT_EQ(file.Read(600, got.data(), n), WaveFile::Ok);
        total += n;
        ASSERT_EQ(file.Read(600, got.data() + total, n), WaveFile::Ok);
        total += n;
        EXPECT_EQ(total, 1001u);
        got.resize(total);
        EXPECT_EQ(got, data);
        EXPECT_EQ(file.Read(600, got.data(), n), WaveFile::Ok);
        EXPECT_EQ(n, 0u);
    }
}

TEST(WaveFileTest, SkipsOtherChunksAndKeepsExtraFormatBytes) {
    std::vector<std::uint8_t> fmt = PcmFormat(1, 8000, 8, 3);
    // The count of the extra bytes, which must stand before them.
    Put16(fmt, 3);
    fmt.insert(fmt.end(), {1, 2, 3});
    std::vector<std::uint8_t> chunks;
    PutChunk(chunks, "LIST", {9, 9, 9}); // odd size: padded
    PutChunk(chunks, "fmt ", fmt);
    PutChunk(chunks, "data", Samples(4));
    WaveFile file;
    ASSERT_EQ(OpenBytes(file, Riff(chunks)), WaveFile::Ok);
    EXPECT_EQ(file.ExtraFormatBytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(file.DataLeft(), 4u);
}

TEST(WaveFileTest, DamagedFilesGiveTheirResultCodes) {
    auto fmt = PcmFormat(2, 22050, 16);
    auto shortFormat = fmt;
    shortFormat.resize(14);
    auto nonPcm = PcmFormat(2, 22050, 16, 2);
    auto extraShort = nonPcm;
    Put16(extraShort, 10); // ten extra bytes claimed, none there
    std::vector<std::uint8_t> noData;
    PutChunk(noData, "fmt ", fmt);
    std::vector<std::uint8_t> notWave = Wave(2, 22050, 16, Samples(4));
    // Byte 8 is the first letter of "WAVE", after "RIFF" and the size.
    notWave[8] = 'X';
    std::vector<std::uint8_t> truncated = Wave(2, 22050, 16, Samples(400));
    // The headers still claim 400 bytes, so opening succeeds and only the read finds the data
    // short.
    truncated.resize(truncated.size() - 100);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int code;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, WaveFile::NotWave},
        {"not WAVE", notWave, WaveFile::NotWave},
        {"format of 14 bytes", WithFormat(shortFormat), WaveFile::NotWave},
        {"no extra-size word", WithFormat(nonPcm), WaveFile::CannotReadFormat},
        {"extra bytes short", WithFormat(extraShort), WaveFile::NotWave},
        {"no fmt chunk", Riff(std::vector<std::uint8_t>(1, 0)), WaveFile::ChunkNotFound},
        {"no data chunk", Riff(noData), WaveFile::ChunkNotFound},
    };
    for (const Case& c : cases) {
        WaveFile file;
        EXPECT_EQ(OpenBytes(file, c.bytes), c.code) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
    }

    WaveFile file;
    ASSERT_EQ(OpenBytes(file, truncated), WaveFile::Ok);
    std::vector<std::uint8_t> got(400);
    // Starts at 1 so that the 0 below shows that Read sets the count on failure too.
    std::uint32_t n = 1;
    EXPECT_EQ(file.Read(400, got.data(), n), WaveFile::DataEnded);
    EXPECT_EQ(n, 0u);

    EXPECT_EQ(file.Open("/no/such/file.wav"), WaveFile::CannotOpen);
}

TEST(WaveFileTest, ForgedChunkSizesStopAtTheFilesEnd) {
    std::vector<std::uint8_t> chunks;
    PutChunk(chunks, "fmt ", PcmFormat(1, 8000, 8));
    PutId(chunks, "JUNK");
    // In 32-bit arithmetic adding this size would step back 16 bytes, and the search could meet
    // the same chunks again.
    Put32(chunks, 0xFFFFFFF0u); // runs past the end
    auto bytes = Riff(chunks);
    // The RIFF size is raised to its maximum as well, so it cannot end the search before the file
    // does.
    bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0xFF;
    WaveFile file;
    EXPECT_EQ(OpenBytes(file, bytes), WaveFile::ChunkNotFound);
}
