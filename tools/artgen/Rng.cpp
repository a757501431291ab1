/*
 * Makes repeatable noise by blending hashed values of whole-number grid points; a result depends
 * only on its arguments, as no state is kept.
 */
#include "tools/artgen/Rng.h"

#include <cmath>

namespace artgen {

namespace {

double Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0;
}

double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

double ValueNoise(double x, double y, std::uint32_t seed) {
    // Floor, unlike a cast, also rounds negatives down: -0.3 lies in cell -1 at offset 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double FractalNoise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0, weight = 0, amp = 1, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x * freq, y * freq, seed + 31 * i);
        weight += amp;
        amp *= 0.5;
        freq *= 2;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the range of a single octave;
    // octaves must be at least 1.
    return sum / weight;
}

} // namespace artgen
