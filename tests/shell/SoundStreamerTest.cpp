/*
 * Drives a SoundStreamer against a fake audio device and WAV files written to a temporary folder.
 * Play fills a ring buffer with the start of a sound, Advance moves the fake buffer's play
 * position by a number of bytes, and Service then refills the played part, drops ended streams and
 * posts their notices. The tests therefore pair Advance with Service before they look at locks,
 * ring bytes or the notice count.
 */
#include "shell/SoundStreamer.h"

#include "platform/Prompts.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/WaveBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace wavebytes;

namespace {

// 8-bit mono at 8,000 Hz: one second is 8,000 bytes, the four-second ring 32,000.
constexpr std::uint32_t Second = 8000;
constexpr std::uint32_t Ring = 4 * Second;

class SoundStreamerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side from deleting each
        // other's files.
        dir_ =
            std::filesystem::temp_directory_path() / ("kv_streamer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Installed before OnCreate, so a message shown while the device is being set up would be
        // recorded too.
        Prompts::Install(&prompts_);
        auto device = std::make_unique<FakeAudioDevice>();
        // Taken before the move, which leaves the unique_ptr null; the tests use it to look at the
        // buffers the streamer makes.
        device_ = device.get();
        streamer_.OnCreate(std::move(device), {}, false);
    }
    void TearDown() override {
        // The installed pointer refers to a member of the fixture, so it must be cleared before
        // the fixture is destroyed.
        Prompts::Install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // A sound of the given seconds whose bytes count 1, 2, 3, ... (never 0x80).
    std::string Sound(const std::string& name, double seconds, int bits = 8) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(seconds * Second) * (bits / 8));
        // Values repeat from 1 to 100, so neither 8-bit silence (0x80) nor 16-bit silence (0) can
        // be mistaken for sound data.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(1 + i % 100);
        const std::string path = (dir_ / name).string();
        Write(path, Wave(1, 8000, bits, data));
        return path;
    }
    std::unique_ptr<SoundNotice> Counted() {
        // Counts the posts instead of setting a flag, so a notice posted twice is caught as well.
        return std::make_unique<SoundNotice>([this] { ++notices_; });
    }

    std::filesystem::path dir_;
    ScriptedPrompts prompts_;
    // Declared after prompts_ and so destroyed before it. The 4 goes with the four seconds in
    // Ring; change them together.
    SoundStreamer streamer_{4, 1};
    FakeAudioDevice* device_ = nullptr;
    int notices_ = 0;
};

} // namespace

TEST_F(SoundStreamerTest, AShortSoundPlaysOnceWithSilenceAfterIt) {
    const int n = streamer_.Play(Sound("short.wav", 3), Counted(), false);
    ASSERT_EQ(n, 1);
    // The buffer is still read after its stream has ended, so the fake has to keep it alive longer
    // than the stream.
    FakeAudioBuffer& b = *device_->buffers.at(0);
    EXPECT_EQ(b.Size(), Ring);
    EXPECT_EQ(b.plays, std::vector<bool>{false});
    EXPECT_EQ(b.ring[0], 1);
    // Offset 23,999 holds the last sound byte, 1 + 99 = 100; silence starts right behind it.
    EXPECT_EQ(b.ring[3 * Second - 1], 1 + (3 * Second - 1) % 100);
    EXPECT_EQ(b.ring[3 * Second], 0x80);
    EXPECT_EQ(b.ring[Ring - 1], 0x80);

    b.Advance(Second);
    streamer_.Service();
    EXPECT_EQ(streamer_.StreamCount(), 1u);
    EXPECT_EQ(notices_, 0);
    b.Advance(Ring); // runs to its end and stops
    streamer_.Service();
    EXPECT_EQ(streamer_.StreamCount(), 0u);
    EXPECT_EQ(notices_, 1);
    streamer_.Service();
    EXPECT_EQ(notices_, 1);
}

TEST_F(SoundStreamerTest, ALongSoundLoopsWhileRefilledAndStopsAtItsEnd) {
    ASSERT_NE(streamer_.Play(Sound("long.wav", 10), Counted(), false), 0);
    FakeAudioBuffer& b = *device_->buffers.at(0);
    EXPECT_EQ(b.plays, std::vector<bool>{true});
    // A refill every 1.25 s of play: regions before the write offset, then across the
    // ring's end; the sound ends in a region that wraps.
    const std::uint32_t step = Second + Second / 4;
    // The first fill takes 32,000 of the 80,000 bytes, so the remaining 48,000 need five refills
    // of up to 10,000. The limit of 20 rounds turns a stream that never ends into a failed check
    // instead of a hang.
    for (int round = 1; round <= 20 && streamer_.StreamCount() > 0; ++round) {
        b.Advance(step);
        streamer_.Service();
    }
    ASSERT_GE(b.locks.size(), 4u);
    EXPECT_EQ(b.locks[0].offset, 0u);
    EXPECT_EQ(b.locks[0].bytes, Ring); // the first fill covers the whole ring
    EXPECT_EQ(b.locks[1].offset, 0u);
    EXPECT_EQ(b.locks[1].bytes, step);
    EXPECT_EQ(b.locks[3].offset, 2 * step);
    EXPECT_EQ(b.locks[3].bytes, step);
    // The last play call has looping off, so the ring stops at its end instead of repeating old
    // data.
    EXPECT_EQ(b.plays.back(), false);
    EXPECT_EQ(notices_, 1);
    EXPECT_EQ(streamer_.StreamCount(), 0u);
}

TEST_F(SoundStreamerTest, ALongSoundRefilledInWholeSecondsAlsoStops) {
    // Every region ends at the ring's end or before it: none wraps.
    ASSERT_NE(streamer_.Play(Sound("long.wav", 10), Counted(), false), 0);
    FakeAudioBuffer& b = *device_->buffers.at(0);
    // The 48,000 bytes left after the first fill are exactly six refills of 8,000, so the data
    // runs out on a region's boundary instead of inside one.
    for (int round = 1; round <= 20 && streamer_.StreamCount() > 0; ++round) {
        b.Advance(Second);
        streamer_.Service();
    }
    EXPECT_EQ(b.plays.back(), false);
    EXPECT_EQ(notices_, 1);
    EXPECT_EQ(streamer_.StreamCount(), 0u);
}

TEST_F(SoundStreamerTest, RegionsWrapAroundTheRing) {
    ASSERT_NE(streamer_.Play(Sound("long.wav", 10), nullptr, false), 0);
    FakeAudioBuffer& b = *device_->buffers.at(0);
    b.Advance(3 * Second);
    streamer_.Service(); // writes 0 .. 3 s
    b.Advance(2 * Second);
    streamer_.Service(); // from 3 s across the end to 1 s
    // One lock for the first fill and one for each refill: a region that crosses the ring's end is
    // still asked for as a single lock.
    ASSERT_EQ(b.locks.size(), 3u);
    EXPECT_EQ(b.locks[2].offset, 3 * Second);
    EXPECT_EQ(b.locks[2].bytes, 2 * Second);
    // Sound bytes 7 s .. 9 s went to 3 s .. 4 s and 0 .. 1 s.
    EXPECT_EQ(b.ring[3 * Second], 1 + (7 * Second) % 100);
    EXPECT_EQ(b.ring[0], 1 + (8 * Second) % 100);
}

TEST_F(SoundStreamerTest, SixteenBitSilenceIsZeroAndEarlyNoticesComeWithTheLastData) {
    ASSERT_NE(streamer_.Play(Sound("s16.wav", 1, 16), Counted(), true), 0);
    FakeAudioBuffer& b = *device_->buffers.at(0);
    EXPECT_EQ(b.Size(), 2 * Ring);
    EXPECT_EQ(b.ring[2 * Second], 0);
    EXPECT_EQ(b.ring.back(), 0);
    // The whole sound went into the first fill, yet Play itself posts nothing; the notice waits
    // for Service.
    EXPECT_EQ(notices_, 0);
    // With two bytes per sample this is only half of the 16,000-byte sound, so the notice comes
    // while it is still playing.
    b.Advance(Second);
    streamer_.Service(); // nothing left to read: the early notice goes now
    EXPECT_EQ(notices_, 1);
    b.Advance(2 * Ring);
    streamer_.Service();
    EXPECT_EQ(notices_, 1);
}

TEST_F(SoundStreamerTest, StoppingNeverPostsTheNotice) {
    const int first = streamer_.Play(Sound("a.wav", 2), Counted(), false);
    const int second = streamer_.Play(Sound("b.wav", 2), Counted(), false);
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(streamer_.Stop(first));
    // A number is good for one stop: a stream already stopped gives false, just like a number
    // never handed out.
    EXPECT_FALSE(streamer_.Stop(first));
    EXPECT_FALSE(streamer_.Stop(99));
    EXPECT_EQ(device_->buffers[0]->playing, false);
    EXPECT_EQ(device_->buffers[1]->playing, true);
    EXPECT_EQ(streamer_.StreamCount(), 1u);
    streamer_.Service();
    EXPECT_EQ(notices_, 0);
}

TEST_F(SoundStreamerTest, RefusesWhatItCannotPlay) {
    std::vector<std::uint8_t> adpcm;
    PutChunk(adpcm, "fmt ", PcmFormat(1, 8000, 4, 1));
    PutChunk(adpcm, "data", {1, 2, 3, 4});
    Write((dir_ / "4bit.wav").string(), Riff(adpcm));
    // A forged byte rate of 0 does not size the ring: the rate is computed.
    auto forged = Wave(1, 8000, 8, std::vector<std::uint8_t>(100, 5));
    // In a plain WAV header, bytes 28 to 31 hold the byte rate.
    forged[28] = forged[29] = forged[30] = forged[31] = 0;
    Write((dir_ / "forged.wav").string(), forged);
    Write((dir_ / "fast.wav").string(), Wave(1, 200000, 8, {1, 2}));

    EXPECT_EQ(streamer_.Play((dir_ / "missing.wav").string(), Counted(), false), 0);
    EXPECT_EQ(streamer_.Play((dir_ / "4bit.wav").string(), Counted(), false), 0);
    EXPECT_EQ(streamer_.Play((dir_ / "fast.wav").string(), Counted(), false), 0);
    const int n = streamer_.Play((dir_ / "forged.wav").string(), nullptr, false);
    EXPECT_NE(n, 0);
    EXPECT_EQ(device_->buffers.back()->Size(), Ring);
    streamer_.Service();
    // A refused sound drops its notice unposted, and the caller learns of the refusal only from
    // the 0.
    EXPECT_EQ(notices_, 0);
    EXPECT_TRUE(prompts_.Messages().empty());
}

TEST_F(SoundStreamerTest, NamesAreFoundWhateverTheirCaseAndSeparator) {
    // Called for the file it writes; Play is given another spelling of the returned path.
    Sound("Assault0.wav", 1);
    EXPECT_NE(streamer_.Play(dir_.string() + "\\assault0.wav", nullptr, false), 0);
}

TEST_F(SoundStreamerTest, ARefillFailureIsToldOnceAndEndsTheStream) {
    streamer_.Play(Sound("a.wav", 10), Counted(), false);
    streamer_.Play(Sound("b.wav", 10), Counted(), false);
    for (FakeAudioBuffer* b : device_->buffers)
        b->failCursor = true;
    streamer_.Service();
    EXPECT_EQ(streamer_.StreamCount(), 0u);
    // A stream ended by a failure still posts its notice, unlike one ended by Stop.
    EXPECT_EQ(notices_, 2);
    ASSERT_EQ(prompts_.Messages().size(), 1u);
    EXPECT_EQ(prompts_.Messages()[0].text, "Failure to get Direct Sound buffer position");
    EXPECT_EQ(prompts_.Messages()[0].caption, "");
}

TEST(SoundStreamerNoDeviceTest, NothingPlaysAndNothingIsShown) {
    ScriptedPrompts prompts;
    Prompts::Install(&prompts);
    {
        // The inner scope destroys the streamer before the messages are checked, so one shown
        // during destruction would count too.
        SoundStreamer streamer(4, 1);
        streamer.OnCreate(nullptr, {}, true);
        int notices = 0;
        EXPECT_EQ(streamer.Play("x.wav", std::make_unique<SoundNotice>([&] { ++notices; }), false),
                  0);
        EXPECT_FALSE(streamer.HasDevice());
        EXPECT_EQ(notices, 0);
    }
    EXPECT_TRUE(prompts.Messages().empty());
    Prompts::Install(nullptr);
}
