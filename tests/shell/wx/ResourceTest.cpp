/*
 * Checks the menu and accelerator descriptions, both the program's named resources and short texts
 * given straight to the parsers. Command ids tie the two together: the menu's ids and a fixed set
 * of further ones must cover what the accelerators send. The parser tests mix broken lines with
 * good ones and check what is left.
 */
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>

#include <set>

#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/MenuResource.h"

namespace {

// Commands reached by key or toolbar only: zoom, next stack, the keypad moves, the
// computer's step-delay keys, Move/Fire and the test switch.
const std::set<int> kKeyOnlyCommands = {1500, 1501, 1503, 1601, 1602, 1603, 1604, 1605,
                                        1606, 1701, 1702, 1703, 1704, 1705, 1706};

TEST(ResourceTest, TheMenuBarHasItsMenusInOrder) {
    const MenuResource menu = MenuResource::Load("MainMenu");
    std::vector<std::string> titles;
    for (const auto& m : menu.menus)
        titles.push_back(m.text);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"&File", "&Turn", "&Command", "&Leader", "&Units", "&Info",
                                        "&View", "&Mode", "&A/I", "&Settings", "&Help"}));
    const auto ids = menu.CommandIds();
    // A set drops repeats, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "an id twice";
    for (int id = 1201; id <= 1221; ++id)
        EXPECT_FALSE(menu.PlainText(id).empty()) << id;
    for (int id = 1301; id <= 1305; ++id)
        EXPECT_FALSE(menu.PlainText(id).empty()) << id;
    EXPECT_EQ(menu.PlainText(1212), "Complete Toolbar");
    EXPECT_EQ(menu.PlainText(1221), "Optional Rules...");

    // The bar is never attached to a frame, which would own it, so the test has to delete it.
    std::unique_ptr<wxMenuBar> bar(menu.CreateMenuBar());
    EXPECT_EQ(bar->GetMenuCount(), 11u);
    wxMenuItem* outlines = bar->FindItem(1210);
    ASSERT_NE(outlines, nullptr);
    EXPECT_TRUE(outlines->IsCheckable());
    EXPECT_NE(bar->FindItem(1305), nullptr); // in the Initial View submenu
}

TEST(ResourceTest, EveryAcceleratorIsACommand) {
    const auto ids = MenuResource::Load("MainMenu").CommandIds();
    std::set<int> commands(ids.begin(), ids.end());
    commands.insert(kKeyOnlyCommands.begin(), kKeyOnlyCommands.end());
    const AcceleratorResource accel = AcceleratorResource::Load("ProgramAccel");
    EXPECT_EQ(accel.entries.size(), 44u);
    for (const auto& e : accel.entries)
        EXPECT_TRUE(commands.count(e.command)) << e.command;
    EXPECT_TRUE(accel.CreateTable().IsOk());
}

TEST(ResourceTest, AcceleratorKeysAndModifiers) {
    // Of the nine lines one is a comment and four are dropped: F13 and Bogus are not accepted as
    // keys, Alt+ has a modifier but no key, and the last line has a single field. The kept entries
    // stay in order, so Q is at index 3.
    const auto r = AcceleratorResource::Parse("# comment\nCtrl+Alt+T 1706\nNum7 1604\nF10 1406\n"
                                              "Q 1\nF13 2\nBogus 3\nAlt+ 4\n1\n");
    ASSERT_EQ(r.entries.size(), 4u);
    EXPECT_TRUE(r.entries[0].ctrl && r.entries[0].alt && !r.entries[0].shift);
    EXPECT_EQ(r.entries[0].key, 'T');
    EXPECT_EQ(r.entries[1].key, WXK_NUMPAD7);
    EXPECT_EQ(r.entries[2].key, WXK_F10);
    EXPECT_EQ(r.entries[3].command, 1);
}

TEST(ResourceTest, AMalformedMenuTextLosesOnlyItsBadLines) {
    // Item 5 stands outside a menu, the first end closes nothing and x is no number. Neither menu
    // has its end, yet both are kept: Sub nests in A, which leaves one top menu with the ids 7 and
    // 8.
    const auto r = MenuResource::Parse("item 5 \"outside\"\nend\nmenu \"A\"\nitem x \"bad\"\n"
                                       "item 7 \"&Seven\"\nmenu \"Sub\"\ncheck 8 \"Eight\"\n");
    ASSERT_EQ(r.menus.size(), 1u);
    EXPECT_EQ(r.CommandIds(), (std::vector<int>{7, 8}));
    EXPECT_EQ(r.PlainText(7), "Seven");
}

} // namespace
