#pragma once
// The game folder: the working folder of the game, where battles are saved and scenarios
// are listed. It is the start folder when that holds a scenario or battle; else the
// player's own folder, $XDG_DATA_HOME/kv (~/.local/share/kv), created when missing and given
// a copy of each shipped scenario it lacks (never over the player's own files).

#include <string>

class GameFolder {
public:
    // Whether a name ends in a scenario or battle file's extension (any letter case).
    static bool IsGameFile(const std::string& name);
    // Whether the folder holds a scenario or battle file.
    static bool HoldsGameFiles(const std::string& folder);
    // The player's folder for these environment values (null or empty: unset).
    static std::string PlayerFolder(const char* xdgDataHome, const char* home);
    // The game folder for a start folder; the player's folder is created and filled from the
    // data folder's scenarios when it is chosen. Empty when it cannot be created.
    static std::string Choose(const std::string& startFolder, const std::string& dataFolder,
                              const std::string& playerFolder);
    // Copies each scenario of the data folder that the folder lacks; returns how many.
    static int CopyMissingScenarios(const std::string& dataFolder, const std::string& folder);
};
