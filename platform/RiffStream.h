#pragma once
// Random access to the bytes of a RIFF file (wave files, AVI videos): reads at 64-bit
// offsets that never pass the end of the file, and the little-endian fields of its chunks.

#include <cstdint>
#include <istream>
#include <memory>

constexpr std::uint32_t FourCc(const char (&s)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

inline std::uint16_t LittleU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t LittleU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The offset after a chunk whose data starts at data: chunks are padded to an even size.
inline std::uint64_t NextChunk(std::uint64_t data, std::uint32_t size) {
    return data + size + (size & 1);
}

class RiffStream {
public:
    // Takes the stream over; false when there is none or it has failed.
    bool Open(std::unique_ptr<std::istream> stream);
    void Close() {
        stream_.reset();
        size_ = 0;
    }
    bool IsOpen() const { return stream_ != nullptr; }
    std::uint64_t Size() const { return size_; }
    // Exactly bytes bytes from offset; false when they are not all inside the file.
    bool ReadAt(std::uint64_t offset, void* into, std::size_t bytes);
    // The stream, for reading on from where the last ReadAt or Seek left it.
    std::istream& Stream() { return *stream_; }
    bool Seek(std::uint64_t offset);

private:
    std::unique_ptr<std::istream> stream_;
    std::uint64_t size_ = 0;
};
