/*
 * Builds the objective dialog's nation list and folds its choices into a consistent cell, by rules
 * that run in sequence and see what the earlier ones changed.
 */
#include "scened/ObjectiveChoice.h"

#include <algorithm>

#include "common/GameTables.h"

std::vector<std::pair<std::string, std::int32_t>>
ObjectiveChoice::Nations(const std::function<bool(const std::string&)>& folderExists) {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (std::int32_t n = 0; n < 40; ++n) {
        const char* keyword = NationKeyword(n);
        const char* name = NationName(n);
        if (keyword && *keyword && name && folderExists(keyword))
            entries.emplace_back(name, n);
    }
    // Sorted in with the nations, not pinned to the top; it comes before names that begin with a
    // letter because '-' precedes the letters in ASCII.
    entries.emplace_back(kNoNation, -1);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

int ObjectiveChoice::TypeIndex(std::int32_t kind) {
    return std::clamp<std::int32_t>(kind, 0, 2);
}

ObjectiveCell ObjectiveChoice::Normalize(std::int32_t nation, std::int32_t value,
                                         std::int32_t kind) {
    if (nation == -1) {
        value = 0;
        kind = ObjectiveKind::kNone;
    }
    // A Normal objective worth 0 loses its nation here, while an exit worth 0 keeps it.
    if (value == 0 && kind != ObjectiveKind::kExit)
        nation = -1;
    if (value < 0 && kind == ObjectiveKind::kNormal) {
        // -5 becomes an exit of 4, and -1 an exit of 0.
        value = ~value; // -v - 1, without overflow at the lowest value
        kind = ObjectiveKind::kExit;
    }
    if (kind == ObjectiveKind::kNone) {
        value = 0;
        nation = -1;
    }
    ObjectiveCell cell;
    cell.value = value;
    cell.kind = kind;
    cell.owner = nation;
    return cell;
}
