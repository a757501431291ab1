/*
 * Generates the intro video in memory and reads it back through AviFile, checking size, length,
 * sound and a few pixels. The second test changes single bytes of a copy and expects the reader to
 * refuse each one, while a file cut in half still opens with fewer frames.
 */
#include "tools/mediagen/IntroVideo.h"

#include "platform/AviFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Built once and shared by the tests, which therefore alter copies only.
const std::vector<std::uint8_t>& Intro() {
    static const std::vector<std::uint8_t> bytes = mediagen::MakeIntroVideo();
    return bytes;
}

// The bytes are copied into the stream, so the vector need not outlive the call.
bool OpenBytes(AviFile& avi, const std::vector<std::uint8_t>& bytes) {
    return avi.OpenStream(
        std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end())));
}

// The offset of the first occurrence of a four-character code.
std::size_t Find(const std::vector<std::uint8_t>& bytes, const char* id) {
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(i)))
            return i;
    return std::string::npos;
}

} // namespace

TEST(IntroVideoTest, ReadsBackItsFramesAndSoundAndRepeats) {
    EXPECT_EQ(Intro(), mediagen::MakeIntroVideo());
    AviFile avi;
    ASSERT_TRUE(OpenBytes(avi, Intro()));
    EXPECT_EQ(avi.Width(), mediagen::IntroWidth);
    EXPECT_EQ(avi.Height(), mediagen::IntroHeight);
    EXPECT_EQ(avi.FrameCount(), mediagen::IntroFrames);
    EXPECT_EQ(avi.DurationMs(), 8000u);
    ASSERT_TRUE(avi.HasSound());
    EXPECT_EQ(avi.SoundFormat().samplesPerSec, 22050u);
    // Eight seconds at 22050 samples a second and two bytes each, 352800 bytes.
    EXPECT_EQ(avi.ReadSound().size(), 8u * 22050 * 2);
    Surface first, last;
    ASSERT_TRUE(avi.ReadFrame(0, first));
    ASSERT_TRUE(avi.ReadFrame(avi.FrameCount() - 1, last));
    EXPECT_FALSE(avi.ReadFrame(avi.FrameCount(), last));
    // The sky is at the top (rows are stored bottom-up), the field below.
    EXPECT_GT(BlueOf(first.Pixel(5, 2)), GreenOf(first.Pixel(5, 2)));
    EXPECT_EQ(first.Pixel(5, mediagen::IntroHeight - 1), Rgb(60, 80, 40));
    int title = 0; // pixels of the sky that the title covers at the end
    for (int y = 20; y < 70; ++y)
        for (int x = 0; x < mediagen::IntroWidth; ++x)
            title += first.Pixel(x, y) != last.Pixel(x, y);
    EXPECT_GT(title, 100);
}

TEST(IntroVideoTest, AnythingOutsideTheSubsetIsNotReady) {
    struct Case {
        const char* what;
        const char* at;
        int offset;
        std::uint8_t value;
    };
    // Offsets count from the first byte of the code found. After "strf" come four bytes of size,
    // then the format: 22 is its bit count (8 + 14), and 15 the highest byte of the little-endian
    // width (8 + 4 + 3), which makes the width huge. Find stops at the first "strf", so these two
    // rely on the video stream coming before the sound.
    const std::vector<Case> cases = {
        {"compressed video", "DIB ", 0, 'M'}, {"16-bit frames", "strf", 22, 16},
        {"forged width", "strf", 15, 0x7F},   {"ADPCM sound", "auds", 64, 2},
        {"not AVI", "AVI ", 0, 'W'},
    };
    for (const Case& c : cases) {
        auto bytes = Intro();
        const std::size_t at = Find(bytes, c.at);
        ASSERT_NE(at, std::string::npos) << c.what;
        bytes[at + c.offset] = c.value;
        AviFile avi;
        EXPECT_FALSE(OpenBytes(avi, bytes)) << c.what;
        EXPECT_FALSE(avi.IsOpen()) << c.what;
    }
    auto truncated = Intro();
    truncated.resize(truncated.size() / 2);
    AviFile avi;
    ASSERT_TRUE(OpenBytes(avi, truncated));
    EXPECT_LT(avi.FrameCount(), mediagen::IntroFrames);
    EXPECT_FALSE(avi.Open("/no/such/intro.avi"));
    EXPECT_FALSE(OpenBytes(avi, {}));
}
