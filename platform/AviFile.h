#pragma once
// Reads the subset of AVI files the introduction uses: one stream of uncompressed,
// bottom-up 24-bit frames and at most one stream of PCM sound, in a RIFF "AVI " file with
// its "hdrl" and "movi" lists. Anything else is not ready to play. Chunk walks use 64-bit
// offsets and stop at the end of the file.

#include "platform/AudioFormat.h"
#include "platform/RiffStream.h"
#include "platform/Surface.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class AviFile {
public:
    // The largest frame accepted, so that a forged header cannot ask for gigabytes.
    static constexpr int MaxSide = 4096;

    bool Open(const std::string& path);
    // The same on a stream of the file's bytes (taken over).
    bool OpenStream(std::unique_ptr<std::istream> stream);
    bool IsOpen() const { return file_.IsOpen(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // Microseconds each frame is shown (at least 1).
    std::uint32_t MicrosPerFrame() const { return microsPerFrame_; }
    std::uint64_t DurationMs() const {
        return std::uint64_t{microsPerFrame_} * frames_.size() / 1000;
    }
    // Frame index, drawn top-down into a surface of the video's size. False on failure.
    bool ReadFrame(int index, Surface& into);

    bool HasSound() const { return hasSound_; }
    const AudioFormat& SoundFormat() const { return soundFormat_; }
    // The sound track's bytes, every sound chunk in file order.
    std::vector<std::uint8_t> ReadSound();

private:
    struct Piece {
        std::uint64_t offset;
        std::uint32_t size;
    };
    bool ReadHeaders(std::uint64_t begin, std::uint64_t end);
    bool ReadStreamList(std::uint64_t begin, std::uint64_t end, int index);
    void ReadMovie(std::uint64_t begin, std::uint64_t end);

    RiffStream file_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t microsPerFrame_ = 0;
    int videoStream_ = -1;
    int soundStream_ = -1;
    bool hasSound_ = false;
    AudioFormat soundFormat_;
    std::vector<Piece> frames_;
    std::vector<Piece> sound_;
};
