/*
 * Reads, writes, captions and steps a battle's turn counter. Both sides move within one turn
 * number.
 */
#include "common/TurnRecord.h"

#include <sstream>

#include "common/GameTables.h"

bool TurnRecord::Read(std::istream& in, bool withFinal) {
    TurnRecord r;
    if (!r.date.Read(in))
        return false;
    if ((in >> r.side >> r.turn >> r.lastTurn).fail())
        return false;
    if (r.turn < 0)
        r.turn = 0;
    r.finalTurn = r.lastTurn;
    if (withFinal && (in >> r.finalTurn).fail())
        return false;
    *this = r;
    return true;
}

bool TurnRecord::Write(std::ostream& out) const {
    date.Write(out);
    out << ' ' << side << ' ' << turn << ' ' << lastTurn << ' ' << finalTurn;
    return out.good();
}

void TurnRecord::Caption(String& out) const {
    String sideName;
    SideName(sideName, side);
    std::ostringstream text;
    text << date.Text() << ' ' << sideName << ' ' << "Turn"
         << ", "
         << "Turn" << ' ' << turn << ' ' << "of" << ' ' << lastTurn;
    out = String::StringFromStream(text);
}

bool TurnRecord::Advance(std::int32_t firstSide, std::int32_t minutesPerTurn) {
    // With first side 0 and final turn 3, side 0 still hands turn 3 to side 1; the next call stops
    // here.
    if (side != firstSide && turn == finalTurn)
        return false;
    side = side == 0 ? 1 : 0;
    if (side == firstSide) {
        ++turn;
        // Keeps the caption from showing a turn above its last one, such as 4 of 3, when play goes
        // on.
        if (lastTurn < turn)
            lastTurn = turn;
        date.Advance(minutesPerTurn);
    }
    return true;
}
