// kv_selfplay: plays a scenario with the computer on both sides for a number of seeds and
// prints, per side and per turn, the moves (actions/hexes), fires, assaults and units
// lost, then the victory points and the result of each battle.
//   kv_selfplay [-t] FOLDER SCENARIO [SEEDS [FIRST]]
// FOLDER is the run folder (the build's <build>/run), SCENARIO a file in it such as
// demo.scn; SEEDS battles (default 3) are played with the seeds FIRST, FIRST + 1, ...
// (default 1). With -t only the totals of each battle are printed.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/selfplay/SelfPlay.h"

namespace {

int Usage() {
    std::cerr << "usage: kv_selfplay [-t] FOLDER SCENARIO [SEEDS [FIRST]]\n";
    return 2;
}

bool ReadCount(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 1000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int arg = 1;
    bool perTurn = true;
    if (arg < argc && std::strcmp(argv[arg], "-t") == 0) {
        perTurn = false;
        ++arg;
    }
    if (argc - arg < 2 || argc - arg > 4)
        return Usage();
    const std::string folder = argv[arg];
    const std::string scenario = argv[arg + 1];
    int seeds = 3, first = 1;
    if (argc - arg > 2 && !ReadCount(argv[arg + 2], seeds))
        return Usage();
    if (argc - arg > 3 && !ReadCount(argv[arg + 3], first))
        return Usage();
    SelfPlay play(folder);
    for (int seed = first; seed < first + seeds; ++seed) {
        PlayReport report;
        std::string error;
        if (!play.Play(scenario, seed, report, error)) {
            std::cerr << error << '\n';
            return 1;
        }
        SelfPlay::Print(std::cout, report, perTurn);
        std::cout << '\n';
    }
    return 0;
}
