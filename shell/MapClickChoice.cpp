/*
 * Turns the facts of one click or drag into an order through a chain of early returns, where the
 * first test that holds decides. Only the assault test looks at the battle; the others read the
 * MapClick alone.
 */
#include "shell/MapClickChoice.h"

#include "common/GameTables.h"
#include "common/HexsideSet.h"
#include "common/RuleParams.h"

namespace {

// The target is an adjacent hex with combat units of the hot spot owner's enemy.
bool IsAdjacentEnemyCombatHex(const RuleParams& battle, HexPos from, HexPos to) {
    if (!HexsideSet::FromAdjacent(from.x, from.y, to.x, to.y).IsValid())
        return false;
    if (!battle.map.Contains(from.x, from.y) || !battle.map.Contains(to.x, to.y))
        return false;
    const std::int32_t own = NationSide(battle.HexOwnerNation(from.x, from.y));
    const std::int32_t other = NationSide(battle.HexOwnerNation(to.x, to.y));
    // An own side of -1 rules out an assault, and the click then becomes a move.
    return own != -1 && other == OtherSide(own) && battle.HexHasCombatUnits(to.x, to.y);
}

} // namespace

MapOrder ChooseMapOrder(const RuleParams& battle, const MapClick& click) {
    if (!click.localSideMayAct)
        return MapOrder::RemoteControlRefused;
    if (!click.drag && click.supportPending)
        return MapOrder::FireSupport;
    // Comes before the fire mode test, so a drag without selected units selects a hex in that mode
    // too.
    if (click.drag && !click.unitsSelected)
        return MapOrder::SelectHex;
    if (!click.moveMode)
        return MapOrder::Fire;
    if (IsAdjacentEnemyCombatHex(battle, click.hotSpot, click.target))
        return MapOrder::Assault;
    return click.drag ? MapOrder::MoveAlongPath : MapOrder::Move;
}
