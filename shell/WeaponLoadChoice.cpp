/*
 * Builds the load list for a weapon in a hex's stack, asks for a row through a callback and stores
 * the answer in the unit. ChooseSelectedLoads repeats this for each selected weapon, and
 * WeaponLoadChoiceAt decides whether there is anything to ask. Units are looked up by position
 * each time, and no node pointer is kept across the dialog.
 */
#include "shell/WeaponLoadChoice.h"

#include "common/ScenarioState.h"
#include "common/WeaponRecord.h"
#include "shell/UnitCommandRows.h"

std::optional<WeaponLoadChoice> WeaponLoadChoiceAt(const ScenarioState& battle, std::int32_t x,
                                                   std::int32_t y, std::int32_t position) {
    const std::vector<const ScenarioState::Node*> nodes = battle.Selection(x, y, &position, 1);
    const ScenarioState::Node* n = nodes.empty() ? nullptr : nodes.front();
    if (!n || !n->value.IsWeapon())
        return std::nullopt;
    const WeaponRecord* record = n->value.type ? n->value.type->WeaponRecord() : nullptr;
    if (!record || record->loads.Count() <= 1)
        return std::nullopt;
    // Any owner value other than 1 uses the allowances of side 0.
    const std::int32_t side = battle.HexOwnerSide(x, y) == 1 ? 1 : 0;
    WeaponLoadChoice choice;
    choice.current = n->value.SelectedLoad();
    for (const LoadRecord& l : record->loads)
        choice.rows.push_back(
            LoadRowText(l, battle.smokeAllowance[side], battle.illuminationAllowance[side]));
    return choice;
}

bool ChooseWeaponLoad(ScenarioState& battle, std::int32_t x, std::int32_t y, std::int32_t position,
                      const AskLoadRow& ask) {
    const std::optional<WeaponLoadChoice> choice = WeaponLoadChoiceAt(battle, x, y, position);
    if (!choice)
        return false;
    const std::optional<std::int32_t> row = ask(*choice);
    // Cancelling keeps the load but still returns true, because the unit did have a choice.
    if (!row)
        return true;
    // The dialog ran modally: the unit is found again at its position.
    const std::vector<ScenarioState::Node*> nodes = battle.ResolveSelection(x, y, &position, 1);
    // The battle may have changed during the dialog, so the node must exist and be a weapon again;
    // the row is still judged against the list that was shown.
    if (!nodes.empty() && nodes.front()->value.IsWeapon())
        nodes.front()->value.SelectLoad(
            ChosenLoad(*row, choice->current, static_cast<std::int32_t>(choice->rows.size())));
    return true;
}

void ChooseSelectedLoads(ScenarioState& battle, std::int32_t x, std::int32_t y,
                         const std::vector<int>& selected,
                         const std::function<void(const std::vector<int>&)>& selectInPanel,
                         const AskLoadRow& ask) {
    for (const int index : selected) {
        // Panel index 0 is stack position 1.
        const std::int32_t position = index + 1;
        const std::vector<const ScenarioState::Node*> n = battle.Selection(x, y, &position, 1);
        if (n.empty() || !n.front()->value.IsWeapon())
            continue;
        selectInPanel({index});
        // The result is ignored: a cancelled dialog or a weapon with a single load does not stop
        // the remaining ones.
        ChooseWeaponLoad(battle, x, y, position, ask);
    }
    selectInPanel(selected);
}
