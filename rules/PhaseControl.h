#pragma once
// The turn and phase sequence: the start of a scenario, the start of each phase with the
// housekeeping of the rule layers (marks, smoke and light of the side to move, spotting,
// recovery), the advance to the next phase up to the turn limit, reading and resetting a
// battle; and the Next-Stack search, the notes of the turn box, the centre of a side's
// units and the victory points.
//
// The Next-Stack search keeps a cursor and the unit types it already offered in the
// cursor's hex; every step of the sequence but the phase start resets both, so a new
// search starts at (0, 0) after each phase change. Its positions are 0-based.

#include <cstdint>
#include <istream>
#include <vector>

#include "common/HexPos.h"
#include "common/IntrusiveList.h"
#include "common/String.h"
#include "rules/LeaderActions.h"

class PhaseControl : public LeaderActions {
public:
    PhaseControl();

    void Describe(String& out) const override;

    // Reads the scenario, then places what arrives at the start, applies the releases,
    // conceals, spots and runs the command tests. The result is the read's success.
    bool StartScenario(std::istream& in, std::uint32_t options);
    // The start of a phase: the text of the turn's events; `arrived` and `released` list
    // the reinforcement and release entries that fired, `redraw` the hexes that changed.
    void BeginPhase(String& result, std::vector<std::int32_t>& arrived,
                    std::vector<std::int32_t>& released, HexList& redraw);
    // The next phase; false when the turn limit is passed (the battle is over).
    bool AdvancePhase();
    bool ReadBattle(std::istream& in, bool raiseVersion);
    void Reset();

    // The lines of the turn box for the side to move; with `all` the lines about the
    // scenario's limits too (they are always given on turn 1).
    void ScenarioNotes(String& out, bool all);
    // The next hex of the side to move with a unit that may move (moveMode) or fire.
    // `position` (0-based) and `found` receive the unit; without `position` the search
    // moves on to the next hex first. The result is (-1, -1) when the map is exhausted.
    void NextStack(HexPos& out, bool moveMode, int* position, int* found);
    // The hex of the first unit of the type, else the centre of all shown units.
    void FindUnitHex(HexPos& out, std::int32_t typeId);
    // The mean hex of the shown hexes that hold units of the formation (with the entry
    // hexes of its arrived units), or of all shown hexes without one.
    void UnitsCentre(HexPos& out, const OobNode* formation);
    // The objectives' points for the scenario's victory side.
    std::int32_t VictoryPoints() const;
    // An arrived group of the side to move is led by a parachute vehicle.
    bool HasParachuteArrivals();

    // The phase-start steps of the layer.
    void PhaseMarks(HexList& redraw);
    void RemoveOwnIllumination();
    bool SupportAvailableNow() const;

    HexPos NextStackCursor() const { return cursor_; }

protected:
    void AdvanceCursor();
    bool NextMovableUnit(int& position);
    bool NextFiringUnit(int& position);
    void AddEntryHexes(const OobNode* formation, std::int64_t& sx, std::int64_t& sy,
                       std::int64_t& n);

private:
    void ResetSearch();
    bool Visited(const UnitNode* type) const;

    HexPos cursor_;
    PtrList<const UnitNode> visited_;
};
