#pragma once
// What the game's menu shows for the battle in hand: the A/I items carry the two sides'
// names, and the items of what the game does not offer (the 3D views, the berserk charge
// and its highlight) are taken out of the menu; their commands stay reachable by key.

#include <string>
#include <utility>
#include <vector>

struct MenuTexts {
    std::vector<std::pair<int, std::string>> texts; // item id, new text
    std::vector<int> removed;                       // item ids taken out of the menu

    // For the side names as the battle gives them (SideName of side 0 and 1).
    static MenuTexts For(const std::string& side0, const std::string& side1);
};
