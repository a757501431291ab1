// kv_soundpreview: plays every wave file of the run folder's sound set, one after another,
// naming each, through the game's own streamer.
//   kv_soundpreview <run folder>

#include "platform/sdl/SdlAudioDevice.h"
#include "shell/SoundStreamer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// Collects the wave paths first and plays them afterwards, so the whole order is fixed before the
// first sound starts.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_soundpreview <run folder>\n");
        return 2;
    }
    std::vector<fs::path> waves;
    for (const auto& entry : fs::recursive_directory_iterator(argv[1]))
        if (entry.path().extension() == ".wav")
            waves.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes every run play the same sequence.
    std::sort(waves.begin(), waves.end());
    SoundStreamer streamer(4, 1);
    auto device = SdlAudioDevice::Open();
    // A missing device is only reported; the loop below still runs and names each file.
    if (!device || device->IsStandIn())
        std::printf("no sound device: nothing will be heard\n");
    streamer.OnCreate(std::move(device));
    for (const fs::path& wave : waves) {
        std::printf("%s\n", fs::relative(wave, argv[1]).string().c_str());
        std::fflush(stdout);
        std::atomic<bool> done = false;
        // A result of 0 means the sound did not start, so the loop moves on without waiting for a
        // notice.
        if (streamer.Play(wave.string(), std::make_unique<SoundNotice>([&] { done = true; }),
                          false) == 0) {
            std::printf("  (cannot be played)\n");
            continue;
        }
        // The wait ends at the notice or after 30 seconds, whichever comes first, so a notice that
        // stays out cannot hang the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}
