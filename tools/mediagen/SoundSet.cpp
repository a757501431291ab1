/*
 * Builds every sound of the set in memory and turns a finished sound into the bytes of a wave
 * file. MakeSoundSet reduces the wanted classes to sorted sets, lets the helpers above it shape
 * the samples from the synthesis functions, and stores each result with its path and format.
 * EncodeWave is a separate step that the caller applies to each entry. Seeds are computed from
 * class, nation or variant numbers, so the same needs give the same samples, and changing a seed
 * formula changes the sounds.
 */
#include "tools/mediagen/SoundSet.h"

#include "common/GameTables.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace mediagen {

namespace {

constexpr int Variants = 2;
constexpr int Nations = 40;
// Movement classes the effects choose by themselves: wading, boats, tunnels, the status
// sound and snow gear.
const std::vector<int> FixedMovementClasses = {0, 7, 17, 19, 22, 24};
constexpr int FlameMineClass = 30;

// The class number goes before the kind and the variant after it: Name(12, "Weapon", 1) gives
// "Media/12Weapon1.wav".
std::string Name(int k, const char* kind, int i) {
    return "Media/" + std::to_string(k) + kind + std::to_string(i) + ".wav";
}

GeneratedSound Make(std::string path, int rate, int channels, int bits, Samples s) {
    return GeneratedSound{std::move(path), rate, channels, bits, std::move(s)};
}

// A shot: a bright crack, heavier and longer for bigger classes.
Samples Shot(int rate, int k, int i) {
    // Only the last digit of the class sets the size, from 1 to 10; the full number still goes
    // into the seed. Class 14 has size 5: 0.85 s long, decay 0.155 s, smoothing 0.55.
    const double size = 1 + k % 10;
    Samples s =
        Burst(rate, 0.25 + 0.12 * size, 0.03 + 0.025 * size, 0.2 + 0.07 * size, 1000 + k * 10 + i);
    // Four more cracks follow at 0.1 s steps. These classes have size 3 and so last 0.61 s; the
    // last crack ends at 0.55 s and the sound does not grow.
    if (k % 10 == 2) // machine gun: a short burst of cracks
        for (int r = 1; r < 5; ++r)
            MixInto(s, Burst(rate, 0.15, 0.03, 0.3, 2000 + r + i), r * rate / 10, 0.8);
    // The mixed cracks add up, so the peak is set again after mixing.
    Normalise(s, 0.9);
    return s;
}

// A blast: a dull rumble that dies slowly.
Samples Blast(int rate, double size, std::uint32_t seed) {
    // Size stretches length, decay and dullness together: size 2 gives 1.6 s, decay 0.39 s and
    // smoothing 0.96.
    Samples s = Burst(rate, 0.8 + 0.4 * size, 0.15 + 0.12 * size, 0.93 + 0.015 * size, seed);
    // A short, brighter burst at the start gives the rumble an audible onset; the shifted seed
    // keeps its noise different from the rumble's.
    MixInto(s, Burst(rate, 0.2, 0.02, 0.5, seed + 7), 0, 0.4);
    Normalise(s, 0.9);
    return s;
}

Samples Movement(int rate, int k, int i) {
    switch (k) {
    case 0: { // feet on the ground
        Samples s;
        // Steps start a third of a second apart and last 0.12 s, so they never overlap and need no
        // levelling afterwards.
        for (int step = 0; step < 6; ++step)
            MixInto(s, Burst(rate, 0.12, 0.03, 0.8, 300 + step + i * 11), step * rate / 3, 0.7);
        // Mixing silence in at the very end only lengthens the sound: it adds a quarter second
        // after the last step, for about two seconds in all.
        MixInto(s, Samples(rate / 4, 0.0f), s.size());
        return s;
    }
    case 5: // rotor
        return Engine(rate, 2.5, 55 + 5 * i, 18, 500 + i);
    case 6: // propellers
        return Engine(rate, 2.5, 90 + 8 * i, 3, 600 + i);
    case 7:
    case 17: // boat, wading: sloshing water
        return Burst(rate, 2.0, 1.5, 0.97, 700 + k + i);
    // The last digit sets the pitch and the remainder by 5 the throb: class 24 runs at 140 / 2.2,
    // about 64 Hz, throbbing 8 times a second. Variant 1 is 6 Hz higher.
    default: // engines, lower and rougher for heavier vehicles
        return Engine(rate, 2.0, 140.0 / (1 + 0.3 * (k % 10)) + 6 * i, 4 + k % 5, 800 + k + i);
    }
}

// Five voices between 120 and 240 Hz, each falling to 80% of its pitch, start a seventh of a
// second apart. The last ends at about 1.07 s, so the 1.2 s noise burst beneath them sets the
// length.
Samples Shouts(int rate, std::uint32_t seed) {
    Samples s;
    Noise noise(seed);
    for (int voice = 0; voice < 5; ++voice) {
        const double hz = 180 + 60 * noise.Next();
        MixInto(s, Tone(rate, 0.5, hz, hz * 0.8, 0.6), static_cast<std::size_t>(voice * rate / 7));
    }
    MixInto(s, Burst(rate, 1.2, 0.6, 0.6, seed + 1), 0, 0.5);
    Normalise(s, 0.8);
    return s;
}

// Drops duplicates, so no file is made twice, and drops class 0, which stands for no sound.
// Movement class 0 is a real sound and comes back through FixedMovementClasses.
std::set<int> Unique(const std::vector<int>& v) {
    std::set<int> out(v.begin(), v.end());
    out.erase(0);
    return out;
}

} // namespace

std::vector<GeneratedSound> MakeSoundSet(const SoundNeeds& needs) {
    std::vector<GeneratedSound> set;
    std::set<int> weapons = Unique(needs.weaponClasses);
    // Inserted into the set, so the class gets its files once whether or not a load names it too.
    weapons.insert(FlameMineClass);
    // Variant 0 is written mono and variant 1 stereo; the samples are mono in both cases.
    for (int k : weapons)
        for (int i = 0; i < Variants; ++i)
            set.push_back(Make(Name(k, "Weapon", i), 22050, i == 0 ? 1 : 2, 16, Shot(22050, k, i)));
    for (int k : Unique(needs.explosionClasses))
        for (int i = 0; i < Variants; ++i)
            set.push_back(
                Make(Name(k, "Explosion", i), 22050, 1, 16, Blast(22050, k, 40 + k * 3 + i)));
    std::set<int> moves = Unique(needs.movementClasses);
    moves.insert(FixedMovementClasses.begin(), FixedMovementClasses.end());
    for (int k : moves)
        for (int i = 0; i < Variants; ++i)
            set.push_back(Make(Name(k, "Movement", i), 11025, 1, 8, Movement(11025, k, i)));
    for (int i = 0; i < 3; ++i) {
        set.push_back(Make("Media/Assault" + std::to_string(i) + ".wav", 11025, 1, 8,
                           Shouts(11025, 900 + i)));
        set.push_back(Make("Media/Impact" + std::to_string(i) + ".wav", 22050, 1, 16,
                           Blast(22050, 2 + i, 950 + i)));
    }
    for (int i = 0; i < Variants; ++i) {
        set.push_back(Make("Media/Mine" + std::to_string(i) + ".wav", 22050, 1, 16,
                           Blast(22050, 1.5, 960 + i)));
        Samples whistle = Tone(22050, 1.4, 1400 - 100 * i, 500, 0.5);
        // The blast starts 2205 samples, 0.1 s, before the whistle ends, so the two overlap. The
        // whistle must stay longer than that, as the subtraction is unsigned. The sum is not
        // levelled again; EncodeWave clamps what exceeds full scale.
        MixInto(whistle, Blast(22050, 2, 970 + i), whistle.size() - 2205);
        set.push_back(
            Make("Media/Incoming" + std::to_string(i) + ".wav", 22050, 1, 16, std::move(whistle)));
    }
    set.push_back(Make("Media/Mine.wav", 22050, 1, 16, Blast(22050, 1.5, 980)));
    Samples hit = Tone(22050, 0.6, 900, 850, 0.6);
    MixInto(hit, Burst(22050, 0.3, 0.05, 0.1, 981), 0, 0.6);
    set.push_back(Make("Media/Hit.wav", 22050, 1, 16, std::move(hit)));
    Samples crash = Blast(22050, 3, 982);
    MixInto(crash, Burst(22050, 1.0, 0.4, 0.2, 983), 2205, 0.5);
    set.push_back(Make("Media/Crash.wav", 22050, 2, 16, std::move(crash)));
    set.push_back(Make("Media/Airborne.wav", 22050, 1, 16, Engine(22050, 3.0, 85, 2, 984)));
    // The seed step of 4 is larger than Variants, so no two rallies get the same seed: nation 3,
    // variant 1 gets 1013.
    for (int n = 0; n < Nations; ++n) {
        const std::string folder = std::string("Media/") + NationKeyword(n) + "/";
        for (int i = 0; i < Variants; ++i)
            set.push_back(Make(folder + "Rally" + std::to_string(i) + ".wav", 11025, 1, 8,
                               Shouts(11025, 1000 + n * 4 + i)));
    }
    const std::vector<double> chord = {55, 82.5, 110};
    for (int i = 0; i < Variants; ++i)
        set.push_back(Make("Media/Background" + std::to_string(i) + ".wav", 11025, 1, 8,
                           Drone(11025, 8, chord, 1100 + i)));
    for (int s = 0; s < needs.backgroundSets; ++s)
        for (int i = 0; i < Variants; ++i) {
            // Each set lies 7 Hz above the one before and the second variant 3 Hz above the first.
            // Set 2, variant 1 has root 65 Hz, with 97.5 and 130 Hz as fifth and octave.
            const double root = 48 + 7 * s + 3 * i;
            set.push_back(Make(
                "Media/" + std::to_string(s) + "Background" + std::to_string(i) + ".wav", 22050, 2,
                16, Drone(22050, 10, {root, root * 1.5, root * 2.0}, 1200 + s * 8 + i)));
        }
    set.push_back(
        Make("Media/cover.wav", 22050, 2, 16, Melody(22050, {262, 330, 392, 523, 392, 523}, 0.35)));
    set.push_back(Make("Media/avictory.wav", 22050, 2, 16,
                       Melody(22050, {392, 392, 523, 659, 784, 659, 784}, 0.4)));
    set.push_back(Make("Media/xvictory.wav", 22050, 2, 16,
                       Melody(22050, {440, 523, 659, 880, 659, 880}, 0.4)));
    set.push_back(
        Make("Media/nvictory.wav", 11025, 1, 8, Melody(11025, {392, 349, 330, 294, 262}, 0.5)));
    set.push_back(Make("demo.wav", 11025, 1, 8, Melody(11025, {330, 392, 440, 392}, 0.3)));
    return set;
}

std::vector<std::uint8_t> EncodeWave(const GeneratedSound& sound) {
    const int bytesPerSample = sound.bits / 8;
    // Each mono sample is written once per channel: 100 samples in 16-bit stereo make 400 bytes.
    const auto dataBytes =
        static_cast<std::uint32_t>(sound.samples.size() * sound.channels * bytesPerSample);
    std::vector<std::uint8_t> b;
    // Writes the low byte first, as RIFF requires, whatever the byte order of the machine.
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto id = [&b](const char* s) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(s[i]));
    };
    id("RIFF");
    // The RIFF size counts everything after its own field: 36 bytes of headers, the data and a
    // possible pad byte. 101 data bytes give 138.
    put(36 + dataBytes + (dataBytes & 1), 4);
    id("WAVE");
    id("fmt ");
    // The format chunk is 16 bytes long, and format 1 is uncompressed PCM.
    put(16, 4);
    put(1, 2);
    put(sound.channels, 2);
    put(sound.rate, 4);
    put(sound.rate * sound.channels * bytesPerSample, 4);
    put(sound.channels * bytesPerSample, 2);
    put(sound.bits, 2);
    id("data");
    put(dataBytes, 4);
    for (float v : sound.samples) {
        // Mixed sounds can exceed full scale; without the clamp the narrowing casts would wrap
        // loud peaks round to wrong values.
        const double x = std::clamp(static_cast<double>(v), -1.0, 1.0);
        for (int c = 0; c < sound.channels; ++c) {
            // 8-bit wave samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
            // 16-bit samples are signed and reach 32767 either way.
            if (sound.bits == 8)
                b.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * x)));
            else
                put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * x))),
                    2);
        }
    }
    // RIFF chunks are padded to an even length. The pad counts in the RIFF size but not in the
    // data size.
    if (dataBytes & 1)
        b.push_back(0);
    return b;
}

} // namespace mediagen
