#pragma once
// The media folders of section "Install": "sounds" (the effects and their catalogue
// "sounds.dat"), "background" (the background sounds) and "videos" (the introduction and
// the pictures), each "Media" unless set, kept as written (the sound code joins its file
// names to them).

#include <string>

class SettingsStore;

struct InstallFolders {
    static constexpr const char* kSection = "Install";
    static constexpr const char* kDefault = "Media";

    std::string sounds = kDefault;
    std::string background = kDefault;
    std::string videos = kDefault;

    static InstallFolders Read(SettingsStore& settings);
};
