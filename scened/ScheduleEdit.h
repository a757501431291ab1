#pragma once
// The editor's changes to a scenario's scheduled events: reinforcements (units taken off
// the map that enter later at a hex, on a date, with a probability), releases of fixed
// formations and withdrawals, and the rows the editor lists them in.
//
// The reinforcement list is kept in date order, and among entries of one date the
// scenario's first side comes before the other; a release goes before the releases of its
// own date.

#include <cstdint>
#include <string>
#include <vector>

#include "common/HexPos.h"
#include "common/ReinforcementEntry.h"
#include "common/ReleaseEntry.h"
#include "common/WithdrawalEntry.h"
#include "scened/ReinforceDialogState.h"

class ScenarioState;

class ScheduleEdit {
public:
    // Inserts before the first entry that the new one precedes: an earlier date, or the
    // same date with the entry of the other side while the new entry's side is the
    // scenario's first (victory) side; appends when none does.
    static ReinforcementList::Node* InsertReinforcement(ScenarioState& s, ReinforcementEntry entry);
    // Takes every entry out and inserts each again, in their former order.
    static void SortReinforcements(ScenarioState& s);
    // Inserts before the first release whose date is not earlier than its own.
    static ReleaseList::Node* InsertRelease(ScenarioState& s, ReleaseEntry release);

    // Makes the units selected at (x, y) (1-based stack positions) a reinforcement with the
    // dialog's values: copies their records in selection order, takes them off the map and
    // inserts the entry. Returns the refusal (nothing changed) or null.
    static const char* AddReinforcement(ScenarioState& s, std::int32_t x, std::int32_t y,
                                        const std::int32_t* positions, std::int32_t count,
                                        const ReinforceDialogState& values);
    // Gives an entry the dialog's values; the refusal (the entry unchanged) or null.
    static const char* ModifyReinforcement(const ScenarioState& s, ReinforcementEntry& entry,
                                           const ReinforceDialogState& values);
    // Removes an entry and appends its units, in order, to the stack of its arrival hex
    // (without placement rules). An arrival hex off the map (a damaged file) takes no
    // units: they become available again. Returns the entry's values (the defaults of the
    // next Add Reinforcement) and whether its units were put on the map.
    static ReinforceDialogState DeleteReinforcement(ScenarioState& s,
                                                    ReinforcementList::Node* entry,
                                                    bool* unitsOnMap = nullptr);

    // A release from the add-release dialog: its chance brought into 1..100 (the file
    // marks a triggered release by a chance below 1, so 0 or less would read back with the
    // other trigger); a text that gives no number means 100.
    static ReleaseEntry MakeRelease(const OobNode* formation, const GameDate& date,
                                    const std::string& probability, bool triggered);
    // A withdrawal from the add-withdrawal dialog; a turn text that gives no number means 1.
    static WithdrawalEntry MakeWithdrawal(const OobNode* formation, const std::string& turn);

    struct ScheduleRow {
        std::string text;
        HexPos hex;
        ReinforcementList::Node* entry = nullptr;
    };
    // One row per reinforcement, in list order.
    static std::vector<ScheduleRow> ScheduleRows(ScenarioState& s);
    static std::vector<std::string> ReleaseRows(const ScenarioState& s);
    static std::vector<std::string> WithdrawalRows(const ScenarioState& s);

    // The row selected after deleting row `deleted` of a list that now has `rowsLeft`
    // rows: the same index, the new last row when the last was deleted, -1 when none is left.
    static int SelectionAfterDelete(int deleted, int rowsLeft);
};
