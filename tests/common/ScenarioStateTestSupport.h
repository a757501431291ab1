#pragma once
// A small battle for the tests of the battle state: a unit database written inline, an
// order of battle of two nations, and maps built in memory (or as map text with the right
// checksum, for the readers).

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/HexMap.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/RuleParams.h"
#include "common/UnitDatabase.h"
#include "tests/support/ScriptedRandom.h"

namespace state_test {

// Loads: HE (lethal), Clear (clearing, ground targets clear), Sweep (clears mines).
inline UnitDatabase Database() {
    UnitDatabase db;
    std::istringstream loads("5 1 4 0 0 0 0 0 0 0 0 HE\n"
                             "0 0 0 0 0 64 0 0 -1 0 0 Clear\n"
                             "0 0 0 0 0 66 0 0 -1 0 0 Sweep\n");
    db.ReadLoads(loads);
    // assault reliability crew flags picture loads name
    std::istringstream weapons("1 0 1 0 30 1 Rifle\nHE\n"
                               "2 0 3 8 31 1 Gun\nHE\n"       // towed gun, crew 3
                               "0 0 1 0 32 1 Charge\nClear\n" // clearing charge
                               "0 0 1 262144 33 0 Skis\n"     // K
                               "0 0 1 68 34 0 Radio\n"        // V + R
                               "1 0 2 4 35 1 Mount\nHE\n");   // on vehicle
    db.ReadWeapons(weapons);
    // armor crew speed capacity stacking reliability flags sound picture weapons name
    std::istringstream vehicles("0 2 12 10 4 0 0 1 20 0 Truck\n"
                                "60 4 10 0 8 0 1 1 21 1 Tank\nMount\n"
                                "10 2 20 6 0 0 2 1 22 0 Heli\n"    // H
                                "0 3 6 20 10 0 128 1 23 0 Ferry\n" // L
                                "20 2 8 0 2 0 4096 1 24 0 Bridger\n");
    db.ReadVehicles(vehicles);
    return db;
}

// German (side 1) and Russian (side 0) formations with one node of each kind.
inline const char* kOob = "1\n40\n"
                          "German C 1 Kompanie\n"
                          "Begin\n"
                          "    P 2 Zug\n"
                          "    Begin\n"
                          "        S 3 9 4 0 Gruppe A\n"
                          "            W 4 2 Rifle\n"
                          "        S 5 8 4 0 Gruppe B\n"
                          "        L 6 5 0 Leutnant\n"
                          "        V 7 4 Truck\n"
                          "        V 8 4 Tank\n"
                          "        W 9 1 Gun\n"
                          "        W 10 1 Charge\n"
                          "        V 11 4 Heli\n"
                          "        W 12 2 Skis\n"
                          "        V 13 4 Ferry\n"
                          "        V 14 4 Bridger\n"
                          "        W 15 1 Radio\n"
                          "    End\n"
                          "End\n"
                          "Russian C 20 Rota\n"
                          "Begin\n"
                          "    S 21 10 3 0 Otdelenie\n"
                          "    S 22 10 3 0 Otdelenie 2\n"
                          "    L 23 4 0 Leytenant\n"
                          "    V 24 3 Truck\n"
                          "End\n";

// The checksum of a map text as the map reader computes it.
inline std::int32_t MapChecksum(std::int32_t w, std::int32_t h,
                                const std::vector<std::string>& rows) {
    std::uint32_t sum = static_cast<std::uint32_t>(w + h);
    for (char c : ProgramSettings::Current().mapKey.str())
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    for (const std::string& row : rows)
        for (char c : row)
            sum += c == 'a' ? 1u : 0u; // only Clear (blank) and Water (a) are used here
    return static_cast<std::int32_t>(sum);
}

// A map file of w x h hexes; rows[y][x] is ' ' (Clear) or 'a' (Water).
inline std::string MapText(std::int32_t w, std::int32_t h, std::vector<std::string> rows = {}) {
    if (rows.empty())
        rows.assign(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), ' '));
    std::ostringstream out;
    out << "1\n" << w << ' ' << h << ' ' << MapChecksum(w, h, rows) << "\n0 50 -1\n0 0\n";
    for (const std::string& row : rows)
        out << row << '\n';
    for (std::int32_t y = 0; y < h; ++y)
        out << std::string(static_cast<std::size_t>(w), '0') << '\n';
    out << "x\n";
    return out.str();
}

// A battle object with the test database and order of battle and a map of w x h.
template <class State = RuleParams>
std::unique_ptr<State> MakeState(std::int32_t w = 6, std::int32_t h = 4,
                                 std::vector<std::string> rows = {}) {
    auto state = std::make_unique<State>(Database());
    std::istringstream oob(kOob);
    state->oob.Read(oob);
    std::istringstream map(MapText(w, h, std::move(rows)));
    state->map.Read(map);
    state->SizeGrids();
    return state;
}

inline const UnitNode* Type(const ScenarioState& s, std::int32_t id) {
    const OobNode* n = s.oob.FindNode(id);
    return n ? n->AsUnit() : nullptr;
}

inline PlacedUnit Unit(const ScenarioState& s, std::int32_t id, HexsideSet facing = HexsideSet::N) {
    PlacedUnit u = PlacedUnit::PlacedUnitOfType(Type(s, id));
    u.facing = facing;
    u.displaySide = facing;
    return u;
}

// Appends units to a hex in the given order, as a file would.
inline void Stack(ScenarioState& s, std::int32_t x, std::int32_t y,
                  std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids)
        s.StackAt(x, y).Append(Unit(s, id));
}

inline std::vector<std::int32_t> Ids(const UnitStack& stack) {
    std::vector<std::int32_t> ids;
    for (const PlacedUnit& u : stack)
        ids.push_back(u.type ? u.type->Id() : -1);
    return ids;
}

// A generator that gives scripted values, then repeats the last one.
using ScriptedRandom = test_support::ScriptedRandom;

inline std::string Written(const ScenarioState& s) {
    std::ostringstream out;
    s.Write(out);
    return out.str();
}

} // namespace state_test
