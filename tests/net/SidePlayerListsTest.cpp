// The roster of a session over the demo battle's order of battle: 1st Battalion (id 0)
// holds A Company (4), whose captain (5) stands directly under it beside its 1st (8) and
// 2nd (21) Platoons with their squads (11 and 24).
#include "net/SidePlayerLists.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/GameTables.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

class SidePlayerListsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(peer.loaded); }

    PlacedUnit UnitOf(std::int32_t id) {
        PlacedUnit u;
        u.type = static_cast<const UnitNode*>(peer.battle.oob.FindNode(id));
        return u;
    }
    const OobNode* Org(std::int32_t id) { return peer.battle.oob.FindNode(id); }

    MemoryHub hub;
    Peer peer{hub, kHostPlayer};
    SidePlayerLists roster;
};

TEST_F(SidePlayerListsTest, TheDeepestOrganisationHeldCommandsTheUnit) {
    const std::int32_t side = NationSide(Org(0)->Nation());
    roster.AddPlayer("Commander", side, 1, peer.battle);
    roster.AddPlayer("Second", side, 2, peer.battle);
    EXPECT_TRUE(roster.Side(side)[0].Holds(Org(0)));
    EXPECT_TRUE(roster.Side(side)[1].orgs.empty());
    ASSERT_TRUE(roster.AssignOrg(side, 0, 8));          // the commander keeps 1st Platoon
    ASSERT_TRUE(roster.AssignOrg(side, 1, 4));          // the company goes to the second player
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(5)), 2u);  // directly under the company
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(11)), 1u); // in 1st Platoon: deeper wins
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(24)), 2u); // in 2nd Platoon
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(1)), 1u);  // the battalion's own leader

    // Taken back, the company falls to the commander's battalion again.
    EXPECT_EQ(roster.DeassignOrg(side, 4), 1);
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(5)), 1u);
    // Assigning again first takes it from its holder: held once.
    roster.AssignOrg(side, 1, 8);
    EXPECT_FALSE(roster.Side(side)[0].Holds(Org(8)));
    EXPECT_TRUE(roster.Side(side)[1].Holds(Org(8)));
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(11)), 2u);
    // A reset gives everything back to the commander.
    roster.ResetOrgAssignments(side, peer.battle);
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(11)), 1u);
    EXPECT_TRUE(roster.Side(side)[1].orgs.empty());
}

TEST_F(SidePlayerListsTest, AReadOfTheBattleLeavesEveryoneTheOrganisationsTheyHeld) {
    const std::int32_t side = NationSide(Org(0)->Nation());
    roster.AddPlayer("Commander", side, 1, peer.battle);
    roster.AddPlayer("Second", side, 2, peer.battle);
    ASSERT_TRUE(roster.AssignOrg(side, 1, 4));
    // The battle is read again (a resync, a load): a new order of battle, the old one gone.
    std::ostringstream saved;
    ASSERT_TRUE(peer.battle.WriteBattle(saved));
    std::istringstream in(saved.str());
    ASSERT_TRUE(peer.battle.ReadBattle(in, false)) << peer.battle.ReadFailure();
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(5)), 2u);
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(11)), 2u);
    EXPECT_EQ(roster.CommandingPlayer(UnitOf(1)), 1u);
    EXPECT_EQ(SessionPeer::AssignmentText(side, roster.Side(side)[1]),
              "t" + std::to_string(side) + " 2 1\n4");
    EXPECT_TRUE(roster.Side(side)[1].Holds(Org(4)));
    EXPECT_FALSE(roster.Side(side)[0].Holds(Org(4)));
}

TEST_F(SidePlayerListsTest, SwitchingToAnEmptySideMakesTheCommander) {
    roster.AddPlayer("Host", 0, 1, peer.battle);
    roster.AddPlayer("Anna", 0, 2, peer.battle);
    roster.AddPlayer("Anna", 1, 2, peer.battle); // the host's 'd' after Switch
    EXPECT_EQ(roster.SideOf(2), 1);
    EXPECT_EQ(roster.Side(0).size(), 1u);
    EXPECT_EQ(roster.Commander(1), 2u);
    EXPECT_FALSE(roster.Side(1)[0].orgs.empty());
    // Every organisation it got is of its side.
    for (const std::int32_t id : roster.Side(1)[0].orgs)
        EXPECT_EQ(NationSide(Org(id)->Nation()), 1);
}

TEST_F(SidePlayerListsTest, PromoteAndReady) {
    for (std::uint32_t id = 1; id <= 3; ++id)
        roster.AddPlayer("P" + std::to_string(id), 0, id, peer.battle);
    EXPECT_TRUE(roster.MovePlayerToFront(1, 0)); // the first row: nothing changes
    EXPECT_EQ(roster.Commander(0), 1u);
    EXPECT_TRUE(roster.MovePlayerToFront(0, 0)); // 0 is the last
    EXPECT_EQ(roster.Commander(0), 3u);
    EXPECT_EQ(roster.Side(0)[1].id, 1u);
    EXPECT_FALSE(roster.MovePlayerToFront(4, 0)); // no such position
    EXPECT_FALSE(roster.MovePlayerToFront(1, 1)); // an empty side
    roster.MarkReady(2, 0);
    roster.MarkReady(9, 0); // unknown ids change nothing
    EXPECT_TRUE(roster.Find(2)->IsReady());
    roster.ClearReady(0);
    EXPECT_FALSE(roster.Find(2)->IsReady());
    // Names lose control characters and are cut.
    const auto& r =
        roster.AddPlayer(std::string("Bad\nName\x07") + std::string(100, 'x'), 1, 7, peer.battle);
    EXPECT_EQ(r.name.substr(0, 7), "BadName");
    EXPECT_EQ(r.name.size(), SidePlayerLists::kMaxName);
}

TEST_F(SidePlayerListsTest, CommandOfAHexTestsOnlyUnitsOfItsOwnersSide) {
    // A hex with units of its owner's side.
    HexPos hex;
    for (std::int32_t x = 0; x < peer.battle.Width() && hex.IsNone(); ++x)
        for (std::int32_t y = 0; y < peer.battle.Height() && hex.IsNone(); ++y)
            if (peer.battle.HexHasUnits(x, y))
                hex = {x, y};
    ASSERT_FALSE(hex.IsNone());
    const std::int32_t side = peer.battle.HexOwnerSide(hex.x, hex.y);
    roster.AddPlayer("Commander", side, 1, peer.battle);
    roster.AddPlayer("Second", side, 2, peer.battle);
    const int first[] = {1};
    EXPECT_TRUE(roster.CanCommandUnits(1, peer.battle, first, 1, hex.x, hex.y));
    EXPECT_FALSE(roster.CanCommandUnits(2, peer.battle, first, 1, hex.x, hex.y));
    EXPECT_TRUE(roster.CanCommandHex(1, peer.battle, hex.x, hex.y));
    EXPECT_FALSE(roster.CanCommandHex(2, peer.battle, hex.x, hex.y));
    EXPECT_FALSE(roster.CanCommandHex(1, peer.battle, -1, 0)); // off the map
}

} // namespace
} // namespace session_test
