// The main frame's background music on a load: one track starts, and plays on.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/SoundEffects.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/WaveBytes.h"

namespace {

// Two tracks lie in the folder, so a second start would have another track to pick as well as the
// same one.
TEST_F(MainFrameTest, ALoadStartsOneBackgroundStream) {
    const std::filesystem::path tracks = folder / "music";
    std::filesystem::create_directories(tracks);
    for (const char* name : {"Background0.wav", "Background1.wav"})
        wavebytes::Write((tracks / name).string(),
                         wavebytes::Wave(1, 8000, 8, std::vector<std::uint8_t>(800, 1)));
    settings.SetText("Install", "background", tracks.string());
    settings.SetText("Install", "sounds", tracks.string());
    settings.SetInt("Options", "prompt", 0);
    auto* made = new TestMainFrame(settings, Line("demo.scn"));
    FakeAudioDevice* device = nullptr;
    // The frame owns the device it gets; the test keeps a raw pointer to read the recorded calls.
    // The source is set before the frame is shown, because the music starts with the load.
    made->SetAudioDeviceSource([&device]() -> std::unique_ptr<AudioDevice> {
        auto d = std::make_unique<FakeAudioDevice>();
        device = d.get();
        return d;
    });
    ASSERT_NO_FATAL_FAILURE(Show(made));
    // Events run on a little after the load, so that a late second start or stop would still reach
    // the counts below.
    RunEventsFor(50);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(frame->Sounds().BackgroundPlaying());
    // One stream, started once and never cut off.
    ASSERT_EQ(device->buffers.size(), 1u);
    EXPECT_EQ(device->buffers[0]->plays.size(), 1u);
    EXPECT_EQ(device->buffers[0]->stops, 0);
}

} // namespace
