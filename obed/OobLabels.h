#pragma once
// The texts and images of the editor's tree items and the names its dialogs show.

#include <cstdint>
#include <string>

class OobNode;

// The image list of the tree: 0 the star, 1..6 the formation levels, 7..10 the unit kinds
// (vehicle, squad, leader, weapon), 11 + n the flag of nation n.
namespace TreeImage {
constexpr int kStar = 0;
constexpr int kFirstOrg = 1;
constexpr int kFirstKind = 7;
constexpr int kFirstFlag = 11;
constexpr int kCount = 51;
} // namespace TreeImage

// The node's name; a unit's followed by its strength, a weapon's crew and flags and the
// quality letter of the kinds that have one: "Rifle Squad (Strength 9, Quality C)".
std::string ItemLabel(const OobNode& node);
// A node without parent, or of another nation than its parent, shows its nation's flag;
// otherwise its level's or its kind's image.
int ItemImage(const OobNode& node);

// "Division" .. "Platoon", "Unit" for 6, "Unknown" otherwise.
const char* OrgLevelName(std::int32_t level);
// "Vehicle", "Squad", "Leader", "Weapon", "Unknown" otherwise.
const char* UnitTypeName(std::int32_t kind);
