// Mixing eight looping sounds into the device's output, against a plain copy of the same
// sounds' bytes (the floor) measured in the same run. Goal: mixing eight streams in the
// device's own format costs at most four times the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

constexpr int Streams = 8;
constexpr int ChunkBytes = 4096; // one callback: 1,024 frames of 16-bit stereo

struct Mixer {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::OpenDriver("dummy");
    std::vector<std::unique_ptr<AudioBuffer>> buffers;

    explicit Mixer(bool deviceFormat) {
        if (!device)
            return;
        device->SetPaused(true);
        for (int i = 0; i < Streams; ++i) {
            AudioFormat f = AudioFormat::DeviceFormat();
            if (!deviceFormat && i % 2)
                f = AudioFormat{AudioFormat::Pcm, 1, 11025, 11025, 1, 8};
            auto b = device->CreateBuffer(f, f.avgBytesPerSec * 4);
            AudioBuffer::Region r;
            b->Lock(0, b->Size(), r);
            for (std::uint32_t j = 0; j < r.firstBytes; ++j)
                r.first[j] = static_cast<std::uint8_t>(j * (i + 3));
            b->Unlock(r);
            b->Play(true);
            buffers.push_back(std::move(b));
        }
    }
};

void Mix(benchmark::State& state, bool deviceFormat) {
    Mixer mixer(deviceFormat);
    if (!mixer.device) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    std::vector<std::uint8_t> out(ChunkBytes);
    for (auto _ : state) {
        mixer.device->Mix(out.data(), ChunkBytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_MixEightDeviceFormat(benchmark::State& state) {
    Mix(state, true);
}

void BM_MixEightMixedFormats(benchmark::State& state) {
    Mix(state, false);
}

void BM_CopyEight(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> sources(Streams,
                                                   std::vector<std::uint8_t>(88200 * 4, 7));
    std::vector<std::uint8_t> out(ChunkBytes);
    std::size_t at = 0;
    for (auto _ : state) {
        for (const auto& s : sources)
            std::memcpy(out.data(), s.data() + at, ChunkBytes);
        at = (at + ChunkBytes) % (sources[0].size() - ChunkBytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_CopyEight);
BENCHMARK(BM_MixEightDeviceFormat);
BENCHMARK(BM_MixEightMixedFormats);

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"mix eight in device format / copy", "BM_MixEightDeviceFormat", "BM_CopyEight",
          " (goal at most 4)"},
         {"mix eight in mixed formats / copy", "BM_MixEightMixedFormats", "BM_CopyEight"}});
}
