// kv_mediagen: writes the default sound set into a run folder.
//   kv_mediagen <run folder> <data folder>
// The unit database and "sounds.dat" of the data folder say which classes and background
// sets get sounds; "sounds.dat" is copied beside them. The video "intro.avi" goes into the
// videos folder (Media).

#include "common/UnitDatabase.h"
#include "tools/mediagen/IntroVideo.h"
#include "tools/mediagen/SoundSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kv_mediagen <run folder> <data folder>\n");
        return 2;
    }
    const fs::path run = argv[1];
    const fs::path data = argv[2];
    UnitDatabase database;
    database.ReadFiles(data.string());
    mediagen::SoundNeeds needs;
    for (const LoadRecord& load : database.Loads()) {
        needs.weaponClasses.push_back(load.fireSound);
        needs.explosionClasses.push_back(load.explosionSound);
    }
    for (const VehicleRecord& vehicle : database.Vehicles())
        needs.movementClasses.push_back(vehicle.movementSound);
    std::ifstream sets(data / "sounds.dat");
    for (std::string line; std::getline(sets, line);)
        ++needs.backgroundSets;

    std::error_code error;
    fs::create_directories(run, error);
    fs::copy_file(data / "sounds.dat", run / "sounds.dat", fs::copy_options::overwrite_existing,
                  error);
    if (error) {
        std::fprintf(stderr, "kv_mediagen: cannot copy sounds.dat: %s\n", error.message().c_str());
        return 1;
    }
    auto write = [&run, &error](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = run / name;
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out)
            std::fprintf(stderr, "kv_mediagen: cannot write %s\n", path.string().c_str());
        return static_cast<bool>(out);
    };
    for (const auto& sound : mediagen::MakeSoundSet(needs))
        if (!write(sound.path, mediagen::EncodeWave(sound)))
            return 1;
    return write("Media/intro.avi", mediagen::MakeIntroVideo()) ? 0 : 1;
}
