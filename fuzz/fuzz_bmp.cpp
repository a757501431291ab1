// Feeds arbitrary bytes to the bitmap-file reader; a read image is converted and written
// back, which must work for every image the reader accepts.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "display/DibImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DibImage image;
    if (!image.Read(in))
        return 0;
    const Surface s = image.ToSurface();
    std::ostringstream out;
    if (!image.Write(out))
        __builtin_trap();
    std::istringstream again(out.str());
    DibImage back;
    if (!back.Read(again) || back.Width() != s.Width() || back.Height() != s.Height())
        __builtin_trap();
    return 0;
}
