/*
 * Guards the saving of a scenario or battle against the module files it names. ModuleFilesOf
 * gathers those files with their resolved paths; the two checks walk that list and return the text
 * of the first problem found, or an empty string when there is none. Neither check writes to disk.
 */
#include "common/ModuleFiles.h"

#include <filesystem>
#include <system_error>

#include "common/SafeFile.h"
#include "common/ScenarioState.h"

namespace fs = std::filesystem;

namespace {

// The name as a path of this system: other systems' scenarios may use backslashes.
fs::path AsPath(const std::string& name) {
    std::string p = name;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return fs::path(p);
}

} // namespace

std::vector<ModuleFile> ModuleFilesOf(const ScenarioState& battle) {
    std::vector<ModuleFile> files;
    const std::pair<const char*, const String*> named[] = {{"map", &battle.mapPath},
                                                           {"order-of-battle", &battle.oobPath},
                                                           {"parameter", &battle.pdtPath}};
    // An empty name gives no entry, so the checks pass over a file the battle does not name.
    for (const auto& [kind, name] : named)
        if (!name->IsEmpty())
            files.push_back({kind, name->str(), battle.ResolveDataPath(*name)});
    return files;
}

std::string SaveOverModuleFile(const ScenarioState& battle, const std::string& target,
                               const std::string& document, bool readFromTargetFolder) {
    const fs::path folder = fs::path(target).parent_path();
    for (const ModuleFile& file : ModuleFilesOf(battle)) {
        const std::string what =
            "the " + document + "'s " + file.kind + " file \"" + file.name + "\"";
        if (SameFile(target, file.path))
            return "\"" + target + "\" is " + what + ": saving the " + document +
                   " over it would destroy it, so nothing was written";
        // Saved there, the document would find itself first where it looks for the file.
        const fs::path name = AsPath(file.name);
        // A target without a folder part is taken in the current directory. With target "maps/a"
        // and the name "sub\b", the path compared is "maps/sub/b".
        if (readFromTargetFolder && name.is_relative() &&
            SameFile(target, ((folder.empty() ? fs::path(".") : folder) / name).string()))
            return "\"" + target + "\" is where the saved " + document + " would look for " + what +
                   ": it would read its own text as that file and never open, so nothing "
                   "was written";
    }
    return {};
}

std::string MissingModuleFile(const ScenarioState& battle, const std::string& folder,
                              const std::string& document) {
    for (const ModuleFile& file : ModuleFilesOf(battle)) {
        std::error_code ec;
        // With an error_code the query returns false instead of throwing, so a path that cannot be
        // examined counts as missing.
        if (fs::is_regular_file(file.path, ec))
            continue;
        const std::string what = "the " + file.kind + " file \"" + file.name + "\"";
        // An absolute name does not depend on the folder, so the text leaves the folder out.
        if (AsPath(file.name).is_absolute())
            return what + " is missing: it must be there before the " + document + " can be saved";
        return what + " is not in \"" + folder + "\": it must stand beside the " + document +
               " before the " + document + " can be saved there";
    }
    return {};
}
