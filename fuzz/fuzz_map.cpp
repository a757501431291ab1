// Feeds arbitrary bytes to the map file reader. A derived map may name files: the name
// "base.map" opens a small valid map, any other name opens the input itself, so that
// chains of derived maps (and maps that name themselves) are exercised too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "common/HexMap.h"
#include "common/ProgramSettings.h"

namespace {

std::string BaseMapText() {
    // A cleared 4 × 4 map: its checksum is width + height + the key.
    HexMap cleared(4, 4);
    std::string text = "1\n4 4 " + std::to_string(cleared.Checksum()) + "\n0 20 40 -1\n0 0\n";
    for (int y = 0; y < 4; ++y)
        text += "    \n";
    for (int y = 0; y < 4; ++y)
        text += "0000\n";
    text += "x\n1.5 1.5 0 1 2 Label\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string base = BaseMapText();
    const std::string input(reinterpret_cast<const char*>(data), size);
    auto open = [&](const std::filesystem::path& path) -> std::unique_ptr<std::istream> {
        if (path.filename() == "base.map")
            return std::make_unique<std::istringstream>(base);
        return std::make_unique<std::istringstream>(input);
    };
    std::istringstream in(input);
    HexMap map;
    const bool ok = map.Read(in, "maps", open);
    // Whatever happened, the map must be whole and answer its queries.
    if (map.Width() < 1 || map.Height() < 1)
        __builtin_trap();
    volatile std::int32_t sink = map.Checksum();
    sink = sink + map.ElevationAt(map.Width() - 1, map.Height() - 1) + (ok ? 1 : 0);
    for (const MapLabel& label : map.Labels())
        sink = sink + static_cast<std::int32_t>(label.text.Length());
    return 0;
}
