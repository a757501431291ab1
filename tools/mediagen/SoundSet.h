#pragma once
// The generated sound set: every wave file the game looks for, named as it looks for them,
// relative to the run folder.

#include "tools/mediagen/Synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

struct GeneratedSound {
    std::string path; // relative to the run folder, '/' separated
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    Samples samples; // mono; a stereo file gets the same on both channels
};

// What the unit database and "sounds.dat" name.
struct SoundNeeds {
    std::vector<int> weaponClasses;    // fire-sound classes of the loads
    std::vector<int> explosionClasses; // explosion-sound classes of the loads (0: none)
    std::vector<int> movementClasses;  // movement-sound classes of the vehicles
    int backgroundSets = 0;            // lines of "sounds.dat"
};

std::vector<GeneratedSound> MakeSoundSet(const SoundNeeds& needs);
// The bytes of a RIFF wave file of the sound.
std::vector<std::uint8_t> EncodeWave(const GeneratedSound& sound);

} // namespace mediagen
