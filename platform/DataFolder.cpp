/*
 * Chooses the data folder from paths alone: Find gathers the process's real values and Locate
 * decides without looking at the disk, so the folder returned need not exist.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Stops at one character, so the root folder "/" survives.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// True when path lies inside folder (both absolute and lexically normal).
bool Inside(const fs::path& path, const fs::path& folder) {
    // Whole components are compared, so /a/build2 is not inside /a/build. The folder itself does
    // not count as inside either.
    if (folder.empty())
        return false;
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end())
            break; // a trailing slash on the folder
        if (p == path.end() || *p != *f)
            return false;
    }
    return p != path.end();
}

} // namespace

DataFolder::Layout DataFolder::Built() {
    return Layout{KV_BIN_TO_DATA, KV_BUILD_TREE};
}

std::string DataFolder::Find() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read the path is empty, and Locate then starts from the current
    // folder.
    return Locate(std::getenv("KV_DATA_DIR"), ec ? std::string() : self.string(), Built());
}

std::string DataFolder::Locate(const char* envValue, const std::string& programPath,
                               const Layout& layout) {
    if (envValue && *envValue)
        return WithoutTrailingSlash(envValue);
    const fs::path program = fs::path(programPath).lexically_normal();
    const fs::path build = fs::path(layout.buildDir).lexically_normal();
    if (!build.empty() && Inside(program, build))
        return WithoutTrailingSlash((build / "run").string());
    const fs::path folder = program.has_parent_path() ? program.parent_path() : fs::path(".");
    // With ../share/kv, a program at /opt/bin/game gives /opt/share/kv.
    return WithoutTrailingSlash((folder / layout.binToData).lexically_normal().string());
}
