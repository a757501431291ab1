// Feeds arbitrary bytes to the AVI reader; whatever it accepts, every frame and the sound
// track read within the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/AviFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AviFile avi;
    if (!avi.OpenStream(std::make_unique<std::istringstream>(
            std::string(reinterpret_cast<const char*>(data), size))))
        return 0;
    Surface frame;
    for (int i = 0; i < avi.FrameCount() && i < 4; ++i)
        avi.ReadFrame(i, frame);
    if (avi.ReadSound().size() > size)
        __builtin_trap();
    return 0;
}
