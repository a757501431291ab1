// The game frame's own sounds and effects: the background music after a battle load, its
// hold and timer 8, the track's end crossing from the refill thread, a notice for a frame
// already gone, and a fire animated on the demo battle's map, the panel beside it showing the
// hex the map selected.

#include <unistd.h>

#include <wx/timer.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "ai/AiControl.h"
#include "common/HexGeometry.h"
#include "display/DeferredDrawing.h"
#include "platform/Clock.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/SoundEffects.h"
#include "shell/SoundNotice.h"
#include "shell/SoundStreamer.h"
#include "shell/game/VictoryWindow.h"
#include "tests/shell/game/GameWindowFixture.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/SurfaceDiff.h"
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

// A clock that does not wait: each sleep of an animation looks at the map as it is shown.
class WatchingClock : public ManualClock {
public:
    std::function<void()> onSleep;
    void Sleep(std::uint32_t ms) override {
        ManualClock::Sleep(ms);
        if (onSleep)
            onSleep();
    }
};

// A fire of the demo battle: a weapon that may fire at a hex near it that its side does not
// hold.
struct DemoFire {
    HexPos from, at;
    int position = 0;
};

DemoFire FindDemoFire(AiControl& b) {
    for (int y = 0; y < b.map.Height(); ++y)
        for (int x = 0; x < b.map.Width(); ++x) {
            const UnitStack& stack = b.StackAt(x, y);
            for (int p = 1; ScenarioState::NodeAt(stack, p); ++p) {
                const UnitStack::Node* unit = ScenarioState::NodeAt(stack, p);
                const LoadRecord* load = RuleParams::CurrentLoad(unit);
                if (!load || load->lethality == 0)
                    continue;
                for (int ty = std::max(0, y - 4); ty <= std::min(b.map.Height() - 1, y + 4); ++ty)
                    for (int tx = std::max(0, x - 4); tx <= std::min(b.map.Width() - 1, x + 4);
                         ++tx)
                        if (HexDistance(x, y, tx, ty) >= 2 &&
                            b.HexOwnerSide(tx, ty) != b.HexOwnerSide(x, y) &&
                            b.WeaponCanFireAt(unit, x, y, tx, ty))
                            return {{x, y}, {tx, ty}, p};
            }
        }
    return {};
}

TEST_F(GameSoundTest, AnAnimatedFireDrawsItsTracerOnTheMap) {
    AiControl& b = frame->Battle();
    const DemoFire fire = FindDemoFire(b);
    ASSERT_GT(fire.position, 0) << "the demo has a weapon that may fire";
    frame->CenterOnHex((fire.from.x + fire.at.x) / 2, (fire.from.y + fire.at.y) / 2, true);
    RunEventsFor(100);
    const Surface before = frame->MapWindow()->Shown();

    // The tracer's pens, both sides' families.
    const std::set<Colour> pens = {Rgb(255, 80, 0),  Rgb(255, 140, 0), Rgb(255, 120, 0),
                                   Rgb(255, 100, 0), Rgb(160, 245, 0), Rgb(220, 245, 0),
                                   Rgb(200, 245, 0), Rgb(180, 245, 0)};
    // The pixels the map shows now that it did not before, and how many of them a pen drew.
    auto changes = [&] {
        const Surface& shown = frame->MapWindow()->Shown();
        std::pair<int, int> n{0, 0};
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) {
                const Colour now = shown.Pixel(x, y) & kColourMask;
                if (now == (before.Pixel(x, y) & kColourMask))
                    continue;
                ++n.first;
                n.second += pens.count(now) > 0;
            }
        return n;
    };
    int sleeps = 0, mostPenPixels = 0;
    WatchingClock clock;
    clock.onSleep = [&] {
        ++sleeps;
        mostPenPixels = std::max(mostPenPixels, changes().second);
    };
    Clock::Install(&clock);
    frame->Effects().AnimateFire({fire.position}, fire.from, fire.at);
    Clock::Install(nullptr);

    // Every step was shown and waited for its frame time; dashes of the tracer's colours
    // crossed the map.
    EXPECT_GT(sleeps, 2);
    EXPECT_GT(clock.TotalSlept(), 0u);
    EXPECT_GT(mostPenPixels, 20);
    // The tracer and the explosions leave the map as it was.
    EXPECT_TRUE(RunEventsUntil([&] { return changes().first == 0; }, 5000));
}

TEST_F(GameSoundTest, AFireAnimatedWhileDrawingIsGatheredShowsThePanelsNewHexAllAlong) {
    // As a caller's order judged on the host, or a computer's step: the drawing is gathered,
    // a message selects the fire's target hex, and the fire is animated.
    AiControl& b = frame->Battle();
    const DemoFire fire = FindDemoFire(b);
    ASSERT_GT(fire.position, 0) << "the demo has a weapon that may fire";
    frame->SelectAndScrollTo(fire.from.x, fire.from.y, true);
    RunEventsFor(100);
    const Surface firers = frame->PanelWindow()->Shown();

    std::vector<Surface> during;
    WatchingClock clock;
    clock.onSleep = [&] { during.push_back(frame->PanelWindow()->Shown()); };
    Clock::Install(&clock);
    {
        DeferredDrawing gathered(frame->Map(), frame->Panel());
        frame->SelectAndScrollTo(fire.at.x, fire.at.y, false);
        frame->Effects().AnimateFire({fire.position}, fire.from, fire.at);
    }
    Clock::Install(nullptr);
    const Surface targets = frame->PanelWindow()->Shown();
    ASSERT_GT(DifferingPixels(targets, firers), 0) << "the two hexes' panels look alike";

    // Every frame of the animation showed the target's units beside the map's selection.
    ASSERT_GT(during.size(), 2u);
    for (std::size_t i = 0; i < during.size(); ++i)
        EXPECT_EQ(DifferingPixels(during[i], targets), 0)
            << "frame " << i << " of " << during.size();
}

TEST_F(GameSoundTest, ASupportMissionsArrivalScrollsToItsHexAndWaitsOnTheClock) {
    // A unit of the demo's order of battle with a weapon and a load, named by its id.
    AiControl& b = frame->Battle();
    const UnitNode* type = nullptr;
    for (int y = 0; y < b.map.Height() && !type; ++y)
        for (int x = 0; x < b.map.Width() && !type; ++x)
            for (const PlacedUnit& u : b.StackAt(x, y))
                if (!type && RuleParams::LoadOfWeapon(u.type, 0, 0))
                    type = u.type;
    ASSERT_NE(type, nullptr);
    const HexPos hex = HexWithUnits();
    ManualClock clock;
    Clock::Install(&clock);
    frame->Effects().ShowSupportMission(-7, 0, 0, hex.x, hex.y, true); // no such unit
    EXPECT_EQ(clock.TotalSlept(), 0u);
    frame->Effects().ShowSupportMission(type->Id(), 0, 0, hex.x, hex.y, true);
    Clock::Install(nullptr);
    EXPECT_GE(clock.TotalSlept(), SoundEffects::ArrivalPauseMs);
    EXPECT_EQ(frame->Map().HotSpot(), hex);
}

TEST_F(GameSoundTest, TheVictoryPicturePlaysItsSongUntilItsWindowGoes) {
    Write((folder_ / "avictory.wav").string(),
          Wave(2, 22050, 16, std::vector<std::uint8_t>(22050 * 4, 0)));
    const std::string song = frame->Effects().SoundPath("avictory.wav");
    EXPECT_EQ(song, JoinPath(folder_.string(), "avictory.wav"));
    frame->StopBackgroundMusic();
    auto victory = std::make_unique<VictoryWindow>(*frame, song, "avictory.bmp");
    ASSERT_TRUE(victory->IsShown());
    ASSERT_TRUE(RunEventsUntil([&] { return victory->Picture().StreamNumber() != 0; }, 5000));
    EXPECT_EQ(frame->Streamer().StreamCount(), 1u);
    // The window shows the picture over the whole screen, black around it.
    EXPECT_EQ(victory->Window()->GetSize(), wxSize(kWidth, kHeight));
    victory.reset();
    EXPECT_EQ(frame->Streamer().StreamCount(), 0u);
}

TEST_F(GameSoundTest, WithoutASongTheVictoryPictureHidesAfterItsTime) {
    VictoryWindow victory(*frame, "", "avictory.bmp", 300);
    ASSERT_TRUE(victory.IsShown());
    EXPECT_TRUE(RunEventsUntil([&] { return !victory.IsShown(); }, 5000));
    EXPECT_EQ(victory.Picture().StreamNumber(), 0);
    // A picture that is missing never shows.
    VictoryWindow missing(*frame, "", "no-such-victory.bmp");
    EXPECT_FALSE(missing.IsShown());
    // Without a display time it stays until a click.
    VictoryWindow clicked(*frame, "", "avictory.bmp", 0);
    RunEventsFor(50);
    ASSERT_TRUE(clicked.IsShown());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(clicked.Host()->DrawingArea());
    clicked.Host()->DrawingArea()->ProcessWindowEvent(click);
    EXPECT_FALSE(clicked.IsShown());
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

// Without a real sound device the game says so once, over the battle the start-up action
// has drawn, and never again for the sounds that follow; a real device brings no box.
class GameSoundBoxTest : public GameWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr const char* kBox = "Failure to create Direct Sound object";

    void SetUp() override {
        const bool standIn = GetParam();
        recordEffects = false; // the frame's own effects, on the device
        audioDevice = [standIn]() -> std::unique_ptr<AudioDevice> {
            auto device = std::make_unique<FakeAudioDevice>();
            device->standIn = standIn;
            return device;
        };
        boxPrompts.onMessage = [this](const std::string& text) {
            if (text == kBox) {
                startUpsAtBox = frame->startUps;
                drawnAtBox = DrawnShare();
            }
        };
        GameWindowTest::SetUp();
    }
    ScriptedPrompts& InstalledPrompts() override { return boxPrompts; }
    // The share of the map window's pixels that are not black.
    double DrawnShare() const {
        const Surface& shown = frame->MapWindow()->Shown();
        long drawn = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                drawn += shown.Pixel(x, y) != Rgb(0, 0, 0);
        const long all = static_cast<long>(shown.Width()) * shown.Height();
        return all ? static_cast<double>(drawn) / all : 0;
    }

    ScriptedPrompts boxPrompts; // notes, when the box comes, how far the start-up had got
    int startUpsAtBox = -1;
    double drawnAtBox = 0;
};

TEST_P(GameSoundBoxTest, TheBoxComesOnceOverTheDrawnBattle) {
    const bool standIn = GetParam();
    // Effects played afterwards bring no second box.
    for (int i = 0; i < 3; ++i) {
        frame->Effects().PlayImpactSound();
        frame->Effects().PlayHitSound();
    }
    RunEventsFor(50);
    const auto& messages = boxPrompts.Messages();
    const auto boxes = std::count_if(messages.begin(), messages.end(),
                                     [](const auto& m) { return m.text == kBox; });
    EXPECT_EQ(boxes, standIn ? 1 : 0);
    if (standIn) {
        EXPECT_EQ(startUpsAtBox, 1) << "the start-up action ran first";
        EXPECT_GT(drawnAtBox, 0.5) << "the battle is drawn before the box";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, GameSoundBoxTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "StandIn" : "Real"; });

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
                auto* dialog = dynamic_cast<SurfaceDialog*>(w);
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
