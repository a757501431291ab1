#pragma once
// The changes the frame makes to its menu bar once it is loaded: the two owner items take
// the side names, and items whose feature is missing are removed (the 3D views and the
// Move Forward/Backward commands without 3D views, Map Overview without "Map.hlp", Toggle
// Gas Mask without "Info/UnitsAlt.bmp").

#include <string>
#include <utility>
#include <vector>

struct EditorMenuChanges {
    std::vector<std::pair<int, std::string>> texts;
    std::vector<int> removed;

    static EditorMenuChanges For(const std::string& side0, const std::string& side1, bool views3D,
                                 bool mapHelp, bool unitsAlt);
};
