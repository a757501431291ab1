// Mixing eight looping sounds into the device's output, against a plain copy of the same
// sounds' bytes (the floor), measured interleaved. Goal: mixing eight streams in the
// device's own format costs at most four times the copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

constexpr int Streams = 8;
constexpr int ChunkBytes = 4096; // one callback: 1,024 frames of 16-bit stereo

// One device, with two groups of eight looping sounds: all in the device's own format, or
// every other one in 8-bit mono at 11,025 Hz. One group plays at a time.
struct Mixer {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::OpenDriver("dummy");
    std::vector<std::unique_ptr<AudioBuffer>> groups[2];
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(ChunkBytes);
    int playing = -1;

    Mixer() {
        if (!device)
            return;
        device->SetPaused(true);
        for (int group = 0; group < 2; ++group)
            for (int i = 0; i < Streams; ++i) {
                AudioFormat f = AudioFormat::DeviceFormat();
                if (group == 1 && i % 2)
                    f = AudioFormat{AudioFormat::Pcm, 1, 11025, 11025, 1, 8};
                auto b = device->CreateBuffer(f, f.avgBytesPerSec * 4);
                AudioBuffer::Region r;
                b->Lock(0, b->Size(), r);
                for (std::uint32_t j = 0; j < r.firstBytes; ++j)
                    r.first[j] = static_cast<std::uint8_t>(j * (i + 3));
                b->Unlock(r);
                groups[group].push_back(std::move(b));
            }
    }
    // Group 0, in the device's format, or group 1, in mixed formats, plays alone.
    void Play(int group) {
        if (group == playing)
            return;
        if (playing >= 0)
            for (auto& b : groups[playing])
                b->Stop();
        for (auto& b : groups[group])
            b->Play(true);
        playing = group;
    }
    // One callback's chunk.
    void Run() {
        device->Mix(out.data(), ChunkBytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
};

// The floor: each of eight sources' next chunk copied into the output.
struct CopyEight {
    std::vector<std::vector<std::uint8_t>> sources =
        std::vector<std::vector<std::uint8_t>>(Streams, std::vector<std::uint8_t>(88200 * 4, 7));
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(ChunkBytes);
    std::size_t at = 0;
    void Run() {
        for (const auto& s : sources)
            std::memcpy(out.data(), s.data() + at, ChunkBytes);
        at = (at + ChunkBytes) % (sources[0].size() - ChunkBytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
};

Mixer& Sounds() {
    static Mixer mixer;
    return mixer;
}
CopyEight& Copy() {
    static CopyEight copy;
    return copy;
}

void Mix(benchmark::State& state, int group) {
    Mixer& mixer = Sounds();
    if (!mixer.device) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    mixer.Play(group);
    for (auto _ : state)
        mixer.Run();
}

void BM_MixEightDeviceFormat(benchmark::State& state) {
    Mix(state, 0);
}

void BM_MixEightMixedFormats(benchmark::State& state) {
    Mix(state, 1);
}

void BM_CopyEight(benchmark::State& state) {
    for (auto _ : state)
        Copy().Run();
}

} // namespace

BENCHMARK(BM_CopyEight);
BENCHMARK(BM_MixEightDeviceFormat);
BENCHMARK(BM_MixEightMixedFormats);

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        if (!Sounds().device) {
            std::printf("no dummy audio driver: the mixing is not measured\n");
            return;
        }
        const int copy = g.Add("copy of eight chunks", [] { Copy().Run(); });
        const int device = g.Add(
            "mix of eight in the device's format", [] { Sounds().Run(); }, {},
            [] { Sounds().Play(0); });
        const int mixed = g.Add(
            "mix of eight in mixed formats", [] { Sounds().Run(); }, {}, [] { Sounds().Play(1); });
        g.Ratio("mix eight in device format / copy", device, copy, bench::Bound::kAtMost, 4);
        g.Ratio("mix eight in mixed formats / copy", mixed, copy);
    });
}
