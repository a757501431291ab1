#pragma once
// The floor of the drawing benchmarks: copying a buffer of the given size, as presenting a
// finished buffer does.

#include <benchmark/benchmark.h>

#include "platform/Surface.h"

namespace bench {

class PlainCopier {
public:
    PlainCopier(int width, int height) : src_(width, height, Rgb(1, 2, 3)), dst_(width, height) {}
    void Run() {
        dst_.Blit(dst_.Bounds(), src_, {0, 0});
        benchmark::DoNotOptimize(dst_.Data());
        benchmark::ClobberMemory();
    }

private:
    const Surface src_;
    Surface dst_;
};

inline void PlainCopy(benchmark::State& state, int width, int height) {
    PlainCopier copier(width, height);
    for (auto _ : state)
        copier.Run();
}

} // namespace bench
