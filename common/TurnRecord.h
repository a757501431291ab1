#pragma once
// The turn counter of a battle: the clock, the side to move, the turn, the last turn shown
// in the caption (turn n of m) and the final turn, after which the battle ends.

#include <cstdint>
#include <istream>
#include <ostream>

#include "common/GameDate.h"
#include "common/String.h"

struct TurnRecord {
    GameDate date;
    std::int32_t side = 0; // to move, 0 or 1
    std::int32_t turn = 1;
    std::int32_t lastTurn = 1;  // raised when play runs past it
    std::int32_t finalTurn = 1; // the battle ends after it

    void Reset() { *this = TurnRecord(); }
    // A scenario's first turn: the date, the side to move, turn, last and final turn 1.
    static TurnRecord StartOfScenario(std::int32_t side, const GameDate& date) {
        TurnRecord t;
        t.date = date;
        t.side = side;
        return t;
    }
    // The date, then side, turn and last turn (a negative turn becomes 0); the final turn
    // is read next only when withFinal, else it equals the last turn. Changes only when the
    // record is whole.
    bool Read(std::istream& in, bool withFinal);
    // The date, then side, turn, last turn and final turn, each after a blank.
    bool Write(std::ostream& out) const;
    // "07:05 3 June 1944 Allied Turn, Turn 3 of 12".
    void Caption(String& out) const;
    // False, changing nothing, when the other side than the first side is to move on the
    // final turn. Otherwise the side to move switches; when the first side is to move
    // again, the turn increases (raising the last turn) and the clock advances.
    bool Advance(std::int32_t firstSide, std::int32_t minutesPerTurn);

    friend bool operator==(const TurnRecord&, const TurnRecord&) = default;
};
