// Orders through the real chain on a small battle placed on the demo's map: right clicks,
// drags, keys and menu commands, each checked for the battle, the message line, the beep,
// the recorded broadcasts and the effects played.

#include <algorithm>

#include "OrderWindowFixture.h"
#include "common/HexFeature.h"
#include "shell/game/CommandFrame.h"

namespace {

class CommandFrameTest : public OrderWindowTest {
protected:
    static constexpr int kX = 10, kY = 10; // the hot spot of the orders

    void SetUp() override {
        OrderWindowTest::SetUp();
        // Broadcasts go to the sink in the recording mode, which plays as plain play does.
        frame->TestModes().mode = GameMode::kRecord;
        AiControl& b = frame->Battle();
        for (int y = kY - 4; y <= kY + 4; ++y)
            for (int x = kX - 4; x <= kX + 4; ++x) {
                b.map.Cell(x, y).terrain = 0;
                b.features.At(x, y) = 0;
            }
        ClearMap();
        own = TypeOf(Side(), OobKind::kSquad, "Rifle Squad");
        ownWeapon = TypeOf(Side(), OobKind::kWeapon, "Rifle");
        enemy = TypeOf(OtherSide(Side()), OobKind::kSquad);
        enemyWeapon = TypeOf(OtherSide(Side()), OobKind::kWeapon);
        ASSERT_TRUE(own && ownWeapon && enemy && enemyWeapon);
        Place(kX, kY, own);
        Place(kX, kY, ownWeapon);
        frame->CenterOnHex(kX, kY, true);
        RunEventsFor(50);
        SelectAll(kX, kY);
        ClearRecords();
    }
    bool Sent(const char* name) const {
        return std::count(sink.calls.begin(), sink.calls.end(), name) > 0;
    }
    bool Played(const char* name) const {
        return std::count(effects.played.begin(), effects.played.end(), name) > 0;
    }
    const UnitNode *own = nullptr, *ownWeapon = nullptr, *enemy = nullptr, *enemyWeapon = nullptr;
};

TEST_F(CommandFrameTest, ATableOfRightClicksAndDrags) {
    struct Case {
        const char* name;
        std::function<void()> arrange, act;
        HexPos unitsEndIn; // where the own units stand afterwards
        bool refused;      // a refusal on the message line, with a beep
        std::vector<const char*> sent, played;
    };
    const Case cases[] = {
        {"move one hex",
         [] {},
         [&] { RightClickHex(kX, kY - 1); },
         {kX, kY - 1},
         false,
         {"move", "move sound"},
         {"move"}},
        {"move two hexes away is refused",
         [] {},
         [&] { RightClickHex(kX, kY - 2); },
         {kX, kY},
         true,
         {},
         {}},
        {"assault of an adjacent enemy combat hex",
         [&] { Place(kX, kY - 1, enemy); },
         [&] { RightClickHex(kX, kY - 1); },
         {kX, kY},
         false,
         {"assault"},
         {"assault"}},
        {"Ctrl fires instead of moving",
         [&] {
             Place(kX, kY - 2, enemy);
             ctrl = true;
         },
         [&] { RightClickHex(kX, kY - 2); },
         {kX, kY},
         false,
         {"fire", "fire result"},
         {"fire"}},
        {"Ctrl in fire mode moves",
         [&] {
             frame->SetMoveFireMode(false);
             ctrl = true;
         },
         [&] { RightClickHex(kX, kY + 1); },
         {kX, kY + 1},
         false,
         {"move"},
         {"move"}},
        {"a drag moves along a path",
         [] {},
         [&] { DragHex(kX, kY, kX, kY - 2); },
         {kX, kY - 2},
         false,
         {"move"},
         {"move"}},
        {"remote control refuses",
         [&] { frame->TestModes().replaying = true; },
         [&] { RightClickHex(kX, kY - 1); },
         {kX, kY},
         true,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMap();
        Place(kX, kY, own);
        Place(kX, kY, ownWeapon);
        ctrl = false;
        frame->TestModes().replaying = false;
        frame->SetMoveFireMode(true);
        SelectAll(kX, kY);
        c.arrange();
        ClearRecords();
        const int beeps = prompts.Beeps();
        c.act();
        EXPECT_EQ(UnitsAt(c.unitsEndIn.x, c.unitsEndIn.y) >= 2u, true);
        EXPECT_EQ(RefusalShown(), c.refused) << MessageLine();
        EXPECT_EQ(prompts.Beeps() > beeps, c.refused);
        for (const char* s : c.sent)
            EXPECT_TRUE(Sent(s)) << s;
        if (c.sent.empty()) {
            EXPECT_TRUE(sink.calls.empty());
        }
        for (const char* p : c.played)
            EXPECT_TRUE(Played(p)) << p;
    }
    EXPECT_EQ(frame->Battle().turn.side, Side());
}

TEST_F(CommandFrameTest, ADragWithNothingSelectedOnlySelectsTheDropHex) {
    frame->SelectHex(kX + 3, kY);
    ASSERT_TRUE(frame->Panel().SelectedIndexes().empty());
    // Pressing on an empty hex selects nothing there.
    DragHex(kX + 3, kY, kX + 3, kY + 2);
    EXPECT_EQ(frame->Map().HotSpot(), HexPos(kX + 3, kY + 2));
    EXPECT_EQ(UnitsAt(kX, kY), 2u);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_FALSE(RefusalShown()) << MessageLine();
}

TEST_F(CommandFrameTest, KeypadMovesAndAMoveOffTheMap) {
    Command(CommandFrame::kFirstKeypadMove + 4); // 8: north
    EXPECT_EQ(UnitsAt(kX, kY - 1), 2u);
    EXPECT_EQ(frame->Map().HotSpot(), HexPos(kX, kY - 1));
    ClearMap();
    Place(3, 0, own);
    SelectAll(3, 0);
    ClearRecords();
    Command(CommandFrame::kFirstKeypadMove + 4);
    EXPECT_EQ(UnitsAt(3, 0), 1u);
    EXPECT_FALSE(RefusalShown()) << MessageLine();
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(CommandFrameTest, TheCommandsRefuseInTheirOrder) {
    struct Case {
        int command;
        std::function<void()> arrange;
        const char* refusal;
    } cases[] = {
        {CommandFrame::kSelectLoad, [&] { frame->TestModes().replaying = true; },
         "May not select load under Remote Control"},
        {CommandFrame::kSelectLoad, [&] { frame->SelectHex(kX, kY); },
         "No units have been selected to select load"},
        {CommandFrame::kSelectLoad,
         [&] {
             ClearMap();
             Place(kX, kY, enemy);
             SelectAll(kX, kY);
         },
         "May not select load of other side"},
        {CommandFrame::kToggleHoldFire, [&] { frame->TestModes().replaying = true; },
         "May not Hold Fire under Remote Control"},
        {CommandFrame::kToggleHoldFire, [&] { frame->SelectHex(kX, kY); },
         "No units have been selected to Hold Fire"},
        {CommandFrame::kToggleHoldFire,
         [&] {
             ClearMap();
             Place(kX, kY, enemy);
             SelectAll(kX, kY);
         },
         "May not Hold Fire of other side"},
        {CommandFrame::kUnload, [&] { frame->TestModes().replaying = true; },
         "May not unload units under Remote Control"},
        {CommandFrame::kLoad, [&] { frame->TestModes().replaying = true; },
         "May not load units under Remote Control"},
        {CommandFrame::kRemoveFromMap, [&] { frame->TestModes().replaying = true; },
         "May not remove units under Remote Control"},
        {CommandFrame::kUndoMove, [] {}, "No movement undo when using modems"},
        {CommandFrame::kUndoMove, [&] { frame->Battle().SetAutomaticWithFog(OtherSide(Side())); },
         "No movement undo when FOW is in effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        ClearMap();
        Place(kX, kY, own);
        Place(kX, kY, ownWeapon);
        frame->TestModes().replaying = false;
        frame->Battle().SetManual(OtherSide(Side()));
        SelectAll(kX, kY);
        c.arrange();
        ClearRecords();
        Command(c.command);
        EXPECT_EQ(MessageLine(), c.refusal);
        EXPECT_TRUE(prompts.Messages().empty() ||
                    prompts.Messages().back().caption != "Remove Dialog");
    }
}

TEST_F(CommandFrameTest, RemoveAnsweredNoAndUnloadCancelledChangeNothing) {
    prompts.Script(MessageResult::No);
    Command(CommandFrame::kRemoveFromMap);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "OK to remove selected units from map?");
    EXPECT_EQ(prompts.Messages()[0].caption, "Remove Dialog");
    EXPECT_EQ(prompts.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(UnitsAt(kX, kY), 2u);
    EXPECT_TRUE(sink.calls.empty());

    frame->RootOptions().unload = true;
    prompts.Script(MessageResult::Cancel);
    Command(CommandFrame::kUnload);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "OK to unload or drop?");
    EXPECT_EQ(prompts.Messages()[1].caption, "Confirm Unload Or Drop");
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_FALSE(RefusalShown()) << MessageLine();
    // Answered OK, the rules refuse: nothing rides.
    prompts.Script(MessageResult::Ok);
    Command(CommandFrame::kUnload);
    EXPECT_EQ(MessageLine(), "No valid units have been selected to load/unload");
}

TEST_F(CommandFrameTest, UndoPutsTheMoveBackAndBroadcastsNothing) {
    frame->TestModes().mode = GameMode::kNone;
    RightClickHex(kX, kY - 1);
    ASSERT_EQ(UnitsAt(kX, kY - 1), 2u);
    ClearRecords();
    Command(CommandFrame::kUndoMove);
    EXPECT_EQ(UnitsAt(kX, kY), 2u);
    EXPECT_EQ(UnitsAt(kX, kY - 1), 0u);
    EXPECT_FALSE(RefusalShown()) << MessageLine();
    EXPECT_TRUE(sink.calls.empty());
}

} // namespace
