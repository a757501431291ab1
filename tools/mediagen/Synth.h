#pragma once
// Sample synthesis for the generated sound set: a seeded noise source and the shapes every
// sound is made of. Samples are floats in [-1, 1] at a given rate; everything is
// deterministic, so two runs write the same bytes.

#include <cstdint>
#include <vector>

namespace mediagen {

using Samples = std::vector<float>;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next(); // white noise in [-1, 1]

private:
    std::uint32_t state_;
};

// A noise burst: a sharp attack decaying with the time constant (s), low-passed by the
// smoothing factor (0 bright .. 0.99 dull).
Samples Burst(int rate, double seconds, double decay, double smoothing, std::uint32_t seed);
// A tone of frequency (Hz) sliding to end frequency, under an attack-release envelope.
Samples Tone(int rate, double seconds, double hz, double endHz, double amplitude);
// An engine or drone: a tone with harmonics, throbbing at throb Hz, with rumbling noise.
Samples Engine(int rate, double seconds, double hz, double throb, std::uint32_t seed);
// Seamless loop: whole cycles only, so the end meets the start.
Samples Drone(int rate, double seconds, const std::vector<double>& chord, std::uint32_t seed);
// Notes (Hz) one beat (s) apart, each with its fifth.
Samples Melody(int rate, const std::vector<double>& notes, double beat);
// Adds b onto a starting at sample offset.
void MixInto(Samples& a, const Samples& b, std::size_t offset, double gain = 1.0);
void Normalise(Samples& s, double peak);

} // namespace mediagen
