/*
 * Opens a RIFF wave stream, checks its header, copies the format fields and leaves the stream at
 * the first sample byte for piecewise reading. Opening runs in a fixed order: ReadFormat fills
 * riff_, whose bounds StartDataRead then uses to find the data and set dataLeft_. Read counts
 * dataLeft_ down, and any failure while opening ends in Close, so no half-read format stays
 * behind.
 */
#include "shell/WaveFile.h"

#include <algorithm>
#include <fstream>

int WaveFile::Open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file)
        return CannotOpen;
    return OpenStream(std::move(file));
}

int WaveFile::OpenStream(std::unique_ptr<std::istream> stream) {
    Close();
    if (!file_.Open(std::move(stream)))
        return CannotOpen;
    int result = ReadFormat();
    if (result == Ok)
        result = StartDataRead();
    if (result != Ok)
        Close();
    return result;
}

void WaveFile::Close() {
    file_.Close();
    extra_.clear();
    format_ = AudioFormat{};
    riff_ = Chunk{};
    dataLeft_ = 0;
}

int WaveFile::FindChunk(std::uint32_t id, std::uint64_t begin, std::uint64_t end, Chunk& found) {
    // The RIFF size comes from the file and may exceed its real length, so the smaller bound wins.
    end = std::min(end, file_.Size());
    for (std::uint64_t at = begin; at + 8 <= end;) {
        std::uint8_t header[8];
        if (!file_.ReadAt(at, header, sizeof header))
            break;
        const Chunk chunk{LittleU32(header), LittleU32(header + 4), at + 8};
        if (chunk.id == id) {
            found = chunk;
            return Ok;
        }
        // Chunks are padded to an even size.
        at = NextChunk(chunk.dataOffset, chunk.size);
    }
    return ChunkNotFound;
}

int WaveFile::ReadFormat() {
    std::uint8_t header[12];
    if (!file_.ReadAt(0, header, sizeof header) || LittleU32(header) != FourCc("RIFF") ||
        LittleU32(header + 8) != FourCc("WAVE"))
        return NotWave;
    riff_ = Chunk{FourCc("RIFF"), LittleU32(header + 4), 8};
    Chunk fmt;
    const std::uint64_t riffEnd = riff_.dataOffset + riff_.size;
    // The 4 bytes skipped are the "WAVE" tag: RIFF data starts at 8, so the first sub-chunk header
    // is at 12. A 16-byte format chunk there has its data at 20, and the next header is at 36.
    if (int r = FindChunk(FourCc("fmt "), riff_.dataOffset + 4, riffEnd, fmt); r != Ok)
        return r;
    if (fmt.size < 16)
        return NotWave;
    std::uint8_t f[16];
    if (!file_.ReadAt(fmt.dataOffset, f, sizeof f))
        return CannotReadFormat;
    format_.formatTag = LittleU16(f);
    format_.channels = LittleU16(f + 2);
    format_.samplesPerSec = LittleU32(f + 4);
    format_.avgBytesPerSec = LittleU32(f + 8);
    format_.blockAlign = LittleU16(f + 12);
    format_.bitsPerSample = LittleU16(f + 14);
    if (format_.formatTag == AudioFormat::Pcm)
        return Ok;
    std::uint8_t count[2];
    // Formats other than PCM must carry a 2-byte count of extra bytes after the 16 common ones.
    if (fmt.size < 18 || !file_.ReadAt(fmt.dataOffset + 16, count, sizeof count))
        return CannotReadFormat;
    const std::uint16_t extra = LittleU16(count);
    // The extra bytes must fit inside the chunk: a count of 22 needs a size of at least 40.
    if (18u + extra > fmt.size)
        return NotWave;
    extra_.resize(extra);
    if (extra > 0 && !file_.ReadAt(fmt.dataOffset + 18, extra_.data(), extra))
        return NotWave;
    return Ok;
}

int WaveFile::StartDataRead() {
    Chunk data;
    // The search starts again at the first sub-chunk, so the data chunk may also come before the
    // format chunk.
    const int r =
        FindChunk(FourCc("data"), riff_.dataOffset + 4, riff_.dataOffset + riff_.size, data);
    if (r != Ok)
        return r;
    if (!file_.Seek(data.dataOffset))
        return SeekFailed;
    dataLeft_ = data.size;
    return Ok;
}

int WaveFile::Read(std::uint32_t bytes, std::uint8_t* buffer, std::uint32_t& count) {
    count = 0;
    if (!file_.IsOpen())
        return CannotOpen;
    // With 10 bytes left, a request for 16 reads 10; the next call returns Ok with a count of 0,
    // which marks the end.
    const std::uint32_t n = std::min(bytes, dataLeft_);
    dataLeft_ -= n;
    if (n == 0)
        return Ok;
    file_.Stream().read(reinterpret_cast<char*>(buffer), n);
    if (static_cast<std::uint32_t>(file_.Stream().gcount()) != n) {
        // After a short read nothing more is offered, and count stays 0 even if part of the buffer
        // was written.
        dataLeft_ = 0;
        return DataEnded;
    }
    count = n;
    return Ok;
}
