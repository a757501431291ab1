/*
 * Keeps what hexes held before a movement so that it can be swapped back. Snapshots read the live
 * stack and objective, so recording has to come before the units move. Undo keeps the snapshots
 * and leaves the trail marks alone; Clear drops both.
 */
#include "rules/MoveUndo.h"

#include "common/HexsideSet.h"

MoveUndo::MoveUndo() {
    SizeMovedGrid();
}

MoveUndo::~MoveUndo() = default;

void MoveUndo::SizeMovedGrid() {
    moved_ = HexGrid<std::int32_t>();
    moved_.Reshape(map.Width(), map.Height(), 0);
}

bool MoveUndo::LoadData() {
    moved_ = HexGrid<std::int32_t>();
    const bool ok = RuleParams::LoadData();
    // Runs after the base load because it reads the map's dimensions, and runs even when that load
    // failed.
    SizeMovedGrid();
    snapshots_.Clear();
    return ok;
}

void MoveUndo::RecordHex(std::int32_t x, std::int32_t y) {
    if (!map.Contains(x, y))
        return;
    for (const HexSnapshot& s : snapshots_) {
        if (s.hex == HexPos(x, y))
            return;
    }
    HexSnapshot& s = snapshots_.Append()->value;
    s.hex = HexPos(x, y);
    s.stack = StackAt(x, y);
    const ObjectiveCell& objective = objectives.At(x, y);
    s.ownerNation = objective.owner;
    s.objectiveValue = objective.value;
}

void MoveUndo::RecordMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    RecordHex(x1, y1);
    RecordHex(x2, y2);
    // A move to the N neighbour stores 1 + 0 = 1, one to a non-neighbour 1 + 6 = 7, so 0 stays
    // free for no move.
    if (moved_.Contains(x1, y1))
        moved_.At(x1, y1) = 1 + HexsideSet::FromAdjacent(x1, y1, x2, y2).IndexOf();
}

void MoveUndo::ChangedHexes(HexList& out) const {
    out.Clear();
    for (const HexSnapshot& s : snapshots_)
        out.Append(s.hex);
}

void MoveUndo::Undo() {
    for (HexSnapshot& s : snapshots_) {
        if (map.Contains(s.hex.x, s.hex.y))
            ExchangeHexState(s.hex.x, s.hex.y, s.stack, s.ownerNation, s.objectiveValue);
    }
}

void MoveUndo::Clear() {
    // The marks are found through the snapshots, so this loop must precede emptying the list.
    for (const HexSnapshot& s : snapshots_) {
        if (moved_.Contains(s.hex.x, s.hex.y))
            moved_.At(s.hex.x, s.hex.y) = 0;
    }
    snapshots_.Clear();
}

std::int32_t MoveUndo::MovedDirection(std::int32_t x, std::int32_t y) const {
    return moved_.Contains(x, y) ? moved_.At(x, y) : 0;
}
