#pragma once
// The introduction's video "intro.avi": about eight seconds of uncompressed 24-bit frames
// (a column of vehicles crossing a hex field at dusk, then the title) with a PCM sound track.

#include <cstdint>
#include <vector>

namespace mediagen {

constexpr int IntroWidth = 256;
constexpr int IntroHeight = 192;
constexpr int IntroFramesPerSecond = 8;
constexpr int IntroFrames = 64;

std::vector<std::uint8_t> MakeIntroVideo();

} // namespace mediagen
