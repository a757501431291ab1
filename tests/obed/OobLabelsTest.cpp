// The texts and images of the tree items and the names of levels and kinds.
#include "obed/OobLabels.h"

#include <gtest/gtest.h>

#include "ObedFixture.h"
#include "common/UnitNode.h"

namespace {

// Reads short orders of battle from text, finds nodes and compares the label and image number
// computed for them, then walks the name functions by number. Every test also goes outside the
// valid range, where a placeholder is expected: a question mark, image 0 or "Unknown".
TEST(OobLabels, ItemLabelsAndImagesOfEveryKind) {
    OrderOfBattle oob(ObedTestDatabase());
    std::istringstream in("1\n20\n"
                          "American C 1 A Company\n Begin\n"
                          "  L 2 7 0 Captain\n"
                          "  S 3 9 4 2 Rifle Squad\n"
                          "  W 4 2 Rifle\n"
                          "  W 5 1 Mortar\n"
                          "  W 6 3 Special\n"
                          "  V 7 0 Tank\n"
                          "  Russian S 8 5 1 2 Advisers\n"
                          "  P 9 1st Platoon\n   Begin\n   End\n"
                          " End\n"
                          "X C 10 Nobody\n Begin\n End\n");
    oob.Read(in);
    struct Case {
        int id;
        const char* label;
        int image;
    };
    // The top company and the unit naming its own nation take image 11 plus the nation, so
    // American, 15, gives 26; the platoon takes 1 plus its level, 5. Squad 3 has strength 9 and
    // quality 4, shown as C.
    const Case cases[] = {
        {1, "A Company", 11 + 15},
        {2, "Captain (Quality A+)", 9},
        {3, "Rifle Squad (Strength 9, Quality C)", 8},
        {4, "Rifle (Strength 2)", 10},
        {5, "Mortar (Strength 1, Crew 3, Indirect)", 10},
        {6, "Special (Strength 3, Sniper, Air Only, Radio)", 10},
        {7, "Tank (Quality X)", 7},
        {8, "Advisers (Strength 5, Quality F)", 11 + 5},
        {9, "1st Platoon", 1 + 5},
    };
    for (const Case& c : cases) {
        const OobNode* node = oob.FindNode(c.id);
        ASSERT_NE(node, nullptr) << c.id;
        EXPECT_EQ(ItemLabel(*node), c.label);
        EXPECT_EQ(ItemImage(*node), c.image) << c.id;
    }
    // A quality outside 0..7 shows "?".
    auto& squad = *oob.FindNode(3)->AsUnit();
    squad.SetQuality(9);
    EXPECT_EQ(ItemLabel(squad), "Rifle Squad (Strength 9, Quality ?)");
}

TEST(OobLabels, ImageOfANationOutsideTheTableIsTheStar) {
    OrderOfBattle oob(ObedTestDatabase());
    std::istringstream in("1\n2\nAmerican C 1 A\n Begin\n End\n");
    oob.Read(in);
    OobNode& top = *oob.TopNodes().Head()->value;
    // With 11 added, -1 would give 10, the weapon image, and 40 would give 51; both must give 0
    // instead.
    top.SetNation(-1);
    EXPECT_EQ(ItemImage(top), 0);
    top.SetNation(40);
    EXPECT_EQ(ItemImage(top), 0);
}

TEST(OobLabels, LevelAndKindNames) {
    const char* levels[] = {"Unknown", "Division", "Brigade", "Regiment", "Battalion",
                            "Company", "Platoon",  "Unit",    "Unknown"};
    // The arrays begin with the answer for -1, hence the shift: level 4 is levels[5], "Company".
    for (int l = -1; l <= 7; ++l)
        EXPECT_STREQ(OrgLevelName(l), levels[l + 1]);
    const char* kinds[] = {"Unknown", "Vehicle", "Squad", "Leader", "Weapon", "Unknown"};
    for (int k = -1; k <= 4; ++k)
        EXPECT_STREQ(UnitTypeName(k), kinds[k + 1]);
}

} // namespace
