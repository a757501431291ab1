#pragma once
// Close combat: the units of one or more hexes assault an adjacent enemy hex. The order is
// set up in two steps (the defending hex, then each attacking hex with its selection), which
// marks the attackers as assaulting; the resolution then takes losses on both sides from
// budgets drawn against the other side's strength, lets the defenders hold, retreat or rout,
// and moves the attackers in when the hex is cleared.
//
// A refusal leaves its text in AssaultMessage(). The resolution's result is the attackers'
// losses, "/" and the defenders' losses (such as "2/5"), or "X" when the attackers would not
// go in.

#include <cstdint>
#include <vector>

#include "common/HexPos.h"
#include "common/String.h"
#include "rules/FireCombat.h"

class Assault : public FireCombat {
public:
    Assault();

    // The text of the last refusal of the assault checks.
    const char* AssaultMessage() const { return assaultMessage_; }

    // The player's order: the defending hex, then the attackers of (x, y). Empty when both
    // steps succeed (the assault is then set up for Resolve), else the refusal; a refused
    // attacking hex takes the marks off again.
    void Validate(String& result, std::int32_t x, std::int32_t y, const int* positions, int count,
                  std::int32_t dx, std::int32_t dy);
    // Starts an assault on (dx, dy): the hex must hold units of the enemy of the side to move.
    bool SetDefender(std::int32_t dx, std::int32_t dy);
    // Adds the selected units of an adjacent hex of the side to move as attackers; the
    // computer opponent adds several hexes in turn.
    bool AddAttackers(std::int32_t x, std::int32_t y, const int* positions, int count);
    // Resolves the assault that was set up, and ends it.
    void Resolve(String& result);
    // Takes the assaulting marks off in the defending hex and its neighbours (with `pin` the
    // attackers that took part are pinned) and forgets the assault.
    void EndAssault(bool pin);

    // The assault as set up so far.
    HexPos DefendingHex() const { return defender_; }
    std::int32_t AttackerPoints() const { return attackerPoints_; }
    std::int32_t DefenderPoints() const { return defenderPoints_; }
    std::int32_t AttackerMen() const { return attackerMen_; }
    std::int32_t DefenderMen() const { return defenderMen_; }
    double AttackerStrength() const { return attackerStrength_; }
    double DefenderStrength() const { return defenderStrength_; }
    std::int32_t AttackerLowestMorale() const { return attackerLowMorale_; }

    // The parts of the resolution, also used by the computer opponent.
    bool CanAssault(const StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t dx,
                    std::int32_t dy);
    double VehicleAssaultValue(const StackNode* vehicle) const;
    // Whether the attackers go in against a hex that holds a hard vehicle.
    bool AttackersDare();
    // The defenders' loss budget, the mean of two draws under the optional assault results.
    std::int32_t DefenderLossBudget() const;
    // Whether the defenders give up the hex (they retreat or are routed): true when the hex
    // holds no combat units afterwards.
    bool DefendersYield();

protected:
    // One side's sums.
    struct SideSums {
        std::int32_t points = 0;
        std::int32_t men = 0;
        double strength = 0.0;
        std::int32_t highestMorale = 0;
    };

    bool IsParticipant(const StackNode* unit) const;
    bool OwnerIsAssaulting(const StackNode* weapon) const;
    void AddToSide(const StackNode* unit, std::int32_t x, std::int32_t y, SideSums& sums) const;
    void AddMountedWeapons(const StackNode* vehicle, std::int32_t x, std::int32_t y, SideSums& sums,
                           std::vector<const StackNode*>& added) const;
    bool TakesAssaultLosses(const StackNode* unit, bool otherSideHasMen) const;
    bool CanRetreat(const StackNode* unit) const;
    // One unit's share of a loss budget; true when it was destroyed (and removed).
    bool AssaultHit(StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t budget,
                    std::int32_t conditionBase, std::int32_t sidePoints, std::int32_t& losses,
                    UnitList& wrecks);
    std::int32_t AttackerLosses();
    // The defenders' losses; `budgetDrawn` tells whether their budget was non-zero.
    std::int32_t DefenderLosses(bool& budgetDrawn);
    void RoutDefenders(const std::vector<StackNode*>& units);
    void Occupy();

private:
    bool Refuse(const char* text) {
        assaultMessage_ = text;
        return false;
    }
    void ResetSums();
    bool IsShallow(std::int32_t x, std::int32_t y) const;

    const char* assaultMessage_ = "";
    HexPos defender_;
    std::int32_t attackerPoints_ = 0;
    std::int32_t defenderPoints_ = 0;
    std::int32_t attackerMen_ = 0;
    std::int32_t defenderMen_ = 0;
    double attackerStrength_ = 0.0;
    double defenderStrength_ = 0.0;
    std::int32_t attackerHighMorale_ = 0;
    std::int32_t defenderHighMorale_ = 0;
    std::int32_t attackerLowMorale_ = 0;
};
