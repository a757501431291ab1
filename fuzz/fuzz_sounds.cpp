// Feeds arbitrary text to the "sounds.dat" reader of the sound catalogue.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "shell/SoundCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto marks = SoundCatalogue::ReadContinuousMarks(in);
    if (size == 0 && (marks[0] || marks[9]))
        __builtin_trap();
    return 0;
}
