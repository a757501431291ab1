/*
 * Checks that a tree of formations and units survives being read from text, searched, edited and
 * written back. Text goes through ReadText into an OrderOfBattle, nodes are looked up by id with
 * FindNode or Unit, and WriteText turns the tree into a string that can be compared. The expected
 * values rest on shared pieces: the records of TestDatabase, the two lines of kHead and the
 * fixture files under KV_TEST_DIR. Each test builds its own trees, so none relies on another
 * having run. Tables of cases carry a name or the ids of the row into the failure message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/LeaderNode.h"
#include "common/OrderOfBattle.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"

namespace {

// Builds the database in the order its records refer to each other: the weapons name the load HE,
// and the tank names the weapons MG and Gun. Changing a name here also changes which W and V lines
// the reader accepts.
UnitDatabase TestDatabase() {
    UnitDatabase db;
    std::istringstream loads("5 1 4 0 0 0 0 0 0 0 0 HE\n");
    db.ReadLoads(loads);
    std::istringstream weapons("1 0 1 0 30 1 Rifle\nHE\n"
                               "2 0 2 4 31 1 MG\nHE\n"
                               "3 0 3 8 32 1 Gun\nHE\n");
    db.ReadWeapons(weapons);
    // The truck's crew of 2 and picture 20 reappear as the strength and picture of truck nodes.
    // The tank alone has mounted weapons: the 2 before its name announces the two names below it.
    // The last four records differ only in the seventh number, the picture and the name, which the
    // carrying test relies on.
    std::istringstream vehicles("0 2 12 10 4 0 0 1 20 0 Truck\n"
                                "8 4 8 0 6 0 1 2 21 2 Tank\nMG\nGun\n"
                                "1 3 4 20 9 0 128 0 22 0 Ferry\n"
                                "1 3 4 20 9 0 8 0 23 0 Boat\n"
                                "1 3 4 20 9 0 12 0 24 0 Amphibian\n"
                                "1 3 4 20 9 0 136 0 25 0 Carrier Ship\n");
    db.ReadVehicles(vehicles);
    return db;
}

// A file that cannot be opened gives an empty string and no failure of its own, so callers check
// the read that follows.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns Read's verdict unchecked, because many cases expect a refusal.
bool ReadText(OrderOfBattle& oob, const std::string& text) {
    std::istringstream in(text);
    return oob.Read(in);
}

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns a string.
std::string WriteText(const OrderOfBattle& oob) {
    std::ostringstream out;
    EXPECT_TRUE(oob.Write(out));
    return out.str();
}

// The id must name a unit, not a formation or a missing node: EXPECT_NE records the mismatch but
// does not stop, and the return statement then follows the pointer.
const UnitNode& Unit(const OrderOfBattle& oob, int id) {
    const OobNode* node = oob.FindNode(id);
    EXPECT_NE(node, nullptr) << id;
    EXPECT_NE(node->AsUnit(), nullptr) << id;
    return *node->AsUnit();
}

const std::string kHead = "1\n9\n";

} // namespace

// The vehicle ids in the table follow from the mounted-weapon rule -16 * id - k - 1. For 134217727
// the tank's second weapon gets -2147483635, which still fits 32 bits; for 134217728 the first
// would need -2147483650, which does not. For 268435455 the first wraps to 14, the id of the squad
// in the same row. The truck may have 2147483647 because it mounts nothing.
TEST(OrderOfBattle, ReadOutcomes) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        // Top nodes left after the read, also after a refusal. A node that cannot be parsed is
        // dropped with its whole block while earlier ones stay, so the failed child leaves 1. Bad
        // ids are refused with the nodes still in the tree, so two top nodes with one id leave 2.
        std::size_t topNodes;
        // What the refusal says, in part ("line N, " where the reader stopped).
        const char* why = nullptr;
    } cases[] = {
        {"version and next id only", "1\n0\n", true, 0},
        {"no trailing newline", "1\n0", true, 0},
        {"no next id", "1\n", false, 0, "the version and the next free id"},
        {"ends after Begin", kHead + "German P 1 P\n Begin\n", true, 1},
        {"ends inside the children", kHead + "German P 1 P\nBegin\nS 2 9 4 0 S\n", true, 1},
        {"last line without newline", kHead + "German S 2 9 4 0 Squad", true, 1},
        {"top node without keyword", kHead + "S 2 9 4 0 Squad\n", false, 0,
         "line 3, \"S\" is no nation keyword"},
        {"keyword case matters", kHead + "german S 2 9 4 0 Squad\n", false, 0},
        {"unknown letter", kHead + "German X 2 Squad\n", false, 0, "\"X\" is no node letter"},
        {"letter is a whole word", kHead + "German SS 2 9 4 0 Squad\n", false, 0},
        {"no Begin", kHead + "German P 1 P\nS 2 9 4 0 S\n", false, 0,
         "the block of \"P\" does not start with \"Begin\""},
        {"ends before Begin", kHead + "German P 1 P\n", false, 0},
        {"unknown weapon", kHead + "German W 2 1 Bazooka\n", false, 0,
         "the weapon \"Bazooka\" is not in the unit database (Weapons.dat)"},
        {"unknown vehicle", kHead + "German V 2 1 Jeep\n", false, 0,
         "the vehicle \"Jeep\" is not in the unit database (Vehicles.dat)"},
        {"failed child fails the block",
         kHead + "German S 1 9 4 0 A\nGerman P 2 P\nBegin\nW 3 1 Nope\nEnd\n", false, 1,
         "line 6, the weapon \"Nope\""},
        {"unknown child letter", kHead + "German P 2 P\nBegin\nQ 3 1 Nope\nEnd\n", false, 0,
         "\"Q\" is neither a nation keyword nor a node letter"},
        {"non-number", kHead + "German S x 9 4 0 A\n", false, 0,
         "a squad line that is not \"S id strength quality picture name\""},
        {"two top nodes", kHead + "German S 1 9 4 0 A\nRussian L 2 3 0 B\n", true, 2},
        // Ids name nodes in scenario files: each node its own, from 0 up, and no vehicle
        // whose mounted-weapon ids would wrap round onto those of real nodes.
        {"duplicate top ids", kHead + "German S 1 9 4 0 A\nRussian L 1 3 0 B\n", false, 2,
         "two nodes have the id 1: \"A\" and \"B\""},
        {"child repeats its formation's id", kHead + "German P 1 P\nBegin\nS 1 9 4 0 A\nEnd\n",
         false, 1},
        {"duplicate ids in two formations",
         kHead + "German P 1 P\nBegin\nS 2 9 4 0 A\nEnd\nGerman P 3 P\nBegin\nL 2 3 0 B\nEnd\n",
         false, 2},
        {"negative id", kHead + "German S -5 9 4 0 A\n", false, 1,
         "the node \"A\" has the id -5, below 0"},
        {"id 0", kHead + "German S 0 9 4 0 A\n", true, 1},
        {"mounted ids would wrap", kHead + "German V 268435455 2 Tank\nGerman S 14 9 4 0 A\n",
         false, 2},
        {"highest vehicle id whose mounted ids fit", kHead + "German V 134217727 2 Tank\n", true,
         1},
        {"lowest vehicle id whose mounted ids wrap", kHead + "German V 134217728 2 Tank\n", false,
         1, "the vehicle \"Tank\" has the id 134217728, too high for the ids of its mounted"},
        {"a large id without mounted weapons", kHead + "German V 2147483647 2 Truck\n", true, 1},
        // Strength 0..1000 of squads and weapon nodes, quality 0..7 of squads, leaders and
        // vehicles: anything else is a damaged file.
        {"squad strength -100", kHead + "German S 1 -100 4 0 A\n", false, 0},
        {"squad strength 0 and 1000", kHead + "German S 1 0 4 0 A\nGerman S 2 1000 4 0 B\n", true,
         2},
        {"squad strength 1001", kHead + "German S 1 1001 4 0 A\n", false, 0,
         "a squad of strength 1001 (it may be 0 to 1000)"},
        {"squad quality 99", kHead + "German S 1 9 99 0 A\n", false, 0,
         "a squad of quality 99 (it may be 0 to 7)"},
        {"squad quality -1", kHead + "German S 1 9 -1 0 A\n", false, 0},
        {"squad quality 7", kHead + "German S 1 9 7 0 A\n", true, 1},
        {"leader quality 8", kHead + "German L 1 8 0 B\n", false, 0},
        {"vehicle quality 99", kHead + "German V 1 99 Truck\n", false, 0},
        {"weapon strength INT_MIN", kHead + "German W 1 -2147483648 Rifle\n", false, 0},
        {"weapon strength 1000", kHead + "German W 1 1000 Rifle\n", true, 1},
        {"child squad strength -100", kHead + "German P 1 P\nBegin\nS 2 -100 4 0 A\nEnd\n", false,
         0},
    };
    for (const Case& c : cases) {
        OrderOfBattle oob(TestDatabase());
        EXPECT_EQ(ReadText(oob, c.text), c.ok) << c.name;
        EXPECT_EQ(oob.TopNodes().Count(), c.topNodes) << c.name;
        // Holds for refused texts too: every row starts with version 1, and it is stored even when
        // the next free id is missing.
        EXPECT_EQ(oob.Version(), 1) << c.name;
        // A refusal always says why; a read that succeeded says nothing.
        EXPECT_EQ(oob.ReadFailure().empty(), c.ok) << c.name << ": " << oob.ReadFailure();
        // A row without a message checks only the verdict and the count. The others are matched as
        // a part of the message, so a row can give just the piece it cares about.
        if (c.why) {
            EXPECT_NE(oob.ReadFailure().find(c.why), std::string::npos)
                << c.name << ": " << oob.ReadFailure();
        }
    }
}

// A file that ends inside a formation's block reads (the end closes every open block), and
// says where: the editor holds it cut short. One that ends as the writer ends it says nothing.
TEST(OrderOfBattle, AFileEndingInsideABlockSaysWhere) {
    const std::string nested = kHead + "German D 1 Div\nBegin\n    R 2 Reg\n    Begin\n"
                                       "        S 3 9 4 0 A\n";
    const struct {
        const char* name;
        std::string text;
        // Empty where the reader should have nothing to report.
        std::string unended;
    } cases[] = {
        {"ends after Begin", kHead + "German P 1 Zug\n Begin\n",
         "line 5, the file ends inside the block of \"Zug\" before its \"End\""},
        {"ends inside the children", kHead + "German P 1 Zug\nBegin\nS 2 9 4 0 S\n",
         "line 6, the file ends inside the block of \"Zug\" before its \"End\""},
        {"ends inside a name", kHead + "German P 1 Zug\nBegin\nS 2 9 4 0 Gru",
         "line 5, the file ends inside the block of \"Zug\" before its \"End\""},
        {"the innermost open block is named", nested,
         "line 8, the file ends inside the block of \"Reg\" before its \"End\""},
        {"a block closed, the outer one not", nested + "    End\n",
         "line 9, the file ends inside the block of \"Div\" before its \"End\""},
        {"every block closed", nested + "    End\nEnd\n", ""},
        {"the last End without newline", nested + "    End\nEnd", ""},
        {"a top unit after the blocks", nested + "    End\nEnd\nGerman S 4 9 4 0 B\n", ""},
        {"no nodes", "1\n0\n", ""},
    };
    for (const auto& c : cases) {
        OrderOfBattle oob(TestDatabase());
        EXPECT_TRUE(ReadText(oob, c.text)) << c.name;
        EXPECT_EQ(oob.Unended(), c.unended) << c.name;
        // A second read of a whole file forgets the first's report.
        EXPECT_TRUE(ReadText(oob, nested + "    End\nEnd\n")) << c.name;
        EXPECT_EQ(oob.Unended(), "") << c.name;
    }
    // The sample order of battle as written ends every block.
    OrderOfBattle sample(TestDatabase());
    std::ifstream in(std::string(KV_TEST_DIR) + "/fixtures/oob/sample.oob");
    ASSERT_TRUE(sample.Read(in));
    EXPECT_EQ(sample.Unended(), "");
}

// Reads three times into one object, so that anything left from an earlier read would show: a
// node, an id still found by lookup, or the next free id 9 instead of 5.
TEST(OrderOfBattle, SecondReadReplacesTheFirst) {
    OrderOfBattle oob(TestDatabase());
    ASSERT_TRUE(ReadText(oob, kHead + "German S 1 9 4 0 A\nGerman S 2 9 4 0 B\n"));
    ASSERT_TRUE(ReadText(oob, "1\n5\nRussian L 3 2 0 C\n"));
    ASSERT_EQ(oob.TopNodes().Count(), 1u);
    EXPECT_EQ(oob.FindNode(1), nullptr);
    EXPECT_EQ(oob.FindNode(3)->Name(), "C");
    EXPECT_EQ(oob.NextFreeId(), 5);
    // A failed read also starts from an empty tree.
    EXPECT_FALSE(ReadText(oob, "1\n"));
    EXPECT_TRUE(oob.TopNodes().IsEmpty());
}

// Each kind reads different values from its line and takes the rest elsewhere. A squad reads
// strength, quality and picture; a leader reads quality and picture and counts as strength 1; a
// weapon reads only its strength; a vehicle reads only its quality and has its crew as strength.
TEST(OrderOfBattle, NodeFieldsAndNations) {
    OrderOfBattle oob(TestDatabase());
    // KV_TEST_DIR has to be a string literal macro, as it is joined to the path by literal
    // concatenation.
    ASSERT_TRUE(ReadText(oob, ReadFile(KV_TEST_DIR "/fixtures/oob/sample.oob")));
    EXPECT_EQ(oob.NextFreeId(), 40);
    ASSERT_EQ(oob.TopNodes().Count(), 2u);

    const UnitNode& leader = Unit(oob, 6);
    EXPECT_EQ(leader.Kind(), OobKind::kLeader);
    EXPECT_EQ(leader.Quality(), 5);
    EXPECT_EQ(leader.Picture(), 12);
    EXPECT_EQ(leader.Strength(), 1);
    EXPECT_EQ(leader.Name(), "Lt. Weber");

    const UnitNode& squad = Unit(oob, 7);
    EXPECT_EQ(squad.Kind(), OobKind::kSquad);
    EXPECT_EQ(squad.Strength(), 9);
    EXPECT_EQ(squad.Quality(), 4);
    EXPECT_EQ(squad.Picture(), 3);
    EXPECT_EQ(squad.Name(), "Rifle  Squad"); // only the blank after the last number goes

    const UnitNode& rifle = Unit(oob, 8);
    EXPECT_EQ(rifle.Kind(), OobKind::kWeapon);
    EXPECT_EQ(rifle.Strength(), 2);
    // The line of a weapon has no quality; 4 is what such a node reports, and setting a quality
    // does not change it.
    EXPECT_EQ(rifle.Quality(), 4);
    EXPECT_EQ(rifle.Picture(), 30); // the record's
    ASSERT_NE(rifle.WeaponRecord(), nullptr);
    // Compares pointers, not contents: the node must refer to the very record in the tree's own
    // weapon table, so that table has to stay in place as long as the node is used.
    EXPECT_EQ(rifle.WeaponRecord(), FindWeapon("Rifle", oob.Weapons()));

    const UnitNode& truck = Unit(oob, 9);
    EXPECT_EQ(truck.Kind(), OobKind::kVehicle);
    EXPECT_EQ(truck.Quality(), 3);
    EXPECT_EQ(truck.Strength(), 2); // the record's crew
    EXPECT_EQ(truck.Picture(), 20);
    EXPECT_EQ(truck.VehicleRecord(), FindVehicle("Truck", oob.Vehicles()));

    // Without a keyword a child takes its formation's nation; with one, its own.
    EXPECT_EQ(Unit(oob, 10).Nation(), NationIndex("German"));
    EXPECT_EQ(Unit(oob, 11).Nation(), NationIndex("Italian"));
    EXPECT_EQ(oob.FindNode(20)->Nation(), NationIndex("Russian"));
    EXPECT_EQ(Unit(oob, 21).Nation(), NationIndex("Russian"));

    // Parents and levels.
    EXPECT_EQ(oob.FindNode(5)->Level(), OobLevel::kPlatoon);
    EXPECT_EQ(oob.FindNode(1)->Level(), OobLevel::kDivision);
    EXPECT_EQ(leader.Level(), OobLevel::kUnit);
    EXPECT_EQ(leader.Parent(), oob.FindNode(5));
    EXPECT_TRUE(leader.IsWithin(oob.FindNode(1)));
    // A node counts as within itself, but not within a node that is not above it.
    EXPECT_TRUE(oob.FindNode(3)->IsWithin(oob.FindNode(3)));
    EXPECT_FALSE(oob.FindNode(3)->IsWithin(oob.FindNode(5)));
    EXPECT_FALSE(leader.IsWithin(oob.FindNode(20)));
}

// The same squad stands under a Russian platoon with and without its own keyword: German gives
// nation 0, and without a keyword it inherits the platoon's 5.
TEST(OrderOfBattle, ChildKeywordOverridesTheFormationNation) {
    for (const bool keyword : {true, false}) {
        OrderOfBattle oob(TestDatabase());
        const std::string child = keyword ? "German S 2 9 4 0 S\n" : "S 2 9 4 0 S\n";
        ASSERT_TRUE(ReadText(oob, kHead + "Russian P 1 P\nBegin\n" + child + "End\n"));
        EXPECT_EQ(Unit(oob, 2).Nation(), keyword ? 0 : 5);
    }
}

// A vehicle makes a node for each weapon of its record, with an id worked out from its own: weapon
// k of vehicle id gets -16 * id - k - 1. For the tank with id 3 that is -48 - 1 - 1 = -50 and then
// -51. The ids are negative, so they stay apart from those in files, which start at 0.
TEST(OrderOfBattle, MountedWeapons) {
    OrderOfBattle oob(TestDatabase());
    ASSERT_TRUE(ReadText(oob, kHead + "German P 1 P\nBegin\nV 3 2 Tank\nEnd\n"));
    const UnitNode& tank = Unit(oob, 3);
    ASSERT_NE(tank.MountedWeapons(), nullptr);
    ASSERT_EQ(tank.MountedWeapons()->Count(), 2u);
    const WeaponNode& first = *tank.MountedWeapons()->Head()->value;
    EXPECT_EQ(first.Id(), -50);
    EXPECT_EQ(first.Name(), "MG");
    EXPECT_EQ(first.Strength(), 1);
    EXPECT_EQ(first.Parent(), oob.FindNode(1)); // the vehicle's parent
    EXPECT_EQ(oob.FindNode(-51)->Name(), "Gun");
    // The second mounted weapon must point at the second entry of the vehicle record's own weapon
    // list, so the order of that list decides which id goes with which weapon.
    EXPECT_EQ(oob.FindNode(-51)->AsUnit()->WeaponRecord(),
              &FindVehicle("Tank", oob.Vehicles())->weapons.At(1)->value);
    // Mounted weapons are never written.
    EXPECT_EQ(WriteText(oob), "1\n9\nGerman P 1 P\n    Begin\n    V 3 2 Tank\n    End\n");
    // Ids near the ends of the range wrap instead of overflowing.
    EXPECT_EQ(VehicleNode::MountedWeaponId(0x7fffffff, 1), 14);
    EXPECT_EQ(VehicleNode::MountedWeaponId(-1, 1), 14);
}

namespace {

// The first node of an id as a walk of the whole tree finds it.
const OobNode* WalkFind(const OrderOfBattle& oob, std::int32_t id) {
    // Goes through the top nodes in list order and stops at the first hit, which settles the
    // answer when two nodes share an id. It starts from the tree on each call, so it can serve as
    // the reference for FindNode's index.
    for (const auto& node : oob.TopNodes())
        if (const OobNode* found = node->FindById(id))
            return found;
    return nullptr;
}

// The id must name a formation: the cast gives null for a unit or a missing node, and EXPECT_NE
// reports that without stopping the return.
FormationNode& Formation(OrderOfBattle& oob, int id) {
    auto* f = dynamic_cast<FormationNode*>(oob.FindNode(id));
    EXPECT_NE(f, nullptr) << id;
    return *f;
}

// Take and Remove want the list entry, not the node, so it is looked up here by address. Only this
// one list is searched, not the children below it; a node that is not in it gives null.
OobNodeList::Node* EntryOf(OobNodeList& list, const OobNode* node) {
    for (auto* e = list.Head(); e; e = e->next)
        if (e->value.get() == node)
            return e;
    return nullptr;
}

} // namespace

// FindNode answers from an index that must not outlive a change to the tree. Each row builds the
// index, makes one kind of edit and then compares FindNode with a fresh walk. A new operation that
// changes ids, order or membership belongs in this table.
TEST(OrderOfBattle, FindNodeFollowsEveryEditOfTheTree) {
    // A vehicle's mounted weapons, a nested formation, a second top node.
    const std::string tree = kHead + "German C 1 Co\nBegin\nV 3 2 Tank\nS 2 9 4 0 Twin\n"
                                     "P 4 Sub\nBegin\nS 5 9 4 0 Deep\nEnd\nEnd\n"
                                     "Russian L 6 2 0 Later\n";
    std::unique_ptr<OobNode> kept; // a subtree taken out of the tree, as a clipboard holds it
    // Stays empty until the last row reads a tree into it and swaps, so for the other rows the
    // lookups in it must all find nothing.
    OrderOfBattle other(TestDatabase());
    const struct {
        const char* what;
        std::function<void(OrderOfBattle&)> edit;
    } cases[] = {
        {"twin ids set",
         [](OrderOfBattle& oob) {
             // After these two calls, ids 1 and 5 each name two nodes, and FindNode has to return
             // the one the walk meets first.
             oob.FindNode(2)->SetId(1); // a unit with its formation's id
             oob.FindNode(6)->SetId(5); // a later top node with a deeper unit's
         }},
        {"a subtree taken out and kept",
         [&](OrderOfBattle& oob) {
             OobNodeList& siblings = Formation(oob, 1).Children();
             // The subtree leaves the tree but stays alive in kept, so a stale index would still
             // return a usable node, and only the comparison with the walk reveals it.
             kept = siblings.Take(EntryOf(siblings, oob.FindNode(4)));
         }},
        {"a subtree taken out and freed",
         [](OrderOfBattle& oob) {
             OobNodeList& siblings = Formation(oob, 1).Children();
             // Here the nodes are destroyed, so an index entry left behind would point at freed
             // memory.
             siblings.Remove(EntryOf(siblings, oob.FindNode(4)));
         }},
        {"a renumbered copy pasted",
         [](OrderOfBattle& oob) {
             // Ids 4 and 5 are in use, so the copy needs new ones. Its parent is set by hand
             // before it joins the list of formation 1.
             std::unique_ptr<OobNode> copy = oob.PasteClone(*oob.FindNode(4));
             copy->SetParent(oob.FindNode(1));
             Formation(oob, 1).Children().Append(std::move(copy));
         }},
        {"a copy with the same ids appended at the top",
         [](OrderOfBattle& oob) {
             // The copy repeats ids 1 to 5 and the tank's -50 and -51; since it is appended at the
             // end, lookups must still return the originals.
             oob.TopNodes().Append(oob.CloneSubtree(*oob.FindNode(1), false));
         }},
        {"twins reordered",
         [](OrderOfBattle& oob) {
             oob.FindNode(6)->SetId(2); // the top leader now shares the squad's id
             OobNodeList& top = oob.TopNodes();
             // Only the order changes in this step, yet the answer for id 2 moves from the squad
             // to the leader. An index refreshed on id changes alone would miss it.
             top.MoveBefore(top.Tail(), top.Head()); // and comes first
         }},
        {"renumbered by Fix Indexing",
         [](OrderOfBattle& oob) {
             // Gives FixIndexing both things it has to renumber: a second node with id 2 and a
             // negative id.
             oob.FindNode(6)->SetId(2);
             oob.FindNode(3)->SetId(-7);
             oob.FixIndexing();
         }},
        {"a vehicle's id changed (its mounted weapons follow)",
         [](OrderOfBattle& oob) { oob.FindNode(3)->SetId(8); }},
        {"a vehicle's record changed (its mounted weapons made again)",
         [](OrderOfBattle& oob) {
             auto* vehicle = oob.FindNode(3)->AsUnit();
             // The truck mounts nothing, so -50 and -51 must no longer be found.
             vehicle->SetVehicleRecord(FindVehicle("Truck", oob.Vehicles()));
         }},
        {"a node added at the top",
         [](OrderOfBattle& oob) {
             auto leader = std::make_unique<LeaderNode>(0, nullptr);
             leader->SetId(oob.TakeNextFreeId());
             oob.TopNodes().PushFront(std::move(leader));
         }},
        {"another file read",
         [](OrderOfBattle& oob) { ASSERT_TRUE(ReadText(oob, kHead + "German S 6 9 4 0 New\n")); }},
        {"emptied", [](OrderOfBattle& oob) { oob.Clear(); }},
        {"swapped with another tree",
         [&](OrderOfBattle& oob) {
             ASSERT_TRUE(ReadText(other, kHead + "German P 5 Other\nBegin\nV 9 2 Tank\nEnd\n"));
             other.FindNode(-100); // its index is built too
             // Both trees have an index by now, and each must end up matching the nodes it was
             // swapped with; otherwise lookups would return nodes of the other tree.
             oob.Swap(other);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        OrderOfBattle oob(TestDatabase());
        ASSERT_TRUE(ReadText(oob, tree));
        // Looking up before the edit matters: without an index already built, the edit would have
        // nothing to make stale and the test would prove little.
        for (std::int32_t id = -200; id <= 12; ++id)
            ASSERT_EQ(oob.FindNode(id), WalkFind(oob, id)) << id; // the index is built
        row.edit(oob);
        // The range covers the ids the rows produce. The lowest come from vehicle 9 of the swapped
        // tree, whose weapons are -146 and -147; vehicle 3 renumbered to 8 gives -130 and -131.
        for (std::int32_t id = -200; id <= 12; ++id)
            EXPECT_EQ(oob.FindNode(id), WalkFind(oob, id)) << id;
        for (std::int32_t id = -200; id <= 12; ++id)
            EXPECT_EQ(other.FindNode(id), WalkFind(other, id)) << "the other tree, " << id;
        // Frees the subtree taken out in this row after the comparisons and before oob itself is
        // destroyed.
        kept.reset();
    }
}

// The input has no indentation, so the writer works out who rides with whom from the order and
// kinds of the units. The truck gets the squad and the MG that follow it, the ferry gets the tank,
// while the leader after the first squad starts again at the outer step.
TEST(OrderOfBattle, WriterIndentsCarriedUnitsOneStepDeeper) {
    OrderOfBattle oob(TestDatabase());
    ASSERT_TRUE(ReadText(oob, kHead + "German P 1 Platoon\nBegin\n"
                                      "S 2 9 4 0 Squad\nW 3 1 Rifle\nL 4 3 0 Leader\n"
                                      "V 5 0 Truck\nS 6 9 4 0 Riders\nW 7 1 MG\n"
                                      "V 8 0 Ferry\nV 9 0 Tank\nV 10 0 Boat\n"
                                      "Russian S 11 9 4 0 Guest\nEnd\n"));
    // A nation keyword is written for the top node and for a child whose nation differs from its
    // formation's, so only the Russian guest among the children has one.
    EXPECT_EQ(WriteText(oob), "1\n9\n"
                              "German P 1 Platoon\n"
                              "    Begin\n"
                              "    S 2 9 4 0 Squad\n"
                              "        W 3 1 Rifle\n"
                              "    L 4 3 0 Leader\n"
                              "    V 5 0 Truck\n"
                              "        S 6 9 4 0 Riders\n"
                              "        W 7 1 MG\n"
                              "    V 8 0 Ferry\n"
                              "        V 9 0 Tank\n"
                              "    V 10 0 Boat\n"
                              // The ferry stays the anchor: it carries the squad.
                              "        Russian S 11 9 4 0 Guest\n"
                              "    End\n");
}

// The second writing is compared with the first, not with the fixture, whose blanks and line ends
// may differ. Node values are then compared by id, as equal text alone would not show a value both
// readings got wrong in the tree.
TEST(OrderOfBattle, WriteThenReadGivesTheSameTree) {
    for (const char* file : {"/fixtures/oob/sample.oob", "/fixtures/oob/crlf.oob"}) {
        OrderOfBattle first(TestDatabase());
        ASSERT_TRUE(ReadText(first, ReadFile(std::string(KV_TEST_DIR) + file))) << file;
        const std::string written = WriteText(first);
        OrderOfBattle second(TestDatabase());
        ASSERT_TRUE(ReadText(second, written)) << file;
        EXPECT_EQ(WriteText(second), written) << file;
        for (std::int32_t id = -200; id <= 40; ++id) {
            const OobNode* a = first.FindNode(id);
            const OobNode* b = second.FindNode(id);
            // An id must exist in both trees or in neither; ids found in neither are skipped.
            ASSERT_EQ(a == nullptr, b == nullptr) << id;
            if (!a)
                continue;
            EXPECT_EQ(a->Name(), b->Name()) << id;
            EXPECT_EQ(a->Nation(), b->Nation()) << id;
            EXPECT_EQ(a->Level(), b->Level()) << id;
            EXPECT_EQ(a->Kind(), b->Kind()) << id;
            // Parents are compared by id because the two trees have separate nodes. -99 marks a
            // node without a parent; no formation can have it, since the reader refuses negative
            // ids.
            EXPECT_EQ(a->Parent() ? a->Parent()->Id() : -99, b->Parent() ? b->Parent()->Id() : -99);
            if (a->AsUnit()) {
                EXPECT_EQ(a->AsUnit()->Strength(), b->AsUnit()->Strength()) << id;
                EXPECT_EQ(a->AsUnit()->Quality(), b->AsUnit()->Quality()) << id;
                EXPECT_EQ(a->AsUnit()->Picture(), b->AsUnit()->Picture()) << id;
            }
        }
    }
}

// A carriage return left on a name would do more than look wrong: the weapon's name would match no
// record and the whole read would be refused.
TEST(OrderOfBattle, CarriageReturnsAreNotPartOfNames) {
    OrderOfBattle oob(TestDatabase());
    ASSERT_TRUE(ReadText(oob, ReadFile(KV_TEST_DIR "/fixtures/oob/crlf.oob")));
    EXPECT_EQ(oob.NextFreeId(), 30);
    EXPECT_EQ(oob.FindNode(1)->Name(), "Platoon");
    EXPECT_EQ(oob.FindNode(2)->Name(), "Squad A");
    EXPECT_EQ(oob.FindNode(3)->Name(), "Rifle"); // found in the weapon table
}

TEST(OrderOfBattle, NamesEndingInCarriageReturnsReadBackTheSame) {
    OrderOfBattle first(TestDatabase());
    // The zero bytes are added as a std::string because a literal would end at the first of them.
    // The mixed run of carriage returns and zero bytes must go entirely, leaving just "Name".
    ASSERT_TRUE(ReadText(first, kHead + "German S 4 9 4 0 Name\r\r\r" + std::string(3, '\0') +
                                    "\r\nGerman S 5 9 4 0 B\n"));
    EXPECT_EQ(first.FindNode(4)->Name(), "Name");
    OrderOfBattle second(TestDatabase());
    ASSERT_TRUE(ReadText(second, WriteText(first)));
    EXPECT_EQ(WriteText(second), WriteText(first));
}

// The steps share one tree and change it as they go, so their order matters: the lookups by name
// and id come before the truck is bound to another record.
TEST(OrderOfBattle, TreeOperations) {
    OrderOfBattle oob(TestDatabase());
    ASSERT_TRUE(ReadText(oob, ReadFile(KV_TEST_DIR "/fixtures/oob/sample.oob")));
    // Colour formations: top nodes and children of a battalion or higher.
    struct Colour {
        int id;
        bool colour;
    } colours[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {20, true}, {6, false}};
    for (const Colour& c : colours)
        EXPECT_EQ(oob.FindNode(c.id)->IsColourFormation(), c.colour) << c.id;

    // The largest id in the first top node's subtree only; nodes 20 and 21 belong to the second
    // one and do not count.
    EXPECT_EQ(oob.TopNodes().Head()->value->MaxId(), 11);
    EXPECT_EQ(oob.FindNode(9)->MaxId(), 9);

    PtrList<OobNode> found;
    found.Append(oob.FindNode(1)); // emptied first
    oob.FindByName("Squad", found);
    std::vector<int> ids;
    for (const OobNode* n : found)
        ids.push_back(n->Id());
    // The name is matched as a part: node 7 is called "Rifle  Squad". The ids also fix the order
    // of the results.
    EXPECT_EQ(ids, (std::vector<int>{7, 10, 11}));
    oob.FindByName("Gun", found); // mounted weapons are not searched
    EXPECT_TRUE(found.IsEmpty());

    // Quality goes to every unit of a formation; weapons ignore it.
    oob.FindNode(5)->SetQuality(7);
    EXPECT_EQ(Unit(oob, 6).Quality(), 7);
    EXPECT_EQ(Unit(oob, 9).Quality(), 7);
    EXPECT_EQ(Unit(oob, 8).Quality(), 4);

    // Nation goes to the whole subtree; a vehicle's mounted weapons follow their vehicle.
    oob.FindNode(20)->SetNation(8);
    EXPECT_EQ(Unit(oob, 21).Nation(), 8);
    // The id is -16 * 21 - 1 - 1 = -338, so this also shows that the weapon is found under its
    // vehicle's id.
    EXPECT_EQ(oob.FindNode(VehicleNode::MountedWeaponId(21, 1))->Nation(), 8);

    // Setters that a kind ignores.
    UnitNode& leader = *oob.FindNode(6)->AsUnit();
    // A leader has no strength of its own to change, so the call leaves it at 1.
    leader.SetStrength(5);
    EXPECT_EQ(leader.Strength(), 1);
    UnitNode& truck = *oob.FindNode(9)->AsUnit();
    truck.SetPicture(99);
    EXPECT_EQ(truck.Picture(), 20);
    EXPECT_EQ(KindBoxPicture(&truck), 42);
    EXPECT_EQ(KindBoxPicture(&leader), 44);
    // Binding to another record takes its name and rebuilds the mounted weapons.
    truck.SetVehicleRecord(FindVehicle("Tank", oob.Vehicles()));
    EXPECT_EQ(truck.Name(), "Tank");
    EXPECT_EQ(truck.MountedWeapons()->Count(), 2u);
    // Without a record the node keeps the name it took from the last one, but there is no crew to
    // report, so the strength falls back to 1.
    truck.SetVehicleRecord(nullptr);
    EXPECT_EQ(truck.Name(), "Tank");
    EXPECT_EQ(truck.Strength(), 1);
}

// The two questions are independent. Carrying has a direction: the ferry carries the truck, not
// the other way round. The stack class gives the carrier ship and the ferry the same answer both
// ways. A pair can satisfy both, as those two do, or neither, as the ferry and the boat.
TEST(OrderOfBattle, CanCarryAndSameStackClass) {
    OrderOfBattle oob(TestDatabase());
    ASSERT_TRUE(ReadText(oob, kHead + "German P 1 P\nBegin\n"
                                      "V 2 0 Truck\nV 3 0 Ferry\nV 4 0 Boat\nV 5 0 Amphibian\n"
                                      "V 6 0 Carrier Ship\nS 7 9 4 0 S\nL 8 3 0 L\nW 9 1 Rifle\n"
                                      "End\n"));
    auto n = [&](int id) { return oob.FindNode(id); };
    struct Case {
        // a is the carrier and b the load.
        int a, b;
        bool carry, same;
    } cases[] = {
        {2, 7, true, false},  {2, 9, true, false}, {2, 3, false, false}, {3, 2, true, false},
        {3, 4, false, false}, {3, 5, true, false}, {6, 3, true, true},   {3, 6, false, true},
        {7, 9, true, false},  {8, 9, true, false}, {7, 8, false, true},  {7, 2, false, false},
        {9, 7, false, false}, {9, 9, false, true}, {2, 4, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanCarry(n(c.a), n(c.b)), c.carry) << c.a << " carries " << c.b;
        EXPECT_EQ(SameStackClass(n(c.a), n(c.b)), c.same) << c.a << " with " << c.b;
    }
    // A vehicle node without a record counts by kind.
    VehicleNode bare(0, nullptr);
    // With no record to consult, the node answers as the plain truck does: it takes a squad,
    // refuses another vehicle and stacks with one.
    EXPECT_TRUE(CanCarry(&bare, n(7)));
    EXPECT_FALSE(CanCarry(&bare, n(2)));
    EXPECT_TRUE(SameStackClass(&bare, n(2)));
}

// Refusing very deep nesting keeps a damaged file from driving the reader, and later walks of the
// tree, down without limit. The test fixes only that the limit lies above 40 levels and below
// 100000.
TEST(OrderOfBattle, DeepNestingIsRefused) {
    std::string text = kHead;
    for (int i = 0; i < 100000; ++i)
        text += "German P 1 P\nBegin\n";
    OrderOfBattle oob(TestDatabase());
    EXPECT_FALSE(ReadText(oob, text));
    std::string ok = kHead;
    // The ids run from 0 to 39 because the reader refuses duplicates, which would hide the answer
    // about depth. The blocks are left open on purpose, as the end of the file closes them.
    for (int i = 0; i < 40; ++i)
        ok += "German P " + std::to_string(i) + " P\nBegin\n";
    EXPECT_TRUE(ReadText(oob, ok));
}
