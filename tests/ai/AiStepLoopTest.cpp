// The step loop's core with a recording view: the states of a computer turn in their
// order, one action per step with the step delay, the manual activation, the checks after a
// human move, who plays each side, the hiding of moves under fog of war, craters and the
// landing of gliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

#include "AiTestSupport.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"

namespace ai_test {
namespace {

class AiStepLoopTest : public AiFixture {
protected:
    // The rounds are changed through the record's own list, because mortarLoad was already
    // appended to it in the fixture's constructor. Tests that copy mortarRecord later get the
    // longer explosion as well.
    void SetUp() override {
        // The mortar's rounds crater a line of three hexes.
        mortarRecord.loads.Head()->value.explosionLength = 2;
        // The map has to exist before SeeAll, which walks the battle's current width and height to
        // mark each hex as seen.
        NewMap(14, 5);
        SeeAll();
    }

    // Runs the loop until the turn ends or the manual activation stops; the states at the
    // start of each call that acted.
    std::vector<AiStepState> RunTurn(AiStepLoop& loop, AiStepLoop::Outcome& last) {
        // The state is read before the call because RunAiSteps may pass through several states
        // before it acts. The call that ends or stops the run is reported in last only and adds no
        // entry.
        std::vector<AiStepState> states;
        // The cap keeps a loop that never finishes from hanging the test run.
        for (int i = 0; i < 500; ++i) {
            const AiStepState s = loop.State();
            last = loop.RunAiSteps();
            if (last != AiStepLoop::Outcome::kActed)
                return states;
            states.push_back(s);
        }
        // ADD_FAILURE does not leave the function, so the caller still gets the states gathered so
        // far, with last at kActed.
        ADD_FAILURE() << "the turn did not end";
        return states;
    }

    // Built on the inherited battle, which as a base class member is constructed before the view
    // and destroyed after it.
    RecorderView view{b};
};

TEST_F(AiStepLoopTest, AComputerTurnRunsItsStatesInOrderOneActionPerStep) {
    // With a single scripted value each draw gives 0.1. The scoped object puts this generator in
    // place of the fixture's seeded one until the test ends.
    ScriptedRandom draws({0.1});
    ScopedGlobalRandom scripted(draws);
    Place(1, 1, squad[0].get());
    Place(1, 1, mortar.get());
    Place(1, 3, squad[0].get());
    Place(1, 3, mg[0].get());
    Place(1, 3, leader[0].get());
    Waypoint(0, 5, 3);
    // The enemy gives the guns something to fire at, and the waypoint gives the platoon a reason
    // to move, so both kinds of state have work to do.
    Place(9, 2, squad[1].get());
    b.SetAutomatic(0, false);
    // With advance off the view only counts the end of the phase. The battle stays with side 0, so
    // the loop's state can be checked right where the turn left it.
    view.advance = false;
    AiStepLoop loop(b, view);
    AiStepLoop::Outcome last{};
    const std::vector<AiStepState> states = RunTurn(loop, last);
    EXPECT_EQ(last, AiStepLoop::Outcome::kTurnEnded);
    EXPECT_EQ(view.phaseEnds, 1);
    // After the turn the loop stands at its first state again, ready for the next computer turn.
    EXPECT_EQ(loop.State(), AiStepState::kSupport);
    ASSERT_FALSE(states.empty());
    // This relies on the enumerators being declared in turn order. A state may repeat, once for
    // each action, but the loop may never step back to an earlier one.
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
    EXPECT_NE(std::find(states.begin(), states.end(), AiStepState::kFirePass0), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), AiStepState::kMovement), states.end());
    // Every action armed the timer once, with the normal delay.
    EXPECT_EQ(view.timers, static_cast<int>(states.size()));
    EXPECT_EQ(view.lastDelay, 500);
}

TEST_F(AiStepLoopTest, EnemyUnitsARefusedMoveRevealedAreAnnouncedWithTheStep) {
    // The squad's way east runs into a hidden enemy in the one-hex-wide corridor.
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (y != 2)
                b.SetHexFeature(x, y, HexFeature::kImpassible);
    Place(1, 2, squad[0].get());
    // The concealed status together with the cleared sighting of row 2 keeps the enemy unknown to
    // side 0 until the squad tries to enter its hex.
    Place(3, 2, squad[1].get(), UnitStatus::kConcealed);
    for (std::int32_t x = 0; x < b.Width(); ++x)
        b.SightingAt(0, x, 2) = 0;
    // The goal lies beyond the enemy, and the other rows are impassible, so the way from x = 1 to
    // x = 8 has to go through (3, 2).
    Waypoint(0, 8, 2);
    b.SetAutomatic(0, false);
    view.advance = false;
    AiStepLoop loop(b, view);
    AiStepLoop::Outcome last{};
    RunTurn(loop, last);
    // Checked first as a precondition: unless the refused move revealed the enemy, the search for
    // its announcement would prove nothing.
    ASSERT_FALSE(b.StackAt(3, 2).Head()->value.HasStatus(UnitStatus::kConcealed));
    const auto sent = std::find_if(view.changes.begin(), view.changes.end(), [](const AiChange& c) {
        return c.kind == AiChange::Kind::kHexStack && c.to == HexPos(3, 2);
    });
    EXPECT_NE(sent, view.changes.end());
    HexList left;
    // The loop must already have taken the revealed hexes from the battle when it announced them.
    // A hex left here would be announced again with a later step.
    b.TakeRevealedHexes(left);
    EXPECT_TRUE(left.IsEmpty());
}

TEST_F(AiStepLoopTest, FastestStepsUseNoDelayAndMoveTheAnimationDelays) {
    // A local view that also records the animation delays. They start at -1, so a delay of 0 can
    // be told from a call that never came.
    class DelayView : public RecorderView {
    public:
        using RecorderView::RecorderView;
        void SetAnimationDelays(std::int32_t t, std::int32_t e) override {
            tracer = t;
            explosion = e;
        }
        std::int32_t tracer = -1, explosion = -1;
    } delays(b);
    Place(1, 1, squad[0].get());
    Waypoint(0, 6, 1);
    b.SetAutomatic(0, false);
    AiStepLoop loop(b, delays);
    loop.SpeedFastest();
    EXPECT_EQ(delays.tracer, 0);
    EXPECT_EQ(delays.explosion, 0);
    delays.advance = false;
    ASSERT_EQ(loop.RunAiSteps(), AiStepLoop::Outcome::kActed);
    // The recorder starts at -1, so 0 shows that the timer was still armed, only without a wait.
    EXPECT_EQ(delays.lastDelay, 0);
    loop.SpeedNormal();
    EXPECT_EQ(delays.tracer, 50);
    loop.SpeedSlower();
    // One notch slower than normal doubles the step delay, from the 500 ms seen in a normal turn
    // to 1000 ms.
    EXPECT_EQ(loop.Speed().StepDelay(), 1000);
    EXPECT_EQ(delays.explosion, 200);
}

// No side is set to automatic here, so side 0 belongs to a person and the loop works only because
// it was activated by hand.
TEST_F(AiStepLoopTest, ManualActivationFiresTheHumanSidesWeaponsAndNeverEndsTheTurn) {
    ScriptedRandom draws({0.1});
    ScopedGlobalRandom scripted(draws);
    Place(2, 1, squad[0].get());
    Place(2, 1, mg[0].get());
    Place(2, 3, squad[0].get());
    Place(2, 3, mg[0].get());
    Place(6, 2, squad[1].get());
    AiStepLoop loop(b, view);
    // The argument tells the loop that a replay is running. It then refuses with a message, and
    // the next call can still start normally.
    EXPECT_FALSE(loop.ActivateAi(true));
    EXPECT_EQ(view.messages.back(), "A/I invalid while in PBEM replay mode");
    ASSERT_TRUE(loop.ActivateAi(false));
    EXPECT_EQ(loop.State(), AiStepState::kManualActivation);
    AiStepLoop::Outcome last{};
    const std::vector<AiStepState> states = RunTurn(loop, last);
    // A manual run finishes with kStopped rather than kTurnEnded, and the phase is left for the
    // player to end.
    EXPECT_EQ(last, AiStepLoop::Outcome::kStopped);
    EXPECT_EQ(loop.State(), AiStepState::kSupport);
    EXPECT_EQ(view.phaseEnds, 0);
    // One fire per step (the first with the activation itself), from both guns and only
    // from them.
    EXPECT_EQ(view.fires.size(), states.size() + 1);
    // The set folds repeated shots from one hex into one entry, so the comparison below checks
    // which hexes fired and not how often.
    std::set<std::pair<int, int>> firers;
    for (const auto& [from, to] : view.fires) {
        EXPECT_EQ(to, HexPos(6, 2));
        firers.insert({from.x, from.y});
    }
    EXPECT_EQ(firers, (std::set<std::pair<int, int>>{{2, 1}, {2, 3}}));
}

TEST_F(AiStepLoopTest, AHumanMoveMeetsMinesThenOpportunityFire) {
    ScriptedRandom draws({0.0});
    ScopedGlobalRandom scripted(draws);
    Place(3, 2, squad[0].get());
    Place(5, 2, squad[1].get());
    Place(5, 2, mg[1].get());
    b.SetHexFeature(4, 2, HexFeature::kApMine);
    AiStepLoop loop(b, view);
    // The squad is the only unit in its hex and is selected as position 1 with a count of 1; the
    // rest of the array is zero.
    int positions[AiMovement::kMaxSelection] = {1};
    int count = 1;
    ASSERT_TRUE(b.TryMoveUnits(3, 2, 4, 2, positions, count)) << b.ActionMessage();
    // The battle has already moved the squad at this point. AfterMove only resolves what the move
    // sets off, so it must follow a successful TryMoveUnits.
    loop.AfterMove(positions, count, 4, 2);
    const std::vector<AiChange::Kind> kinds = view.Kinds();
    // An assertion that ends the test here, because the checks below index the first three changes
    // directly.
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], AiChange::Kind::kMineExplosion);
    EXPECT_EQ(kinds[1], AiChange::Kind::kFire);
    EXPECT_EQ(kinds[2], AiChange::Kind::kFireResult);
    EXPECT_EQ(view.changes[1].from, HexPos(5, 2));
    EXPECT_EQ(view.changes[1].to, HexPos(4, 2));
    EXPECT_FALSE(b.HexHasFeature(4, 2, HexFeature::kApMine)) << "the mines are spent";
    // One move may draw several shots, but no more than the loop's own limit.
    EXPECT_LE(view.fires.size(), static_cast<std::size_t>(AiStepLoop::kMaxOpportunityFires));
}

TEST_F(AiStepLoopTest, AMoveIsAnnouncedStepByStepThenItsSound) {
    Place(1, 2, squad[0].get());
    Waypoint(0, 3, 2);
    b.SetAutomatic(0, false);
    view.advance = false;
    AiStepLoop loop(b, view);
    // Starting in the movement state skips the support and fire states, so the first action is the
    // move itself.
    loop.SetState(AiStepState::kMovement);
    ASSERT_EQ(loop.RunAiSteps(), AiStepLoop::Outcome::kActed);
    const std::vector<AiChange::Kind> kinds = view.Kinds();
    ASSERT_GE(kinds.size(), 3u);
    // Each hex entered gives a move and an objective change, and one sound closes the list. A walk
    // of two hexes gives five changes: pairs at 0 and 2, and the sound at 4, which the bound i + 1
    // < size leaves out.
    for (std::size_t i = 0; i + 1 < kinds.size(); i += 2) {
        EXPECT_EQ(kinds[i], AiChange::Kind::kMove);
        EXPECT_EQ(kinds[i + 1], AiChange::Kind::kObjective);
    }
    EXPECT_EQ(kinds.back(), AiChange::Kind::kMoveSound);
    EXPECT_EQ(view.changes.front().from, HexPos(1, 2));
    EXPECT_FALSE(view.shown.empty());
    EXPECT_EQ(view.sounds.back(), AiSound::kMovement);
}

TEST_F(AiStepLoopTest, AComputerMoveIntoMinesStopsThereAndShowsTheExplosionAfterTheMove) {
    ScriptedRandom draws({0.0});
    ScopedGlobalRandom scripted(draws);
    Place(1, 2, squad[0].get());
    Waypoint(0, 6, 2);
    // Every hex the squad can enter first is mined.
    for (std::int32_t y = 0; y < b.Height(); ++y)
        for (std::int32_t x = 2; x <= 3; ++x)
            b.SetHexFeature(x, y, HexFeature::kApMine);
    b.SetAutomatic(0, false);
    view.advance = false;
    AiStepLoop loop(b, view);
    loop.SetState(AiStepState::kMovement);
    ASSERT_EQ(loop.RunAiSteps(), AiStepLoop::Outcome::kActed);
    const std::vector<AiChange::Kind> kinds = view.Kinds();
    const auto move = std::find(kinds.begin(), kinds.end(), AiChange::Kind::kMove);
    const auto mine = std::find(kinds.begin(), kinds.end(), AiChange::Kind::kMineExplosion);
    ASSERT_NE(move, kinds.end());
    ASSERT_NE(mine, kinds.end()) << "the mines of the entered hex were resolved";
    // Both iterators point into the same vector, so comparing them compares the order in which the
    // changes were sent.
    EXPECT_LT(move, mine) << "announced after the move";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), AiChange::Kind::kMove), 1)
        << "the walk ends in the mined hex";
    // Kinds yields one entry for each change in the same order, so an index found in kinds also
    // fits view.changes.
    const HexPos at = view.changes[static_cast<std::size_t>(mine - kinds.begin())].to;
    // The squad starts at x = 1 and columns 2 and 3 are mined in full, so the first hex it enters
    // to the east is already a mined one.
    EXPECT_EQ(at.x, 2);
    EXPECT_FALSE(b.HexHasFeature(at.x, at.y, HexFeature::kApMine)) << "the mines are spent";
}

TEST_F(AiStepLoopTest, AMoveHiddenByFogShowsNoHexAndCannotBeUndone) {
    Place(1, 2, squad[0].get());
    Waypoint(0, 3, 2);
    // Side 0 is played by the computer under fog, and the loops below clear what side 1 sees, so
    // no hex of the move is visible to the opponent.
    b.SetAutomaticWithFog(0);
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            b.SightingAt(1, x, y) = 0;
    view.advance = false;
    AiStepLoop loop(b, view);
    loop.SetState(AiStepState::kMovement);
    ASSERT_EQ(loop.RunAiSteps(), AiStepLoop::Outcome::kActed);
    EXPECT_TRUE(view.shown.empty());
    // An undo record would let the watching player take back, and so learn of, a move that was
    // never shown.
    EXPECT_FALSE(b.HasUndoRecord());
    EXPECT_TRUE(std::find(view.sounds.begin(), view.sounds.end(), AiSound::kMovement) ==
                view.sounds.end());
}

TEST_F(AiStepLoopTest, WhoPlaysEachSide) {
    AiStepLoop loop(b, view);
    // The third argument is false while special modes are in use. The change is then refused with
    // a message and the side keeps its player.
    EXPECT_FALSE(loop.ChangeSide(0, AiStepLoop::SideSetting::kAutomatic, false, false));
    EXPECT_EQ(view.messages.back(), "No A/I changes when special modes are being used");
    EXPECT_FALSE(b.ComputerControls(0));
    // Side 1 starts as automatic, so the next change can show that handing side 0 to the computer
    // takes side 1 away from it.
    b.SetAutomatic(1, false);
    b.turn.side = 1;
    view.advance = false;
    ASSERT_TRUE(loop.ChangeSide(0, AiStepLoop::SideSetting::kAutomaticWithFog, true, false));
    EXPECT_TRUE(b.ComputerControls(0));
    EXPECT_TRUE(b.IsHiddenByFog(0));
    EXPECT_FALSE(b.ComputerControls(1)) << "the other side goes back to a person";
    EXPECT_EQ(loop.SettingOf(0), AiStepLoop::SideSetting::kAutomaticWithFog);
    EXPECT_EQ(loop.SettingOf(1), AiStepLoop::SideSetting::kManual);
    // The fourth argument is the test switch. Without it, making one side automatic returns the
    // other to a person, as checked above.
    ASSERT_TRUE(loop.ChangeSide(1, AiStepLoop::SideSetting::kAutomatic, true, true));
    EXPECT_TRUE(b.ComputerControls(0)) << "with the test switch both stay automatic";
    EXPECT_TRUE(b.ComputerControls(1));
    EXPECT_GE(view.phaseEnds, 1) << "the side to move starts at once";
    ASSERT_TRUE(loop.ChangeSide(1, AiStepLoop::SideSetting::kManual, true, false));
    EXPECT_FALSE(b.ComputerControls(1));
}

TEST_F(AiStepLoopTest, EscapeKeepsTheStateAndActivationResumesThere) {
    ScriptedRandom draws({0.1});
    ScopedGlobalRandom scripted(draws);
    // Two squads, each with a move to make.
    Place(1, 0, squad[0].get());
    Place(1, 4, squad[0].get());
    Waypoint(0, 8, 2);
    b.SetAutomatic(0, false);
    view.advance = false;
    AiStepLoop loop(b, view);
    loop.SetState(AiStepState::kMovement);
    ASSERT_EQ(loop.RunAiSteps(), AiStepLoop::Outcome::kActed);
    // Stopping leaves the state alone, so the second squad's move is still due when the loop is
    // activated again.
    loop.StopAi();
    EXPECT_EQ(loop.State(), AiStepState::kMovement);
    const std::vector<AiChange::Kind> first = view.Kinds();
    // A move closes with one movement sound, so counting the sounds counts the moves whatever the
    // length of each walk.
    const auto movesBefore = std::count(first.begin(), first.end(), AiChange::Kind::kMoveSound);
    ASSERT_TRUE(loop.ActivateAi(false));
    EXPECT_EQ(loop.State(), AiStepState::kMovement) << "resumed where it stood";
    const std::vector<AiChange::Kind> kinds = view.Kinds();
    // Exactly one more move, because the activation carries out a single step before it returns.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), AiChange::Kind::kMoveSound), movesBefore + 1);
    EXPECT_EQ(view.phaseEnds, 0);
}

TEST_F(AiStepLoopTest, ImpactsCraterAlongTheFixedDirectionUpToWater) {
    VehicleRecord gunship = truckRecord;
    gunship.flags = VehicleFlags::kDirectFire;
    gunship.name = "Gunship";
    // Copied after SetUp, so its load already has the explosion length of 2. Clearing the flags
    // leaves a mounted gun without indirect fire.
    WeaponRecord cannon = mortarRecord;
    cannon.flags = 0;
    gunship.weapons.Append(cannon);
    // The type is given the record's address, so the record is completed first and is declared
    // earlier, which makes it outlive the type.
    auto gunshipType = MakeVehicle(kAmerican, gunship);
    ASSERT_NE(gunshipType->MountedWeapons(), nullptr);
    const HexsideSet dir = b.FixedScatterDirection();
    ASSERT_TRUE(dir.IsSingleDirection());
    HexPos start(6, 2), second, third;
    // The hexes are worked out from the battle's scatter direction instead of being written as
    // numbers, and the test stops if the line would leave the map.
    ASSERT_TRUE(HexNeighbour(dir, start.x, start.y, second, b.Width(), b.Height()));
    ASSERT_TRUE(HexNeighbour(dir, second.x, second.y, third, b.Width(), b.Height()));
    // A length of 2 would crater start, second and third. Water in the last one has to cut the
    // line to two hexes.
    b.map.Cell(third.x, third.y).terrain = kTerrainWater;
    AiStepLoop loop(b, view);
    // One impact with weapon 0 and load 0 on the start hex.
    loop.ExecuteSupportMission(gunshipType.get(), 1, 0, 0, start, HexPos(1, 1));
    EXPECT_TRUE(b.HexHasFeature(start.x, start.y, HexFeature::kCratered));
    EXPECT_TRUE(b.HexHasFeature(second.x, second.y, HexFeature::kCratered));
    EXPECT_FALSE(b.HexHasFeature(third.x, third.y, HexFeature::kCratered)) << "stops at water";
    const std::vector<AiChange::Kind> kinds = view.Kinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], AiChange::Kind::kFireEffect);
    EXPECT_EQ(kinds.back(), AiChange::Kind::kSupportResult);
}

// The arrival and each impact carry what the remote cue needs: the support unit, weapon
// and load, and which of the two it is; the arrival is shown with its weapon and load, and
// an off-board impact's result has no firer hex to repaint.
TEST_F(AiStepLoopTest, SupportCuesCarryTheUnitWeaponLoadAndArrivalFlag) {
    struct Arrivals : ai_test::RecorderView {
        using RecorderView::RecorderView;
        void ShowSupportArrival(const UnitNode* u, std::int32_t w, std::int32_t l,
                                const HexPos&) override {
            arrival = {u, w, l};
        }
        void ShowFireResult(const HexPos& firer, const HexPos&, std::int32_t) override {
            firers.push_back(firer);
        }
        std::tuple<const UnitNode*, std::int32_t, std::int32_t> arrival{nullptr, -1, -1};
        std::vector<HexPos> firers;
    } arrivals(b);
    AiStepLoop loop(b, arrivals);
    loop.ExecuteSupportMission(mortar.get(), 2, 0, 0, HexPos(6, 4), HexPos(1, 1));
    EXPECT_EQ(arrivals.arrival, std::make_tuple<const UnitNode*>(mortar.get(), 0, 0));
    std::vector<const AiChange*> effects;
    // The pointers refer into arrivals.changes and stay valid because nothing more is broadcast
    // after the mission.
    for (const AiChange& c : arrivals.changes)
        if (c.kind == AiChange::Kind::kFireEffect)
            effects.push_back(&c);
    // The mission was ordered with 2 impacts, and its arrival is sent as a fire effect too, which
    // makes three.
    ASSERT_EQ(effects.size(), 3u) << "the arrival and two impacts";
    EXPECT_TRUE(effects[0]->arrival);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i]->unit, mortar.get());
        EXPECT_EQ(effects[i]->value, 0);
        EXPECT_EQ(effects[i]->load, 0);
        EXPECT_EQ(effects[i]->arrival, i == 0);
    }
    // Without this check the loop below would pass on an empty list and show nothing.
    ASSERT_FALSE(arrivals.firers.empty());
    for (const HexPos& f : arrivals.firers)
        EXPECT_TRUE(f.IsNone());
}

TEST_F(AiStepLoopTest, GlidersLandAtTheEndOfTheTurnAndTheirRidersGetOff) {
    ScriptedRandom draws({0.999});
    ScopedGlobalRandom scripted(draws);
    Node* g = Place(4, 2, glider.get());
    // The glider has used 20 of its speed of 30, so little movement remains when the turn ends.
    g->value.movementUsed = 20;
    Place(4, 2, squad[0].get());
    AiStepLoop loop(b, view);
    loop.LandAirborneUnits();
    // Both flags start at the failing value, so a unit that is not found in the hexes searched
    // fails the checks.
    bool landed = false, riding = true;
    for (const HexPos& h : {HexPos(4, 2)}) {
        for (const Node* n = b.StackAt(h.x, h.y).Head(); n; n = n->next) {
            if (n->value.type == glider.get())
                landed = n->value.HasStatus(UnitStatus::kOnGround);
        }
    }
    // Getting off may put the squad in another hex, so it is looked up across the whole map rather
    // than at (4, 2).
    const HexPos squadAt = Where(squad[0].get());
    ASSERT_FALSE(squadAt.IsNone());
    for (const Node* n = b.StackAt(squadAt.x, squadAt.y).Head(); n; n = n->next)
        if (n->value.type == squad[0].get())
            riding = b.IsRider(n);
    EXPECT_TRUE(landed) << (view.messages.empty() ? "" : view.messages.back());
    EXPECT_FALSE(riding);
    const std::vector<AiChange::Kind> kinds = view.Kinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), AiChange::Kind::kHexView), kinds.end());
    EXPECT_GE(view.pauses, 2000);
}

// A glider destroyed in the air still comes down with its riders: they land and get off.
TEST_F(AiStepLoopTest, ADestroyedGlidersRidersLandToo) {
    ScriptedRandom draws({0.999});
    ScopedGlobalRandom scripted(draws);
    Node* g = Place(4, 2, glider.get());
    g->value.status |= UnitStatus::kDestroyed;
    g->value.movementUsed = 20; // little left: it lands without crashing
    Place(4, 2, squad[0].get());
    AiStepLoop loop(b, view);
    loop.LandAirborneUnits();
    // Pauses are only added up by the view. The total shows that the landing was played out, since
    // otherwise the destroyed glider could simply have been passed over.
    EXPECT_GE(view.pauses, 1500) << "the group was taken";
    const HexPos squadAt = Where(squad[0].get());
    ASSERT_FALSE(squadAt.IsNone()) << (view.messages.empty() ? "" : view.messages.back());
    for (const Node* n = b.StackAt(squadAt.x, squadAt.y).Head(); n; n = n->next) {
        if (n->value.type == squad[0].get()) {
            EXPECT_FALSE(b.IsRider(n)) << (view.messages.empty() ? "" : view.messages.back());
        }
    }
}

} // namespace
} // namespace ai_test
