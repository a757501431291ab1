#pragma once
// Finds files by the names the data and code write: backslashes separate folders, and a
// name may differ in letter case from the file on disk ("Map\2DTrees100.bmp" finds
// "map/2dtrees100.bmp"). A name that matches exactly always wins.

#include <optional>
#include <string>

namespace FileLookup {

// The name with every backslash turned into a slash.
std::string Normalise(const std::string& name);

// The path of the existing file or folder the name denotes, or nothing. Relative names
// are taken from the current folder, then from the fallback folder when one is set.
std::optional<std::string> Find(const std::string& name);

// The folder where relative names missing from the current folder are looked for (the
// program's data folder); empty for none.
void SetFallbackFolder(const std::string& folder);
const std::string& FallbackFolder();

inline bool Exists(const std::string& name) {
    return Find(name).has_value();
}

} // namespace FileLookup
