// Feeds arbitrary bytes to the picture catalogue's reader of "Info/UnitsAlt.dat" over a
// fixed set of entries, then asks which entries each nation may borrow for every set.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/SeedSource.h"
#include "obed/UnitPictureCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopedSeedProvider seeds([] { return 1; });
    UnitPictureCatalog catalog;
    std::istringstream entries("15\n25\n26a\n26b\n26\n5\n");
    catalog.ReadEntries(entries);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    catalog.ReadAlternates(in);
    std::uint32_t sum = 0;
    for (int nation = -2; nation <= 41; ++nation) {
        sum += static_cast<std::uint32_t>(catalog.Alternate(nation));
        sum += static_cast<std::uint32_t>(catalog.AlternateLetters(nation).Length());
        for (char letter : {'@', 'a', 'b', 'z', ' ', '\0'})
            for (int i = 0; i < catalog.Size(); ++i)
                sum += catalog.Fits(i, nation, letter);
        sum += static_cast<std::uint32_t>(catalog.ChooseRandomPicture(nation, 'a'));
    }
    return sum == 0xdeadbeef ? 0 : 0;
}
