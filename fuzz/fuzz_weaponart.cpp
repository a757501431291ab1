// Feeds arbitrary bytes to the weapon-art list reader; every lookup in what it read must
// name one of the thirteen figure sheets.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/WeaponArtLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::int32_t> list =
        WeaponArtLists::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (list.size() > size)
        __builtin_trap();
    const std::int32_t last = static_cast<std::int32_t>(list.size()) + 2;
    for (std::int32_t p = -3; p <= last; ++p) {
        const std::int32_t sheet = WeaponArtLists::Lookup(list, p);
        if (sheet < 0 || sheet >= WeaponArtLists::kSheetCount)
            __builtin_trap();
    }
    return 0;
}
