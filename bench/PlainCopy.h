#pragma once
// The floor of the drawing benchmarks: copying a buffer of the given size, as presenting a
// finished buffer does.

#include <benchmark/benchmark.h>

#include "platform/Surface.h"

namespace bench {

inline void PlainCopy(benchmark::State& state, int width, int height) {
    const Surface src(width, height, Rgb(1, 2, 3));
    Surface dst(width, height);
    for (auto _ : state) {
        dst.Blit(dst.Bounds(), src, {0, 0});
        benchmark::DoNotOptimize(dst.Data());
        benchmark::ClobberMemory();
    }
}

} // namespace bench
