// Feature marks of the 3D views and what fog of war lets the viewer see of them.

#include "display/Marks3DPlan.h"

#include <gtest/gtest.h>

#include "common/HexFeature.h"
#include "common/MapTables.h"

namespace {

using Mark = Marks3DPlan::Mark;
using Kind = Mark::Kind;

// A symbol mark is a single cell number, so its third value is 0; a terrain mark needs a column
// and a row.
Mark Symbol(int cell) {
    return {Kind::Symbol, cell, 0};
}
Mark Cell(int column, int row) {
    return {Kind::Terrain, column, row};
}

TEST(Marks3DPlan, FeaturesAndWhatFogLetsThrough) {
    using namespace HexFeature;
    struct Case {
        const char* what;
        Marks3DPlan::Hex hex;
        std::vector<Mark> marks;
    };
    // The position is the same in every case, so differences between the expected lists come from
    // the feature bits and the changed fields alone.
    auto hex = [](std::uint32_t features) {
        Marks3DPlan::Hex h;
        h.x = 2;
        h.y = 3; // (x + y) mod 2 = 1
        h.features = features;
        return h;
    };
    // Takes the hex by value, so `change` edits a copy and the table can state its variations
    // inline.
    auto with = [](Marks3DPlan::Hex h, auto change) {
        change(h);
        return h;
    };
    // Lists are compared whole and in order: an extra mark or a swapped pair fails. Obstacles with
    // barriers must give symbol 4 alone, and sewer with tunnel must give 20 before 21.
    const Case cases[] = {
        {"obstacles before barriers", hex(kObstacles | kBarriers), {Symbol(4)}},
        {"barriers on land", hex(kBarriers), {Cell(4, 10)}},
        {"barriers on sand",
         with(hex(kBarriers), [](auto& h) { h.mapTerrain = kTerrainSand; }),
         {Cell(5, 10)}},
        {"teller mine on land, then as a mine", hex(kTellerMine), {Symbol(8), Symbol(8)}},
        {"mines: the first only", hex(kApMine | kTankMine), {Symbol(2)}},
        {"hidden mines stay hidden", with(hex(kApMine), [](auto& h) { h.hidden = true; }), {}},
        {"hidden mines found by a special load",
         with(hex(kApMine),
              [](auto& h) {
                  h.hidden = true;
                  h.special = true;
                  h.mayShowContents = true;
              }),
         {Symbol(2)}},
        {"improved position in town",
         with(hex(kImproved | kBunker), [](auto& h) { h.mapTerrain = kTerrainTown; }),
         {Cell(3, 10)}},
        {"pillbox", hex(kPillbox), {Cell(5, 8)}},
        {"cave", hex(kCave), {Cell(5, 9)}},
        {"grappling", hex(kGrappling), {Symbol(19)}},
        {"trench drawn as lines with the trench sheet",
         with(hex(kTrench),
              [](auto& h) {
                  // The mark does not carry the mask: with mask 3 its two values are still 0.
                  h.trenchSheet = true;
                  h.trenchMask = 3;
              }),
         {{Kind::Trench, 0, 0}}},
        {"trench as a mark without it", hex(kTrench), {Cell(1, 8)}},
        {"sewer and tunnel only for a human side", hex(kSewer | kTunnel), {}},
        {"sewer and tunnel",
         with(hex(kSewer | kTunnel), [](auto& h) { h.humanSide = true; }),
         {Symbol(20), Symbol(21)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Marks3DPlan::BelowUnits(c.hex), c.marks) << c.what;
}

TEST(Marks3DPlan, SmokeAndIlluminationAboveTheUnits) {
    // A default hex has neither effect. With both set, both marks come back, smoke first, unlike
    // two kinds of mine, where one mark wins.
    Marks3DPlan::Hex h;
    EXPECT_TRUE(Marks3DPlan::AboveUnits(h).empty());
    h.smoke = true;
    h.illuminated = true;
    EXPECT_EQ(Marks3DPlan::AboveUnits(h), (std::vector<Mark>{Symbol(6), Symbol(7)}));
}

} // namespace
