// kv_netpeer: one machine of a network session without a window, its computer playing its
// side; for testing network play between processes.
//   kv_netpeer FOLDER host SCENARIO PORT TURNS [LINGER_MS [SIDE [SEED]]]
//   kv_netpeer FOLDER call ADDRESS PORT TURNS [SEED [LINGER_MS]]
// FOLDER is the run folder. The host listens on 127.0.0.1 (PORT 0: any free port, printed
// as "port N") and plays SIDE (0 unless given); a caller plays the other side. Each plays
// TURNS turns (0: to the battle's end) and stops. SEED seeds the dice (1 for the host and
// 2 for a caller unless given); past the last turn a machine answers the others LINGER_MS
// more milliseconds (0 unless given), so that its last frames leave before it does. Every phase end
// prints "checksum PHASE HEX"; a lost session prints "mode 0"; the end prints "mismatches N" and
// "refusals N". The exit code is the mode at the end (0, 1 host, 2 caller), 3 when the session
// could not start.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "common/Random.h"
#include "common/SeedSource.h"
#include "tools/netpeer/HeadlessPeer.h"

namespace {

int Usage() {
    std::cerr << "usage: kv_netpeer FOLDER host SCENARIO PORT TURNS [LINGER_MS [SIDE [SEED]]]\n"
                 "       kv_netpeer FOLDER call ADDRESS PORT TURNS [SEED [LINGER_MS]]\n";
    return 2;
}

bool ReadNumber(const char* text, long limit, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && !*end && out >= 0 && out <= limit;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || argc > 9)
        return Usage();
    const std::string folder = argv[1], role = argv[2], where = argv[3];
    const bool host = role == "host";
    long port = 0, turns = 0, linger = 0, side = 0, seed = host ? 1 : 2;
    if (!ReadNumber(argv[4], 65535, port) || !ReadNumber(argv[5], 10000, turns))
        return Usage();
    if (host && ((argc > 6 && !ReadNumber(argv[6], 600000, linger)) ||
                 (argc > 7 && !ReadNumber(argv[7], 1, side)) ||
                 (argc > 8 && !ReadNumber(argv[8], 0x7fffffff, seed))))
        return Usage();
    if (!host && (argc > 8 || (argc > 6 && !ReadNumber(argv[6], 0x7fffffff, seed)) ||
                  (argc > 7 && !ReadNumber(argv[7], 600000, linger))))
        return Usage();
    SeedRandom(static_cast<std::int32_t>(seed));
    // The generators the rules would seed from the clock (entry scatter, retreat ties) take
    // their seeds from the given seed too: a game is the same each time its seed is given,
    // whenever and however fast it runs.
    SetSeedProvider(ScopedSeedProvider::Counting(static_cast<std::int32_t>(seed)));
    HeadlessPeer peer(folder, std::cout);
    bool started = false;
    if (host)
        started = peer.Host(where, "127.0.0.1", static_cast<std::uint16_t>(port),
                            static_cast<std::int32_t>(side));
    else if (role == "call")
        started = peer.Join(where, static_cast<std::uint16_t>(port), false);
    else
        return Usage();
    if (!started) {
        std::cerr << "kv_netpeer: the session could not start\n";
        return 3;
    }
    return peer.Run(static_cast<std::int32_t>(turns), static_cast<int>(linger));
}
