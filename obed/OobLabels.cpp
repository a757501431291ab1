/*
 * Turns a node into what the tree and dialogs show: a label built from the unit's values, an image
 * index computed from nation, kind or level, and names for levels and kinds. The functions keep no
 * state, so an item must be given a new label or image after its node changes.
 */
#include "obed/OobLabels.h"

#include <vector>

#include "common/GameTables.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"

std::string ItemLabel(const OobNode& node) {
    std::string label = node.Name().str();
    const UnitNode* unit = node.AsUnit();
    if (!unit)
        return label;
    std::vector<std::string> parts;
    const std::int32_t kind = unit->Kind();
    // Each kind adds at least one part, strength here or quality below, so the brackets are never
    // empty. A weapon without a record shows its strength alone.
    if (kind == OobKind::kSquad || kind == OobKind::kWeapon)
        parts.push_back("Strength " + std::to_string(unit->Strength()));
    if (kind == OobKind::kWeapon) {
        if (const WeaponRecord* record = unit->WeaponRecord()) {
            if (record->crew > 1)
                parts.push_back("Crew " + std::to_string(record->crew));
            static const struct {
                std::uint32_t flag;
                const char* text;
            } kFlags[] = {{0x1, "Indirect"},
                          {0x2, "Sniper"},
                          {0x8, "Towed"},
                          {0x100, "Air Only"},
                          {0x40, "Radio"}};
            // The label follows the table's order, not the bit order: crew 2 with flags 0x1 and
            // 0x40 ends in "Crew 2, Indirect, Radio".
            for (const auto& f : kFlags)
                if (record->HasFlag(f.flag))
                    parts.push_back(f.text);
        }
    } else {
        parts.push_back(std::string("Quality ") + QualityLetter(unit->Quality()));
    }
    label += " (";
    for (std::size_t i = 0; i < parts.size(); ++i)
        label += (i ? ", " : "") + parts[i];
    return label + ")";
}

int ItemImage(const OobNode& node) {
    const OobNode* parent = node.Parent();
    // Tested before kind and level, so a squad under a formation of another nation shows a flag
    // too.
    if (!parent || parent->Nation() != node.Nation()) {
        const std::int32_t nation = node.Nation();
        // A nation outside the table has no flag of its own.
        return nation >= 0 && nation < kNationCount ? TreeImage::kFirstFlag + nation
                                                    : TreeImage::kStar;
    }
    if (const UnitNode* unit = node.AsUnit())
        return TreeImage::kFirstKind + unit->Kind();
    // Level 5 gives image 6, the last formation image; a level 6 let through would show the first
    // unit kind's.
    const std::int32_t level = node.Level();
    return level >= 0 && level < 6 ? TreeImage::kFirstOrg + level : TreeImage::kStar;
}

const char* OrgLevelName(std::int32_t level) {
    static const char* const kAll[] = {"Division", "Brigade", "Regiment", "Battalion",
                                       "Company",  "Platoon", "Unit"};
    return level >= 0 && level <= 6 ? kAll[level] : "Unknown";
}

const char* UnitTypeName(std::int32_t kind) {
    static const char* const kNames[] = {"Vehicle", "Squad", "Leader", "Weapon"};
    return kind >= 0 && kind <= 3 ? kNames[kind] : "Unknown";
}
