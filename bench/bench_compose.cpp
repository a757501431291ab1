// Composing a 1920 x 1080 back buffer from colour-keyed sprite sheets as the map view's 2D
// full-size view does, against the same blits without the key (the floor: the same
// rectangles in the same order, each copied whole), measured interleaved. Goal: the keyed
// composition within 1.5 times its floor. A plain copy of a buffer of the same size is
// printed for comparison: the rectangles cover about twice the buffer's pixels, and the
// tiles' rows of a column lie a buffer's row apart, so that no code composing them in the
// map view's order writes them at a plain copy's pace.
//
// The composition is the map view's: a view scrolled into the map, one ground tile of 76 x 62
// per hex on the view's hex grid (columns 52 pixels apart, every other one half a hex lower,
// hexes 60 pixels high), drawn column by column, with the hexagon of the game's ground tiles
// opaque and its corners the key; then, on one hex in four, a unit's counter (a 64 x 64 cell
// of a symbol sheet, its 49 x 44 counter opaque) and the unit's 44 x 36 picture on it (a
// small figure). The tiles overlap along the hexes' slanted sides, as they do in the game.
// Both sheets are used as sources for every frame, as the game's sheets are.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "bench/PlainCopy.h"
#include "platform/Surface.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCellW = 76, kCellH = 62;            // a ground tile
constexpr int kPitch = 52, kHexH = 60;             // the 2D full-size view's hex grid
constexpr int kCounter = 64;                       // a symbol sheet's cell
constexpr int kPictureW = 44, kPictureH = 36;      // a unit picture's cell
constexpr int kScrollColumns = 4, kScrollRows = 4; // the view's scroll position, in hexes
constexpr Colour kKey = Rgb(255, 0, 255);

// A ground sheet of 6 variants x 4 levels; each tile's row y is opaque from its inset to 76
// less it, as in the game's tiles (1 pixel at the middle rows, 20 at the top and bottom).
Surface MakeGroundSheet() {
    Surface s(6 * kCellW, 4 * kCellH, kKey);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 6; ++cx)
            for (int y = 0; y < kCellH; ++y) {
                const int inset = 1 + std::abs(2 * y - 61) * 19 / 60;
                for (int x = inset; x < kCellW - inset; ++x)
                    s.SetPixel(cx * kCellW + x, cy * kCellH + y,
                               Rgb(40 * cx + x % 7, 60 * cy + y % 5, y * 4));
            }
    return s;
}

// A sheet of 12 counters in a row, and below them 5 unit pictures: a figure of about 8 x 26
// pixels in the middle of each cell.
Surface MakeUnitSheet() {
    Surface s(12 * kCounter, kCounter + kPictureH, kKey);
    for (int c = 0; c < 12; ++c) {
        s.Fill({c * kCounter + 8, 11, c * kCounter + 57, 55}, Rgb(20, 20, 20));
        s.Fill({c * kCounter + 9, 12, c * kCounter + 56, 54}, Rgb(90 + c, 110, 60));
    }
    for (int p = 0; p < 5; ++p) {
        const int left = p * kPictureW;
        s.Fill({left + 19, kCounter + 7, left + 25, kCounter + 12}, Rgb(200, 170, 120)); // head
        s.Fill({left + 17, kCounter + 12, left + 27, kCounter + 26}, Rgb(60, 70, 40 + p));
        s.Fill({left + 18, kCounter + 26, left + 21, kCounter + 34}, Rgb(50, 50, 30));
        s.Fill({left + 23, kCounter + 26, left + 26, kCounter + 34}, Rgb(50, 50, 30));
    }
    return s;
}

bench::PlainCopier& Copier() {
    static bench::PlainCopier copier(kWidth, kHeight);
    return copier;
}

void BM_PlainCopy(benchmark::State& state) {
    for (auto _ : state)
        Copier().Run();
}

// The blits of one frame of the composition, in order: blit(rectangle, sheet, source
// corner) for each.
template <class Blit>
void ForEachBlit(const Surface& ground, const Surface& units, Blit&& blit) {
    const int ox = kScrollColumns * kPitch, oy = kScrollRows * kHexH;
    const int columns = kWidth / kPitch + 2, rows = kHeight / kHexH + 2;
    auto centre = [&](int x, int y) {
        return Point{kPitch * (x + 1) - ox, (x % 2 ? kHexH / 2 : kHexH) + y * kHexH + 30 - oy};
    };
    for (int x = kScrollColumns - 1; x < kScrollColumns + columns; ++x)
        for (int y = kScrollRows - 1; y < kScrollRows + rows; ++y) {
            const Point c = centre(x, y);
            const int v = (x * 7 + y * 3) % 6, level = (x / 5 + y / 4) % 4;
            blit(Rect::FromSize(c.x - kCellW / 2, c.y + 1 - kCellH / 2, kCellW, kCellH), ground,
                 Point{v * kCellW, level * kCellH});
        }
    for (int x = kScrollColumns - 1; x < kScrollColumns + columns; ++x)
        for (int y = kScrollRows - 1; y < kScrollRows + rows; ++y) {
            if ((x + 2 * y) % 4 != 0)
                continue;
            const Point c = centre(x, y);
            blit(Rect::FromSize(c.x - kCounter / 2, c.y - kCounter / 2, kCounter, kCounter), units,
                 Point{(x % 12) * kCounter, 0});
            blit(Rect::FromSize(c.x - kPictureW / 2, c.y - kPictureH / 2 - 2, kPictureW, kPictureH),
                 units, Point{(y % 5) * kPictureW, kCounter});
        }
}

// One frame of the composition into dst; gives the pixels of the blits' rectangles that lie
// in the buffer.
long long ComposeFrame(Surface& dst, const Surface& ground, const Surface& units,
                       const BlitOptions& options) {
    long long pixels = 0;
    ForEachBlit(ground, units, [&](const Rect& r, const Surface& sheet, Point from) {
        dst.Blit(r, sheet, from, options);
        const Rect in = r.Intersect(dst.Bounds());
        pixels += in.IsEmpty() ? 0 : static_cast<long long>(in.Width()) * in.Height();
    });
    return pixels;
}

// The pixels the composition's rectangles cover, in buffers of the copy's size.
double& CellPixels() {
    static double buffers = 0;
    return buffers;
}

// The composition's sheets and buffer, and one frame of it.
struct Composer {
    const Surface ground = MakeGroundSheet();
    const Surface units = MakeUnitSheet();
    Surface dst{kWidth, kHeight};
    BlitOptions options;
    long long pixels = 0;

    explicit Composer(bool keyed) {
        options.keyed = keyed;
        options.key = kKey;
    }
    void Run() {
        pixels = ComposeFrame(dst, ground, units, options);
        benchmark::DoNotOptimize(dst.Data());
        benchmark::ClobberMemory();
        CellPixels() = static_cast<double>(pixels) / (static_cast<double>(kWidth) * kHeight);
    }
};

Composer& Keyed() {
    static Composer composer(true);
    return composer;
}
Composer& Unkeyed() {
    static Composer composer(false);
    return composer;
}

void Compose(benchmark::State& state, Composer& composer) {
    for (auto _ : state)
        composer.Run();
    state.counters["pixels"] = static_cast<double>(composer.pixels);
}
void BM_ComposeKeyed(benchmark::State& state) {
    Compose(state, Keyed());
}
void BM_ComposeUnkeyed(benchmark::State& state) {
    Compose(state, Unkeyed());
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeKeyed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeUnkeyed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        const int copy = g.Add("plain copy of the buffer", [] { Copier().Run(); });
        const int keyed = g.Add("keyed composition", [] { Keyed().Run(); });
        const int unkeyed = g.Add("the same blits without the key", [] { Unkeyed().Run(); });
        g.Ratio("keyed composition / the same blits without the key", keyed, unkeyed,
                bench::Bound::kAtMost, 1.5);
        g.Ratio("keyed composition / plain copy of the buffer", keyed, copy);
        g.Ratio("keyed composition / plain copy, per pixel of the blits' rectangles", keyed, copy,
                bench::Bound::kNone, 0, &CellPixels());
    });
}
