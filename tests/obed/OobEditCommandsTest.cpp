// The editing commands on small fixtures: enabling, Add, Edit, Delete, Copy, Paste, Raise,
// Lower, Picture and Fix Indexing, each checked against the order of battle it leaves,
// the file it writes and a fresh build of the tree.
#include "CommandFixture.h"
#include "common/FormationNode.h"
#include "common/VehicleNode.h"
#include "obed/ObedCommand.h"

namespace {

using namespace ObedCommand;

class OobEditCommandsTest : public CommandFixture {
protected:
    // The unit dialog's next answer: a vehicle of the second record, of nation 25.
    void ChooseTheSecondVehicle() {
        // The answer runs only when the dialog opens, so the record is looked up then. The second
        // record is the Tank, which mounts one MG.
        dialogs.units.push_back([this](UnitChoice& c) {
            c.nation = 25;
            c.category = 6;
            c.kind = 0;
            c.vehicle = &*std::next(oob.Vehicles().begin());
            return true;
        });
    }
};

// Nothing has been copied yet, so kPaste is missing from every row. Raise is off for a first
// sibling and Lower for a last one: leader 2 opens its company's list, platoon 7 closes it.
TEST_F(OobEditCommandsTest, EnablingBySelection) {
    Load();
    struct Case {
        int selected; // -1 the root
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {-1, {kAdd, kPicture, kFixIndexing, kAbout}},
        {1, {kAdd, kEdit, kDelete, kCopy, kLower, kPicture, kFixIndexing, kAbout}},
        {2, {kEdit, kDelete, kCopy, kLower, kPicture, kFixIndexing, kAbout}},
        {7, {kAdd, kEdit, kDelete, kCopy, kRaise, kPicture, kFixIndexing, kAbout}},
        {10, {kEdit, kDelete, kCopy, kRaise, kPicture, kFixIndexing, kAbout}},
    };
    // The vectors are compared element by element, so the rows above must name their commands in
    // this order.
    const int all[] = {kAdd,   kEdit,  kDelete,  kCopy,        kPaste,
                       kRaise, kLower, kPicture, kFixIndexing, kAbout};
    for (const Case& c : cases) {
        Select(c.selected);
        std::vector<int> enabled;
        for (int id : all)
            if (commands.IsEnabled(id))
                enabled.push_back(id);
        EXPECT_EQ(enabled, c.enabled) << c.selected;
    }
    // No selection is not the same as the root selected: the root allows Add and Picture, no
    // selection allows neither.
    tree.Select(nullptr);
    EXPECT_FALSE(commands.IsEnabled(kAdd));
    EXPECT_FALSE(commands.IsEnabled(kPicture));
}

TEST_F(OobEditCommandsTest, PasteEnablingBySideAndLevel) {
    Load();
    // The clipboard stays the same for all the rows; only the selected target changes.
    Select(3); // an American platoon on the clipboard
    commands.Copy();
    struct Case {
        int selected;
        bool enabled;
    };
    const Case cases[] = {
        {-1, true}, // the top level takes anything
        {1, true},  // a company of the same side
        {7, false}, // a platoon under a platoon
        {8, false}, // a company of the other side
        {4, false}, // a unit
    };
    for (const Case& c : cases) {
        Select(c.selected);
        EXPECT_EQ(commands.IsEnabled(kPaste), c.enabled) << c.selected;
    }
}

// The two adds take ids 11 and 12 from the counter, which leaves 13 as the next free one.
TEST_F(OobEditCommandsTest, AddAFormationAtTheTopAndAUnitUnderAPlatoon) {
    Load();
    Select(-1);
    dialogs.units.push_back([](UnitChoice& c) {
        c.nation = 27;
        c.category = 3;
        c.name = "2nd\nBattalion";
        return true;
    });
    commands.Add();
    Select(7);
    dialogs.units.push_back([](UnitChoice& c) {
        c.nation = 15;
        // Category 6 is a single unit, whose sort is given by kind, here 1 for a squad; the first
        // answer's category 3 is a battalion and needs no kind.
        c.category = 6;
        c.kind = 1;
        c.name = "New Squad";
        c.strength = 7;
        c.quality = 5;
        c.picture = 3;
        return true;
    });
    commands.Add();
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(oob.NextFreeId(), 13);
    // The squad's line reads id 12, strength 7, quality 5, picture 3, then the name, and must
    // stand inside platoon 7's block.
    const std::string text = Written();
    EXPECT_NE(text.find("    P 7 2nd Platoon\n        Begin\n        S 12 7 5 3 New Squad\n"),
              std::string::npos)
        << text;
    // A line end in the name would split the node's line.
    EXPECT_NE(text.find("South-Kalvaroese B 11 2nd Battalion\n"), std::string::npos) << text;
    EXPECT_EQ(tree.Dump(), Rebuilt());
    // Quality letters run downward from 7 for A+, so 6 is A and 5 is B.
    EXPECT_EQ(ChildLabels(7), std::vector<std::string>{"New Squad (Strength 7, Quality B)"});
}

TEST_F(OobEditCommandsTest, AddAVehicleGivesItsMountedWeaponsIdsOfItsOwn) {
    Load();
    Select(9);
    ChooseTheSecondVehicle();
    commands.Add();
    const OobNode* tank = oob.FindNode(11);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->Name(), "Tank");
    const auto& mounted = *tank->AsUnit()->MountedWeapons();
    ASSERT_EQ(mounted.Count(), 1u);
    // A mounted weapon's id is derived from its vehicle's: -16 * 11 - 2 = -178. Being negative, it
    // stays clear of the ids the counter gives out. The formula would turn a vehicle id of -1 into
    // 14, the id looked up below.
    EXPECT_EQ(mounted.Head()->value->Id(), -16 * 11 - 2);
    // The weapon's parent is the platoon that holds the tank, not the tank.
    EXPECT_EQ(mounted.Head()->value->Parent(), oob.FindNode(9));
    // Nothing answers to the id a vehicle's weapons have before it has an id.
    EXPECT_EQ(oob.FindNode(14), nullptr);
}

TEST_F(OobEditCommandsTest, AddsThatWouldWriteAnUnreadableFileAreRefused) {
    Load();
    // The text holds the next free id as well as the nodes, so comparing it also shows that a
    // refused add uses up no id.
    const std::string before = Written();
    Select(3);
    dialogs.units.push_back([](UnitChoice& c) { // no nation
        c.nation = -1;
        c.category = 6;
        c.kind = 1;
        return true;
    });
    dialogs.units.push_back([](UnitChoice& c) { // a weapon without record
        c.nation = 15;
        c.category = 6;
        c.kind = 3;
        return true;
    });
    dialogs.units.push_back([](UnitChoice& c) { // cancelled
        c.nation = 15;
        return false;
    });
    // Each Add takes the next answer from the queue, so the three cases run in the order they were
    // pushed.
    for (int i = 0; i < 3; ++i)
        commands.Add();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(modified, 0);
}

TEST_F(OobEditCommandsTest, EditAUnit) {
    Load();
    Select(6);
    dialogs.units.push_back([this](UnitChoice& c) {
        c.nation = 5;
        c.name = "Mortar";
        c.kind = 3;
        c.strength = 2;
        c.weapon = &*std::next(oob.Weapons().begin());
        return true;
    });
    commands.Edit();
    const OobNode* weapon = oob.FindNode(6);
    EXPECT_EQ(weapon->Nation(), 5);
    EXPECT_EQ(weapon->AsUnit()->WeaponRecord()->name, "Mortar");
    // Crew and the indirect mark come from the newly chosen weapon record, the strength from the
    // dialog.
    EXPECT_EQ(tree.Label(ItemOf(6)), "Mortar (Strength 2, Crew 3, Indirect)");
    // The image is 11 plus the nation, 16 here, as for a top formation, although the weapon stands
    // inside a platoon. Its nation 5 now differs from the platoon's 15.
    EXPECT_EQ(tree.Image(ItemOf(6)), 11 + 5);
    EXPECT_EQ(tree.Dump(), Rebuilt());
    EXPECT_EQ(modified, 1);
}

TEST_F(OobEditCommandsTest, EditAFormationsNationAnsweredYesAndNo) {
    // Load at the start of each pass brings back the unedited nodes, so the second answer does not
    // meet the first one's changes.
    for (MessageResult answer : {MessageResult::Yes, MessageResult::No}) {
        SCOPED_TRACE(answer == MessageResult::Yes ? "yes" : "no");
        Load();
        Select(3);
        // The question comes up inside Edit, so its answer must be queued before the command runs.
        prompts.Script(answer);
        dialogs.orgs.push_back([](OrgChoice& c) {
            c.nation = 21; // American-Airborne
            c.level = 5;
            c.name = "Para Platoon";
            c.quality = 6;
            return true;
        });
        commands.Edit();
        ASSERT_FALSE(prompts.Messages().empty());
        // Messages are kept in a growing list, so the latest one is at the back.
        EXPECT_EQ(prompts.Messages().back().text, "Apply nation change to suborganizations?");
        EXPECT_EQ(prompts.Messages().back().caption, "Edit Option");
        const int childNation = answer == MessageResult::Yes ? 21 : 15;
        EXPECT_EQ(oob.FindNode(3)->Nation(), 21);
        EXPECT_EQ(oob.FindNode(4)->Nation(), childNation);
        EXPECT_EQ(oob.FindNode(6)->Nation(), childNation);
        // Quality reaches the squad, which was loaded with 4, whichever way the nation question is
        // answered.
        EXPECT_EQ(oob.FindNode(4)->AsUnit()->Quality(), 6);
        EXPECT_EQ(oob.FindNode(3)->Name(), "Para Platoon");
        EXPECT_EQ(tree.Dump(), Rebuilt());
    }
}

TEST_F(OobEditCommandsTest, EditAFormationsLevelAndPictureSets) {
    Load();
    // Pictures 0 and 1 become the American default set, 2 and 3 its set a. The commands hold the
    // same catalogue object and see what is read into it here.
    ReadCatalog(catalog, "15\n15\n15a\n15a\n");
    Select(3);
    dialogs.orgs.push_back([](OrgChoice& c) {
        c.nation = 15;
        c.level = 5;
        c.name = "1st Platoon";
        c.pictureSet = 'a';
        return true;
    });
    commands.Edit();
    EXPECT_EQ(catalog.LetterOf(oob.FindNode(4)->AsUnit()->Picture()), 'a');
    EXPECT_EQ(catalog.LetterOf(oob.FindNode(5)->AsUnit()->Picture()), 'a');
    EXPECT_TRUE(prompts.Messages().empty()); // no nation change, no question
    // "Default" re-picks from the default set.
    Select(3);
    dialogs.orgs.push_back([](OrgChoice& c) {
        c.nation = 15;
        c.level = 4;
        c.name = "Now a Company";
        c.pictureSet = '@';
        return true;
    });
    commands.Edit();
    // LetterOf gives '@' for a picture of the default set, the same sign the dialog's choice uses
    // for "Default".
    EXPECT_EQ(catalog.LetterOf(oob.FindNode(4)->AsUnit()->Picture()), '@');
    EXPECT_EQ(oob.FindNode(3)->Level(), 4);
    EXPECT_EQ(tree.Dump(), Rebuilt());
}

// The platoon brings its two squads and the rifle along. The first paste takes ids 11 to 14, the
// second 15 to 18, so the counter ends at 19.
TEST_F(OobEditCommandsTest, CopyThenPasteTwiceGivesFreshIds) {
    Load();
    Select(3);
    commands.Copy();
    // Copying leaves the document as it was and must not mark it as modified.
    EXPECT_EQ(modified, 0);
    Select(1);
    commands.Paste();
    // No Select stands between the two pastes: the second relies on the company still being
    // selected, and both copies must land there.
    commands.Paste();
    // Each paste: four nodes with ids above the copy's largest id.
    EXPECT_EQ(oob.NextFreeId(), 19);
    for (int id = 11; id < 19; ++id)
        EXPECT_NE(oob.FindNode(id), nullptr) << id;
    EXPECT_EQ(ChildLabels(1).size(), 5u);
    EXPECT_EQ(tree.Dump(), Rebuilt());
    std::istringstream in(Written());
    OrderOfBattle again(ObedTestDatabase());
    EXPECT_TRUE(again.Read(in)); // the reader refuses duplicate ids
}

// Delete puts the node on the clipboard, so a Paste after it can move the node.
TEST_F(OobEditCommandsTest, DeleteThenPasteKeepsIdsThenRenumbers) {
    Load();
    Select(5);
    commands.Delete();
    EXPECT_EQ(oob.FindNode(5), nullptr);
    EXPECT_EQ(tree.Selected(), ItemOf(4)); // the previous sibling
    Select(7);
    commands.Paste();
    EXPECT_EQ(oob.FindNode(5)->Parent(), oob.FindNode(7));
    EXPECT_EQ(oob.FindNode(6)->Parent(), oob.FindNode(3)); // the rifle was only indented
    // Id 5 was free again after the delete, so the squad keeps it and the counter stays at 11.
    EXPECT_EQ(oob.NextFreeId(), 11);
    // This time 5 is taken: the new squad gets 11 and the counter moves to 12.
    commands.Paste();
    EXPECT_EQ(oob.NextFreeId(), 12);
    EXPECT_EQ(tree.Dump(), Rebuilt());
    // Deleting a first child selects its parent.
    Select(2);
    commands.Delete();
    EXPECT_EQ(tree.Selected(), ItemOf(1));
}

TEST_F(OobEditCommandsTest, RaiseAndLowerAtTheEndsAndBetween) {
    Load();
    Select(2);
    EXPECT_FALSE(commands.IsEnabled(kRaise));
    commands.Raise(); // nothing happens at the top
    EXPECT_EQ(modified, 0);
    Select(3);
    commands.Lower();
    // Lower swaps the platoon with its next sibling, and the selection goes along with it. Being
    // last now, it can't be lowered further.
    EXPECT_EQ(ChildLabels(1),
              (std::vector<std::string>{"Captain (Quality B)", "2nd Platoon", "1st Platoon"}));
    EXPECT_EQ(tree.Node(tree.Selected()), oob.FindNode(3));
    EXPECT_FALSE(commands.IsEnabled(kLower));
    commands.Raise();
    commands.Raise();
    // The first Raise undoes the Lower, the second takes the platoon past the captain to the top.
    EXPECT_EQ(ChildLabels(1),
              (std::vector<std::string>{"1st Platoon", "Captain (Quality B)", "2nd Platoon"}));
    EXPECT_EQ(tree.Dump(), Rebuilt());
    // One Lower and two Raises count; the refused Raise at the start does not.
    EXPECT_EQ(modified, 3);
    // A top node moves in the top list.
    Select(8);
    commands.Raise();
    EXPECT_EQ(oob.TopNodes().Head()->value->Id(), 8);
    EXPECT_EQ(tree.Dump(), Rebuilt());
}

TEST_F(OobEditCommandsTest, PictureAtTheRootRepicksEveryLeaderAndSquad) {
    Load();
    // Pictures 0..2 American, 3 and 4 its set a.
    ReadCatalog(catalog, "15\n15\n15\n15a\n15a\n");
    // The catalogue has pictures 0 to 4, so 3 lies in set a, 9 past the end and 1 in the default
    // set. A new pick stays in the set the old picture belongs to.
    oob.FindNode(4)->AsUnit()->SetPicture(3); // set a: keeps its set
    oob.FindNode(5)->AsUnit()->SetPicture(9); // outside the catalogue: the default set
    oob.FindNode(2)->AsUnit()->SetPicture(1);
    Select(-1);
    commands.Picture();
    EXPECT_EQ(catalog.LetterOf(oob.FindNode(4)->AsUnit()->Picture()), 'a');
    EXPECT_LT(oob.FindNode(5)->AsUnit()->Picture(), 3);
    EXPECT_LT(oob.FindNode(2)->AsUnit()->Picture(), 3);
    // The whole run counts as one change, however many units got a new picture.
    EXPECT_EQ(modified, 1);
}

TEST_F(OobEditCommandsTest, FixIndexingTellsWhatItDid) {
    // The header gives 2 as the next free id though squad 3 is already there. The fix raises it to
    // 4, one past the largest id.
    Load("1\n2\nAmerican C 1 A\n Begin\n S 3 9 4 2 Squad\n End\n");
    commands.FixIndexing();
    commands.FixIndexing();
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, "All problems with OB indexing fixed");
    EXPECT_EQ(prompts.Messages()[1].text, "No problems found with OB indexing");
    EXPECT_EQ(prompts.Messages()[1].caption, "Fix Order of Battle Indexing");
    // Every busy state begun during the two runs must have been ended again.
    EXPECT_EQ(prompts.BusyDepth(), 0);
    // Only the first run changed something, so only it reports a modification.
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(oob.NextFreeId(), 4);
}

TEST_F(OobEditCommandsTest, TheClipboardOutlivesTheDocumentItCameFrom) {
    Load();
    Select(3);
    commands.Delete();
    ASSERT_NE(commands.Clipboard(), nullptr);
    // The platoon's old parent goes with the old document, so the clipboard's copy must no longer
    // point to it.
    Load(); // Open: the old tree is gone
    EXPECT_EQ(commands.Clipboard()->Parent(), nullptr);
    Select(-1);
    commands.Paste();
    // The newly loaded document has its own nodes 3 to 6, so the four pasted ones are renumbered
    // 11 to 14.
    EXPECT_EQ(oob.NextFreeId(), 15);
    EXPECT_EQ(tree.Dump(), Rebuilt());
}

TEST_F(OobEditCommandsTest, RebuildShowsFlagsAndEchelons) {
    Load();
    EXPECT_EQ(tree.Label(tree.Root()), "Order Of Battle");
    EXPECT_EQ(tree.Selected(), tree.Root());
    // Top formations show their nation's flag, 11 plus the nation. Platoon 3, of its company's
    // nation, shows its level instead: 1 + 5 = 6.
    EXPECT_EQ(tree.Image(ItemOf(1)), 11 + 15);
    EXPECT_EQ(tree.Image(ItemOf(8)), 11 + 25);
    EXPECT_EQ(tree.Image(ItemOf(3)), 1 + 5);
    EXPECT_EQ(tree.Image(ItemOf(10)), 7);
}

} // namespace

TEST_F(OobEditCommandsTest, EveryEditLeavesLookupsByIdAsAWalkOfTheTreeFindsThem) {
    Load();
    // Gives the reference answer by searching the nodes themselves, top node by top node; null
    // means that no node in the tree has the id.
    const auto walk = [this](std::int32_t id) -> const OobNode* {
        for (const auto& node : oob.TopNodes())
            if (const OobNode* found = node->FindById(id))
                return found;
        return nullptr;
    };
    const auto expectLookupsAsWalked = [&](const char* after) {
        // The range takes in the mounted weapons' negative ids, such as -178 for tank 11, and ids
        // that nobody has. Pointers are compared, so finding another node with the same id would
        // fail too.
        for (std::int32_t id = -400; id <= 30; ++id)
            EXPECT_EQ(oob.FindNode(id), walk(id)) << after << ", id " << id;
    };
    expectLookupsAsWalked("loaded");
    Select(9);
    ChooseTheSecondVehicle();
    commands.Add();
    expectLookupsAsWalked("a vehicle added");
    Select(5);
    commands.Delete();
    expectLookupsAsWalked("a squad deleted");
    Select(7);
    commands.Paste();
    expectLookupsAsWalked("pasted with its own ids");
    commands.Paste();
    expectLookupsAsWalked("pasted again, renumbered");
    Select(3);
    commands.Copy();
    Select(1);
    // Squad 5 has left platoon 3 by now, so three nodes are pasted, with ids 13 to 15.
    commands.Paste();
    expectLookupsAsWalked("a platoon copied and pasted");
    Select(3);
    commands.Lower();
    commands.Raise();
    expectLookupsAsWalked("raised and lowered");
    // Twins as a hand-edited file may hold them, then mended.
    oob.FindNode(4)->SetId(2);
    // Leader 2 and the former squad 4 now share id 2. The walk meets the leader first, so FindNode
    // must return the leader as well, and nothing for 4.
    expectLookupsAsWalked("twin ids");
    commands.FixIndexing();
    expectLookupsAsWalked("renumbered by Fix Indexing");
    Select(8);
    // Everything under the company leaves with it, down to the tanks' mounted weapons, and none of
    // those ids may still be found although the clipboard keeps the nodes.
    commands.Delete();
    expectLookupsAsWalked("a top formation deleted");
}
