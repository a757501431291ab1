#pragma once
// The art's own fixed-seed generator (a 64-bit xorshift). Every cell seeds one from its
// sheet and cell numbers, so a picture never depends on the order in which others were
// drawn, and the same source always gives the same bytes.

#include <cstdint>

namespace artgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        if (state_ == 0)
            state_ = 0x2545F4914F6CDD1Dull;
        for (int i = 0; i < 4; ++i)
            Next();
    }
    Rng(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0)
        : Rng(a * 1000003ull + b * 7919ull + c * 104729ull + 17) {}

    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // A value in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiInclusive - lo + 1));
    }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

// A smooth value noise in [0, 1] over the plane, the same for the same seed everywhere.
double ValueNoise(double x, double y, std::uint32_t seed);
// Several octaves of ValueNoise, still in [0, 1].
double FractalNoise(double x, double y, std::uint32_t seed, int octaves = 3);

} // namespace artgen
