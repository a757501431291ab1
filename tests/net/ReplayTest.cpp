// Recording and replay: the computer plays both sides of the demo while every change is
// recorded; the recording played back on another battle object meets the recorded battle
// at every phase end and at the end. The reader of logged messages at its edges.
#include "net/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ai/AiStepLoop.h"
#include "common/SeedSource.h"
#include "tests/net/PbemTestSupport.h"

namespace session_test {
namespace {

// What the messages carry of a battle: every hex's units, objective and features, the turn,
// the tallies and the eliminated units, one line each. (Lists that still change with no
// message to carry them are left out: the off-board support list's scheduling, the
// fortifications' owners and facings, the illumination zones, the computer's waypoints for
// its own platoons, the releases of a phase start, which go out as 'w' and so remove a
// withdrawal entry where they arrive, and the arrived groups the computer places.)
std::string Comparable(const ScenarioState& battle) {
    std::ostringstream out;
    for (std::int32_t x = 0; x < battle.Width(); ++x)
        for (std::int32_t y = 0; y < battle.Height(); ++y) {
            out << x << ',' << y << ':';
            for (const PlacedUnit& u : battle.StackAt(x, y)) {
                u.Write(out);
                out << ';';
            }
            const ObjectiveCell& o = battle.objectives.At(x, y);
            out << ' ' << o.value << ' ' << o.owner << ' ' << battle.HexFeatures(x, y) << '\n';
        }
    battle.turn.Write(out);
    out << '\n';
    battle.WriteTallies(out);
    out << '\n';
    for (const PlacedUnit& u : battle.eliminated) {
        u.Write(out);
        out << '\n';
    }
    return out.str();
}

// The first line where two texts differ, with its number.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ga = static_cast<bool>(std::getline(ia, la));
        const bool gb = static_cast<bool>(std::getline(ib, lb));
        if (!ga && !gb)
            return {};
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(n) + ":\n  " + la + "\n  " + lb;
    }
}

// The recording machine's step-loop view: each change goes into the record as its
// messages; a phase end advances the battle, is recorded with its checksum, and the next
// phase begins as the turn layer begins it, its changes recorded too.
class RecordingStepView : public AiStepView {
public:
    RecordingStepView(AiControl& battle, MessageBroadcastSink& sink)
        : battle_(battle), sink_(sink) {}

    void Broadcast(const AiChange& c) override { sink_.BroadcastChange(c); }
    void AdvancePhase() override {
        if (!battle_.AdvancePhase()) {
            ended = true;
            return;
        }
        sink_.BroadcastAdvancePhase();
        texts.push_back(Comparable(battle_));
        String text;
        std::vector<std::int32_t> arrived, released;
        HexList redraw;
        battle_.BeginPhase(text, arrived, released, redraw);
        std::vector<HexPos> hexes;
        for (const HexPos& h : redraw)
            hexes.push_back(h);
        sink_.BroadcastHexStacks(hexes);
        sink_.BroadcastReinforcements(arrived);
        sink_.BroadcastWithdrawals(released);
    }

    std::vector<std::string> texts; // the battle at each phase end
    bool ended = false;

private:
    AiControl& battle_;
    MessageBroadcastSink& sink_;
};

TEST(Replay, TheReplayReproducesTheBattleAtEveryPhaseEnd) {
    // The recorder: the computer plays both sides, side 0 under fog of war, in mode 4. Its
    // own generators (scan order, draw bags) take fixed seeds, so the battle is the same
    // every run.
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(7000));
    PbemMachine recorder("record", GameMode::kRecord);
    ASSERT_TRUE(recorder.loaded);
    SeedRandom(7);
    recorder.battle.SetAutomatic(0, true);
    recorder.battle.SetAutomatic(1, false);
    const std::string path = recorder.folder.File("battle.btr");
    ASSERT_TRUE(recorder.log.Open(path, false));
    // The recording side: the side the computer does not hide.
    recorder.modes.localSide = recorder.battle.IsHiddenByFog(0) ? 1 : 0;
    EXPECT_EQ(recorder.modes.localSide, 1);
    recorder.LogState();
    RecordingStepView view(recorder.battle, recorder.sink);
    AiStepLoop loop(recorder.battle, view);
    loop.Speed().Fastest();
    for (int steps = 0; view.texts.size() < 8 && !view.ended && steps < 20000; ++steps)
        loop.RunAiSteps();
    ASSERT_GE(view.texts.size(), 8u);
    ASSERT_TRUE(recorder.log.Close());

    // The player: plain play, a replay at delay 0.
    PbemMachine player("replay", GameMode::kNone);
    ASSERT_TRUE(player.loaded);
    std::size_t phase = 0;
    player.view.onPhaseEnd = [&] {
        ASSERT_LT(phase, view.texts.size());
        EXPECT_EQ(FirstDifference(view.texts[phase], Comparable(player.battle)), "")
            << "phase end " << phase;
        ++phase;
    };
    player.replayPath = path;
    ASSERT_TRUE(player.WatchReplay());
    EXPECT_EQ(phase, view.texts.size());
    EXPECT_EQ(FirstDifference(Comparable(recorder.battle), Comparable(player.battle)), "");
    // A replay plays both sides by hand, whoever played them when recorded.
    EXPECT_EQ(player.battle.SideControl(0).control, 0);
    EXPECT_EQ(player.battle.SideControl(1).control, 0);
}

struct LogCase {
    const char* name;
    std::string text;
    std::vector<std::string> messages;
};

TEST(Replay, LoggedMessagesAtTheirEdges) {
    const LogCase cases[] = {
        {"two messages", "p|\ns0\nbattle|\n", {"p", "s0\nbattle"}},
        {"the last without its line end", "p|\nq|", {"p"}},
        {"the rest of the line after '|' is skipped", "p| junk\nq|\n", {"p", "q"}},
        {"an empty message ends the replay", "p|\n|\nq|\n", {"p"}},
        {"nothing", "", {}},
    };
    for (const LogCase& c : cases) {
        TestFolder folder("log");
        const std::string path = folder.File("log.btr");
        std::ofstream(path, std::ios::binary) << c.text;
        ModeState modes;
        ReplayPlayer player(modes);
        ASSERT_TRUE(player.Open(path));
        EXPECT_TRUE(modes.replaying);
        std::vector<std::string> seen;
        std::int32_t pause = 0;
        std::string why;
        EXPECT_EQ(player.Run(
                      [&](const std::string& t) {
                          seen.push_back(t);
                          return RemoteReceiver::Result{};
                      },
                      pause, why),
                  ReplayPlayer::Outcome::kEnded)
            << c.name;
        EXPECT_EQ(seen, c.messages) << c.name;
        player.Close();
        EXPECT_FALSE(modes.replaying);
    }
}

TEST(Replay, ThousandsOfMessagesWithoutPauseRunInOneLoopAndAPauseStopsIt) {
    TestFolder folder("many");
    const std::string path = folder.File("many.btr");
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 10000; ++i)
            out << "c00hello|\n";
        out << "J1 1 0|\nc00after|\n";
    }
    ModeState modes;
    ReplayPlayer player(modes);
    ASSERT_TRUE(player.Open(path));
    int runs = 0;
    auto execute = [&](const std::string& t) {
        ++runs;
        return RemoteReceiver::Result{true, t[0] == 'J' ? RemoteReceiver::kActionPause : 0, {}};
    };
    std::int32_t pause = 0;
    std::string why;
    EXPECT_EQ(player.Run(execute, pause, why), ReplayPlayer::Outcome::kPause);
    EXPECT_EQ(runs, 10001);
    EXPECT_EQ(pause, RemoteReceiver::kActionPause);
    EXPECT_EQ(player.Run(execute, pause, why), ReplayPlayer::Outcome::kEnded);
    EXPECT_EQ(runs, 10002);
}

TEST(Replay, AFailedOrOversizeMessageEndsTheReplay) {
    TestFolder folder("bad");
    const std::string path = folder.File("bad.btr");
    std::ofstream(path, std::ios::binary) << "x1 1|\nq|\n";
    ModeState modes;
    ReplayPlayer player(modes);
    ASSERT_TRUE(player.Open(path));
    std::int32_t pause = 0;
    std::string why;
    EXPECT_EQ(player.Run(
                  [](const std::string&) {
                      return RemoteReceiver::Result{false, 0, "bad"};
                  },
                  pause, why),
              ReplayPlayer::Outcome::kFailed);
    EXPECT_EQ(why, "bad");
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(modes.replaying);

    // A message past 16 MiB is not taken whole into memory.
    std::istringstream huge(std::string(kMaxLoggedMessage + 1, 'g') + "|\n");
    std::string text;
    EXPECT_EQ(ReadLoggedMessage(huge, text), LoggedMessage::kTooLong);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(player.Open(folder.File("missing.btr")));
}

} // namespace
} // namespace session_test
