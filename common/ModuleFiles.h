#pragma once
// The map, order-of-battle and parameter files that a scenario or a saved battle names and
// is made from, found as the battle's reader finds them, and the guards a save of such a
// document needs: it never writes over one of them, and it is refused where they are not.

#include <string>
#include <vector>

class ScenarioState;

struct ModuleFile {
    std::string kind; // "map", "order-of-battle", "parameter"
    std::string name; // as the document names it
    std::string path; // the file the battle's reader opens for it
};

// Those the battle names, in that order, each where its reader looks for it (LoadData).
std::vector<ModuleFile> ModuleFilesOf(const ScenarioState& battle);

// Why a save of the battle's document (the "scenario" or the "battle") to `target` would
// destroy one of its module files, or would read its own text as one of them when it is
// opened again; empty when it would not. `readFromTargetFolder`: the saved document looks
// for its module files in its own folder first (a scenario does).
std::string SaveOverModuleFile(const ScenarioState& battle, const std::string& target,
                               const std::string& document, bool readFromTargetFolder);

// Why a document read from `folder` into the battle could not find one of its module
// files: which file is missing and where it must be; empty when all of them are there.
std::string MissingModuleFile(const ScenarioState& battle, const std::string& folder,
                              const std::string& document);
