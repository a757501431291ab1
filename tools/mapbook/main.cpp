// kv_mapbook: writes the map book of a map into a help folder.
//   kv_mapbook MAP HELP-FOLDER BOOK   e.g. kv_mapbook run/demo.map run/help map
// The map's art is found as the programs find it: run it in the run folder.
#include <filesystem>
#include <iostream>

#include "common/ProgramSettings.h"
#include "common/ScenarioState.h"
#include "tools/mapbook/MapBook.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kv_mapbook MAP HELP-FOLDER BOOK\n";
        return 2;
    }
    const std::filesystem::path mapPath = argv[1];
    ScenarioState battle;
    if (!battle.map.ReadFile(mapPath)) {
        std::cerr << argv[1] << ": not a readable map\n";
        return 1;
    }
    battle.SizeGrids(); // the battle's grids take the map's size
    // The art lies beside the map.
    std::error_code ec;
    const auto folder = std::filesystem::absolute(mapPath, ec).parent_path();
    ProgramSettings::Current().dataFolder = folder.string().c_str();
    std::string error;
    if (!MapBook::Write(battle, mapPath.filename().string(), argv[2], argv[3], error)) {
        std::cerr << "kv_mapbook: " << error << '\n';
        return 1;
    }
    return 0;
}
