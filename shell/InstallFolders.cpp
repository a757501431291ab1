/*
 * Looks up the three media folders in the store, passing kDefault as the fallback for each one
 * separately.
 */
#include "shell/InstallFolders.h"

#include "platform/SettingsStore.h"

InstallFolders InstallFolders::Read(SettingsStore& settings) {
    InstallFolders f;
    f.sounds = settings.GetText(kSection, "sounds", kDefault);
    f.background = settings.GetText(kSection, "background", kDefault);
    f.videos = settings.GetText(kSection, "videos", kDefault);
    return f;
}
