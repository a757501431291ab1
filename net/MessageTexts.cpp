/*
 * Builds command messages as strings: an opcode letter, then its data. State is streamed through
 * the battle's or unit's own writers, while plain number lists go through Numbers, which WithText
 * extends with a trailing text. Nothing is sent or changed here.
 */
#include "net/MessageTexts.h"

#include <sstream>

#include "common/ScenarioState.h"

namespace MessageTexts {

// The hex must come first: NetworkSession reads the first two numbers of a sent message to note
// which hex it carried.
std::string HexState(char op, const ScenarioState& battle, const HexPos& hex) {
    std::ostringstream out;
    out << op << hex << ' ';
    battle.WriteHexState(out, hex);
    return out.str();
}

std::string Move(const ScenarioState& battle, const HexPos& from, const HexPos& to) {
    std::ostringstream out;
    out << 'x' << from << ' ';
    battle.WriteHexState(out, from);
    out << '\n' << to << ' ';
    battle.WriteHexState(out, to);
    return out.str();
}

std::string Tallies(const ScenarioState& battle) {
    std::ostringstream out;
    out << 'v';
    battle.WriteTallies(out);
    return out.str();
}

std::string Eliminated(const PlacedUnit& unit) {
    std::ostringstream out;
    out << 'G';
    unit.Write(out);
    return out.str();
}

std::string Objective(const ScenarioState& battle, const HexPos& hex) {
    const ObjectiveCell& cell = battle.objectives.At(hex.x, hex.y);
    return Numbers('b', {hex.x, hex.y, cell.value, cell.owner});
}

std::string Fire(const std::vector<int>& positions, const HexPos& firer, const HexPos& target) {
    // The count leads because the list varies in length: positions 4 and 7, firer (3,5), target
    // (3,6) give "f2 4 7 3 5 3 6".
    std::vector<std::int64_t> v{static_cast<std::int64_t>(positions.size())};
    v.insert(v.end(), positions.begin(), positions.end());
    v.insert(v.end(), {firer.x, firer.y, target.x, target.y});
    return Numbers('f', v);
}

std::string Numbers(char op, const std::vector<std::int64_t>& values) {
    std::string out(1, op);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // No blank follows the opcode, and an empty list gives the opcode alone.
        if (i > 0)
            out += ' ';
        out += std::to_string(values[i]);
    }
    return out;
}

std::string WithText(char op, const std::vector<std::int64_t>& values, const std::string& text) {
    return Numbers(op, values) + ' ' + text;
}

} // namespace MessageTexts
