#pragma once
// Paths for a selection or a unit type between two hexes, and the hexes a selection can
// still reach this phase, found by moving one representative unit with the movement costs
// of the movement order. The computer opponent walks greedy paths (each step to the
// cheapest hex that is no farther from the target than the nearest reached so far); the
// player's frame highlights the reachable hexes and draws the path to a chosen one.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/HexGrid.h"
#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/IntrusiveList.h"
#include "common/PlacedUnit.h"
#include "common/Random.h"
#include "rules/FloodQueue.h"
#include "rules/PhaseControl.h"
#include "rules/ScanMinTree.h"
#include "rules/StepCostTable.h"

// One hex of a search, with the cost to reach it from the start and the entry it was
// reached from (null for the start).
struct PathEntry {
    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t cost = 0;
    const PathEntry* parent = nullptr;
};
using PathList = IntrusiveList<PathEntry>;
// The hexes of a path from its start to its end.
using HexPath = HexList;

class MovePath : public PhaseControl {
public:
    MovePath();
    ~MovePath() override;

    // Reloads the data files, then sizes the cost grid to the new map.
    bool LoadData() override;

    // A greedy path for the selection of (x1, y1) toward (x2, y2); the result is the
    // smallest distance to the target reached (0 when it was reached). With keepGround
    // the mover keeps its ground mode.
    std::int32_t PathToward(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            const int* positions, int count, HexPath& path, bool keepGround);
    // The same, with at most 100 steps and, when boxed in, up to 10 steps of a detour.
    std::int32_t PathTowardWithRetries(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2, const int* positions, int count,
                                       HexPath& path, bool keepGround);
    // A greedy path for a fresh unit of the type's kind.
    std::int32_t PathForUnitType(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 const UnitNode* type, HexPath& path);
    // Every hex the selection can still reach this phase, with the cost and the hex it is
    // reached from; the start first.
    void ReachableHexes(std::int32_t x, std::int32_t y, const int* positions, int count,
                        PathList& list);
    // The path from (x1, y1) to the entry of (x2, y2) in a reachable-hex list; the result is
    // the number of hexes in it, 0 (with an empty path) when (x2, y2) is not in the list or
    // its chain of entries does not lead back to (x1, y1).
    int BuildPathTo(HexPath& path, const PathList& list, std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2) const;

    // The simulated mover, for inspection.
    const PlacedUnit& Mover() const { return moverStack_.Head()->value; }

protected:
    bool PrepareMover(std::int32_t x, std::int32_t y, const int* positions, int count,
                      bool keepGround);
    void MakeUnitOfKind(const UnitNode* type, std::int32_t nation);
    void ClearGrid();
    const PathEntry* AddEntry(PathList& list, const PathEntry& entry);
    void SetMoverFacing(const PathEntry& p);
    // The costs of a step from an entry into its neighbour (nx, ny), which lies in the
    // direction of index `direction` (0 for N, clockwise). Given a direction, a step comes
    // from the table of step costs; without one (-1) it is costed anew.
    std::int32_t PathStepCost(const PathEntry& p, std::int32_t nx, std::int32_t ny,
                              int direction = -1);
    std::int32_t FallbackCost(const PathEntry& p, std::int32_t nx, std::int32_t ny);
    std::int32_t PathMoveCost(const PathEntry& p, std::int32_t nx, std::int32_t ny,
                              int direction = -1);
    void GreedyWalk(PathList& list, bool withRetries);
    // The next entry of a greedy walk; false when there is none. With a slack above 0 the
    // step may go that many hexes farther than the best distance (a fallback step).
    // The step is the cheapest one from any entry of the list to an unvisited neighbour no
    // farther than best + slack, met in list order and then from N clockwise; each step as
    // cheap as the cheapest met before it draws from StepTies() (see the body). Virtual so
    // that a plain scan of the whole list can be measured and compared against it.
    virtual bool GreedyStep(PathList& list, std::int32_t& best, PathEntry& next,
                            std::int32_t slack);
    void Flood(PathList& list);
    void BuildPath(HexPath& path, const PathList& list);
    const PathEntry* NearestEntry(const PathList& list);
    // The cost grid. ClearGrid resets only the hexes AddEntry marked, so any other hex
    // marked through GridAt must be one of them.
    std::int32_t& GridAt(std::int32_t x, std::int32_t y) { return grid_.At(x, y); }
    const HexPos& Target() const { return target_; }
    // Forgets the step costs kept from earlier searches.
    void ForgetStepCosts() { stepCosts_.Clear(); }
    // The movement points the mover has left this phase.
    std::int32_t Remaining() const { return remaining_; }
    // The generators of the greedy step's and of the nearest entry's tie-breaks.
    Random& StepTies() { return stepTies_; }
    Random& NearestTies() { return nearestTies_; }

private:
    // Works out the mover's traits and chooses its table of step costs.
    void StartSearch();
    // What the cost of a step from (x1, y1) into the adjacent (x2, y2), one of them holding
    // units, reads of the two hexes' stacks, as a key of the table of step costs (a step
    // between empty hexes has the key 0); false when it does not fit in a key.
    bool OccupiedStackKey(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint32_t& key);
    // MoveCost of the mover's step from p into (nx, ny), from the table of step costs where
    // it applies.
    std::int32_t StepMoveCost(const PathEntry& p, std::int32_t nx, std::int32_t ny, int direction);
    // The greedy path of PathToward, with the detours of PathTowardWithRetries when asked.
    std::int32_t GreedyPath(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            const int* positions, int count, HexPath& path, bool keepGround,
                            bool withRetries);

    HexPos start_;
    HexPos target_;
    // The mover stands alone in a stack of its own, so the stack queries see no owner,
    // carrier or rider; what its real stack says is kept in the fields below.
    UnitStack moverStack_;
    // The mover's traits for its costs, worked out when a search starts.
    MoverTraits moverTraits_;
    HexsideSet moverFacing_ = HexsideSet::N;
    std::unique_ptr<UnitNode> ownedType_;
    int selectionCount_ = 0;
    int selectionPoints_ = 0;
    double overloadFactor_ = 1.0;
    bool outsideRiders_ = false;
    std::int32_t remaining_ = 0;
    // One step of the greedy walk from an entry in a direction, costed once.
    struct Step {
        HexPos to;                 // none when off the map
        std::int32_t distance = 0; // from `to` to the target
        // By kind, [0] the greedy step and [1] the fallback: the cumulative cost, whether
        // the step is refused and whether it has been costed.
        std::int32_t cost[2] = {};
        bool refused[2] = {};
        bool costed[2] = {};
    };
    // An entry of the walk's list with its six steps (N clockwise).
    struct WalkEntry {
        const PathEntry* entry = nullptr;
        int unvisited = 0; // on-map neighbours not yet in the list
        Step steps[6];
    };
    void AddWalkEntry(const PathEntry* entry);
    // The cumulative cost of a step, costed the first time; false when it is refused.
    bool StepCost(WalkEntry& w, int direction, std::int32_t slack, std::int32_t& cost);
    void QueueSteps(std::int32_t index);
    void FillQueue(std::int32_t slack, std::int32_t limit);

    // The reachable flood's candidate steps and its entries by index; kept for their room.
    FloodQueue floodQueue_;
    std::vector<const PathEntry*> floodEntries_;
    // 0 unvisited, 1 open, 2 expanded.
    HexGrid<std::int32_t> grid_;
    // The hexes marked in the grid since it was last cleared, so that clearing it costs only
    // what the last search touched.
    std::vector<HexPos> touched_;
    // The greedy walk's entries in list order, each hex's entry (its index + 1, 0 none), the
    // entries found with no unvisited neighbour since the last step, and the candidate steps
    // in scan order (entry index x 6 + direction) with their cumulative costs. The queue
    // holds the steps of entries below `queued_` that were open, near enough and not refused
    // when it was filled for `queueSlack_` and `queueLimit_` (the largest distance allowed);
    // a step found stale (its hex visited or too far by now) is dropped when met.
    std::vector<WalkEntry> walk_;
    const PathEntry* facingOf_ = nullptr; // the entry the mover was last turned for
    HexGrid<std::int32_t> walkIndex_;
    std::vector<std::int32_t> closed_;
    ScanMinTree queue_;
    // The steps the last greedy step visited in the queue, in order.
    std::vector<std::int32_t> visited_;
    std::int32_t queued_ = 0;
    std::int32_t queueSlack_ = -1;
    std::int32_t queueLimit_ = -1;
    // What the stacks of hexes answer for the stack keys of steps into them
    // (OccupiedStackKey), worked out in the search of the stamp; one place per hex index
    // modulo their number, a hex taking a place over working it out again (a search meets
    // few occupied hexes). kNoKey: no key.
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;
    struct StackMemo {
        std::uint32_t stamp = 0; // 0 never
        std::uint32_t hex = 0;   // x * height + y
        std::uint32_t value = 0;
    };
    std::array<StackMemo, 256> stackMemo_{};
    std::uint32_t searchStamp_ = 0;
    // The costs of steps, and whether this search uses them.
    StepCostTable stepCosts_;
    bool keepStepCosts_ = false;
    // Tie-breaks of the greedy step and of the nearest entry; apart from the game's draws.
    Random stepTies_;
    Random nearestTies_;
};
