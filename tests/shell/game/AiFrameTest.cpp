#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>

#include "AiWindowFixture.h"
#include "ai/AiControl.h"
#include "common/HexGeometry.h"
#include "common/Random.h"
#include "display/PresentPacer.h"
#include "display/UnitPanel.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/wx/ScreenGrab.h"
#include "rules/UnitTraits.h"
#include "tests/support/ScriptedRandom.h"

namespace {

class AiFrameTest : public AiWindowTest {
protected:
    std::int32_t ToMove() const { return frame->Battle().turn.side; }
    // The A/I item of a side: 0 manual, 1 automatic, 2 automatic with fog.
    static int SideItem(std::int32_t side, int setting) {
        return AiFrame::kFirstSideItem + side * 3 + setting;
    }
    // Every unit the battle holds, weapons left out: on the map, eliminated, exited and
    // waiting to arrive. An eliminated weapon leaves no record, so the computer's fire may
    // take weapons away for good.
    std::size_t AllUnits() const {
        const AiControl& b = frame->Battle();
        std::size_t n = 0;
        const auto count = [&](const UnitList& list) {
            for (const PlacedUnit& u : list)
                if (!UnitTraits::IsWeapon(u))
                    ++n;
        };
        count(b.eliminated);
        count(b.exited);
        for (const UnitStack& s : b.stacks)
            count(s);
        for (int side = 0; side < 2; ++side)
            for (const UnitGroup& g : b.arrived[side])
                count(g.units);
        return n;
    }
    // Runs a real event loop (no yields of a test helper) until the frame's phase ends or the
    // deadline passes; true when it ended.
    bool RunUntilPhaseEnds(int deadlineMs) {
        wxGUIEventLoop loop;
        frame->onAdvance = [&loop] { loop.ScheduleExit(); };
        const bool ended = RunLoopUntilExit(loop, deadlineMs);
        frame->onAdvance = nullptr;
        return ended;
    }
    // A unit of the side to move that can step into an empty neighbour hex.
    void FindMove(HexPos& from, HexPos& to) {
        AiControl& b = frame->Battle();
        int one[1] = {1};
        for (int y = 0; y < b.Height() && to.IsNone(); ++y)
            for (int x = 0; x < b.Width() && to.IsNone(); ++x) {
                if (!b.HexHasUnits(x, y) || b.HexOwnerSide(x, y) != ToMove())
                    continue;
                for (int d = 0; d < 6 && to.IsNone(); ++d) {
                    HexPos n;
                    if (HexNeighbour(HexsideSet::FromIndex(d), x, y, n, b.Width(), b.Height()) &&
                        !b.HexHasUnits(n.x, n.y) && b.CanMoveUnits(x, y, n.x, n.y, one, 1)) {
                        from = HexPos(x, y);
                        to = n;
                    }
                }
            }
    }
    // A unit of the side to move that can step into an empty neighbour hex where an enemy
    // unit may fire at it (with the draws the test scripts); the nearest such firer.
    bool FindMoveUnderFire(HexPos& from, HexPos& to, HexPos& firer) {
        AiControl& b = frame->Battle();
        int one[1] = {1};
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                if (!b.HexHasUnits(x, y) || b.HexOwnerSide(x, y) != ToMove())
                    continue;
                for (int d = 0; d < 6; ++d) {
                    HexPos n;
                    if (!HexNeighbour(HexsideSet::FromIndex(d), x, y, n, b.Width(), b.Height()) ||
                        b.HexHasUnits(n.x, n.y) || !b.CanMoveUnits(x, y, n.x, n.y, one, 1))
                        continue;
                    // The stack stands in the neighbour for the look round, then goes back.
                    b.StackAt(x, y).Swap(b.StackAt(n.x, n.y));
                    HexPos nearest;
                    for (int fy = 0; fy < b.Height(); ++fy)
                        for (int fx = 0; fx < b.Width(); ++fx)
                            if (b.HexHasUnits(fx, fy) && b.HexOwnerSide(fx, fy) == 1 - ToMove() &&
                                b.HexHasOppFirer(fx, fy, n.x, n.y) &&
                                (nearest.IsNone() ||
                                 HexDistance(fx, fy, n.x, n.y) <
                                     HexDistance(nearest.x, nearest.y, n.x, n.y)))
                                nearest = HexPos(fx, fy);
                    b.StackAt(x, y).Swap(b.StackAt(n.x, n.y));
                    if (!nearest.IsNone()) {
                        from = HexPos(x, y);
                        to = n;
                        firer = nearest;
                        return true;
                    }
                }
            }
        return false;
    }
    // Pixels that differ between two grabs of the same window.
    static int Differing(const Surface& a, const Surface& b) {
        int n = 0;
        for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
            for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
                n += (a.Pixel(x, y) & kColourMask) != (b.Pixel(x, y) & kColourMask);
        return n;
    }
    Surface GrabMap() const { return GrabClientArea(frame->MapWindow()->DrawingArea()); }
    // Counters that handlers bound to the frame's windows, or calls posted to it, write to:
    // they live as long as the fixture, because a paint or a posted call may still arrive
    // while the frame closes after the test's body has returned.
    int paints = 0;
    int posted = 0, ran = 0, overtaken = 0;
    Surface GrabPanel() const { return GrabClientArea(frame->PanelWindow()->DrawingArea()); }
    // The map's grab of the square of `half` pixels around a hex's centre.
    Surface GrabHex(const HexPos& h, int half) const {
        const GameMapView& m = frame->Map();
        const wxWindow* area = frame->MapWindow()->DrawingArea();
        const wxPoint origin =
            area->ClientToScreen(wxPoint(m.HexCentreX(h.x, h.y) - m.ScrollOffsetX() - half,
                                         m.HexCentreY(h.x, h.y) - m.ScrollOffsetY() - half));
        return GrabScreenRect(Rect::FromSize(origin.x, origin.y, 2 * half, 2 * half));
    }
};

// The side to move, set automatic from the menu, plays its whole phase at delay 0 in the
// window's own event loop: steps in order, each tick after the events posted by the one
// before, the map painting as it goes, and one end of the phase.
TEST_F(AiFrameTest, TheComputerPlaysItsPhaseInTheWindowsEventLoop) {
    RecordingSink sink;
    frame->SetBroadcastSink(&sink);
    frame->TestModes().mode = GameMode::kRecord; // the broadcasts show what moved
    Command(AiFrame::kSpeedFastest);
    const std::size_t units = AllUnits();
    frame->MapWindow()->DrawingArea()->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    frame->onTick = [this] {
        if (ran != posted)
            ++overtaken; // the event posted at the last step has not run
        ++posted;
        frame->CallAfter([this] { ++ran; });
    };
    Command(SideItem(ToMove(), 1));
    EXPECT_EQ(frame->Loop().SettingOf(ToMove()), AiStepLoop::SideSetting::kAutomatic);
    ASSERT_TRUE(RunUntilPhaseEnds(60000)) << frame->ticks.size() << " ticks";
    frame->onTick = nullptr;

    EXPECT_EQ(frame->phaseAdvances, 1);
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_TRUE(std::is_sorted(frame->ticks.begin(), frame->ticks.end()))
        << "support, fire, movement, fire, assault, fire";
    EXPECT_EQ(overtaken, 0);
    EXPECT_GT(paints, 0);
    EXPECT_GE(AllUnits(), units) << "a wreck or a record of the eliminated may be added";

    // A moved unit stands drawn in its new hex: the hex's pixels change when its stack is
    // taken away, and come back with it.
    HexPos moved;
    for (const AiChange& c : sink.changes)
        if (c.kind == AiChange::Kind::kMove && c.from != c.to &&
            frame->Battle().HexHasUnits(c.to.x, c.to.y))
            moved = c.to;
    ASSERT_FALSE(moved.IsNone()) << "no unit moved";
    frame->SelectAndScrollTo(moved.x, moved.y, true);
    RunEventsFor(100);
    const Surface with = GrabHex(moved, 12);
    UnitStack away;
    frame->Battle().StackAt(moved.x, moved.y).Swap(away);
    frame->Map().RedrawHex(moved.x, moved.y);
    EXPECT_TRUE(RunEventsUntil([&] { return Differing(GrabHex(moved, 12), with) > 20; }));
    frame->Battle().StackAt(moved.x, moved.y).Swap(away);
    frame->Map().RedrawHex(moved.x, moved.y);
    EXPECT_TRUE(RunEventsUntil([&] { return Differing(GrabHex(moved, 12), with) == 0; }));
    frame->SetBroadcastSink(nullptr);
}

// At the fastest speed the steps' drawing is held across ticks and presented once per
// display frame (the clock here moves 1 ms a tick), the run's first step held too. The player's
// input during the phase is answered at once and finds the drawing presented; the phase ends with
// its last picture on the screen: a fresh drawing of the map and the panel changes no pixel.
class AiFrameFastestTest : public AiFrameTest {
protected:
    void BeforeOpen() override { settings.SetInt("Options", "blink", 0); } // grabs compare
    void TearDown() override {
        // A tick while the frame closes must not reach the test body's state.
        if (frame)
            frame->onTick = nullptr;
        Clock::Install(nullptr);
        AiFrameTest::TearDown();
    }
    ManualClock clock;
};

TEST_F(AiFrameFastestTest, HeldStepsAnswerInputAndThePhaseEndsWithItsLastPictureShown) {
    Clock::Install(&clock);
    Command(AiFrame::kSpeedFastest);
    wxWindow* area = frame->MapWindow()->DrawingArea();
    const wxPoint spot = area->ClientToScreen(wxPoint(300, 200));
    wxUIActionSimulator sim;
    // What the pointer's handler sees; the map's window outlives the test body (a motion may
    // still arrive while the frame closes), so the handler shares this rather than the body's
    // locals.
    struct Pointer {
        int motions = 0, advancesAtInput = -1;
        int heldRun = 0; // ticks in a row that found the drawing held
        bool heldAtInput = true;
    };
    const auto pointer = std::make_shared<Pointer>();
    int& motions = pointer->motions;
    int& advancesAtInput = pointer->advancesAtInput;
    int& heldRun = pointer->heldRun;
    bool& heldAtInput = pointer->heldAtInput;
    int heldTicks = 0, shownTicks = 0, longestHeldRun = 0;
    bool firstStepHeld = false;
    area->Bind(wxEVT_MOTION, [this, pointer](wxMouseEvent& e) {
        if (!frame->DrawingHeld())
            pointer->heldRun = 0; // presented for the input
        if (pointer->motions++ == 0) {
            pointer->heldAtInput = frame->DrawingHeld();
            pointer->advancesAtInput = frame->phaseAdvances;
        }
        e.Skip();
    });
    frame->onTick = [&] {
        clock.Advance(1);
        ++(frame->DrawingHeld() ? heldTicks : shownTicks);
        heldRun = frame->DrawingHeld() ? heldRun + 1 : 0;
        longestHeldRun = std::max(longestHeldRun, heldRun);
        // The run started at the menu command's step, with the screen up to date.
        if (frame->ticks.size() == 1)
            firstStepHeld = frame->DrawingHeld();
        // From the fourth tick, with drawing held, the pointer moves over the map until the
        // window has seen it.
        if (motions == 0 && frame->ticks.size() >= 4)
            sim.MouseMove(spot + wxPoint(static_cast<int>(frame->ticks.size() % 2) * 20, 0));
    };
    Command(SideItem(ToMove(), 1));
    ASSERT_TRUE(RunUntilPhaseEnds(60000)) << frame->ticks.size() << " ticks";
    frame->onTick = nullptr;
    const Surface map = GrabMap(), panel = GrabPanel();

    EXPECT_FALSE(frame->DrawingHeld());
    EXPECT_GT(motions, 0) << "the window did not answer the pointer during the phase";
    EXPECT_EQ(advancesAtInput, 0) << "the pointer was answered only after the phase";
    EXPECT_FALSE(heldAtInput) << "the input was handled over a picture behind the state";
    EXPECT_TRUE(firstStepHeld) << "the run's first step presented at once";
    EXPECT_GT(heldTicks, shownTicks) << "steps at delay 0 held their drawing";
    // A tick is a millisecond here: a present comes at most a display frame after the last.
    EXPECT_LE(longestHeldRun, static_cast<int>(PresentPacer::kDisplayFrameMs))
        << "a picture a display frame";

    frame->Map().RedrawAll();
    frame->Panel().Redraw();
    EXPECT_TRUE(RunEventsUntil([&] { return Differing(GrabMap(), map) == 0; }))
        << Differing(GrabMap(), map) << " pixels of the map were not shown at the end";
    EXPECT_TRUE(RunEventsUntil([&] { return Differing(GrabPanel(), panel) == 0; }))
        << Differing(GrabPanel(), panel) << " pixels of the panel were not shown at the end";
}

TEST_F(AiFrameTest, EscStopsInPlaceAndActivateResumes) {
    Command(AiFrame::kSpeedSlower); // 1 s between steps: the timer is still pending
    Command(SideItem(ToMove(), 1));
    ASSERT_TRUE(frame->StepTimerPending());
    const AiStepState where = frame->Loop().State();
    PressKey(WXK_ESCAPE);
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_EQ(frame->Loop().State(), where);
    RunEventsFor(50);
    EXPECT_TRUE(frame->ticks.empty());
    Command(AiFrame::kActivateAi);
    EXPECT_TRUE(frame->StepTimerPending() || frame->phaseAdvances == 1);
    EXPECT_GE(frame->Loop().State(), where) << "resumed where it stood";
}

TEST_F(AiFrameTest, ActivateForAHumanSideFiresItsWeaponsAndEndsInState0) {
    // The other side may answer a fire with opportunity fire, as the dice fall: only the
    // fires of the side to move count here.
    int ownFires = 0;
    effects.onFire = [&](HexPos from) {
        if (frame->Battle().HexOwnerSide(from.x, from.y) == ToMove())
            ++ownFires;
    };
    Command(AiFrame::kSpeedFastest);
    Command(AiFrame::kActivateAi);
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->StepTimerPending(); }, 30000));
    EXPECT_EQ(frame->Loop().State(), AiStepState::kSupport);
    EXPECT_EQ(frame->phaseAdvances, 0);
    for (const AiStepState s : frame->ticks)
        EXPECT_EQ(s, AiStepState::kManualActivation);
    EXPECT_GT(ownFires, 0) << "the demo's side to move has weapons in range";
    // One fire at the command and at each tick but the last, which finds none.
    EXPECT_EQ(static_cast<int>(frame->ticks.size()), ownFires);
    EXPECT_EQ(frame->Loop().SettingOf(ToMove()), AiStepLoop::SideSetting::kManual);
}

TEST_F(AiFrameTest, AutomaticReleasesTheOtherSideUnlessTheTestSwitchIsOn) {
    const std::int32_t waiting = 1 - ToMove();
    Command(SideItem(waiting, 2));
    EXPECT_EQ(frame->Loop().SettingOf(waiting), AiStepLoop::SideSetting::kAutomaticWithFog);
    EXPECT_TRUE(CheckedEnabled(SideItem(waiting, 2)).first);
    EXPECT_FALSE(CheckedEnabled(SideItem(waiting, 0)).first);
    EXPECT_FALSE(frame->StepTimerPending()) << "the side to move is still the player's";
    Command(AiFrame::kSpeedSlower);
    Command(SideItem(ToMove(), 1));
    EXPECT_EQ(frame->Loop().SettingOf(waiting), AiStepLoop::SideSetting::kManual);
    EXPECT_TRUE(CheckedEnabled(SideItem(waiting, 0)).first);
    EXPECT_TRUE(frame->StepTimerPending()) << "its own side starts at once";
    frame->StopAi();

    Command(GameFrame::kTestSwitch);
    ASSERT_TRUE(frame->TestSwitch());
    Command(SideItem(waiting, 1));
    Command(SideItem(ToMove(), 1));
    EXPECT_EQ(frame->Loop().SettingOf(waiting), AiStepLoop::SideSetting::kAutomatic);
    EXPECT_EQ(frame->Loop().SettingOf(ToMove()), AiStepLoop::SideSetting::kAutomatic);
    frame->StopAi();
}

TEST_F(AiFrameTest, TheThreeRefusals) {
    frame->TestModes().mode = GameMode::kEmail;
    frame->TestModes().localSide = ToMove();
    Command(SideItem(1 - ToMove(), 1));
    EXPECT_EQ(MessageLine(), "No A/I changes when special modes are being used");
    EXPECT_EQ(frame->Loop().SettingOf(1 - ToMove()), AiStepLoop::SideSetting::kManual);

    // The remote side's weapons are not this machine's to fire.
    frame->TestModes().mode = GameMode::kHost;
    frame->TestModes().localSide = 1 - ToMove();
    Command(AiFrame::kActivateAi);
    EXPECT_EQ(MessageLine(), "Invalid command while under Remote Control");
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_EQ(frame->Loop().State(), AiStepState::kSupport);

    frame->TestModes().mode = GameMode::kNone;
    frame->TestModes().replaying = true;
    Command(AiFrame::kActivateAi);
    EXPECT_EQ(MessageLine(), "A/I invalid while in PBEM replay mode");
    EXPECT_FALSE(frame->StepTimerPending());
    frame->TestModes().replaying = false;
}

TEST_F(AiFrameTest, SpeedKeysMoveTheStepAndAnimationDelaysTogether) {
    struct Row {
        int key;
        std::int32_t step, tracer, explosion;
        bool fast;
    };
    const Row rows[] = {
        {WXK_F8, 0, 0, 0, true},         {WXK_F6, 500, 50, 100, false},
        {WXK_F5, 1000, 100, 200, false}, {WXK_F7, 500, 50, 100, false},
        {WXK_F7, 250, 25, 50, false},
    };
    for (const Row& r : rows) {
        // The accelerator table gives the key its command, as the toolkit does.
        Command(AiFrame::kSpeedFastest + (WXK_F8 - r.key));
        EXPECT_EQ(frame->Loop().Speed().StepDelay(), r.step) << r.key;
        EXPECT_EQ(frame->Map().TracerDelay(), r.tracer) << r.key;
        EXPECT_EQ(frame->Map().ExplosionDelay(), r.explosion) << r.key;
        EXPECT_EQ(CheckedEnabled(AiFrame::kFastAiProcessing).first, r.fast) << r.key;
    }
    Command(AiFrame::kFastAiProcessing);
    EXPECT_TRUE(frame->Loop().Speed().IsFast());
    EXPECT_EQ(frame->Map().TracerDelay(), 0);
    Command(AiFrame::kFastAiProcessing);
    EXPECT_EQ(frame->Loop().Speed().StepDelay(), 500);
    EXPECT_EQ(frame->Map().ExplosionDelay(), 100);
}

// A battle loaded by any way (here as a received state would load it) stops a pending
// step; the computer starts again only when asked.
TEST_F(AiFrameTest, NoStaleStepRunsAfterALoad) {
    Command(AiFrame::kSpeedFastest);
    Command(SideItem(ToMove(), 1));
    ASSERT_TRUE(frame->StepTimerPending());
    ASSERT_TRUE(frame->OnBattleLoaded());
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_EQ(frame->Loop().State(), AiStepState::kSupport);
    RunEventsFor(100);
    EXPECT_TRUE(frame->ticks.empty());
    EXPECT_TRUE(frame->RunAiIfActive());
    EXPECT_TRUE(frame->StepTimerPending() || frame->phaseAdvances == 1);
}

// A move as the command layer makes it, into a hex with a mine: the mine strikes, its loss
// text floats over the hex on the screen, and the explosion is broadcast; then the
// opportunity fire check.
TEST_F(AiFrameTest, AMoveOntoAMineShowsTheExplosionAndItsText) {
    test_support::ScriptedRandom zero(0.0);
    ScopedGlobalRandom scripted(zero);
    RecordingSink sink;
    frame->SetBroadcastSink(&sink);
    frame->TestModes().mode = GameMode::kRecord;
    AiControl& b = frame->Battle();
    HexPos from, to;
    int positions[GameFrame::kMaxSelected] = {1};
    FindMove(from, to);
    ASSERT_FALSE(to.IsNone()) << "no unit of the side to move can move";
    b.features.At(to.x, to.y) |= 0x8; // an AP mine
    frame->SelectAndScrollTo(to.x, to.y, true);
    RunEventsFor(100);
    const Surface before = GrabMap();
    int count = 1;
    ASSERT_TRUE(b.TryMoveUnits(from.x, from.y, to.x, to.y, positions, count));
    frame->Map().RedrawHex(from.x, from.y);
    frame->Map().RedrawHex(to.x, to.y);
    ASSERT_TRUE(frame->CheckMines(positions, count, to.x, to.y));
    EXPECT_EQ(effects.mineCues, 1);
    EXPECT_TRUE(frame->Map().FloatingTextShown());
    EXPECT_TRUE(std::count(sink.calls.begin(), sink.calls.end(), "mine") == 1);
    EXPECT_TRUE(RunEventsUntil([&] { return Differing(GrabMap(), before) > 50; }));
    const int firesBefore = effects.fires;
    const bool fired = frame->CheckOpportunityFire(to.x, to.y);
    EXPECT_EQ(fired, effects.fires > firesBefore);
    frame->SetBroadcastSink(nullptr);
}

// Opportunity fire under fog gives away nothing of the side the fog hides: fire at units
// that moved unseen floats no result over them, and a hidden firer's hex is never selected;
// neither the map nor the panel goes to the firer. Units the player sees show their result.
class AiFrameFogFireTest : public AiFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AiFrameFogFireTest, OpportunityFireShowsNothingOfTheHiddenSide) {
    const bool moverHidden = GetParam();
    test_support::ScriptedRandom zero(0.0);
    ScopedGlobalRandom scripted(zero);
    AiControl& b = frame->Battle();
    HexPos from, to, firer;
    ASSERT_TRUE(FindMoveUnderFire(from, to, firer)) << "no move of the demo draws fire";
    b.SetFogOfWar(moverHidden ? ToMove() : 1 - ToMove(), true);
    int positions[GameFrame::kMaxSelected] = {1};
    int count = 1;
    ASSERT_TRUE(b.TryMoveUnits(from.x, from.y, to.x, to.y, positions, count));
    frame->SelectAndScrollTo(to.x, to.y, true);
    frame->Map().RedrawAll();
    const int firesBefore = effects.fires;
    std::vector<CanvasText> texts;
    Canvas::RecordTexts(&texts);
    const bool fired = frame->CheckOpportunityFire(to.x, to.y);
    Canvas::RecordTexts(nullptr);
    ASSERT_TRUE(fired);
    EXPECT_GE(effects.fires, firesBefore + 1) << "the effects were asked for the fire";
    EXPECT_EQ(frame->Map().HotSpot(), to) << "the firer's hex was selected";
    EXPECT_EQ(HexPos(frame->Panel().HexX(), frame->Panel().HexY()), to);
    // The map's floating texts are the only ones in its bold 18-point font.
    const bool floated = std::any_of(texts.begin(), texts.end(), [](const CanvasText& t) {
        return !t.text.empty() && t.font == Font{"Arial", 18, Font::kBold};
    });
    EXPECT_EQ(floated, !moverHidden);
}

INSTANTIATE_TEST_SUITE_P(Fog, AiFrameFogFireTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "MovingSideHidden" : "FiringSideHidden";
                         });

// An accepted close of the window stops the computer: timer 10 is killed, and an arming
// asked afterwards (by a step still under way) makes no timer.
TEST_F(AiFrameTest, AnAcceptedCloseStopsTheComputer) {
    Command(AiFrame::kSpeedSlower);
    Command(SideItem(ToMove(), 1));
    ASSERT_TRUE(frame->StepTimerPending());
    const AiStepState where = frame->Loop().State();
    frame->SetModified(false);
    ASSERT_TRUE(frame->Close(false));
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_FALSE(frame->FrameTimerRunning(AiFrame::kStepTimer));
    frame->ArmStepTimer(0);
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_TRUE(frame->ticks.empty());
    EXPECT_EQ(frame->Loop().State(), where);
    frame = nullptr; // destroyed when the events next run
    RunEventsFor(50);
}

// A reset of the battle (a read that failed, a change of mode) empties it: a pending step
// must not run on what is left.
TEST_F(AiFrameTest, NoStaleStepRunsAfterAResetOfTheBattle) {
    Command(AiFrame::kSpeedFastest);
    Command(SideItem(ToMove(), 1));
    ASSERT_TRUE(frame->StepTimerPending());
    const int advances = frame->phaseAdvances;
    frame->ResetView();
    EXPECT_FALSE(frame->StepTimerPending());
    EXPECT_EQ(frame->Loop().State(), AiStepState::kSupport);
    RunEventsFor(100);
    EXPECT_TRUE(frame->ticks.empty());
    EXPECT_EQ(frame->phaseAdvances, advances);
    EXPECT_FALSE(frame->RunAiIfActive()) << "the reset battle has no computer side";
}

// "Fast" saved with the options: the first battle's steps are instant, and the map's
// delays stay those of the computer's speed from then on.
class AiFrameFastStartTest : public AiFrameTest {
protected:
    void BeforeOpen() override { settings.SetInt("Options", "fast", 1); }
};

TEST_F(AiFrameFastStartTest, AFastStartGivesInstantStepsAtTheFirstLoad) {
    EXPECT_EQ(frame->Loop().Speed().StepDelay(), 0);
    EXPECT_TRUE(CheckedEnabled(AiFrame::kFastAiProcessing).first);
    Command(AiFrame::kSpeedNormal);
    EXPECT_EQ(frame->Map().TracerDelay(), 50);
    ASSERT_TRUE(frame->OnBattleLoaded());
    EXPECT_EQ(frame->Loop().Speed().StepDelay(), 500);
}

// Under fog, a mine that strikes where the other side does not look gives away nothing of
// the moving side: the hex is not selected, so neither the map nor the panel goes there.
TEST_F(AiFrameTest, AMineUnseenUnderFogIsNotSelected) {
    test_support::ScriptedRandom zero(0.0);
    ScopedGlobalRandom scripted(zero);
    AiControl& b = frame->Battle();
    HexPos from, to;
    FindMove(from, to);
    ASSERT_FALSE(to.IsNone());
    b.SetFogOfWar(ToMove(), true);
    b.features.At(to.x, to.y) |= 0x8; // an AP mine
    int positions[GameFrame::kMaxSelected] = {1};
    int count = 1;
    frame->SelectHex(from.x, from.y);
    ASSERT_TRUE(b.TryMoveUnits(from.x, from.y, to.x, to.y, positions, count));
    b.SightingAt(1 - ToMove(), to.x, to.y) = 0;
    ASSERT_TRUE(frame->CheckMines(positions, count, to.x, to.y));
    EXPECT_EQ(effects.mineCues, 1);
    EXPECT_EQ(frame->Map().HotSpot(), from);
}

} // namespace
