/*
 * Generates the raw material of the sounds as float samples. Burst, Tone, Engine and Drone each
 * fill a buffer of rate times seconds samples, and Melody layers tones with MixInto. All but Tone
 * finish with Normalise; Tone keeps the amplitude it is given, so that callers can balance layers.
 * Each noisy generator owns a Noise built from its seed, so no state is shared between calls.
 */
#include "tools/mediagen/Synth.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {
constexpr double Pi = 3.14159265358979323846;
}

float Noise::Next() {
    // A xorshift step: a state of 0 would stay 0 for good, while any other state never reaches it.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

Samples Burst(int rate, double seconds, double decay, double smoothing, std::uint32_t seed) {
    Noise noise(seed);
    Samples s(static_cast<std::size_t>(rate * seconds));
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A one-pole low-pass: smoothing 0 passes the noise unchanged, and values near 1 make it
        // dull and weak, which the final Normalise makes up for.
        low = smoothing * low + (1 - smoothing) * noise.Next();
        // The rise to full level takes 1/400 s, 2.5 ms, so the burst starts from zero without a
        // jump.
        const double attack = std::min(1.0, t * 400);
        s[i] = static_cast<float>(low * attack * std::exp(-t / decay));
    }
    Normalise(s, 0.9);
    return s;
}

Samples Tone(int rate, double seconds, double hz, double endHz, double amplitude) {
    Samples s(static_cast<std::size_t>(rate * seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = hz + (endHz - hz) * t / seconds;
        // The phase is summed step by step because the frequency slides; multiplying the current
        // frequency by the time would bend the pitch wrongly.
        phase += 2 * Pi * f / rate;
        // Fades in over 20 ms and out over the last 50 ms.
        const double env = std::min({1.0, t * 50, (seconds - t) * 20});
        s[i] = static_cast<float>(amplitude * env * std::sin(phase));
    }
    return s;
}

Samples Engine(int rate, double seconds, double hz, double throb, std::uint32_t seed) {
    Noise noise(seed);
    Samples s(static_cast<std::size_t>(rate * seconds));
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        low = 0.97 * low + 0.03 * noise.Next();
        const double w = 2 * Pi * hz * t;
        const double body = 0.5 * std::sin(w) + 0.3 * std::sin(2 * w) + 0.15 * std::sin(3 * w);
        const double beat = 0.7 + 0.3 * std::sin(2 * Pi * throb * t);
        const double env = std::min({1.0, t * 8, (seconds - t) * 8});
        s[i] = static_cast<float>(env * (beat * body + 2.0 * low));
    }
    Normalise(s, 0.8);
    return s;
}

Samples Drone(int rate, double seconds, const std::vector<double>& chord, std::uint32_t seed) {
    const std::size_t n = static_cast<std::size_t>(rate * seconds);
    Samples s(n, 0.0f);
    // Taken from the whole sample count, not from seconds, since the count is rounded down and the
    // loop is exactly that long.
    const double period = static_cast<double>(n) / rate;
    Noise noise(seed);
    for (double hz : chord) {
        // Round each frequency to whole cycles of the loop, so it joins without a click.
        const double cycles = std::max(1.0, std::round(hz * period));
        // The swell is 2 or 3 whole cycles per loop, so the loudness meets at the join as well.
        const double swell = 1 + (noise.Next() > 0 ? 1 : 2);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) / n;
            s[i] += static_cast<float>(std::sin(2 * Pi * cycles * x) *
                                       (0.6 + 0.4 * std::sin(2 * Pi * swell * x)));
        }
    }
    Normalise(s, 0.6);
    return s;
}

Samples Melody(int rate, const std::vector<double>& notes, double beat) {
    Samples s;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        // Notes last 1.2 beats but start one beat apart, so each fades out under the next: at a
        // beat of 0.5 s, 0.6 s notes start every 0.5 s.
        Samples note = Tone(rate, beat * 1.2, notes[n], notes[n], 0.5);
        MixInto(note, Tone(rate, beat * 1.2, notes[n] * 1.5, notes[n] * 1.5, 0.2), 0);
        MixInto(s, note, static_cast<std::size_t>(n * beat * rate));
    }
    Normalise(s, 0.8);
    return s;
}

// Lengthens a with silence when b reaches past its end. The two must be different vectors, since a
// may grow while b is read.
void MixInto(Samples& a, const Samples& b, std::size_t offset, double gain) {
    if (a.size() < offset + b.size())
        a.resize(offset + b.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[offset + i] += static_cast<float>(gain * b[i]);
}

void Normalise(Samples& s, double peak) {
    float most = 0;
    for (float v : s)
        most = std::max(most, std::fabs(v));
    // Silence is left alone, which avoids dividing by zero; quiet sounds are raised to the peak as
    // well as loud ones lowered.
    if (most > 0)
        for (float& v : s)
            v = static_cast<float>(v * peak / most);
}

} // namespace mediagen
