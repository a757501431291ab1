/*
 * Decides which folder the game works in and fills the player's own folder with scenarios. Choose
 * asks HoldsGameFiles about the start folder; only when that finds nothing does it create the
 * player folder and call CopyMissingScenarios. The folder scans report through error codes, so a
 * missing or unreadable folder counts as one without game files.
 */
#include "shell/GameFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const std::string& name) {
    std::string ext = fs::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The error_code overload makes an entry whose type cannot be read count as not regular, where the
// plain one would throw.
bool IsRegularFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec);
}

} // namespace

bool GameFolder::IsGameFile(const std::string& name) {
    const std::string ext = LowerExtension(name);
    return ext == ".scn" || ext == ".btl" || ext == ".bte" || ext == ".btt" || ext == ".btx" ||
           ext == ".btr";
}

bool GameFolder::HoldsGameFiles(const std::string& folder) {
    std::error_code ec;
    // A folder that cannot be opened ends the loop before its first pass; increment(ec) is used
    // because ++ could throw halfway through.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRegularFile(*it) && IsGameFile(it->path().filename().string()))
            return true;
    return false;
}

std::string GameFolder::PlayerFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome)
        return (fs::path(xdgDataHome) / "kv").string();
    const std::string base = home && *home ? home : ".";
    return (fs::path(base) / ".local" / "share" / "kv").string();
}

std::string GameFolder::Choose(const std::string& startFolder, const std::string& dataFolder,
                               const std::string& playerFolder) {
    if (HoldsGameFiles(startFolder))
        return startFolder;
    std::error_code ec;
    fs::create_directories(playerFolder, ec);
    // create_directories also returns false for a folder that already exists, so the test is
    // whether the folder is there afterwards.
    if (!fs::is_directory(playerFolder, ec))
        return std::string();
    CopyMissingScenarios(dataFolder, playerFolder);
    return playerFolder;
}

int GameFolder::CopyMissingScenarios(const std::string& dataFolder, const std::string& folder) {
    int copied = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Narrower than IsGameFile: of its six extensions only ".scn" is copied.
        if (!IsRegularFile(*it) || LowerExtension(it->path().string()) != ".scn")
            continue;
        const fs::path target = fs::path(folder) / it->path().filename();
        // Each copy has its own error code: a failed copy skips that file, while an error in ec
        // would end the loop. A skipped file makes copy_file return false and is not counted.
        std::error_code copyError;
        // skip_existing: the player's own file of that name stays as it is.
        if (fs::copy_file(it->path(), target, fs::copy_options::skip_existing, copyError))
            ++copied;
    }
    return copied;
}
