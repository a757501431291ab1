/*
 * Holds the one settings object, which Reset overwrites in place, so references to it stay valid.
 */
#include "common/ProgramSettings.h"

ProgramSettings& ProgramSettings::Current() {
    static ProgramSettings settings;
    return settings;
}

void ProgramSettings::Reset() {
    Current() = ProgramSettings();
}
