/*
 * Runs the cover, victory picture, video and backdrop screens on a headless host with a fake audio
 * device. The fixture writes a small picture and two sound files to a temporary directory, and
 * Show creates a window and paints it. The tests then move time by hand: FireTimer stands for a
 * timer tick, EndSounds for the end of the sounds, and a manual clock paces the video. Closing is
 * seen through callbacks that count, so they have to be set before Show, which may already close
 * the screen.
 */
#include "shell/BackdropDialog.h"
#include "shell/CoverDialog.h"
#include "shell/VictoryPicture.h"
#include "shell/VideoDialog.h"

#include "display/DibImage.h"
#include "platform/Clock.h"
#include "platform/HeadlessHost.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/WaveBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr Colour Red = Rgb(200, 0, 0);

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process use the same directory in turn, as TearDown removes it.
        dir_ =
            std::filesystem::temp_directory_path() / ("kv_screens_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        auto device = std::make_unique<FakeAudioDevice>();
        // Taken before the move below hands the device to the streamer; afterwards this is the
        // tests' only way to its buffers.
        device_ = device.get();
        streamer_.OnCreate(std::move(device), {}, false);
        std::ofstream out(Path("cover.bmp"), std::ios::binary);
        DibImage::FromSurface(Surface(21, 11, Red)).Write(out);
        // 800 one-byte samples at 8000 a second make a tenth of a second of sound.
        wavebytes::Write(Path("cover.wav"),
                         wavebytes::Wave(1, 8000, 8, std::vector<std::uint8_t>(800, 0x90)));
        // The unnamed stream is closed at the end of the statement, so the file is complete at
        // once.
        std::ofstream(Path("broken.wav")) << "not a wave";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Shows the screen on the host and paints it once.
    void Show(SurfaceWindow& w) {
        ASSERT_TRUE(w.Create(host_));
        w.InvalidateAll();
        w.Update();
    }
    // Plays every stream to its end and lets the streamer notice.
    void EndSounds() {
        // Two buffer lengths are more than one full pass, wherever the play position stood.
        for (FakeAudioBuffer* b : device_->buffers)
            b->Advance(2 * b->Size());
        // The tests count on the end notices having arrived by the time this returns.
        streamer_.Service();
    }

    std::filesystem::path dir_;
    SoundStreamer streamer_{4, 1};
    // Owned by streamer_, not by the fixture.
    FakeAudioDevice* device_ = nullptr;
    // The pixel positions expected in the tests follow from this size.
    HeadlessHost host_{200, 150};
    int cancels_ = 0;
};

} // namespace

TEST_F(ScreensTest, ThePictureIsCentredOnBlack) {
    CoverDialog cover(streamer_, "", Path("cover.bmp"), 2000);
    Show(cover);
    const Surface& s = host_.Screen();
    // left = 200 / 2 - 21 / 2 = 90, top = 150 / 2 - 11 / 2 = 70.
    EXPECT_EQ(s.Pixel(90, 70), Red);
    // The 21 x 11 picture covers columns 90 to 110 and rows 70 to 80, so this is its last pixel
    // and (111, 81) lies just outside.
    EXPECT_EQ(s.Pixel(110, 80), Red);
    EXPECT_EQ(s.Pixel(89, 70), Rgb(0, 0, 0));
    EXPECT_EQ(s.Pixel(111, 81), Rgb(0, 0, 0));
    EXPECT_EQ(s.Pixel(0, 0), Rgb(0, 0, 0));
}

// The sound file does exist here, so the empty buffer list shows that a missing picture ends the
// cover without its sound being started.
TEST_F(ScreensTest, WithoutThePictureTheCoverClosesAtOnce) {
    CoverDialog cover(streamer_, Path("cover.wav"), Path("cover-missing.bmp"), 2000);
    cover.SetOnCancel([this] { ++cancels_; });
    Show(cover);
    EXPECT_EQ(cancels_, 1);
    EXPECT_TRUE(device_->buffers.empty());
}

TEST_F(ScreensTest, TheCoverStaysForItsTimeOrUntilItsSoundEnds) {
    struct Case {
        const char* sound;
        bool timed;
    };
    // No sound and an unreadable sound both leave the cover to its timer. A sound that plays
    // replaces the timer, and its end closes the cover.
    for (const Case c : {Case{"", true}, Case{"broken.wav", true}, Case{"cover.wav", false}}) {
        cancels_ = 0;
        // An empty name must stay empty: Path would turn it into the directory itself.
        CoverDialog cover(streamer_, c.sound[0] ? Path(c.sound) : "", Path("cover.bmp"), 2000);
        cover.SetOnCancel([this] { ++cancels_; });
        Show(cover);
        EXPECT_EQ(host_.TimerRunning(1), c.timed) << c.sound;
        if (c.timed) {
            EXPECT_EQ(host_.TimerPeriod(1), 2000u);
            host_.FireTimer(1);
        } else {
            EndSounds();
        }
        EXPECT_EQ(cancels_, 1) << c.sound;
        // A late tick must not cancel a second time, not even after a sound whose cover had no
        // timer running.
        host_.FireTimer(1);
        EXPECT_EQ(cancels_, 1) << c.sound;
    }
}

TEST_F(ScreensTest, AVictorySongThatCannotStartFallsBackOnTheDisplayTime) {
    for (const char* song : {"", "missing.wav"}) {
        VictoryPicture picture(song[0] ? Path(song) : "", Path("cover.bmp"), streamer_, 2000);
        picture.SetOnCancel([this] { ++cancels_; });
        Show(picture);
        // Stream number 0 means that no song is playing, which is when the display time applies.
        EXPECT_EQ(picture.StreamNumber(), 0);
        ASSERT_TRUE(host_.TimerRunning(1)) << song;
        EXPECT_EQ(host_.TimerPeriod(1), 2000u);
    }
}

TEST_F(ScreensTest, TheVictorySongEndsThePictureAndStopsWithIt) {
    {
        VictoryPicture picture(Path("cover.wav"), Path("cover.bmp"), streamer_, 2000);
        picture.SetOnCancel([this] { ++cancels_; });
        Show(picture);
        EXPECT_NE(picture.StreamNumber(), 0);
        // With the song playing no display timer runs, so the cancel counted below can only come
        // from the song's end.
        EXPECT_FALSE(host_.TimerRunning(1));
        EndSounds();
        EXPECT_EQ(cancels_, 1);
    }
    {
        // Closed while its song plays: the song stops, and no notice reaches it.
        auto picture =
            std::make_unique<VictoryPicture>(Path("cover.wav"), Path("cover.bmp"), streamer_, 0);
        Show(*picture);
        // Just one stream: the song of the first picture is no longer counted.
        EXPECT_EQ(streamer_.StreamCount(), 1u);
        picture.reset();
        EXPECT_EQ(streamer_.StreamCount(), 0u);
    }
}

TEST_F(ScreensTest, WithoutTheVideoTheIntroGoesStraightOn) {
    VideoDialog video(streamer_, Path("intro.avi"));
    int closes = 0;
    video.SetOnClose([&] { ++closes; });
    Show(video);
    // No timer is fired and no clock moved here, so the close is reported from within Show.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(video.IsClosed());
}

TEST_F(ScreensTest, TheVideoRunsAtItsPaceWithItsSoundAndCloses) {
    ManualClock clock;
    Clock::Install(&clock);
    VideoDialog video(streamer_, std::string(KV_BUILD_DIR) + "/run/Media/intro.avi");
    int closes = 0;
    video.SetOnClose([&] { ++closes; });
    // The video is 256 x 192 and would not fit the fixture's 200 x 150 screen. The larger screen
    // also leaves a border, so the corner pixel is black.
    host_.Resize(400, 300);
    Show(video);
    ASSERT_FALSE(video.IsClosed());
    EXPECT_EQ(video.VideoSize(), (Size{256, 192}));
    EXPECT_EQ(device_->buffers.size(), 1u); // its sound track
    EXPECT_TRUE(host_.TimerRunning(VideoDialog::FrameTimer));
    // A copy, taken before the clock moves, to compare with the later frame.
    const Surface first = host_.Screen();
    EXPECT_EQ(host_.Screen().Pixel(0, 0), Rgb(0, 0, 0));
    clock.Advance(7900);
    host_.FireTimer(VideoDialog::FrameTimer);
    video.Update();
    // One timer tick brings the video all the way to frame 63, so the frame follows the clock and
    // not the number of ticks.
    EXPECT_EQ(video.CurrentFrame(), 63);
    int changed = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            changed += host_.Screen().Pixel(x, y) != first.Pixel(x, y);
    EXPECT_GT(changed, 500) << "the screen shows a later frame";
    EXPECT_EQ(closes, 0);
    // This brings the clock to 8100 ms, past the end of the video, and the next tick closes it and
    // stops the timer.
    clock.Advance(200);
    host_.FireTimer(VideoDialog::FrameTimer);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(host_.TimerRunning(VideoDialog::FrameTimer));
    // The installed clock is a local of this test, so it has to be taken out before it goes out of
    // scope.
    Clock::Install(nullptr);
}

TEST_F(ScreensTest, TheBackdropIsBlack) {
    BackdropDialog backdrop;
    Show(backdrop);
    EXPECT_EQ(host_.Screen().Pixel(0, 0), Rgb(0, 0, 0));
    // The last pixel of the 200 x 150 screen, so the black reaches both opposite corners.
    EXPECT_EQ(host_.Screen().Pixel(199, 149), Rgb(0, 0, 0));
}
