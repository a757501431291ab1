// The order of battle's editing operations: copies of subtrees and their ids, the paste
// copy, the index repair, and the mounted weapons following their vehicle.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/FormationNode.h"
#include "common/OrderOfBattle.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"

namespace {

UnitDatabase EditDatabase() {
    UnitDatabase db;
    std::istringstream loads("5 1 4 0 0 0 0 0 0 0 0 HE\n");
    db.ReadLoads(loads);
    std::istringstream weapons("1 0 1 0 30 1 Rifle\nHE\n"
                               "2 0 2 4 31 1 MG\nHE\n"
                               "3 0 3 8 32 1 Gun\nHE\n");
    db.ReadWeapons(weapons);
    std::istringstream vehicles("8 4 8 0 6 0 1 2 21 2 Tank\nMG\nGun\n");
    db.ReadVehicles(vehicles);
    return db;
}

// A company (id 1) of nation 15 with a platoon (2) holding a squad (3), a tank (4) and a
// rifle (5); next free id 6.
const char* const kCompany = "1\n6\n"
                             "American C 1 A Company\n"
                             "    Begin\n"
                             "    P 2 1st Platoon\n"
                             "        Begin\n"
                             "        S 3 9 4 2 Rifle Squad\n"
                             "        V 4 5 Tank\n"
                             "            W 5 3 Rifle\n"
                             "        End\n"
                             "    End\n";

class OrderOfBattleEditTest : public ::testing::Test {
protected:
    OrderOfBattleEditTest() : oob(EditDatabase()) {}
    void Load(const std::string& text) {
        std::istringstream in(text);
        oob.Read(in);
    }
    std::string Written() const {
        std::ostringstream out;
        EXPECT_TRUE(oob.WriteFile(out));
        return out.str();
    }
    FormationNode& Top() { return static_cast<FormationNode&>(*oob.TopNodes().Head()->value); }
    OrderOfBattle oob;
};

TEST_F(OrderOfBattleEditTest, CloneWithoutRenumberKeepsIdsAndValues) {
    Load(kCompany);
    std::unique_ptr<OobNode> copy = oob.CloneSubtree(Top(), false);
    oob.TopNodes().Append(std::move(copy));
    const std::string text = Written();
    // The copy writes the same lines as the original.
    const std::string original = std::string(kCompany).substr(4);
    EXPECT_EQ(text, "1\n6\n" + original + original);
}

TEST_F(OrderOfBattleEditTest, CloneIdRenumbersOnlyIdsInUse) {
    Load(kCompany);
    EXPECT_EQ(oob.CloneId(3, true), 6); // in use: the next free id
    EXPECT_EQ(oob.NextFreeId(), 7);
    EXPECT_EQ(oob.CloneId(40, true), 40); // free: kept, next free raised above it
    EXPECT_EQ(oob.NextFreeId(), 41);
    EXPECT_EQ(oob.CloneId(3, false), 3);
    EXPECT_EQ(oob.NextFreeId(), 41);
}

TEST_F(OrderOfBattleEditTest, PasteCloneOfACopyGetsFreshIdsAboveTheClipboard) {
    Load(kCompany);
    oob.SetNextFreeId(2); // below the clipboard's largest id
    std::unique_ptr<OobNode> clipboard = oob.CloneSubtree(Top(), false);
    oob.SetNextFreeId(2);
    std::unique_ptr<OobNode> pasted = oob.PasteClone(*clipboard);
    EXPECT_EQ(pasted->Id(), 6);
    EXPECT_EQ(pasted->MaxId(), 10);
    EXPECT_EQ(oob.NextFreeId(), 11);
}

TEST_F(OrderOfBattleEditTest, MountedWeaponsFollowTheVehiclesIdParentAndNation) {
    Load(kCompany);
    auto* tank = static_cast<VehicleNode*>(oob.FindNode(4));
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(tank->MountedWeapons()->Count(), 2u);
    EXPECT_EQ(oob.FindNode(-66), tank->MountedWeapons()->At(0)->value.get());

    // A vehicle made before its id is set: the mounted weapons must not keep 15 - k.
    VehicleNode fresh(15, nullptr);
    fresh.SetVehicleRecord(&*oob.Vehicles().begin());
    EXPECT_EQ(fresh.MountedWeapons()->At(0)->value->Id(), 14);
    FormationNode platoon(25, nullptr, 5);
    fresh.SetId(10);
    fresh.SetParent(&platoon);
    fresh.SetNation(25);
    for (std::int32_t k = 1; k <= 2; ++k) {
        const WeaponNode& weapon = *fresh.MountedWeapons()->At(std::size_t(k - 1))->value;
        EXPECT_EQ(weapon.Id(), -16 * 10 - k - 1);
        EXPECT_EQ(weapon.Parent(), &platoon);
        EXPECT_EQ(weapon.Nation(), 25);
    }
}

TEST_F(OrderOfBattleEditTest, FixIndexingCases) {
    struct Case {
        const char* name;
        std::string file;
        bool fixes;
        std::int32_t nextFree;
        std::vector<std::int32_t> ids; // the ids of the walk after the fix
    };
    const std::string body = std::string(kCompany).substr(4);
    const Case cases[] = {
        {"clean", kCompany, false, 6, {1, 2, 3, 4, 5}},
        {"next free below an id", "1\n3\n" + body, true, 6, {1, 2, 3, 4, 5}},
        {"two nodes of id 3",
         "1\n6\nAmerican C 1 A\n Begin\n S 3 9 4 2 One\n S 3 9 4 2 Two\n End\n",
         true,
         7,
         {1, 3, 6}},
        {"a negative id", "1\n6\nAmerican C 1 A\n Begin\n S -5 9 4 2 One\n End\n", true, 7, {1, 6}},
        // Next free ids that the editor cannot number from: below 0, at the top of the
        // range, and above every id but beyond the ids a vehicle's mounted weapons leave.
        {"next free id -5", "1\n-5\n" + body, true, 6, {1, 2, 3, 4, 5}},
        {"next free id 2147483647", "1\n2147483647\n" + body, true, 6, {1, 2, 3, 4, 5}},
        {"next free id 134217728", "1\n134217728\n" + body, true, 6, {1, 2, 3, 4, 5}},
        {"the last next free id the editor gives",
         "1\n134217727\n" + body,
         false,
         134217727,
         {1, 2, 3, 4, 5}},
        // What an editor that handed out such ids wrote: the same id twice at the top of
        // the range, and a vehicle whose mounted weapons' ids pass the range.
        // The first keeps its id, which the reader takes for a squad: only the twin and
        // the next free id change.
        {"two squads of id 2147483647",
         "1\n2147483647\nAmerican C 1 A\n Begin\n S 2147483647 9 4 2 One\n"
         " S 2147483647 9 4 2 Two\n End\n",
         true,
         3,
         {1, 2147483647, 2}},
        {"a vehicle of id 134217728",
         "1\n134217729\nAmerican C 1 A\n Begin\n V 134217728 5 Tank\n End\n",
         true,
         3,
         {1, 2}},
        // Ids beyond the editor's that the reader takes (scenarios may place them) stay
        // as they are: a squad's, and a tank's whose two mounted weapons still fit below
        // it; a tank too high for them gets a new id, numbered after the editor's ids.
        {"a squad and tanks beyond the editor's ids",
         "1\n200000002\nAmerican C 1 A\n Begin\n S 200000000 9 4 2 One\n"
         " V 200000001 5 Tank\n V 134217727 5 Tank\n End\n",
         true,
         3,
         {1, 200000000, 2, 134217727}},
        {"ids beyond the editor's with a next free id it gives",
         "1\n2\nAmerican C 1 A\n Begin\n S 2147483647 9 4 2 One\n End\n",
         false,
         2,
         {1, 2147483647}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file); // the reader refuses duplicates but keeps what it read
        EXPECT_EQ(oob.FixIndexing(), c.fixes);
        EXPECT_EQ(oob.NextFreeId(), c.nextFree);
        std::vector<std::int32_t> ids;
        ids.push_back(Top().Id());
        std::function<void(const FormationNode&)> walk = [&](const FormationNode& f) {
            for (const auto& child : f.Children()) {
                ids.push_back(child->Id());
                if (auto* sub = dynamic_cast<const FormationNode*>(child.get()))
                    walk(*sub);
            }
        };
        walk(Top());
        EXPECT_EQ(ids, c.ids);
        // After a fix the file reads back, its next free id above every id as it is.
        std::istringstream in(Written());
        OrderOfBattle again(EditDatabase());
        EXPECT_TRUE(again.Read(in)) << again.ReadFailure();
        EXPECT_FALSE(again.MendNextFreeId());
        EXPECT_FALSE(oob.FixIndexing());
    }
}

// Whatever next free id the file held and whatever ids the tree holds, the ids handed out
// are new ones the reader takes: a squad under each of them, and a vehicle of the last
// one, write a file that reads back with its next free id in order.
TEST_F(OrderOfBattleEditTest, TheNextFreeIdNeverGivesAnIdTheReaderRefuses) {
    const std::int32_t last = OrderOfBattle::kLastEditorId;
    const std::string body = std::string(kCompany).substr(4);
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::int32_t> taken;
    };
    const Case cases[] = {
        {"ordinary", kCompany, {6, 7, 8}},
        {"-5", "1\n-5\n" + body, {6, 7, 8}},
        {"0", "1\n0\n" + body, {6, 7, 8}},
        {"the highest id", "1\n5\n" + body, {6, 7, 8}},
        {"2147483647", "1\n2147483647\n" + body, {6, 7, 8}},
        {"134217728", "1\n134217728\n" + body, {6, 7, 8}},
        // The last ids: then the lowest ids no node holds.
        {"the last id", "1\n" + std::to_string(last) + "\n" + body, {last, 0, 6}},
        {"past the last id", "1\n" + std::to_string(last + 1) + "\n" + body, {0, 6, 7}},
        {"a node at the last id",
         "1\n0\nAmerican C 1 A\n Begin\n S " + std::to_string(last) + " 9 4 2 One\n End\n",
         {0, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        std::vector<std::int32_t> taken;
        for (std::size_t k = 0; k < c.taken.size(); ++k) {
            const std::int32_t id = oob.TakeNextFreeId();
            taken.push_back(id);
            std::unique_ptr<OobNode> node;
            if (k + 1 < c.taken.size()) {
                std::istringstream line(std::to_string(id) + " 9 4 2 Squad\n");
                node = CreateOobNode(15, String("S"), &Top());
                std::string why;
                ASSERT_TRUE(node->Read(line, oob.Weapons(), oob.Vehicles(), why)) << why;
            } else {
                node = std::make_unique<VehicleNode>(15, &Top());
                node->AsUnit()->SetVehicleRecord(&*oob.Vehicles().begin());
                node->SetId(id);
            }
            Top().Children().Append(std::move(node));
        }
        EXPECT_EQ(taken, c.taken);
        std::istringstream in(Written());
        OrderOfBattle again(EditDatabase());
        ASSERT_TRUE(again.Read(in)) << again.ReadFailure();
        EXPECT_FALSE(again.MendNextFreeId());
    }
}

// The editor's reader mends a next free id it cannot number from; ids beyond the ones it
// gives are not numbered after.
TEST_F(OrderOfBattleEditTest, MendNextFreeIdCases) {
    const std::string body = std::string(kCompany).substr(4);
    struct Case {
        const char* name;
        std::string file;
        bool mended;
        std::int32_t nextFree;
    };
    const std::string beyond = "American C 1 A\n Begin\n S 200000000 9 4 2 One\n End\n";
    const Case cases[] = {
        {"ordinary", kCompany, false, 6},
        {"above every id", "1\n40\n" + body, false, 40},
        {"-5", "1\n-5\n" + body, true, 6},
        {"the highest id", "1\n5\n" + body, true, 6},
        {"2147483647", "1\n2147483647\n" + body, true, 6},
        {"134217728", "1\n134217728\n" + body, true, 6},
        {"empty", "1\n-3\n", true, 0},
        {"a node beyond the editor's ids", "1\n0\n" + beyond, true, 2},
        {"above the editor's ids, below the one beyond", "1\n2\n" + beyond, false, 2},
        {"above the id beyond", "1\n200000001\n" + beyond, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.file);
        ASSERT_TRUE(oob.Read(in)) << oob.ReadFailure();
        EXPECT_EQ(oob.MendNextFreeId(), c.mended);
        EXPECT_EQ(oob.NextFreeId(), c.nextFree);
    }
}

// Paste renumbers every id the reader would refuse or a node holds, keeps the others (also
// beyond the editor's ids), and never gives two copies one id.
TEST_F(OrderOfBattleEditTest, APasteCopyTakesNoIdTheReaderRefuses) {
    Load(kCompany);
    std::istringstream text("1\n0\nAmerican P 7 Clip\n Begin\n S 2147483647 9 4 2 Top\n"
                            " S 9 9 4 2 One\n S 9 9 4 2 Two\n End\n");
    OrderOfBattle source(EditDatabase());
    source.Read(text); // refused for its twin ids, but read whole
    ASSERT_EQ(source.TopNodes().Count(), 1u);
    std::unique_ptr<OobNode> pasted = oob.PasteClone(*source.TopNodes().Head()->value);
    pasted->SetParent(nullptr);
    std::vector<std::int32_t> ids{pasted->Id()};
    for (const auto& child : static_cast<FormationNode&>(*pasted).Children())
        ids.push_back(child->Id());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 2147483647, 9, 10}));
    oob.TopNodes().Append(std::move(pasted));
    std::istringstream in(Written());
    OrderOfBattle again(EditDatabase());
    EXPECT_TRUE(again.Read(in)) << again.ReadFailure();
    EXPECT_FALSE(again.MendNextFreeId());
}

} // namespace
