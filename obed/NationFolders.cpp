/*
 * Records which nations have a folder on disk, or marks all of them; an empty data folder means
 * the current directory.
 */
#include "obed/NationFolders.h"

#include <filesystem>

#include "common/GameTables.h"

NationFolders NationFolders::Scan(const std::string& dataFolder) {
    NationFolders folders;
    const std::filesystem::path base = dataFolder.empty() ? "." : dataFolder;
    for (std::int32_t n = 0; n < kNationCount; ++n) {
        std::error_code error;
        // With the error code, a failed lookup counts as absent and does not throw.
        folders.Set(n, std::filesystem::is_directory(base / NationKeyword(n), error));
    }
    return folders;
}

NationFolders NationFolders::All() {
    NationFolders folders;
    for (std::int32_t n = 0; n < kNationCount; ++n)
        folders.Set(n);
    return folders;
}
