// Feeds arbitrary bytes to the picture catalogue's reader of "Info/Units.dat", then asks
// every question the editor asks of it: the entries (also -1 and beyond the ends), the
// sets, whether each entry fits each nation, and random choices.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/SeedSource.h"
#include "obed/UnitPictureCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopedSeedProvider seeds([] { return 1; });
    UnitPictureCatalog catalog;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    catalog.ReadEntries(in);
    std::uint32_t sum = 0;
    for (int i = -2; i <= catalog.Size() + 1; ++i) {
        sum += static_cast<unsigned char>(catalog.LetterOf(i));
        if (auto e = catalog.Entry(i))
            sum += static_cast<std::uint32_t>(e->nation);
        for (int nation = -1; nation <= 40; nation += 13)
            sum += catalog.Fits(i, nation, '@') + catalog.Fits(i, nation, 'a');
    }
    for (int nation = -1; nation <= 40; ++nation)
        sum += static_cast<std::uint32_t>(catalog.ChooseRandomPicture(nation, '@'));
    return sum == 0xdeadbeef ? 0 : 0;
}
