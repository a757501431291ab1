#pragma once
// The strength report, built from the battle without any window: per side a tree of the
// formations that still hold units, each with the count of its vehicles, men, leaders and
// weapons. A formation whose units are all gone is left out with everything under it;
// units are not rows of their own; a side the fog of war hides has an empty tree.

#include <cstdint>
#include <string>
#include <vector>

#include "common/ScenarioState.h"

class OobNode;

namespace StrengthReport {

struct Item {
    std::string text;
    std::int32_t level = 0; // the formation's echelon: its picture in the tree
    const OobNode* node = nullptr;
    std::vector<Item> children;
};

// "name (n Vehicles, n Men, n Leaders, n Weapons)" of the kinds above 0, singular for 1;
// empty when every count is 0.
std::string Text(const OobNode& node, const ScenarioState::StrengthRow& counts);
// The top formations of each side, in order of battle order.
std::vector<Item> Tree(const ScenarioState& battle, std::int32_t side,
                       const ScenarioState::StrengthCounts& counts);

} // namespace StrengthReport
