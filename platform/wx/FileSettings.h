#pragma once
// The settings store of the programs: one file under the user's configuration folder
// ($XDG_CONFIG_HOME/kv/settings.ini, else ~/.config/kv/settings.ini), shared by every
// program, kept through wxFileConfig. Sections and keys are written with their spelling
// and case; wxFileConfig finds them without regard to case (no two keys of the programs
// differ only in case).
//
// Several programs may have the file open at once: each writes back only the keys it set
// itself, merged into the file as it is on disk at that moment (read, apply, write a
// temporary file beside it and rename it over the file), so one program's close never
// undoes what another wrote meanwhile.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/SettingsStore.h"

class wxFileConfig;

class FileSettings : public SettingsStore {
public:
    // The shared file; a path given here is used instead (tests).
    explicit FileSettings(const std::string& path = DefaultPath());
    ~FileSettings() override;

    static std::string DefaultPath();
    const std::string& Path() const { return path_; }

    int GetInt(const std::string& section, const std::string& key, int fallback) override;
    void SetInt(const std::string& section, const std::string& key, int value) override;
    std::string GetText(const std::string& section, const std::string& key,
                        const std::string& fallback) override;
    void SetText(const std::string& section, const std::string& key,
                 const std::string& value) override;
    // Merges the keys set since the last flush into the file on disk; false when the file
    // could not be written (the changes are then kept for the next flush).
    bool Flush() override;

private:
    std::string path_;
    std::unique_ptr<wxFileConfig> config_;
    // The values this store set and has not written yet, by section and key.
    std::map<std::pair<std::string, std::string>, std::string> changed_;
};
