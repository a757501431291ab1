/*
 * Searches folders for a game program named in the title table, and copies a chosen row into the
 * program-wide settings. The row index links the two steps; the -1 of a failed search makes
 * ApplyTitleRow do nothing.
 */
#include "scened/FindMainProgram.h"

#include <filesystem>
#include <system_error>

#include "common/ProgramSettings.h"
#include "common/TitleSettings.h"

namespace fs = std::filesystem;

std::int32_t FindMainProgram(const std::vector<std::string>& folders) {
    const auto table = TitleSettings::Table();
    for (std::size_t row = 0; row < table.size(); ++row)
        for (const std::string& folder : folders) {
            // An empty folder would leave a bare file name, looked up in the working folder.
            if (folder.empty())
                continue;
            // With an error code, a folder that cannot be read counts as no match instead of
            // throwing.
            std::error_code ec;
            if (fs::is_regular_file(fs::path(folder) / table[row].programName, ec))
                return static_cast<std::int32_t>(row);
        }
    return -1;
}

void ApplyTitleRow(std::int32_t row) {
    const auto table = TitleSettings::Table();
    if (row < 0 || static_cast<std::size_t>(row) >= table.size())
        return;
    const TitleSettings& title = table[static_cast<std::size_t>(row)];
    title.Apply();
    ProgramSettings& settings = ProgramSettings::Current();
    settings.title = title.title;
    settings.defaultYear = title.firstYear;
}
