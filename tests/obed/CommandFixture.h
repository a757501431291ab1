/*
 * Runs the editing commands against an order of battle and a tree held in memory, so no window is
 * needed. A test calls Load, then Select, queues the answers that dialogs and prompts will ask
 * for, and runs a command. The outcome is read from the nodes, the written text and the tree,
 * which should equal one built anew from the same data.
 */
#pragma once
// The editing commands on a small order of battle, with the tree in memory, dialogs and
// message boxes answered from scripts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ObedFixture.h"
#include "common/SeedSource.h"
#include "obed/MemoryTreeView.h"
#include "obed/OobEditCommands.h"
#include "platform/Prompts.h"

// An American company (1) with a leader (2), a platoon (3: squads 4 and 5, a rifle 6)
// and a second platoon (7); a North-Kalvaroese company (8) with a platoon (9) and a tank
// (10). Next free id 11.
inline const char* const kSmallOob = "1\n11\n"
                                     "American C 1 A Company\n"
                                     "    Begin\n"
                                     "    L 2 5 0 Captain\n"
                                     "    P 3 1st Platoon\n"
                                     "        Begin\n"
                                     "        S 4 9 4 2 Rifle Squad\n"
                                     "        S 5 8 3 3 Weapons Squad\n"
                                     "            W 6 1 Rifle\n"
                                     "        End\n"
                                     "    P 7 2nd Platoon\n"
                                     "        Begin\n"
                                     "        End\n"
                                     "    End\n"
                                     "North-Kalvaroese C 8 1st Company\n"
                                     "    Begin\n"
                                     "    P 9 1st Platoon\n"
                                     "        Begin\n"
                                     "        End\n"
                                     "    V 10 0 Tank\n"
                                     "    End\n";

// Members are built in the order declared and destroyed in reverse, so commands stands after the
// order of battle, catalogue, tree and dialogs it is handed.
class CommandFixture : public ::testing::Test {
protected:
    CommandFixture()
        : seeds(ScopedSeedProvider::Counting(11)), oob(ObedTestDatabase()),
          commands(oob, catalog, tree, dialogs) {
        Prompts::Install(&prompts);
        commands.onModified = [this] { ++modified; };
    }
    ~CommandFixture() override {
        // The installed pointer leads to a member, so it is withdrawn here, before the members are
        // destroyed.
        Prompts::Install(nullptr);
        // A dialog opened with no answer left only cancels and counts; this turns the count into a
        // failure.
        EXPECT_EQ(dialogs.unexpected, 0);
    }
    // A failed ASSERT leaves only this function: the test itself goes on, with the tree not
    // rebuilt.
    void Load(const std::string& text = kSmallOob) {
        std::istringstream in(text);
        ASSERT_TRUE(oob.Read(in));
        commands.DocumentReplaced();
        commands.RebuildTree();
    }
    // The item of the node of that id; the root for -1.
    TreeItem ItemOf(int id) const { return Find(tree.Root(), id); }
    void Select(int id) {
        const TreeItem item = ItemOf(id);
        ASSERT_NE(item, nullptr) << id;
        tree.Select(item);
    }
    std::string Written() const {
        std::ostringstream out;
        EXPECT_TRUE(oob.WriteFile(out));
        return out.str();
    }
    // The tree as a fresh build would show it.
    std::string Rebuilt() {
        // The second tree and command object work on the same order of battle, so the test's own
        // tree and selection stay as they are.
        MemoryTreeView fresh;
        OobEditCommands other(oob, catalog, fresh, dialogs);
        other.RebuildTree();
        return fresh.Dump();
    }
    std::vector<std::string> ChildLabels(int id) const {
        std::vector<std::string> labels;
        for (TreeItem c = tree.FirstChild(ItemOf(id)); c; c = tree.NextSibling(c))
            labels.push_back(tree.Label(c));
        return labels;
    }

    ScopedSeedProvider seeds;
    OrderOfBattle oob;
    UnitPictureCatalog catalog;
    MemoryTreeView tree;
    ScriptedOobDialogs dialogs;
    ScriptedPrompts prompts;
    OobEditCommands commands;
    int modified = 0;

private:
    // Searches depth first, a node before its children, so of two nodes with one id the first in
    // tree order is found. The root is matched by its item, which works even if it has no node.
    TreeItem Find(TreeItem item, int id) const {
        if (!item)
            return nullptr;
        const OobNode* node = tree.Node(item);
        if ((id == -1 && item == tree.Root()) || (node && node->Id() == id))
            return item;
        for (TreeItem c = tree.FirstChild(item); c; c = tree.NextSibling(c))
            if (TreeItem found = Find(c, id))
                return found;
        return nullptr;
    }
};
