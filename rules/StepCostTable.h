#pragma once
// The movement costs of steps, kept across searches for a mover that searches again and
// again (the player's highlighted flood of one selection, a computer unit searching anew
// after each step, a path retried).
//
// The cost of a step depends on the mover (its kind, vehicle flags and armor, side, status,
// allowance, ground percentage, the selection's count and stack points, the snow and
// overload factor, riders outside), on the map, on the ground conditions, on the parameters,
// on the features of both hexes and on what it reads of their stacks. A table is kept for
// each of two such movers on one map revision under one ground condition and one set of
// parameters; choosing a table compares all of them, so that a change of any of them (a map
// edit, a weather change, parameters read again) is never missed. Each hex's record keeps
// the features it had and, for each step, those of the hex stepped into and the caller's
// key of what the step read of the stacks: a step is known only while both hexes still have
// the features and the stacks give the key it was costed with, so a feature added or removed
// anywhere (wire, rubble, a blown bridge) or a stack that moves, grows or changes hands makes
// the steps touching that hex costed again.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/HexMap.h"
#include "common/ParameterData.h"

class StepCostTable {
public:
    // What the cost of a step reads of the mover and the selection.
    struct Mover {
        bool vehicle = false;
        bool man = false;
        bool flying = false;
        bool hasRecord = false;
        std::uint32_t vehicleFlags = 0;
        std::int32_t armor = 0;
        std::int32_t side = -1;
        std::uint32_t status = 0;
        int conditionsPercent = 0;
        int allowance = 0;
        int count = 0;
        int points = 0;
        double factor = 1.0;
        bool externalRiders = false;
        bool operator==(const Mover&) const = default;
    };

    // The cost of a step and the refusal text it leaves (null when it leaves none).
    struct Answer {
        std::int32_t cost = 0;
        const char* refusal = nullptr;
    };

    // Chooses the table of the mover on the map under the conditions and parameters: the one
    // kept for all of them, or a fresh one in place of the table used longest ago. A table
    // is filled only from the second search that chooses it: most movers of a computer
    // phase search once, and their steps are not worth keeping. False when the search is
    // to cost its steps itself (Get is not to be asked).
    bool Select(const Mover& mover, const HexMap& map, std::int32_t conditions,
                const ParameterData& params);
    // Forgets every table.
    void Clear();

    // The step from the on-map (x, y) in the direction of index `direction` (0 for N,
    // clockwise) into the neighbour whose features are `toFeatures`, the features of (x, y)
    // being `fromFeatures` and what the step reads of both hexes' stacks `stacks` (0 for
    // empty hexes): what `compute` answers (an Answer) the first time, kept.
    template <class Compute>
    Answer Get(std::int32_t x, std::int32_t y, int direction, std::uint32_t fromFeatures,
               std::uint32_t toFeatures, std::uint32_t stacks, Compute&& compute) {
        Table& t = tables_[current_];
        const auto hex = static_cast<std::uint32_t>(x * t.height + y);
        HexRecord& r = t.records.get()[hex & (kRecords - 1)];
        if (r.stamp != t.stamp || r.hex != hex || r.features != fromFeatures) {
            r.stamp = t.stamp;
            r.hex = hex;
            r.features = fromFeatures;
            r.known = 0;
        }
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << direction);
        if ((r.known & bit) != 0 && r.into[direction] == toFeatures &&
            r.stacks[direction] == stacks)
            return Answer{r.cost[direction], t.refusals[r.refusal[direction]]};
        const Answer a = compute();
        const int index = RefusalIndex(t, a.refusal);
        if (index < 0)
            return a; // too many distinct texts to keep: answered, not kept
        r.cost[direction] = a.cost;
        r.into[direction] = toFeatures;
        r.stacks[direction] = stacks;
        r.refusal[direction] = static_cast<std::uint8_t>(index);
        r.known |= bit;
        return a;
    }

private:
    static constexpr std::size_t kTables = 2;

    // The records of a table, one per hex index modulo their number: a search covers far
    // fewer hexes, so they seldom share one, and a table of any map stays small (a hex
    // that takes a record over starts it empty).
    static constexpr std::uint32_t kRecords = 4096;

    // One hex: the features its steps were costed with, and its six steps.
    struct HexRecord {
        std::uint32_t stamp = 0; // the table's stamp when the record was started; 0 never
        std::uint32_t hex = 0;   // x * height + y
        std::uint32_t features = 0;
        std::int32_t cost[6] = {};
        std::uint32_t into[6] = {};   // the features of the hex stepped into
        std::uint32_t stacks[6] = {}; // the stacks' key
        std::uint8_t refusal[6] = {};
        std::uint8_t known = 0; // bit n: step n is kept
    };
    // Records come zeroed from calloc, so that only the pages of the records used are ever
    // touched.
    struct FreeRecords {
        void operator()(HexRecord* p) const { std::free(p); }
    };
    struct Table {
        bool used = false;
        bool filled = false; // chosen again by a second search: its records are in use
        Mover mover;
        std::uint64_t mapRevision = 0;
        std::int32_t conditions = 0;
        std::array<std::int32_t, Param::kCount> params{};
        std::int32_t width = 0;
        std::int32_t height = 0;
        // Records started under another stamp are empty, so a new stamp empties the table.
        std::uint32_t stamp = 0;
        std::uint64_t lastUsed = 0;
        std::unique_ptr<HexRecord, FreeRecords> records;
        // The refusal texts by index; [0] none.
        std::vector<const char*> refusals{nullptr};
    };

    static int RefusalIndex(Table& t, const char* refusal);
    std::uint32_t NextStamp();

    std::array<Table, kTables> tables_;
    std::size_t current_ = 0;
    std::uint64_t uses_ = 0;
    std::uint32_t lastStamp_ = 0;
};
