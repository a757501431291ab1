// Seeded random editing of the emptied demo: placements from the palette, moves, unit
// commands, removals, reinforcements and support entries added at data level, and map
// shifts. After every step the palette (taken from as placement takes, rebuilt where the
// frame rebuilds it) offers a unit exactly when no stack, reinforcement or support entry
// holds it; every few steps the scenario saved, read back and saved again gives the same
// bytes.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "UnitsFixture.h"
#include "scened/UnitCommands.h"
#include "scened/UnitPlacement.h"

namespace {

using scened_test::kRunDir;
using scened_test::ListPalette;
using scened_test::UnitsTest;

// Whether anything in the scenario holds the node, by a plain search of everything.
bool HeldAnywhere(const ScenarioState& s, const OobNode* node) {
    for (std::int32_t x = 0; x < s.Width(); ++x)
        for (std::int32_t y = 0; y < s.Height(); ++y)
            for (const PlacedUnit& u : s.StackAt(x, y))
                if (u.type == node)
                    return true;
    for (const ReinforcementEntry& r : s.reinforcements)
        for (const PlacedUnit& u : r.group.units)
            if (u.type == node)
                return true;
    for (const SupportEntry& e : s.support)
        if (e.type == node)
            return true;
    return false;
}

std::string Saved(PhaseControl& b) {
    ScenarioFileLines lines;
    lines.author = "property";
    std::ostringstream out;
    EXPECT_TRUE(lines.Write(b, out));
    return out.str();
}

class PaletteProperty : public UnitsTest {
protected:
    std::mt19937 rng;
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    HexPos AnyHex() { return {Pick(b->Width()), Pick(b->Height())}; }
    HexPos AnyOccupiedHex() {
        for (int tries = 0; tries < 400; ++tries)
            if (const HexPos h = AnyHex(); b->HexHasUnits(h.x, h.y))
                return h;
        return HexPos();
    }
    std::vector<std::int32_t> AnySelection(const HexPos& h) {
        std::vector<std::int32_t> positions;
        const auto n = static_cast<int>(b->StackAt(h.x, h.y).Count());
        for (int p = 1; p <= n; ++p)
            if (Pick(2))
                positions.push_back(p);
        if (positions.empty() && n > 0)
            positions.push_back(1 + Pick(n));
        return positions;
    }
};

TEST_F(PaletteProperty, ThePaletteOffersExactlyTheUnitsNothingHoldsAndSavesReadBackTheSame) {
    static constexpr int kCommands[] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311,
                                        312, 313, 315, 316, 317, 318, 319, 320, 321, 322, 323};
    for (const unsigned seed : {1u, 2u, 3u}) {
        SetUp();
        rng.seed(seed);
        ListPalette palette(*b);
        UnitPlacement placement;
        int placed = 0, saves = 0;
        for (int step = 0; step < 150; ++step) {
            const int action = Pick(10);
            std::string what;
            if (action <= 3) { // place the palette's unit, or another one picked there
                what = "place";
                if (!palette.Units().empty() && Pick(3) == 0)
                    palette.Select(palette
                                       .Units()[static_cast<std::size_t>(
                                           Pick(static_cast<int>(palette.Units().size())))]
                                       ->Id());
                const HexPos h = AnyHex();
                placed += placement.PlaceFromPalette(*b, palette, h.x, h.y).Placed();
            } else if (action == 4) {
                what = "move";
                const HexPos from = AnyOccupiedHex();
                const HexPos to = AnyHex();
                if (!from.IsNone() && to != from &&
                    UnitPlacement::CheckMove(*b, from.x, from.y, to.x, to.y).empty()) {
                    std::vector<std::int32_t> p = AnySelection(from);
                    b->MoveUnits(from.x, from.y, to.x, to.y, p.data(),
                                 static_cast<std::int32_t>(p.size()), false);
                }
            } else if (action == 5) {
                what = "command";
                if (const HexPos h = AnyOccupiedHex(); !h.IsNone())
                    UnitCommands::Run(*b, placement, kCommands[Pick(std::size(kCommands))], h.x,
                                      h.y, AnySelection(h), UnitCommands::StepFor(Pick(2)));
            } else if (action == 6) {
                what = "remove";
                if (const HexPos h = AnyOccupiedHex(); !h.IsNone()) {
                    UnitCommands::Run(*b, placement, UnitCommands::kRemove, h.x, h.y,
                                      AnySelection(h), 1);
                    palette = ListPalette(*b); // Remove From Map rebuilds the palette
                }
            } else if (action == 7) {
                what = "reinforcement";
                // A hex's units become a scheduled reinforcement entering there.
                if (const HexPos h = AnyOccupiedHex(); !h.IsNone()) {
                    ReinforcementEntry r;
                    r.probability = 100;
                    r.group.entry = h;
                    UnitStack& stack = b->StackAt(h.x, h.y);
                    while (UnitStack::Node* n = stack.Head())
                        r.group.units.Append(stack.Take(n));
                    b->reinforcements.Append(r);
                }
            } else if (action == 8) {
                what = "support";
                if (const OobNode* n = palette.Selected(); n && n->AsUnit()) {
                    SupportEntry e;
                    e.type = n->AsUnit();
                    e.number = 1 + Pick(3);
                    b->support.Append(e);
                    palette = ListPalette(*b);
                }
            } else {
                what = "shift";
                b->ShiftMap(Pick(3) - 1, Pick(3) - 1);
                palette = ListPalette(*b); // a shift that drops units rebuilds the palette
            }
            // The palette offers exactly the units nothing holds.
            std::vector<const OobNode*> offered = palette.Units();
            std::vector<const OobNode*> want;
            const HeldUnitSet held = HeldUnits(*b);
            for (const OobNode* n : held.OobUnits())
                if (!HeldAnywhere(*b, n))
                    want.push_back(n);
            ASSERT_EQ(offered, want) << "seed " << seed << " step " << step << " " << what;
            if (step % 25 == 24) {
                const std::string once = Saved(*b);
                PhaseControl again;
                again.SetDataFolder(kRunDir);
                again.SetScenarioFolder(kRunDir);
                ScenarioFileLines lines;
                std::istringstream in(once);
                ASSERT_TRUE(lines.Read(again, in)) << "seed " << seed << " step " << step;
                ASSERT_EQ(Saved(again), once) << "seed " << seed << " step " << step;
                ++saves;
            }
        }
        // The sequence did place units and kept some in reinforcements or on the map.
        EXPECT_GT(placed, 10) << "seed " << seed;
        EXPECT_EQ(saves, 6) << "seed " << seed;
        EXPECT_FALSE(HeldUnits(*b).empty()) << "seed " << seed;
    }
}

} // namespace
