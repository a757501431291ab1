// kv_datagen: builds the computed files of the default data set.
//   kv_datagen map SOURCE OUTPUT   turns a map source text into a map file
//   kv_datagen bench FOLDER [SCALE]  writes the large battle (valley.*) into FOLDER; a scale
//                                  of 2 to 4 makes it that many times as wide and as high
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/datagen/BenchBattle.h"
#include "tools/datagen/MapSource.h"

namespace {

int Usage() {
    std::cerr << "usage: kv_datagen map SOURCE OUTPUT\n"
                 "       kv_datagen bench FOLDER [SCALE]\n";
    return 2;
}

int MakeMap(const char* sourcePath, const char* outputPath) {
    std::ifstream in(sourcePath);
    if (!in) {
        std::cerr << sourcePath << ": cannot open\n";
        return 1;
    }
    MapSource map;
    std::string error;
    if (!map.Parse(in, error)) {
        std::cerr << sourcePath << ": " << error << '\n';
        return 1;
    }
    std::ofstream out(outputPath, std::ios::binary);
    if (!out || !map.Write(out)) {
        std::cerr << outputPath << ": cannot write\n";
        return 1;
    }
    return 0;
}

int MakeBench(const char* folder, int scale) {
    std::string error;
    if (!WriteBenchBattle(folder, error, scale)) {
        std::cerr << folder << ": " << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "map") == 0)
        return MakeMap(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "bench") == 0)
        return MakeBench(argv[2], 1);
    if (argc == 4 && std::strcmp(argv[1], "bench") == 0) {
        char* end = nullptr;
        const long scale = std::strtol(argv[3], &end, 10);
        if (end == argv[3] || *end || scale < 1 || scale > kMaxBenchScale)
            return Usage();
        return MakeBench(argv[2], static_cast<int>(scale));
    }
    return Usage();
}
