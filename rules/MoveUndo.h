#pragma once
// The undo record of the player's movement: a snapshot of every hex that a move, a turn
// or a change of ground mode touched since the record was last cleared (the first
// snapshot of a hex wins, so an undo restores the whole movement since the last clear),
// and for each hex the direction in which units last left it, which the map draws as a
// movement trail.

#include <cstdint>

#include "common/HexGrid.h"
#include "common/HexPos.h"
#include "common/IntrusiveList.h"
#include "common/RuleParams.h"

class MoveUndo : public RuleParams {
public:
    // One hex as it was before the movement: its stack and its objective's owner and value.
    struct HexSnapshot {
        HexPos hex;
        UnitStack stack;
        std::int32_t ownerNation = -1;
        std::int32_t objectiveValue = 0;
    };

    MoveUndo();
    ~MoveUndo() override;

    // Reloads the data files, then sizes the trail grid to the new map and forgets every
    // snapshot.
    bool LoadData() override;

    // Takes a snapshot of the hex unless it has one already. A hex off the map is ignored.
    void RecordHex(std::int32_t x, std::int32_t y);
    // Snapshots both hexes and marks the direction of leaving in the first.
    void RecordMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Empties `out`, then appends the hex of every snapshot in order.
    void ChangedHexes(HexList& out) const;
    // Puts every snapshot back into its hex; the hex's present state goes into the
    // snapshot, so a second call would redo.
    void Undo();
    // Forgets every snapshot and clears their trail marks.
    void Clear();

    // 0, or 1 + the index of the direction of the last recorded move out of the hex
    // (0..5 for N .. NW, 6 when the move was not to a neighbour). 0 off the map.
    std::int32_t MovedDirection(std::int32_t x, std::int32_t y) const;
    bool HasUndoRecord() const { return !snapshots_.IsEmpty(); }

private:
    void SizeMovedGrid();

    IntrusiveList<HexSnapshot> snapshots_;
    HexGrid<std::int32_t> moved_;
};
