// The broadcasts as messages: what one machine sends makes another machine's battle equal.
#include "net/MessageBroadcastSink.h"

#include <gtest/gtest.h>

#include "net/BattleChecksum.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

class MessageBroadcastSinkTest : public ::testing::Test {
protected:
    MessageBroadcastSinkTest()
        : here(hub, kHostPlayer), there(hub, 2),
          sink(here.battle, [this](const std::string& t) { sent.push_back(t); }) {}

    // Executes everything sent on the other machine.
    void Deliver() {
        for (const std::string& t : sent) {
            auto r = there.session->Receiver().Execute(t);
            EXPECT_TRUE(r.ok) << t.substr(0, 30) << ": " << r.refusal;
        }
    }
    std::string Ops() const {
        std::string ops;
        for (const std::string& t : sent)
            ops += t[0];
        return ops;
    }
    // A hex's units, objective and features as the messages carry them, less the sighting
    // values each machine keeps for itself.
    static std::string State(const Peer& p, const HexPos& h) {
        std::string out;
        for (const PlacedUnit& u : p.battle.StackAt(h.x, h.y)) {
            std::ostringstream s;
            u.Write(s);
            out += s.str() + ";";
        }
        return out + std::to_string(p.battle.HexFeatures(h.x, h.y));
    }
    HexPos FirstHexWithUnits() const {
        for (std::int32_t x = 0; x < here.battle.Width(); ++x)
            for (std::int32_t y = 0; y < here.battle.Height(); ++y)
                if (here.battle.HexHasUnits(x, y))
                    return {x, y};
        return {};
    }

    MemoryHub hub;
    Peer here, there;
    std::vector<std::string> sent;
    MessageBroadcastSink sink;
};

TEST_F(MessageBroadcastSinkTest, AMoveMakesTheOtherBattleEqual) {
    ASSERT_TRUE(here.loaded && there.loaded);
    const HexPos from = FirstHexWithUnits();
    const HexPos to(from.x, from.y == 0 ? 1 : from.y - 1);
    std::int32_t positions[] = {1};
    here.battle.MoveUnits(from.x, from.y, to.x, to.y, positions, 1, false);
    ASSERT_NE(State(here, to), State(there, to));
    sink.BroadcastMove(from, to);
    sink.BroadcastMoveSound(to, {1}, false, true);
    EXPECT_EQ(Ops(), "xB");
    Deliver();
    EXPECT_EQ(State(here, from), State(there, from));
    EXPECT_EQ(State(here, to), State(there, to));
}

TEST_F(MessageBroadcastSinkTest, AFireResultSendsEachEliminatedUnitOnce) {
    ASSERT_TRUE(here.loaded && there.loaded);
    const HexPos firer = FirstHexWithUnits();
    // A unit of the target is eliminated and the losses are tallied.
    here.battle.EliminateUnits(firer.x, firer.y, std::vector<std::int32_t>{1}.data(), 1);
    here.battle.lossCounts[1] = 1;
    sink.BroadcastFireResult(firer, firer, 1, String("Eliminated|\n"));
    const std::string ops = Ops();
    EXPECT_EQ(ops.front(), 'g');
    EXPECT_NE(ops.find("vGCF"), std::string::npos) << ops;
    EXPECT_EQ(sent.back().find('|'), std::string::npos);
    Deliver();
    EXPECT_EQ(State(here, firer), State(there, firer));
    std::ostringstream ta, tb;
    here.battle.WriteTallies(ta);
    there.battle.WriteTallies(tb);
    EXPECT_EQ(ta.str(), tb.str());
    // Sent once: the unit now carries the sent mark here and there.
    sent.clear();
    sink.BroadcastSupportResult(firer, 0, String("Nothing"));
    EXPECT_EQ(Ops(), "gvCF");
    ASSERT_FALSE(there.battle.eliminated.IsEmpty());
    EXPECT_TRUE(there.battle.eliminated.Tail()->value.status & UnitStatus::kReported);
}

TEST_F(MessageBroadcastSinkTest, TheAreaOfAResultIsEveryHexWithinItsRadius) {
    ASSERT_TRUE(here.loaded);
    sink.BroadcastSupportResult({0, 0}, 1, String(""));
    // The corner hex and its neighbours on the map, then the rest.
    std::size_t areas = 0;
    for (const std::string& t : sent)
        areas += t[0] == 'g';
    EXPECT_GE(areas, 3u);
    EXPECT_LE(areas, 4u);
    sent.clear();
    sink.SetReplaying(true);
    sink.BroadcastAdvancePhase();
    EXPECT_TRUE(sent.empty());
    sink.SetReplaying(false);
    sink.BroadcastAdvancePhase();
    EXPECT_EQ(sent, std::vector<std::string>{"p"});
}

} // namespace
} // namespace session_test
