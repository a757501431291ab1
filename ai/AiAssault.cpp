/*
 * Finds, builds and resolves the computer's assaults. NextAssault walks the scan cursor to an
 * enemy hex and TryDefender builds the attack from one neighbouring stack at a time, keeping it
 * only when the odds suffice. An accepted assault stays built, with its hex in defenderHex, until
 * ResolveAssault uses both, so ResolveAssault belongs after a NextAssault that returned true.
 */
#include "ai/AiAssault.h"

#include "ai/DrawBag.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/ObjectiveCell.h"
#include "common/ParameterData.h"

namespace {
constexpr std::uint32_t kFortifications = HexFeature::kImproved | HexFeature::kTrench |
                                          HexFeature::kBunker | HexFeature::kPillbox |
                                          HexFeature::kCave;
} // namespace

bool AiAssault::NextAssault(HexPos& defender) {
    const std::int32_t enemy = EnemySide();
    while (!scanCursor.Done()) {
        // A hex without units holds no defender.
        SkipEmptyHexes();
        if (scanCursor.Done())
            break;
        const std::int32_t x = scanCursor.x, y = scanCursor.y;
        if (HeldBy(x, y, enemy) && HexHasCombatUnits(x, y) && TryDefender(x, y)) {
            defenderHex = HexPos(x, y);
            defender = defenderHex;
            NewRandomScanOrder();
            return true;
        }
        AdvanceScanCursor();
    }
    EndAssault(false);
    NewRandomScanOrder();
    return false;
}

bool AiAssault::TryDefender(std::int32_t x, std::int32_t y) {
    if (!SetDefender(x, y))
        return false;
    const std::int32_t side = SideToMove();
    DrawBag directions(6);
    for (std::int32_t slot = directions.Draw(); slot >= 0; slot = directions.Draw()) {
        std::int32_t ax = 0, ay = 0;
        if (!map.Neighbour(HexsideSet::FromIndex(slot), x, y, ax, ay) || !OnMap(ax, ay))
            continue;
        if (!HeldBy(ax, ay, side) || !WorthAttacking(ax, ay, x, y))
            continue;
        // Set again for each direction, because EndAssault below drops the assault of a rejected
        // one.
        SetDefender(x, y);
        const auto size = static_cast<int>(StackAt(ax, ay).Count());
        for (int p = 1; p <= size; ++p) {
            const Node* n = NodeAt(StackAt(ax, ay), p);
            if (!n || HasCrewedGun(n))
                continue;
            int positions[1] = {p};
            AddAttackers(ax, ay, positions, 1);
        }
        if (OddsAcceptable())
            return true;
        EndAssault(false);
    }
    return false;
}

bool AiAssault::WorthAttacking(std::int32_t ax, std::int32_t ay, std::int32_t dx,
                               std::int32_t dy) const {
    // The first test that applies decides: a berserk stack goes in even from an objective or a
    // fortification, and an objective in the defender's hex outweighs one in the attackers' own.
    if (HexHasBerserk(ax, ay))
        return true;
    if (objectives.At(dx, dy).kind != ObjectiveKind::kNone)
        return true;
    if (objectives.At(ax, ay).kind != ObjectiveKind::kNone)
        return false;
    if (HexHasFeature(ax, ay, kFortifications) && !HexHasFeature(dx, dy, kFortifications))
        return false;
    // Equal protection is enough: 2 against 2 attacks, 2 against 3 does not.
    return TerrainProtection(dx, dy) >= TerrainProtection(ax, ay);
}

bool AiAssault::OddsAcceptable() const {
    if (DefendingHex().IsNone() || AttackerStrength() == 0)
        return false;
    // Integer means: 1 and 4 give 2, 2 and 4 give 3, so the ratio is 2/3. A defender of strength
    // 10 then needs more than 6.67: 7 attacks, 6 does not.
    const std::int32_t attack = (params[Param::kAttackLow] + params[Param::kAttackHigh]) / 2;
    std::int32_t defend = (params[Param::kDefendLow] + params[Param::kDefendHigh]) / 2;
    // Parameter data whose defend losses are both 0 would divide by zero.
    if (defend <= 0)
        defend = 1;
    double ratio = static_cast<double>(attack) / defend;
    const HexPos d = DefendingHex();
    if (AdjacentMarkedVehicle(d.x, d.y))
        ratio *= 10;
    if (AdjacentBerserk(d.x, d.y))
        ratio *= 0.5;
    return AttackerStrength() > DefenderStrength() * ratio;
}

void AiAssault::ResolveAssault(String& text, HexPos& defender) {
    defender = defenderHex;
    Resolve(text);
}
