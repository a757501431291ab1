/*
 * Keeps the compiled-in title rows, finds one by program name and copies a chosen row into the
 * program-wide settings. FindProgram returns an index into the span that Table gives.
 */
#include "common/TitleSettings.h"

#include <cstring>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"

namespace {

// The values are positional, so they must stay in the order in which TitleSettings declares its
// members.
constexpr TitleSettings kTitles[] = {
    {"kv", "Kalvaro", {"Allied", "Communist"}, 1945, 1975, 1, true, true, ""},
};

} // namespace

std::span<const TitleSettings> TitleSettings::Table() {
    return kTitles;
}

std::int32_t TitleSettings::FindProgram(const char* programName) {
    // strcmp needs a real string, so null counts as not found.
    if (!programName)
        return -1;
    const std::span<const TitleSettings> table = Table();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::strcmp(table[i].programName, programName) == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

void TitleSettings::Apply() const {
    SetSideNames(sideNames[0], sideNames[1]);
    ProgramSettings& settings = ProgramSettings::Current();
    settings.mapKey = title;
    settings.firstYear = firstYear;
    settings.lastYear = lastYear;
    settings.groundConditionsKind = groundConditionsKind;
    settings.sideSwap = sideSwap;
    settings.views3D = views3D;
    settings.chargeName = chargeName;
}
