// Orders through the real chain on a small battle placed on the demo's map: right clicks,
// drags, keys and menu commands, each checked for the battle, the message line, the beep,
// the recorded broadcasts and the effects played.

#include <wx/display.h>

#include <algorithm>

#include "OrderWindowFixture.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/HexsideSet.h"
#include "common/ParameterData.h"
#include "shell/game/CommandFrame.h"
#include "shell/game/TargettingDialog.h"
#include "tests/support/ScriptedRandom.h"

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
        enemyVehicle = TypeOf(OtherSide(Side()), OobKind::kVehicle);
        ASSERT_TRUE(own && ownWeapon && enemy && enemyWeapon && enemyVehicle);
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
    const UnitNode *own = nullptr, *ownWeapon = nullptr, *enemy = nullptr, *enemyWeapon = nullptr,
                   *enemyVehicle = nullptr;
};

TEST_F(CommandFrameTest, ATableOfRightClicksAndDrags) {
    struct Case {
        const char* name;
        std::function<void()> arrange, act;
        HexPos unitsEndIn; // where the own units stand afterwards (none: the dice decide)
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
         HexPos(),
         false,
         {"assault"},
         {"assault"}},
        // Neither weapons nor a wreck defend a hex: the click is a move, and the rules let
        // it in. Each follows a right click on the same hex at once: the toolkit's double
        // click is a second right click.
        {"a move into a hex of only enemy weapons",
         [&] { Place(kX, kY - 1, enemyWeapon); },
         [&] { RightClickHex(kX, kY - 1); },
         {kX, kY - 1},
         false,
         {"move", "move sound"},
         {"move"}},
        {"a move into a hex of only an enemy wreck",
         [&] { Place(kX, kY - 1, enemyVehicle, UnitStatus::kDestroyed); },
         [&] { RightClickHex(kX, kY - 1); },
         {kX, kY - 1},
         false,
         {"move", "move sound"},
         {"move"}},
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
        // The path's step into the hidden enemy is refused; what it revealed goes to the
        // others.
        {"a drag through a hidden enemy",
         [&] { Place(kX, kY - 1, enemy, UnitStatus::kConcealed); },
         [&] { DragHex(kX, kY, kX, kY - 2); },
         {kX, kY},
         true,
         {"hex stack"},
         {}},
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
        if (!c.unitsEndIn.IsNone()) {
            EXPECT_GE(UnitsAt(c.unitsEndIn.x, c.unitsEndIn.y), 2u);
        }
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

TEST_F(CommandFrameTest, ADragPathStopsAtAMine) {
    AiControl& b = frame->Battle();
    // The enemy's minefield on the way, which the path does not avoid; with a stacking
    // maximum of one man any hazard points set it off.
    b.features.At(kX, kY - 1) = HexFeature::kApMine;
    b.fortificationOwner.At(kX, kY - 1) = OtherSide(Side());
    b.params.SetValue(Param::kStackingMax, 1);
    DragHex(kX, kY, kX, kY - 3);
    EXPECT_EQ(UnitsAt(kX, kY), 0u);
    EXPECT_GE(UnitsAt(kX, kY - 1), 1u);
    EXPECT_EQ(UnitsAt(kX, kY - 2), 0u);
    EXPECT_EQ(UnitsAt(kX, kY - 3), 0u);
    EXPECT_TRUE(Sent("mine"));
    EXPECT_EQ(std::count(sink.calls.begin(), sink.calls.end(), "move"), 1);
    EXPECT_FALSE(RefusalShown()) << MessageLine();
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
    const std::size_t before = prompts.Messages().size(); // the load's phase report
    prompts.Script(MessageResult::No);
    Command(CommandFrame::kRemoveFromMap);
    ASSERT_EQ(prompts.Messages().size(), before + 1);
    EXPECT_EQ(prompts.Messages()[before].text, "OK to remove selected units from map?");
    EXPECT_EQ(prompts.Messages()[before].caption, "Remove Dialog");
    EXPECT_EQ(prompts.Messages()[before].buttons, MessageButtons::YesNo);
    EXPECT_EQ(UnitsAt(kX, kY), 2u);
    EXPECT_TRUE(sink.calls.empty());

    frame->RootOptions().unload = true;
    prompts.Script(MessageResult::Cancel);
    Command(CommandFrame::kUnload);
    ASSERT_EQ(prompts.Messages().size(), before + 2);
    EXPECT_EQ(prompts.Messages()[before + 1].text, "OK to unload or drop?");
    EXPECT_EQ(prompts.Messages()[before + 1].caption, "Confirm Unload Or Drop");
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

// Pixels of a hex's middle as the map window shows them.
Surface HexShown(OrderTestFrame& frame, int x, int y) {
    const GameMapView& map = frame.Map();
    const Surface shown = frame.MapWindow()->Shown();
    const int cx = map.HexCentreX(x, y) - map.ScrollOffsetX();
    const int cy = map.HexCentreY(x, y) - map.ScrollOffsetY();
    Surface out(24, 24);
    for (int dy = 0; dy < 24; ++dy)
        for (int dx = 0; dx < 24; ++dx)
            out.SetPixel(dx, dy, shown.Pixel(cx - 12 + dx, cy - 12 + dy) & kColourMask);
    return out;
}

bool SamePixels(const Surface& a, const Surface& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// The moved stack is destroyed by opportunity fire: the shading that followed it goes
// off, the trail markers of the moves leave the map with their undo record (far from the
// fire too), and Undo then brings nothing back.
TEST_F(CommandFrameTest, AMoveIntoDeadlyOpportunityFireLeavesNoShadingTrailOrUndo) {
    frame->TestModes().mode = GameMode::kNone; // Undo is offered only in plain play
    AiControl& b = frame->Battle();
    const HexPos far(kX + 3, kY + 3);
    const Surface clear = HexShown(*frame, far.x, far.y);
    // An earlier move away from the fire leaves its trail marker.
    const HexPos earlier(kX - 3, kY + 3);
    Place(earlier.x, earlier.y, own);
    SelectAll(earlier.x, earlier.y);
    Command(CommandFrame::kFirstKeypadMove + 4); // 8: north
    ASSERT_EQ(UnitsAt(earlier.x, earlier.y - 1), 1u);
    SelectAll(kX, kY);
    RunEventsFor(50);
    const Surface trail = HexShown(*frame, earlier.x, earlier.y);
    Command(ViewFrame::kFirstShade + MapShading::kIlluminatedHexes - 1); // no hex is lit
    ASSERT_EQ(frame->Map().Shading().ShadeMode(), MapShading::kIlluminatedHexes);
    RunEventsFor(50);
    ASSERT_FALSE(SamePixels(HexShown(*frame, far.x, far.y), clear)) << "shaded";
    // Enemy guns two hexes beyond the hex moved into; every draw hits.
    Place(kX, kY - 3, enemy);
    Place(kX, kY - 3, enemyWeapon);
    test_support::ScriptedRandom draws(0.0);
    ScopedGlobalRandom scripted(draws);
    Command(CommandFrame::kFirstKeypadMove + 4); // 8: north
    RunEventsFor(100);
    ASSERT_GE(UnitsAt(kX, kY - 1), 1u);
    ASSERT_FALSE(b.HexHasCombatUnits(kX, kY - 1)) << "the moved stack survived";
    EXPECT_TRUE(Played("fire")) << "no opportunity fire";
    EXPECT_EQ(frame->Map().Shading().ShadeMode(), MapShading::kOff);
    EXPECT_TRUE(SamePixels(HexShown(*frame, far.x, far.y), clear)) << "still shaded";
    // What the map shows where the stacks left equals a fresh drawing: no trail marker.
    HexList marked;
    b.ChangedHexes(marked);
    EXPECT_TRUE(marked.IsEmpty());
    const Surface left = HexShown(*frame, kX, kY);
    const Surface earlierLeft = HexShown(*frame, earlier.x, earlier.y);
    frame->Map().RedrawAll();
    RunEventsFor(50);
    EXPECT_TRUE(SamePixels(HexShown(*frame, kX, kY), left)) << "a stale trail marker";
    EXPECT_TRUE(SamePixels(HexShown(*frame, earlier.x, earlier.y), earlierLeft))
        << "a stale trail marker away from the fire";
    EXPECT_FALSE(SamePixels(earlierLeft, trail));
    // Undo has nothing to put back.
    ClearRecords();
    Command(CommandFrame::kUndoMove);
    EXPECT_EQ(UnitsAt(kX, kY), 0u);
    EXPECT_FALSE(b.HexHasCombatUnits(kX, kY - 1));
    EXPECT_TRUE(SamePixels(HexShown(*frame, kX, kY), left));
    EXPECT_TRUE(sink.calls.empty());
}

} // namespace

namespace {

TEST_F(CommandFrameTest, APendingMissionTakesTheRightClickAndAPanelRefreshDropsIt) {
    TargettingDialog* t = frame->Targetting();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->IsShown());
    // A squad type has no weapon of its own: the rules refuse its rows and the mission stays.
    frame->SetMoveFireMode(false);
    t->ShowForSupport(frame->Battle(), own, 2, kX, kY);
    ASSERT_TRUE(RunEventsUntil([&] { return t->IsShownOnScreen(); }));
    // In the screen's bottom-right corner, whole.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect placed = t->GetRect();
    EXPECT_EQ(placed.GetTopLeft(),
              wxPoint(std::min(screen.width - 520, screen.width - placed.width),
                      std::min(screen.height - 360, screen.height - placed.height)));
    EXPECT_TRUE(screen.Contains(placed));
    RightClickHex(kX, kY - 3);
    EXPECT_TRUE(RefusalShown());
    EXPECT_TRUE(t->HasMission());
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(UnitsAt(kX, kY), 2u);
    // A panel refresh (a phase change, a load) hides it without restoring the mode.
    frame->RefreshPanels();
    EXPECT_FALSE(t->HasMission());
    EXPECT_FALSE(t->IsShown());
    EXPECT_FALSE(frame->IsMoveMode());
    // Cancelled, the mode comes back.
    t->ShowForSupport(frame->Battle(), own, 2, kX, kY);
    ASSERT_TRUE(RunEventsUntil([&] { return t->IsShownOnScreen(); }));
    t->CancelMission();
    EXPECT_TRUE(frame->IsMoveMode());
}

} // namespace

namespace {

// The orders on the demo battle as it stands: its own stacks, terrain and enemy.
class DemoOrdersTest : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        frame->TestModes().mode = GameMode::kRecord;
        FindMovableStack();
        ASSERT_FALSE(from.IsNone());
        frame->CenterOnHex(from.x, from.y, true);
        RunEventsFor(50);
        SelectAll(from.x, from.y);
        ClearRecords();
    }
    // A stack of the side to move with an empty neighbour it may enter, and an empty hex two
    // steps away in the same direction, as the rules judge them, without mines on the way:
    // of those the one farthest from the enemy, so that no opportunity fire answers.
    void FindMovableStack() {
        AiControl& b = frame->Battle();
        const std::uint32_t mines = HexFeature::kApMine | HexFeature::kTankMine |
                                    HexFeature::kTellerMine | HexFeature::kFlameMine;
        std::int32_t farthest = -1;
        for (int y = 2; y < b.map.Height() - 2; ++y)
            for (int x = 2; x < b.map.Width() - 2; ++x) {
                if (!b.HexHasCombatUnits(x, y) || b.HexOwnerSide(x, y) != b.turn.side ||
                    !b.HexShowsUnits(x, y))
                    continue;
                const std::int32_t distance = b.NearestEnemyDistance(x, y, b.turn.side);
                if (distance <= farthest)
                    continue;
                for (const std::int32_t d : {HexsideSet::N, HexsideSet::S, HexsideSet::NE,
                                             HexsideSet::SW, HexsideSet::NW, HexsideSet::SE}) {
                    std::int32_t nx = 0, ny = 0, fx = 0, fy = 0;
                    if (!b.map.Neighbour(d, x, y, nx, ny) || !b.map.Neighbour(d, nx, ny, fx, fy))
                        continue;
                    if (!b.StackAt(nx, ny).IsEmpty() || !b.StackAt(fx, fy).IsEmpty() ||
                        b.HexHasFeature(nx, ny, mines) || b.HexHasFeature(fx, fy, mines))
                        continue;
                    std::vector<int> all(b.StackAt(x, y).Count() + 1, 0);
                    int count = static_cast<int>(b.StackAt(x, y).Count());
                    for (int i = 0; i < count; ++i)
                        all[i] = i + 1;
                    b.ExpandSelection(x, y, all.data(), count, false);
                    if (count != static_cast<int>(b.StackAt(x, y).Count()) ||
                        !b.CanMoveUnits(x, y, nx, ny, all.data(), count))
                        continue;
                    farthest = distance;
                    from = HexPos(x, y);
                    step = HexPos(nx, ny);
                    far = HexPos(fx, fy);
                    units = b.StackAt(x, y).Count();
                    break;
                }
            }
    }
    bool Sent(const char* name) const {
        return std::count(sink.calls.begin(), sink.calls.end(), name) > 0;
    }
    HexPos from, step, far;
    std::size_t units = 0;
};

TEST_F(DemoOrdersTest, MoveRefusalUndoAndFireOnTheDemosOwnStacks) {
    // Two hexes away: refused, nothing sent.
    int beeps = prompts.Beeps();
    RightClickHex(far.x, far.y);
    EXPECT_EQ(MessageLine(), "Cannot move units to non-adjacent hex");
    EXPECT_GT(prompts.Beeps(), beeps);
    EXPECT_EQ(UnitsAt(from.x, from.y), units);
    EXPECT_TRUE(sink.calls.empty());

    // One hex: the whole stack goes, the panel follows, the move is told.
    ClearRecords();
    RightClickHex(step.x, step.y);
    EXPECT_EQ(UnitsAt(step.x, step.y), units);
    EXPECT_EQ(UnitsAt(from.x, from.y), 0u);
    EXPECT_EQ(frame->Map().HotSpot(), step);
    EXPECT_EQ(frame->Panel().SelectedIndexes().size(), units);
    EXPECT_TRUE(Sent("move"));
    EXPECT_TRUE(Sent("move sound"));
    EXPECT_FALSE(RefusalShown()) << MessageLine();

    // Undo (outside the recording mode) puts it back and tells nobody.
    frame->TestModes().mode = GameMode::kNone;
    ClearRecords();
    Command(CommandFrame::kUndoMove);
    EXPECT_EQ(UnitsAt(from.x, from.y), units);
    EXPECT_EQ(UnitsAt(step.x, step.y), 0u);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_FALSE(RefusalShown()) << MessageLine();

    // Ctrl gives fire mode: the stack fires at the empty hex instead of moving.
    frame->TestModes().mode = GameMode::kRecord;
    SelectAll(from.x, from.y);
    ClearRecords();
    ctrl = true;
    RightClickHex(step.x, step.y);
    ctrl = false;
    EXPECT_EQ(UnitsAt(from.x, from.y), units);
    EXPECT_EQ(UnitsAt(step.x, step.y), 0u);
    EXPECT_TRUE(Sent("fire"));
    EXPECT_TRUE(Sent("fire result"));
}

TEST_F(DemoOrdersTest, ADragAlongAPathOnTheDemosMap) {
    DragHex(from.x, from.y, far.x, far.y);
    // The path's steps are the rules' own; the stack ends on the way or at the far hex.
    EXPECT_EQ(UnitsAt(from.x, from.y), 0u);
    EXPECT_GE(std::count(sink.calls.begin(), sink.calls.end(), "move"), 1);
    const HexPos end = frame->Map().HotSpot();
    EXPECT_EQ(UnitsAt(end.x, end.y), units);
    EXPECT_LE(HexDistance(end.x, end.y, far.x, far.y), 1);
}

} // namespace
