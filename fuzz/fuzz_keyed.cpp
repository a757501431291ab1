// Reads keyed network battle files: the input's first byte gives the key's length (0 to 7),
// the key follows, the rest is the file. What unmasks is read in a scratch battle over the
// small battle's folders.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/FixtureBattle.h"
#include "net/KeyedBattleFile.h"
#include "net/ScratchBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz_fixture::UseFixtureFolder();
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 8, size - 1);
    const std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
    std::istringstream in(
        std::string(reinterpret_cast<const char*>(data + 1 + keyLength), size - 1 - keyLength));
    std::int32_t side = -1;
    std::string battle;
    if (!KeyedBattleFile::Read(in, key, side, battle).empty())
        return 0;
    fuzz_fixture::Check(side == 0 || side == 1);
    AiControl like;
    fuzz_fixture::PrepareBattle(like);
    std::istringstream text(battle);
    ScratchBattle::Check(like, text, false);
    return 0;
}
