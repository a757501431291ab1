#pragma once
// The changes the frame makes to its menu bar once it is loaded: the two owner items take
// the side names, and items whose feature is missing are removed (the 3D views and the
// Move Forward/Backward commands without 3D views, Map Overview without "Map.hlp", Toggle
// Gas Mask without "Info/UnitsAlt.bmp").
//
// "Map.hlp", the map book that Map Overview opens on its contents page, is the help book
// "map" among the programs' help books: its project "help/map.hhp" is sought as the other
// data files are (the working folder, then the data folder). The build generates it for
// the demo map.

#include <string>
#include <utility>
#include <vector>

struct EditorMenuChanges {
    static constexpr const char* kMapBook = "map";
    static constexpr const char* kMapBookProject = "help/map.hhp";

    std::vector<std::pair<int, std::string>> texts;
    std::vector<int> removed;

    static EditorMenuChanges For(const std::string& side0, const std::string& side1, bool views3D,
                                 bool mapHelp, bool unitsAlt);
};
