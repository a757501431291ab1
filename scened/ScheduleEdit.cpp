/*
 * Edits the scenario's reinforcement, release and withdrawal schedules and turns them into list
 * rows. The insert functions keep reinforcements and releases in date order, so new entries go in
 * through them and not at the end. ModifyReinforcement leaves an entry in its place even when its
 * date changes; SortReinforcements puts the list in order again. Units are either on the map or in
 * an entry: adding a reinforcement takes them from their stack, and deleting one puts them on its
 * arrival hex.
 */
#include "scened/ScheduleEdit.h"

#include <algorithm>

#include "common/ScenarioState.h"
#include "scened/EditText.h"
#include "shell/ReinforcementRows.h"

ReinforcementList::Node* ScheduleEdit::InsertReinforcement(ScenarioState& s,
                                                           ReinforcementEntry entry) {
    const std::int32_t side = entry.group.Side();
    ReinforcementList::Node* before = s.reinforcements.Head();
    for (; before; before = before->next) {
        const ReinforcementEntry& e = before->value;
        if (GameDate::Before(entry.arrival, e.arrival))
            break;
        // On equal dates the victory side comes first. A new entry of that side stops at the first
        // same-date entry of the other side; any other entry runs on behind all those of its date.
        if (entry.arrival.Equals(e.arrival) && e.group.Side() != side && side == s.victorySide)
            break;
    }
    return s.reinforcements.InsertBefore(before, std::move(entry));
}

void ScheduleEdit::SortReinforcements(ScenarioState& s) {
    ReinforcementList old;
    // The scenario's list starts empty, so each insert searches entries already in order. Entries
    // of the same date and side keep their relative order.
    old.Swap(s.reinforcements);
    while (ReinforcementList::Node* n = old.Head())
        InsertReinforcement(s, old.Take(n));
}

ReleaseList::Node* ScheduleEdit::InsertRelease(ScenarioState& s, ReleaseEntry release) {
    ReleaseList::Node* before = s.releases.Head();
    // Stops at the first release that the new date is not after, so on equal dates the new release
    // goes in front, unlike a reinforcement.
    while (before && !GameDate::NotAfter(release.date, before->value.date))
        before = before->next;
    return s.releases.InsertBefore(before, std::move(release));
}

const char* ScheduleEdit::AddReinforcement(ScenarioState& s, std::int32_t x, std::int32_t y,
                                           const std::int32_t* positions, std::int32_t count,
                                           const ReinforceDialogState& values) {
    // Both refusals come before the stack or the schedule is touched, so a refused call changes
    // neither.
    if (const char* refusal = values.Refusal(s))
        return refusal;
    const std::vector<ScenarioState::Node*> nodes = s.ResolveSelection(x, y, positions, count);
    if (nodes.empty())
        return "No units have been selected to make reinforcements";
    ReinforcementEntry entry;
    for (const ScenarioState::Node* n : nodes)
        entry.group.units.Append(n->value);
    values.ApplyTo(entry);
    UnitStack& stack = s.StackAt(x, y);
    // Removal waits until every value has been copied into the entry, since the nodes still belong
    // to the stack while they are read.
    for (ScenarioState::Node* n : nodes)
        stack.Remove(n);
    InsertReinforcement(s, std::move(entry));
    return nullptr;
}

const char* ScheduleEdit::ModifyReinforcement(const ScenarioState& s, ReinforcementEntry& entry,
                                              const ReinforceDialogState& values) {
    if (const char* refusal = values.Refusal(s))
        return refusal;
    values.ApplyTo(entry);
    return nullptr;
}

ReinforceDialogState ScheduleEdit::DeleteReinforcement(ScenarioState& s,
                                                       ReinforcementList::Node* node,
                                                       bool* unitsOnMap) {
    ReinforcementEntry entry = s.reinforcements.Take(node);
    const ReinforceDialogState values = ReinforceDialogState::Of(entry);
    const bool onMap = s.OnMap(entry.group.entry);
    // Off the map there is no stack to take the units, and they go with the local entry;
    // unitsOnMap, which may be null, reports which case it was. Taking the head each time and
    // appending it keeps their order.
    if (onMap) {
        UnitStack& stack = s.StackAt(entry.group.entry.x, entry.group.entry.y);
        while (UnitList::Node* u = entry.group.units.Head())
            stack.Append(entry.group.units.Take(u));
    }
    if (unitsOnMap)
        *unitsOnMap = onMap;
    return values;
}

ReleaseEntry ScheduleEdit::MakeRelease(const OobNode* formation, const GameDate& date,
                                       const std::string& probability, bool triggered) {
    ReleaseEntry r;
    r.formation = formation;
    r.date = date;
    // Stands when the text gives no number. A typed 0 becomes 1 and 250 becomes 100.
    std::int32_t chance = 100;
    EditText::ScanInt(probability, chance);
    r.chance = std::clamp(chance, 1, 100);
    r.triggered = triggered;
    return r;
}

WithdrawalEntry ScheduleEdit::MakeWithdrawal(const OobNode* formation, const std::string& turn) {
    WithdrawalEntry w;
    w.formation = formation;
    // The turn for a text without a number; a number that is read is kept as it stands, with no
    // range applied.
    w.turn = 1;
    EditText::ScanInt(turn, w.turn);
    return w;
}

std::vector<ScheduleEdit::ScheduleRow> ScheduleEdit::ScheduleRows(ScenarioState& s) {
    std::vector<ScheduleRow> rows;
    // Each row points at its list node, so rows must be built anew after a delete or a sort.
    for (ReinforcementList::Node* n = s.reinforcements.Head(); n; n = n->next)
        rows.push_back({ReinforcementRows::ScheduleText(s, n->value), n->value.group.entry, n});
    return rows;
}

std::vector<std::string> ScheduleEdit::ReleaseRows(const ScenarioState& s) {
    std::vector<std::string> rows;
    for (const ReleaseEntry& r : s.releases)
        rows.push_back(ReinforcementRows::ReleaseText(s, r));
    return rows;
}

std::vector<std::string> ScheduleEdit::WithdrawalRows(const ScenarioState& s) {
    std::vector<std::string> rows;
    for (const WithdrawalEntry& w : s.withdrawals)
        rows.push_back(ReinforcementRows::WithdrawalText(w));
    return rows;
}

int ScheduleEdit::SelectionAfterDelete(int deleted, int rowsLeft) {
    if (rowsLeft <= 0)
        return -1;
    // The same index now names the row that followed the deleted one. Deleting row 4 of 0-4 leaves
    // four rows, and the clamp to 0-3 selects row 3, the new last one.
    return std::clamp(deleted, 0, rowsLeft - 1);
}
