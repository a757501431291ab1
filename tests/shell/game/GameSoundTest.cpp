// The game frame's own sounds: the background music after a battle load, its hold and
// timer 8, the track's end crossing from the refill thread, and a notice for a frame
// already gone.

#include <unistd.h>

#include <wx/timer.h>

#include <filesystem>

#include "ai/AiControl.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/SoundEffects.h"
#include "shell/SoundNotice.h"
#include "shell/SoundStreamer.h"
#include "tests/shell/game/GameWindowFixture.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/WaveBytes.h"

namespace {

using namespace wavebytes;

class GameSoundTest : public GameWindowTest {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kv_game_sound_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // Two generic background tracks of a tenth of a second.
        for (const char* name : {"Background0.wav", "Background1.wav"})
            Write((folder_ / name).string(), Wave(1, 8000, 8, std::vector<std::uint8_t>(800, 1)));
        settings.SetText("Install", "background", folder_.string());
        settings.SetText("Install", "sounds", folder_.string());
        recordEffects = false;
        if (!audioDevice)
            audioDevice = [this]() -> std::unique_ptr<AudioDevice> {
                auto device = std::make_unique<FakeAudioDevice>();
                fake_ = device.get();
                return device;
            };
        GameWindowTest::SetUp();
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    FakeAudioDevice* fake_ = nullptr;
    std::filesystem::path folder_;
};

TEST_F(GameSoundTest, BattleLoadStartsTheMusicAndTheHoldsEndRestartsIt) {
    // The device is open before the start-up action loads the battle, which starts a track.
    ASSERT_NE(fake_, nullptr);
    ASSERT_TRUE(frame->Sounds().BackgroundPlaying());
    EXPECT_EQ(frame->Streamer().StreamCount(), 1u);
    EXPECT_EQ(fake_->buffers.size(), 1u);

    // An effect holds the music back: the track that ends now is not followed by another.
    frame->Battle().backgroundSound = 0; // a set that "sounds.dat" does not mark continuous
    frame->Effects().HoldBackground();
    EXPECT_TRUE(frame->Sounds().HoldPending());
    EXPECT_TRUE(frame->FrameTimerRunning(SoundEffects::HoldTimer));
    frame->Streamer().Stop(frame->Sounds().BackgroundStream());
    frame->OnMciNotify();
    EXPECT_FALSE(frame->Sounds().BackgroundPlaying());
    EXPECT_EQ(frame->Streamer().StreamCount(), 0u);

    // Timer 8 ends the hold and starts a new track.
    frame->OnTimer(SoundEffects::HoldTimer);
    EXPECT_FALSE(frame->Sounds().HoldPending());
    EXPECT_FALSE(frame->FrameTimerRunning(SoundEffects::HoldTimer));
    EXPECT_TRUE(frame->Sounds().BackgroundPlaying());
    EXPECT_EQ(frame->Streamer().StreamCount(), 1u);

    // Stopping the music kills the hold timer and the stream; no notice follows a stop.
    frame->Effects().HoldBackground();
    frame->StopBackgroundMusic();
    EXPECT_FALSE(frame->FrameTimerRunning(SoundEffects::HoldTimer));
    EXPECT_EQ(frame->Streamer().StreamCount(), 0u);
    RunEventsFor(100);
    EXPECT_FALSE(frame->Sounds().BackgroundPlaying());
}

TEST_F(GameSoundTest, BackgroundSoundsOffPlaysNoMusic) {
    frame->StopBackgroundMusic();
    frame->RootOptions().background = false;
    frame->PlayBackgroundMusic();
    EXPECT_FALSE(frame->Sounds().BackgroundPlaying());
    EXPECT_EQ(frame->Streamer().StreamCount(), 0u);
}

TEST_F(GameSoundTest, ANoticeForAFrameAlreadyGoneIsDropped) {
    std::unique_ptr<SoundNotice> notice = frame->MakeSoundNotice();
    CloseFrame();
    ASSERT_TRUE(RunEventsUntil([] { return wxTopLevelWindows.IsEmpty(); }, 5000));
    notice->Post();
    RunEventsFor(50); // the queued call finds no frame and does nothing
}

// On the silent device of the sound library a short track really ends: its notice crosses
// from the refill thread and the next track starts.
class GameSoundDeviceTest : public GameSoundTest {
protected:
    void SetUp() override {
        audioDevice = []() -> std::unique_ptr<AudioDevice> {
            return SdlAudioDevice::OpenDriver("dummy");
        };
        GameSoundTest::SetUp();
    }
};

TEST_F(GameSoundDeviceTest, AFinishedTrackIsFollowedByTheNext) {
    ASSERT_TRUE(frame->Streamer().HasDevice());
    ASSERT_TRUE(frame->Sounds().BackgroundPlaying());
    const int first = frame->Sounds().BackgroundStream();
    ASSERT_NE(first, 0);
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            const int now = frame->Sounds().BackgroundStream();
            return now != 0 && now != first;
        },
        10000));
    EXPECT_TRUE(frame->Sounds().BackgroundPlaying());
}

} // namespace

namespace {

// The introduction before the start-up action: the device is open first, and a click ends
// each screen (the video, then the cover, which would wait for its sound).
class GameIntroTest : public GameSoundTest {
protected:
    void SetUp() override {
        runIntro = true;
        // A click on every screen of the introduction that is shown modally.
        clicker_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows) {
                auto* dialog = wxDynamicCast(w, SurfaceDialog);
                if (!dialog || !dialog->IsModal() || dialog->GetName() == "clicked")
                    continue;
                dialog->SetName("clicked"); // the next screen may reuse its address
                ++clicks_;
                wxMouseEvent click(wxEVT_LEFT_DOWN);
                click.SetEventObject(dialog->Host()->DrawingArea());
                dialog->Host()->DrawingArea()->ProcessWindowEvent(click);
            }
        });
        clicker_.Start(200);
        GameSoundTest::SetUp();
        clicker_.Stop();
    }

    wxTimer clicker_;
    int clicks_ = 0;
};

TEST_F(GameIntroTest, TheIntroRunsAfterTheDeviceOpensAndAClickEndsEachScreen) {
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(frame->startUps, 1);
    // The cover's sound played on the device opened before the introduction.
    ASSERT_NE(fake_, nullptr);
    EXPECT_FALSE(fake_->buffers.empty());
    EXPECT_TRUE(frame->Sounds().BackgroundPlaying());
}

class GameIntroOffTest : public GameIntroTest {
protected:
    void SetUp() override {
        settings.SetInt("Options", "intro", 0);
        GameIntroTest::SetUp();
    }
};

TEST_F(GameIntroOffTest, WithTheIntroductionOffNoScreenShows) {
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(frame->startUps, 1);
}

} // namespace
