// Seeded random editing sessions on the demo order of battle: after every command the tree
// equals a fresh build, every id is unique and finds its own node, and the file writes,
// reads and writes again byte for byte.
#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "CommandFixture.h"
#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "obed/ObedCommand.h"

namespace {

// Runs random editor commands and checks the result of each against a tree and a document built
// independently. One document, tree and command object serve all seeds; each seed reads the demo
// text again and restarts the generator with its number. Within a step the order matters: an item
// is selected, the answers are scripted to suit it, and only then does the command run.
const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

UnitDatabase RunFolderDatabase() {
    UnitDatabase db;
    db.ReadFiles(kRunDir);
    return db;
}

// A file that cannot be opened gives an empty string, so the caller has to test for that.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OobEditPropertyTest : public ::testing::Test {
protected:
    OobEditPropertyTest()
        : seeds(ScopedSeedProvider::Counting(5)), oob(RunFolderDatabase()),
          commands(oob, catalog, tree, dialogs) {
        Prompts::Install(&prompts);
        catalog.Load(kRunDir);
    }
    // The body runs before the members are destroyed, so the installed pointer never outlives
    // prompts.
    ~OobEditPropertyTest() override { Prompts::Install(nullptr); }

    std::vector<TreeItem> Items() const {
        std::vector<TreeItem> items;
        // A std::function, because the lambda calls itself. The root goes in first, so the list is
        // never empty.
        std::function<void(TreeItem)> walk = [&](TreeItem item) {
            items.push_back(item);
            for (TreeItem c = tree.FirstChild(item); c; c = tree.NextSibling(c))
                walk(c);
        };
        walk(tree.Root());
        return items;
    }

    template <class T>
    const T& Pick(const IntrusiveList<T>& list) {
        // The list must not be empty: with n of 0, n - 1 wraps to the largest size_t.
        const std::size_t n = list.Count();
        return list.At(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng))->value;
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Prepares an answer for both dialogs and for a prompt, whichever command follows. The lambdas
    // capture the drawn values by copy because they run after this function has returned.
    void ScriptDialogs() {
        dialogs.units.clear();
        dialogs.orgs.clear();
        const OobNode* node = tree.Node(tree.Selected());
        const int nation = node ? node->Nation() : (Between(0, 1) ? 15 : 25);
        // At least one level below the selected node: a company, level 4, gives 5 or 6. The cap at
        // 6 keeps the lower bound from passing the upper.
        const int category = Between(node ? std::min(node->Level() + 1, 6) : 0, 6);
        const int kind = Between(0, 3);
        const WeaponRecord* weapon = &Pick(oob.Weapons());
        const VehicleRecord* vehicle = &Pick(oob.Vehicles());
        const int strength = Between(1, 12), quality = Between(1, 7), picture = Between(0, 59);
        dialogs.units.push_back([=](UnitChoice& c) {
            c.nation = nation;
            // A selected unit keeps category 6 and its own kind, as the unit dialog disables both
            // controls when editing.
            c.category = node && node->IsUnit() ? 6 : category;
            c.kind = node && node->IsUnit() ? node->Kind() : kind;
            c.name = "Unit " + std::to_string(strength);
            c.strength = strength;
            c.quality = quality;
            c.picture = picture;
            c.weapon = weapon;
            c.vehicle = vehicle;
            return true;
        });
        const int orgNation = Between(0, 1) ? nation : (NationSide(nation) == 0 ? 21 : 26);
        const int orgQuality = Between(-1, 6);
        // A zero character, '@' for the default set, or the letter a.
        const char set = "\0@a"[Between(0, 2)];
        dialogs.orgs.push_back([=](OrgChoice& c) {
            c.nation = orgNation;
            c.level = node ? node->Level() : 0;
            c.name = "Formation " + std::to_string(orgQuality);
            c.quality = orgQuality;
            c.pictureSet = set;
            return true;
        });
        prompts.Script(Between(0, 1) ? MessageResult::Yes : MessageResult::No);
    }

    // A failed ASSERT leaves only this function, so the caller has to ask HasFatalFailure
    // afterwards.
    void CheckInvariants(const std::string& step) {
        SCOPED_TRACE(step);
        MemoryTreeView fresh;
        // A second command object over the same document fills an empty view, giving the tree that
        // the step by step updates must match.
        OobEditCommands other(oob, catalog, fresh, dialogs);
        other.RebuildTree();
        ASSERT_EQ(tree.Dump(), fresh.Dump());
        std::set<std::int32_t> ids;
        std::function<void(const OobNode&)> walk = [&](const OobNode& node) {
            EXPECT_TRUE(ids.insert(node.Id()).second) << "duplicate id " << node.Id();
            EXPECT_EQ(oob.FindNode(node.Id()), &node) << node.Id();
            EXPECT_LT(node.Id(), oob.NextFreeId());
            if (auto* f = dynamic_cast<const FormationNode*>(&node))
                for (const auto& child : f->Children())
                    walk(*child);
        };
        for (const auto& top : oob.TopNodes())
            walk(*top);
        std::ostringstream first;
        ASSERT_TRUE(oob.WriteFile(first));
        OrderOfBattle again(RunFolderDatabase());
        std::istringstream in(first.str());
        ASSERT_TRUE(again.Read(in)) << first.str();
        std::ostringstream second;
        ASSERT_TRUE(again.WriteFile(second));
        // Compared with its own second writing, not with the demo, which the commands may have
        // changed by now.
        ASSERT_EQ(first.str(), second.str());
    }

    ScopedSeedProvider seeds;
    OrderOfBattle oob;
    UnitPictureCatalog catalog;
    MemoryTreeView tree;
    ScriptedOobDialogs dialogs;
    ScriptedPrompts prompts;
    OobEditCommands commands;
    std::mt19937 rng;
};

TEST_F(OobEditPropertyTest, RandomCommandsKeepTreeIdsAndFileInStep) {
    using namespace ObedCommand;
    const std::string demo = FileText(kRunDir + "/demo.oob");
    ASSERT_FALSE(demo.empty()) << "the run folder has no demo.oob";
    const int commandIds[] = {kAdd,   kEdit,  kDelete,  kCopy,       kPaste,
                              kRaise, kLower, kPicture, kFixIndexing};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        std::istringstream in(demo);
        ASSERT_TRUE(oob.Read(in));
        // From the second seed on, the tree still refers to the former document's nodes after
        // Read, so both calls come before its next use.
        commands.DocumentReplaced();
        commands.RebuildTree();
        CheckInvariants("start");
        for (int step = 0; step < 120; ++step) {
            const std::vector<TreeItem> items = Items();
            tree.Select(items[std::size_t(Between(0, int(items.size()) - 1))]);
            const int id = commandIds[Between(0, 8)];
            ScriptDialogs();
            commands.Run(id);
            CheckInvariants("step " + std::to_string(step) + " command " + std::to_string(id));
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
