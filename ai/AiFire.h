#pragma once
// The computer opponent's fire and support: one at a time, a weapon of the side to move and
// a target for it, in three passes around movement and assault, and the side's off-board
// support missions once they have arrived. Per phase the computer spends at most half of
// its remaining smoke and illumination allowance.

#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

#include "ai/AiAssault.h"
#include "common/HexPos.h"
#include "common/LoadRecord.h"
#include "common/String.h"

class AiFire : public AiAssault {
public:
    // Room for the firing list of one stack.
    static constexpr int kMaxFiringUnits = 128;

    AiFire() = default;

    // ---- Chains ---------------------------------------------------------------------------
    void Reset();
    bool StartScenario(std::istream& in, std::uint32_t options);
    bool ReadBattle(std::istream& in, bool raiseVersion);
    void BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                    std::vector<std::int32_t>& released, HexList& redraw);

    // From the scan cursor, the next weapon of the side to move that may fire in the pass
    // (0, 1 or 2) and its target (scattered when the firer cannot see it). The cursor stays
    // on the firing hex. False when the scan ends.
    bool NextFire(HexPos& firing, HexPos& target, int& position, std::int32_t pass);
    // Fires the chosen weapon and those that join it; the text is the total of losses.
    void ResolveFire(String& text, HexPos& firing, HexPos& target, int& radius);
    // The weapons that fire together from (x, y): the one at `first` (0: the last unit of
    // the stack), then each weapon right after it whose load is not smoke, illumination or
    // clearing and that can hit the target. Returns the count written to `list` (room for
    // kMaxFiringUnits).
    int FiringUnits(std::int32_t x, std::int32_t y, int* list, int first, const HexPos& target);

    // The next off-board support mission that has arrived and found a target.
    bool NextSupportCall(const UnitNode*& unit, int& impacts, int& weapon, int& load,
                         HexPos& target, HexPos& caller);

    // Whether a weapon is eligible for a fire pass.
    bool EligibleForPass(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t pass);
    // Chooses the target (and, for the computer's own side, the load) of a weapon.
    bool ChooseTarget(Node* unit, std::int32_t x, std::int32_t y, HexPos& target);
    // Whether hex h is a valid target of the weapon at (x, y) with its current load.
    bool IsValidTarget(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t hx,
                       std::int32_t hy);

    HexPos firingHex;
    HexPos targetHex;
    int firerPosition = 0;
    std::int32_t smokeBudget = 0;
    std::int32_t illuminationBudget = 0;

private:
    void SetBudgets();
    bool SearchTarget(const Node* unit, std::int32_t x, std::int32_t y, bool nearest,
                      HexPos& target);
    bool SuspectedPosition(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t hx,
                           std::int32_t hy);
    bool EnemyTargetSeen(std::int32_t hx, std::int32_t hy) const;
    bool EnemyTarget(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t hx,
                     std::int32_t hy);
    // A support target; margin (x, y) is how far from (x, y) own units must stand.
    bool FindSupportTarget(const HexPos& caller, bool smokeLoad, bool illuminationLoad,
                           const std::function<std::int32_t(std::int32_t, std::int32_t)>& margin,
                           HexPos& target);
};
