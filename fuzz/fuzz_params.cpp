// Feeds arbitrary bytes to the parameter-data reader, then draws every random loss with the
// values read, as combat and assault do.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/ParameterData.h"
#include "common/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParameterData p;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    p.Read(in);
    if (p[Param::kVersion] != ParameterData::kCurrentVersion || p[Param::kHardVehicleArmor] <= 0 ||
        p[Param::kMoveImmobileFactor] <= 0)
        __builtin_trap();
    SeedRandom(static_cast<std::int32_t>(size));
    std::uint32_t sum = 0;
    for (const double base : {0.0, 1.0, 37.5, 1e6, -20.0, 1e300}) {
        for (const int loss :
             {p.FireLoss(base), p.ScaledFireLoss(base), p.AttackLoss(base), p.DefendLoss(base)})
            sum += static_cast<std::uint32_t>(loss);
    }
    return sum == 0x7fffffffu ? 0 : 0;
}
