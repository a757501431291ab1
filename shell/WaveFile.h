#pragma once
// Reads a RIFF wave file: its format chunk, then its data chunk in pieces. Chunk walks use
// 64-bit offsets and stop at the end of the file, so no forged size reads outside it.

#include "platform/AudioFormat.h"
#include "platform/RiffStream.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class WaveFile {
public:
    // Result codes.
    static constexpr int Ok = 0;
    static constexpr int CannotOpen = 0xE100; // the file cannot be opened
    static constexpr int NotWave = 0xE101;    // no RIFF WAVE, short format chunk or extra
    static constexpr int CannotReadFormat = 0xE102;
    static constexpr int NoMemory = 0xE000;
    static constexpr int DataEnded = 0xE103;  // the data ended while bytes were expected
    static constexpr int ChunkNotFound = 265; // no "fmt " or "data" chunk
    static constexpr int SeekFailed = -1;

    WaveFile() = default;
    ~WaveFile() { Close(); }
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Opens the file and finds its format and its data; a result code.
    int Open(const std::string& path);
    // The same on a stream of the file's bytes (taken over).
    int OpenStream(std::unique_ptr<std::istream> stream);
    // Reads up to bytes bytes of the sound's data into buffer; count is what was read.
    int Read(std::uint32_t bytes, std::uint8_t* buffer, std::uint32_t& count);
    void Close();

    bool IsOpen() const { return file_.IsOpen(); }
    const AudioFormat& Format() const { return format_; }
    const std::vector<std::uint8_t>& ExtraFormatBytes() const { return extra_; }
    // Bytes of data not read yet; at opening, the data chunk's size.
    std::uint32_t DataLeft() const { return dataLeft_; }

private:
    struct Chunk {
        std::uint32_t id = 0;
        std::uint32_t size = 0;
        std::uint64_t dataOffset = 0; // the offset of the chunk's first data byte
    };
    int ReadFormat();
    int StartDataRead();
    // The sub-chunk with the id among those from offset begin to end.
    int FindChunk(std::uint32_t id, std::uint64_t begin, std::uint64_t end, Chunk& found);

    RiffStream file_;
    Chunk riff_;
    AudioFormat format_;
    std::vector<std::uint8_t> extra_;
    std::uint32_t dataLeft_ = 0;
};
