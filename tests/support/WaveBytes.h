/*
 * Assembles wave files in memory by appending little-endian numbers and four-letter ids to byte
 * vectors. Chunks are built first and then wrapped by the RIFF header, whose size depends on them.
 */
#pragma once
// Builds the bytes of wave files for tests, well formed or damaged on purpose.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace wavebytes {

// Keeps the low 16 bits only: 0x1234 becomes 34 12.
inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Reads exactly four characters, so shorter ids need trailing spaces, as in "fmt ".
inline void PutId(std::vector<std::uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(id[i]));
}
inline void PutChunk(std::vector<std::uint8_t>& b, const char* id,
                     const std::vector<std::uint8_t>& body) {
    PutId(b, id);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the size field: a 3-byte
    // body stores 3 but takes 12 bytes with its header.
    if (body.size() & 1)
        b.push_back(0);
}
// The 16 bytes of a PCM format chunk.
inline std::vector<std::uint8_t> PcmFormat(int channels, int rate, int bits,
                                           std::uint16_t tag = 1) {
    std::vector<std::uint8_t> f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second, then bytes per sample frame: 2 channels of 16 bits at 22050 give 88200 and
    // 4.
    Put32(f, rate * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    return f;
}
// A RIFF WAVE file of the given chunks.
inline std::vector<std::uint8_t> Riff(const std::vector<std::uint8_t>& chunks) {
    std::vector<std::uint8_t> b;
    PutId(b, "RIFF");
    // The size counts the "WAVE" id but not the 8 bytes before it.
    Put32(b, static_cast<std::uint32_t>(chunks.size() + 4));
    PutId(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
inline std::vector<std::uint8_t> Wave(int channels, int rate, int bits,
                                      const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunks;
    PutChunk(chunks, "fmt ", PcmFormat(channels, rate, bits));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}
// Replaces an existing file; binary mode keeps newline bytes unchanged.
inline void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace wavebytes
