// The 3D units plan: which unit stands on each anchor and which figure cell it shows.

#include "display/Units3DPlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/LeaderNode.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "display/WeaponArtLists.h"

namespace {

using Kind = Units3DPlan::Kind;
// Every node in these tests is built with this nation, and the squad test expects it back
// unchanged in the figure.
constexpr int kAmerican = 15;

// Each test fills the stack through Place and then reads the plan through Figures, which computes
// it afresh from the current stack on every call, so a test may change the stack between calls.
struct Units3DPlanTest : ::testing::Test {
    Units3DPlanTest() {
        rifle.crew = 1;
        radio.flags = WeaponFlags::kRadio;
        mortar.crew = 3;
        mortar.picture = 1;
        gun.flags = WeaponFlags::kTowedGun;
        gun.crew = 5;
        gun.picture = 2;
        // A weapon's picture indexes the list of its kind, and the entry there is the sheet the
        // tests expect: the mortar's picture 1 gives heavyWeapons[1] = 3, the towed gun's picture
        // 2 gives guns[2] = 5.
        lists.heavyWeapons = {2, 3};
        lists.guns = {3, 3, 5};
        truck.picture = 5;
    }
    const UnitNode* Squad() { return Keep(std::make_unique<SquadNode>(kAmerican, nullptr)); }
    const UnitNode* Weapon(const WeaponRecord& record) {
        auto node = std::make_unique<WeaponNode>(kAmerican, nullptr);
        node->SetWeaponRecord(&record);
        return Keep(std::move(node));
    }
    // Takes ownership for the whole test and hands back a plain pointer. Growth of the vector
    // moves only the owning pointers, so the addresses given out earlier stay valid, also after
    // the stack is cleared.
    const UnitNode* Keep(std::unique_ptr<UnitNode> node) {
        nodes.push_back(std::move(node));
        return nodes.back().get();
    }
    // Units are appended, so the order of the calls is the stack order, which decides who carries
    // whom and which unit comes later on a side.
    void Place(const UnitNode* type, HexsideSet side, HexsideSet facing = HexsideSet::N,
               std::int32_t strength = 1, std::uint32_t status = 0) {
        PlacedUnit u = PlacedUnit::PlacedUnitOfType(type);
        u.displaySide = side;
        u.facing = facing;
        u.strength = strength;
        u.status = status;
        stack.Append(u);
    }
    std::vector<Units3DPlan::Figure> Figures() { return Units3DPlan::Figures(stack, lists); }

    // Members are destroyed in reverse order: the stack goes first, then the nodes its units were
    // made from, then the records whose addresses the nodes were given. Keep the records declared
    // ahead of the nodes.
    WeaponRecord rifle, radio, mortar, gun;
    VehicleRecord truck;
    WeaponArtLists lists;
    std::vector<std::unique_ptr<UnitNode>> nodes;
    UnitStack stack;
};

TEST_F(Units3DPlanTest, TheLaterOfTwoUnitsOnOneSideIsDrawn) {
    Place(Squad(), HexsideSet::N);
    Place(Squad(), HexsideSet::N, HexsideSet::S, 2);
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].node, stack.Tail());
    // Columns count the facing clockwise from N at 0, so S gives 3.
    EXPECT_EQ(figures[0].column, 3);
}

TEST_F(Units3DPlanTest, AnchorsAreDrawnBackToFront) {
    // Placed in an order unlike the expected one, so the result cannot come from the stack order.
    for (const HexsideSet side : {HexsideSet::S, HexsideSet::N, HexsideSet::SE, HexsideSet::NW,
                                  HexsideSet::NE, HexsideSet::SW})
        Place(Squad(), side);
    Place(Squad(), HexsideSet::NoDirection); // no single side: not drawn
    std::vector<int> sides;
    for (const auto& f : Figures())
        sides.push_back(f.side);
    EXPECT_EQ(sides, (std::vector<int>{0, 1, 5, 2, 4, 3}));
}

TEST_F(Units3DPlanTest, SquadsShowTheTeamOfTheirWeaponsAndTheirStrengthAndPose) {
    // A squad followed by a rifle (skipped) and a radio: sheet "g"; its weapons ride along.
    Place(Squad(), HexsideSet::NE, HexsideSet::SE, 6, UnitStatus::kOnGround);
    // The weapons' own sides, N and S, yield no figures because the squad ahead of them carries
    // them.
    Place(Weapon(rifle), HexsideSet::N);
    Place(Weapon(radio), HexsideSet::S);
    auto figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].kind, Kind::Squad);
    EXPECT_EQ(figures[0].sheet, 6);
    EXPECT_EQ(figures[0].row, 3);    // strength 6: at most row 3
    EXPECT_EQ(figures[0].column, 8); // facing SE on the ground: columns 6 to 11
    EXPECT_TRUE(figures[0].basePlate);
    EXPECT_EQ(figures[0].nation, kAmerican);
    // A mortar decides for the squad; a squad alone or pinned is riflemen.
    stack.Clear();
    Place(Squad(), HexsideSet::N, HexsideSet::N, 2, UnitStatus::kPinned);
    Place(Weapon(mortar), HexsideSet::N);
    EXPECT_EQ(Figures()[0].sheet, 3);
    EXPECT_EQ(Figures()[0].statusSymbol, 28);
    // This squad stands behind the mortar in the stack, so that weapon does not count for it. Side
    // S is drawn last, which makes it the back figure.
    Place(Squad(), HexsideSet::S);
    EXPECT_EQ(Figures().back().sheet, 1);
    EXPECT_EQ(Figures().back().statusSymbol, -1);
}

TEST_F(Units3DPlanTest, LeadersAndWeaponsOnTheirOwn) {
    struct Case {
        const WeaponRecord* next;
        int row;
    };
    for (const Case c : {Case{nullptr, 0}, Case{&rifle, 1}, Case{&radio, 2}}) {
        stack.Clear();
        Place(Keep(std::make_unique<LeaderNode>(kAmerican, nullptr)), HexsideSet::S);
        // The weapon after the leader picks the row and gets no figure on N.
        if (c.next)
            Place(Weapon(*c.next), HexsideSet::N);
        const auto figures = Figures();
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(figures[0].kind, Kind::Leader);
        EXPECT_EQ(figures[0].sheet, 0);
        EXPECT_EQ(figures[0].row, c.row);
    }
    // A towed gun on its own: picture 2 of the guns list, sheet "f"; row 0.
    stack.Clear();
    // Side and facing differ, to show that column 5 follows the facing NW and not the side SW,
    // which would give 4.
    Place(Weapon(gun), HexsideSet::SW, HexsideSet::NW);
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].kind, Kind::Weapon);
    EXPECT_EQ(figures[0].sheet, 5);
    EXPECT_EQ(figures[0].column, 5);
    EXPECT_EQ(figures[0].row, 0);
    EXPECT_FALSE(figures[0].basePlate);
}

TEST_F(Units3DPlanTest, VehiclesCarryTheirRidersOutOfSight) {
    auto vehicle = std::make_unique<VehicleNode>(kAmerican, nullptr);
    vehicle->SetVehicleRecord(&truck);
    // Facing NE gives column 1 and the truck's picture 5 gives row 5. Being destroyed marks the
    // figure as a wreck, yet the squad behind it still gets no figure.
    Place(Keep(std::move(vehicle)), HexsideSet::SE, HexsideSet::NE, 1, UnitStatus::kDestroyed);
    Place(Squad(), HexsideSet::N);
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].kind, Kind::Vehicle);
    EXPECT_EQ(figures[0].column, 1);
    EXPECT_EQ(figures[0].row, 5);
    EXPECT_TRUE(figures[0].wreck);
}

} // namespace
