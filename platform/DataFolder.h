#pragma once
// Finds the data folder: the unit database, art, sounds, help books and shipped scenarios.
// KV_DATA_DIR names it when set; otherwise it is found from the program's own path: a
// program inside the build tree uses the build's run folder, an installed program the
// share folder at the same place relative to its bin folder as at install time, so an
// install that was moved as a whole still finds its data.

#include <string>

class DataFolder {
public:
    // Where the program and its data were laid out when it was built.
    struct Layout {
        std::string binToData; // the data folder relative to the program's folder
        std::string buildDir;  // the build tree; programs below it use its run folder
    };

    // The layout this program was built with.
    static Layout Built();

    // The data folder of the running program (from KV_DATA_DIR and /proc/self/exe).
    static std::string Find();

    // The data folder for this environment value (null or empty: unset), program path
    // and layout. The result has no trailing slash.
    static std::string Locate(const char* envValue, const std::string& programPath,
                              const Layout& layout);
};
