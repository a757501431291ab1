#include "shell/WaveFile.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr std::uint32_t FourCc(const char (&s)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

int WaveFile::Open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file)
        return CannotOpen;
    return OpenStream(std::move(file));
}

int WaveFile::OpenStream(std::unique_ptr<std::istream> stream) {
    Close();
    if (!stream || !*stream)
        return CannotOpen;
    stream_ = std::move(stream);
    stream_->seekg(0, std::ios::end);
    const std::streamoff end = stream_->tellg();
    fileSize_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    int result = ReadFormat();
    if (result == Ok)
        result = StartDataRead();
    if (result != Ok)
        Close();
    return result;
}

void WaveFile::Close() {
    stream_.reset();
    extra_.clear();
    format_ = AudioFormat{};
    riff_ = Chunk{};
    dataLeft_ = 0;
    fileSize_ = 0;
}

bool WaveFile::ReadAt(std::uint64_t offset, void* into, std::size_t bytes) {
    if (offset > fileSize_ || bytes > fileSize_ - offset)
        return false;
    stream_->clear();
    stream_->seekg(static_cast<std::streamoff>(offset));
    stream_->read(static_cast<char*>(into), static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(stream_->gcount()) == bytes;
}

int WaveFile::FindChunk(std::uint32_t id, std::uint64_t begin, std::uint64_t end, Chunk& found) {
    end = std::min(end, fileSize_);
    for (std::uint64_t at = begin; at + 8 <= end;) {
        std::uint8_t header[8];
        if (!ReadAt(at, header, sizeof header))
            break;
        const Chunk chunk{U32(header), U32(header + 4), at + 8};
        if (chunk.id == id) {
            found = chunk;
            return Ok;
        }
        // Chunks are padded to an even size.
        at = chunk.dataOffset + chunk.size + (chunk.size & 1);
    }
    return ChunkNotFound;
}

int WaveFile::ReadFormat() {
    std::uint8_t header[12];
    if (!ReadAt(0, header, sizeof header) || U32(header) != FourCc("RIFF") ||
        U32(header + 8) != FourCc("WAVE"))
        return NotWave;
    riff_ = Chunk{FourCc("RIFF"), U32(header + 4), 8};
    Chunk fmt;
    const std::uint64_t riffEnd = riff_.dataOffset + riff_.size;
    if (int r = FindChunk(FourCc("fmt "), riff_.dataOffset + 4, riffEnd, fmt); r != Ok)
        return r;
    if (fmt.size < 16)
        return NotWave;
    std::uint8_t f[16];
    if (!ReadAt(fmt.dataOffset, f, sizeof f))
        return CannotReadFormat;
    format_.formatTag = U16(f);
    format_.channels = U16(f + 2);
    format_.samplesPerSec = U32(f + 4);
    format_.avgBytesPerSec = U32(f + 8);
    format_.blockAlign = U16(f + 12);
    format_.bitsPerSample = U16(f + 14);
    if (format_.formatTag == AudioFormat::Pcm)
        return Ok;
    std::uint8_t count[2];
    if (fmt.size < 18 || !ReadAt(fmt.dataOffset + 16, count, sizeof count))
        return CannotReadFormat;
    const std::uint16_t extra = U16(count);
    if (18u + extra > fmt.size)
        return NotWave;
    extra_.resize(extra);
    if (extra > 0 && !ReadAt(fmt.dataOffset + 18, extra_.data(), extra))
        return NotWave;
    return Ok;
}

int WaveFile::StartDataRead() {
    Chunk data;
    const int r =
        FindChunk(FourCc("data"), riff_.dataOffset + 4, riff_.dataOffset + riff_.size, data);
    if (r != Ok)
        return r;
    stream_->clear();
    stream_->seekg(static_cast<std::streamoff>(data.dataOffset));
    if (!*stream_)
        return SeekFailed;
    dataLeft_ = data.size;
    return Ok;
}

int WaveFile::Read(std::uint32_t bytes, std::uint8_t* buffer, std::uint32_t& count) {
    count = 0;
    if (!stream_)
        return CannotOpen;
    const std::uint32_t n = std::min(bytes, dataLeft_);
    dataLeft_ -= n;
    if (n == 0)
        return Ok;
    stream_->read(reinterpret_cast<char*>(buffer), n);
    if (static_cast<std::uint32_t>(stream_->gcount()) != n) {
        dataLeft_ = 0;
        return DataEnded;
    }
    count = n;
    return Ok;
}
