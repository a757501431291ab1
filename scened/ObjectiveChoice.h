#pragma once
// The objective dialog's values: the nation list ("-- None --" and the nations whose
// folder exists, sorted by name), the types "Normal", "Exit" and "Capture", and the rules
// that turn what was chosen into an objective cell.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ObjectiveCell.h"

struct ObjectiveChoice {
    static constexpr const char* kNoNation = "-- None --";

    // The nation entries (name, nation id; -1 for none), sorted by name; a nation is
    // offered when `folderExists` holds for its keyword.
    static std::vector<std::pair<std::string, std::int32_t>>
    Nations(const std::function<bool(const std::string& keyword)>& folderExists);
    // The type entry shown for a kind: kind -1 shows "Normal"; others are held in 0-2.
    static int TypeIndex(std::int32_t kind);
    // The cell made of the dialog's nation, value and type, in this order of rules: no
    // nation clears value and kind; a value of 0 that is not an exit clears the nation; a
    // negative Normal value is an exit of -v - 1 (as old files store exits); kind -1 clears
    // value and nation.
    static ObjectiveCell Normalize(std::int32_t nation, std::int32_t value, std::int32_t kind);
};
