#pragma once
// "Select Weapon Load" over the units selected at a hex, shared by the game's and the
// editor's frames: each selected weapon with more than one load, shown alone in the
// panel, gets the load list with the allowances of the side that owns the hex; the row
// chosen on OK becomes its load (OK without a row keeps the load). The frames give the
// panel's selection and the dialog as callbacks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScenarioState;

struct WeaponLoadChoice {
    // The rows of the load list and the load selected now.
    std::vector<std::string> rows;
    std::int32_t current = 0;
};

// The list for the unit at a 1-based stack position; none unless it is a weapon with more
// than one load.
std::optional<WeaponLoadChoice> WeaponLoadChoiceAt(const ScenarioState& battle, std::int32_t x,
                                                   std::int32_t y, std::int32_t position);

// Runs the dialog: the chosen row on OK (-1 for none), nothing when cancelled.
using AskLoadRow = std::function<std::optional<std::int32_t>(const WeaponLoadChoice&)>;

// One weapon: asks for the row and stores the load. False when the unit has no choice.
bool ChooseWeaponLoad(ScenarioState& battle, std::int32_t x, std::int32_t y, std::int32_t position,
                      const AskLoadRow& ask);

// Every weapon among the panel's 0-based selected indexes, each first selected alone;
// afterwards the whole selection again.
void ChooseSelectedLoads(ScenarioState& battle, std::int32_t x, std::int32_t y,
                         const std::vector<int>& selected,
                         const std::function<void(const std::vector<int>&)>& selectInPanel,
                         const AskLoadRow& ask);
