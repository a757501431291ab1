/*
 * Checks how unit strengths become the rows of a report: first the text of one formation from
 * given counts, then the tree of formations for a side. For the tree, units are put on the map,
 * CountStrengthByNode sums them up per node, and Tree builds its rows from those sums. The sums
 * are a snapshot, so they must be taken again after units are added.
 */
#include "shell/StrengthReport.h"

#include "tests/shell/ShellBattleFixture.h"

namespace {

using StrengthReportTest = ShellBattleFixture;

TEST(StrengthReportText, SingularAndPluralOfTheKindsAboveZero) {
    FormationNode node(15, nullptr, OobLevel::kCompany);
    node.SetName("A Company");
    struct Case {
        ScenarioState::StrengthRow counts;
        const char* text;
    };
    // Counts are in the order vehicles, men, leaders, weapons. Zero and negative kinds are left
    // out, and with no kind left the text is empty, without even the formation's name.
    const Case cases[] = {
        {{0, 0, 0, 0}, ""},
        {{1, 1, 1, 1}, "A Company (1 Vehicle, 1 Man, 1 Leader, 1 Weapon)"},
        {{2, 9, 3, 4}, "A Company (2 Vehicles, 9 Men, 3 Leaders, 4 Weapons)"},
        {{0, 12, 0, 0}, "A Company (12 Men)"},
        {{0, 0, 1, 2}, "A Company (1 Leader, 2 Weapons)"},
        {{-3, 0, 0, 5}, "A Company (5 Weapons)"},
        {{2147483647, 0, 0, 0}, "A Company (2147483647 Vehicles)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrengthReport::Text(node, c.counts), c.text);
}

TEST_F(StrengthReportTest, TreesPerSideDropEmptiedFormationsWithTheirSubtrees) {
    // A second platoon whose only squad is gone, with a section under it.
    auto* empty = AddChild<FormationNode>(company, "2nd Platoon", 2147483647, OobLevel::kPlatoon);
    // No unit of this squad is put on the map, so it adds nothing to its platoon.
    AddChild<SquadNode>(empty, "Gone Squad", 11);
    auto* section = AddChild<FormationNode>(empty, "Section", 12, OobLevel::kPlatoon);
    auto* hidden = AddChild<SquadNode>(section, "Section Squad", 13);
    (void)hidden;
    b.StackAt(1, 1).Append(Unit(squad, 7));
    b.StackAt(1, 1).Append(Unit(leader));
    b.StackAt(1, 1).Append(Unit(mg, 2));
    b.StackAt(4, 4).Append(Unit(gruppe, 8));
    // Filled twice below; the Axis row still says 8 men after the second count, so counting must
    // start afresh instead of adding up.
    ScenarioState::StrengthCounts counts;
    b.CountStrengthByNode(counts);

    auto allied = StrengthReport::Tree(b, 0, counts);
    ASSERT_EQ(allied.size(), 1u);
    EXPECT_EQ(allied[0].text, "A Company (7 Men, 1 Leader, 2 Weapons)");
    EXPECT_EQ(allied[0].level, OobLevel::kCompany);
    ASSERT_EQ(allied[0].children.size(), 1u); // the emptied 2nd Platoon and its section are gone
    EXPECT_EQ(allied[0].children[0].text, "1st Platoon (7 Men, 1 Leader, 2 Weapons)");
    EXPECT_TRUE(allied[0].children[0].children.empty()); // units are no rows

    // Once a unit of the 2nd Platoon stands again, it and the id 2^31 - 1 are listed.
    b.StackAt(2, 2).Append(Unit(hidden, 3));
    b.CountStrengthByNode(counts);
    allied = StrengthReport::Tree(b, 0, counts);
    ASSERT_EQ(allied[0].children.size(), 2u);
    EXPECT_EQ(allied[0].children[1].text, "2nd Platoon (3 Men)");
    // A row points back to the formation it was made from.
    EXPECT_EQ(allied[0].children[1].node, empty);
    ASSERT_EQ(allied[0].children[1].children.size(), 1u);
    EXPECT_EQ(allied[0].children[1].children[0].text, "Section (3 Men)");

    const auto axis = StrengthReport::Tree(b, 1, counts);
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0].text, "2. Kompanie (8 Men)");
    // Fog on side 1 empties that side's tree, although its counts are still there; side 0 is not
    // affected.
    b.fog[1] = true;
    EXPECT_TRUE(StrengthReport::Tree(b, 1, counts).empty());
    EXPECT_EQ(StrengthReport::Tree(b, 0, counts).size(), 1u);
}

} // namespace
