// Composing a 1920 x 1080 back buffer from colour-keyed sprite cells, against a plain copy
// of a buffer of the same size (the floor) measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/PlainCopy.h"
#include "platform/Surface.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCellW = 76, kCellH = 62; // a terrain cell
constexpr Colour kKey = Rgb(255, 0, 255);

// A sheet of 6 x 4 cells, each a hexagon-like blob on the key colour.
Surface MakeSheet() {
    Surface s(6 * kCellW, 4 * kCellH, kKey);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 6; ++cx)
            for (int y = 0; y < kCellH; ++y) {
                const int inset = std::abs(y - kCellH / 2) / 2;
                s.Fill({cx * kCellW + inset, cy * kCellH + y, (cx + 1) * kCellW - inset,
                        cy * kCellH + y + 1},
                       Rgb(40 * cx, 60 * cy, y * 4));
            }
    return s;
}

void BM_PlainCopy(benchmark::State& state) {
    bench::PlainCopy(state, kWidth, kHeight);
}

// Hex cells at the map view's pitch (52 x 60), overlapping as terrain cells do.
void BM_ComposeKeyedCells(benchmark::State& state) {
    const Surface sheet = MakeSheet();
    Surface dst(kWidth, kHeight);
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    for (auto _ : state) {
        int n = 0;
        for (int col = -1; col * 52 < kWidth + kCellW; ++col)
            for (int row = -1; row * 60 < kHeight + kCellH; ++row, ++n) {
                const int x = col * 52 - kCellW / 2 + 26;
                const int y = row * 60 + (col % 2 ? 0 : 30) - kCellH / 2;
                const int cell = n % 24;
                dst.Blit(Rect::FromSize(x, y, kCellW, kCellH), sheet,
                         {(cell % 6) * kCellW, (cell / 6) * kCellH}, keyed);
            }
        benchmark::DoNotOptimize(dst.Data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeKeyedCells)->Unit(benchmark::kMillisecond);

// Prints the ratio of the keyed composition to the plain copy (goal: at most 3).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const double t = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("PlainCopy") != std::string::npos)
                plain_ = t;
            else if (r.benchmark_name().find("Compose") != std::string::npos)
                compose_ = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (plain_ > 0 && compose_ > 0)
            std::printf("keyed composition / plain copy = %.2f (goal <= 3)\n", compose_ / plain_);
    }

private:
    double plain_ = 0, compose_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
