// Feeds arbitrary bytes to the wave-file reader, then reads its data to the end in uneven
// pieces: whatever it accepts, reads stay inside the data it announced.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "shell/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WaveFile wave;
    if (wave.OpenStream(std::make_unique<std::istringstream>(
            std::string(reinterpret_cast<const char*>(data), size))) != WaveFile::Ok)
        return 0;
    (void)wave.Format().IsPlayablePcm();
    std::vector<std::uint8_t> buffer(4096);
    std::uint64_t total = 0;
    for (std::uint32_t piece = 1;; piece = piece * 3 % 4093 + 1) {
        std::uint32_t count = 0;
        if (wave.Read(piece, buffer.data(), count) != WaveFile::Ok || count == 0)
            break;
        if (count > piece)
            __builtin_trap();
        total += count;
        if (total > size)
            __builtin_trap();
    }
    return 0;
}
