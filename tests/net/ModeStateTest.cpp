/*
 * Pins down the rules by which a ModeState decides who may act, what the status line adds and
 * which remote actions are shown. The first three tests are tables: each row fills a fresh
 * ModeState, so nothing carries over between rows, and compares the answers with the expected
 * columns. The fog tests instead change one battle or one state step by step, so the order of
 * their lines matters. There a check reads the effect of the last change on top of all earlier
 * ones.
 */
#include "net/ModeState.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/ai/AiTestSupport.h"

namespace {

// Who may act, over mode x side to move x local side x completed x replay.
TEST(ModeStateTest, LocalSideMayActOverEveryMode) {
    struct Row {
        GameMode mode;
        // Kept relative to the local side so that each row can be run for both local sides.
        bool sameSide; // the side to move is the local side
        bool completed;
        bool replaying;
        bool mayAct;
    };
    // With kNone neither the side to move nor completion blocks acting, only a replay does. A
    // completed turn blocks kEmail but not kHost or kHotSeat, even with the local side to move.
    const Row rows[] = {
        {GameMode::kNone, true, false, false, true},
        {GameMode::kNone, false, false, false, true},
        {GameMode::kNone, false, true, false, true},
        {GameMode::kNone, true, false, true, false},
        {GameMode::kRecord, false, false, false, true},
        {GameMode::kRecord, true, false, true, false},
        {GameMode::kHost, true, false, false, true},
        {GameMode::kHost, false, false, false, false},
        {GameMode::kHost, true, true, false, true},
        {GameMode::kHost, true, false, true, false},
        {GameMode::kCaller, true, false, false, true},
        {GameMode::kCaller, false, false, false, false},
        {GameMode::kHotSeat, true, false, false, true},
        {GameMode::kHotSeat, false, false, false, false},
        {GameMode::kHotSeat, true, true, false, true},
        {GameMode::kEmail, true, false, false, true},
        {GameMode::kEmail, true, true, false, false},
        {GameMode::kEmail, false, false, false, false},
        {GameMode::kEmail, true, false, true, false},
    };
    for (const Row& r : rows) {
        for (std::int32_t local = 0; local < 2; ++local) {
            ModeState s;
            s.mode = r.mode;
            s.localSide = local;
            s.completed = r.completed;
            s.replaying = r.replaying;
            // Sides are 0 and 1, so 1 - local is the other one: local 1 with sameSide false gives
            // side 0 to move.
            const std::int32_t toMove = r.sameSide ? local : 1 - local;
            EXPECT_EQ(s.LocalSideMayAct(toMove), r.mayAct)
                << "mode " << static_cast<int>(r.mode) << " local " << local << " to move "
                << toMove << " completed " << r.completed << " replay " << r.replaying;
        }
    }
}

TEST(ModeStateTest, ModePredicates) {
    // network, file based, local, publishes state
    const std::tuple<GameMode, bool, bool, bool, bool> rows[] = {
        {GameMode::kNone, false, false, true, false},
        {GameMode::kHost, true, false, false, true},
        {GameMode::kCaller, true, false, false, false},
        {GameMode::kEmail, false, true, false, true},
        {GameMode::kRecord, false, false, true, true},
        {GameMode::kHotSeat, false, true, false, true},
    };
    for (const auto& [mode, network, fileBased, local, publishes] : rows) {
        ModeState s;
        s.mode = mode;
        EXPECT_EQ(s.IsNetworkMode(), network) << static_cast<int>(mode);
        EXPECT_EQ(s.IsFileBasedMode(), fileBased) << static_cast<int>(mode);
        EXPECT_EQ(s.IsLocalMode(), local) << static_cast<int>(mode);
        EXPECT_EQ(s.PublishesState(), publishes) << static_cast<int>(mode);
    }
}

TEST(ModeStateTest, StatusSuffixes) {
    struct Row {
        GameMode mode;
        bool completed;
        std::int32_t toMove;
        const char* suffix;
    };
    // The rows leave localSide at its default and expect side 0 to be the local one. Completion
    // outranks control: kEmail with side 1 to move reads as completed, not remote.
    const Row rows[] = {
        {GameMode::kNone, false, 1, ""},
        {GameMode::kRecord, false, 1, ""},
        {GameMode::kNone, true, 0, " (Completed)"},
        {GameMode::kEmail, true, 1, " (Completed)"},
        {GameMode::kEmail, false, 0, " (Local Control)"},
        {GameMode::kHost, false, 1, " (Remote Control)"},
        {GameMode::kHotSeat, false, 1, " (Remote Control)"},
        {GameMode::kCaller, false, 0, " (Local Control)"},
    };
    for (const Row& r : rows) {
        ModeState s;
        s.mode = r.mode;
        s.completed = r.completed;
        EXPECT_EQ(s.StatusSuffix(r.toMove), r.suffix) << static_cast<int>(r.mode);
    }
}

// The fog tests on a small battle: side 0 moves, side 1 watches.
class ModeFogTest : public ai_test::AiFixture {
protected:
    void SetUp() override { NewMap(6, 6); }
};

TEST_F(ModeFogTest, WithoutFogEveryHexIsSeen) {
    b.SetFogOfWar(0, false);
    EXPECT_TRUE(ModeState::IsSeenByWatchingSide(b, 3, 3));
}

TEST_F(ModeFogTest, UnderFogTheWatchingSidesSightingDecides) {
    b.SetFogOfWar(0, true);
    // Without this precondition the unseen results below would not be put down to fog.
    ASSERT_TRUE(b.IsHiddenByFog(0));
    EXPECT_FALSE(ModeState::IsSeenByWatchingSide(b, 3, 3));
    b.SightingAt(0, 3, 3) = 2; // the moving side's own sighting does not count
    EXPECT_FALSE(ModeState::IsSeenByWatchingSide(b, 3, 3));
    // Side 0's sighting stays at 2, so only side 1's value can turn the answer to seen.
    b.SightingAt(1, 3, 3) = 1;
    EXPECT_TRUE(ModeState::IsSeenByWatchingSide(b, 3, 3));
    EXPECT_FALSE(ModeState::IsSeenByWatchingSide(b, -1, 3)); // off the map: never seen
}

TEST_F(ModeFogTest, AFlyingAircraftIsSeenUnderFog) {
    b.SetFogOfWar(0, true);
    // No sighting is set for this hex, so the unit alone must make it seen.
    Place(2, 2, heli.get()); // in the air: no ON GROUND status
    EXPECT_TRUE(ModeState::IsSeenByWatchingSide(b, 2, 2));
}

TEST_F(ModeFogTest, RemoteActionsShowForTheOtherSideOrAReplayOnly) {
    // With fog off the hex counts as seen, leaving the answers to the fields of the state.
    b.SetFogOfWar(0, false);
    ModeState s;
    s.mode = GameMode::kHost;
    s.localSide = 1;
    EXPECT_TRUE(s.ShouldShowRemoteAction(b, 1, 1));
    s.scrollToEnemy = false;
    EXPECT_FALSE(s.ShouldShowRemoteAction(b, 1, 1));
    // Restored so that the next refusal can come only from localSide.
    s.scrollToEnemy = true;
    s.localSide = 0; // the machine's own action
    EXPECT_FALSE(s.ShouldShowRemoteAction(b, 1, 1));
    // A replay shows the action although localSide is still 0.
    s.replaying = true;
    EXPECT_TRUE(s.ShouldShowRemoteAction(b, 1, 1));
    // Replaying is still on, so this shows that fog hides an action even in a replay.
    b.SetFogOfWar(0, true); // hidden from the watching side
    EXPECT_FALSE(s.ShouldShowRemoteAction(b, 1, 1));
}

} // namespace
