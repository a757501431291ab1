// What a machine's phase end sends of the changes its messages did not carry, over real
// TCP sessions on 127.0.0.1 in one process: a hex changed again after its message went,
// arrived groups placed by messages of their own, and a battle the host sent whole, leave
// both machines holding the same battle when the phase end is taken.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>

#include "common/PlacedUnit.h"
#include "net/BattleChecksum.h"
#include "net/MessageTexts.h"
#include "net/SharedHexes.h"
#include "tests/tools/netpeer/PeerOutput.h"
#include "tools/netpeer/HeadlessPeer.h"

namespace {

using netpeer_test::Checksums;
using netpeer_test::kRunDir;

class PhaseEndShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
        ASSERT_TRUE(caller.Join("127.0.0.1", host.Port(), false));
        ASSERT_TRUE(Pump([&] { return caller.Loaded() && host.Roster().Side(1).size() == 1; }));
        ASSERT_EQ(BattleChecksum(caller.Battle()), BattleChecksum(host.Battle()));
        ASSERT_EQ(host.Battle().turn.side, 0);
    }

    // Both machines take their frames, without playing, until `done` holds.
    bool Pump(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            host.Session().Drain();
            caller.Session().Drain();
        }
        return true;
    }

    // The host ends its phase: its 'p' goes out after what the phase end shares, and the
    // caller takes it. The caller's checksum of the phase end, and the host's.
    std::pair<std::string, std::string> EndHostPhase() {
        const std::string sum =
            ChecksumText(static_cast<std::uint32_t>(host.Battle().turn.turn) * 2u,
                         BattleChecksum(host.Battle()));
        host.Session().Sink()->BroadcastAdvancePhase();
        EXPECT_TRUE(Pump([&] { return caller.PhaseEnds() == 1; })) << callerOut.str();
        const auto sums = Checksums(callerOut.str());
        return {sums.empty() ? std::string() : sums.begin()->first + " " + sums.begin()->second,
                sum};
    }

    HexPos HexOfSide(std::int32_t side) const {
        AiControl& b = const_cast<HeadlessPeer&>(host).Battle();
        for (std::int32_t x = 0; x < b.Width(); ++x)
            for (std::int32_t y = 0; y < b.Height(); ++y)
                if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                    return {x, y};
        return {};
    }

    std::ostringstream hostOut, callerOut;
    HeadlessPeer host{kRunDir, hostOut};
    HeadlessPeer caller{kRunDir, callerOut};
};

TEST_F(PhaseEndShareTest, AHexChangedBackAfterItsMessageWentIsSentAgain) {
    // As a refused move reveals what a phase start's record concealed: the hex goes out
    // concealed, then its units are seen again with no message.
    const HexPos h = HexOfSide(1);
    ASSERT_FALSE(h.IsNone());
    UnitStack& stack = host.Battle().StackAt(h.x, h.y);
    const std::string before = MessageTexts::HexState('g', host.Battle(), h);
    for (PlacedUnit& u : stack)
        u.SetStatus(UnitStatus::kConcealed);
    host.Session().Sink()->BroadcastHexStacks({h});
    for (PlacedUnit& u : stack)
        u.ClearStatus(UnitStatus::kConcealed);
    ASSERT_EQ(MessageTexts::HexState('g', host.Battle(), h), before);

    const auto [callerSum, hostSum] = EndHostPhase();
    EXPECT_EQ(callerSum, hostSum);
    EXPECT_EQ(MessageTexts::HexState('g', caller.Battle(), h), before);
}

TEST_F(PhaseEndShareTest, AGroupPlacedByItsOwnMessageIsNotTakenAgainAtThePhaseEnd) {
    // Two groups of side 0 arrive, as a phase start sends them.
    AiControl& battle = host.Battle();
    ASSERT_FALSE(battle.reinforcements.IsEmpty());
    for (HeadlessPeer* p : {&host, &caller}) {
        ReinforcementEntry copy;
        copy.Assign(p->Battle().reinforcements.Head()->value);
        p->Battle().reinforcements.Append(copy);
    }
    ASSERT_EQ(battle.reinforcements.Head()->value.group.Side(), 0);
    for (int i = 0; i < 2; ++i) {
        battle.ArriveReinforcement(battle.reinforcements.Head());
        host.Session().Transmit("i1");
    }
    ASSERT_TRUE(Pump([&] { return caller.Battle().ArrivedGroups(0).Count() == 2; }));

    // The first is placed on an empty hex, and sent as the player's placement is.
    HexPos entry;
    for (std::int32_t x = 0; x < battle.Width() && entry.IsNone(); ++x)
        for (std::int32_t y = 0; y < battle.Height() && entry.IsNone(); ++y)
            if (!battle.HexHasUnits(x, y))
                entry = HexPos(x, y);
    ArrivedGroupList& groups = battle.ArrivedGroups(0);
    std::vector<std::int32_t> placed;
    battle.PlaceGroup(groups.Head()->value, placed, entry.x, entry.y);
    groups.Remove(groups.Head());
    host.Session().Sink()->BroadcastMove(entry, entry);
    host.Session().Sink()->BroadcastPlacement(1);

    const auto [callerSum, hostSum] = EndHostPhase();
    EXPECT_EQ(callerSum, hostSum);
    EXPECT_EQ(caller.Battle().ArrivedGroups(0).Count(), 1u);
    // What the machines share of the hex (each keeps its own sighting).
    EXPECT_EQ(SharedHexes::KeyOf(caller.Battle(), entry), SharedHexes::KeyOf(battle, entry));
}

TEST_F(PhaseEndShareTest, ABattleTheHostSentWholeIsWhatItsPhaseEndComparesWith) {
    // The host's battle changes as a load or a resync leaves it, the other side's support and
    // units among it, and goes to every machine whole, as a host that loads a battle after it
    // began to host sends it.
    AiControl& battle = host.Battle();
    for (SupportEntry& e : battle.support)
        e.UseMission();
    const HexPos h = HexOfSide(1);
    ASSERT_FALSE(h.IsNone());
    for (PlacedUnit& u : battle.StackAt(h.x, h.y))
        u.facing = HexsideSet::S;
    std::ostringstream state;
    state << 's' << host.Modes().localSide << '\n';
    ASSERT_TRUE(battle.WriteBattle(state));
    ASSERT_TRUE(host.Session().Transmit(state.str()));
    ASSERT_TRUE(Pump([&] { return BattleChecksum(caller.Battle()) == BattleChecksum(battle); }))
        << callerOut.str();

    // Nothing changed since: the phase end shares nothing but itself, and the caller takes
    // all of it.
    const std::uint32_t before = host.Session().Peer()->Sequence();
    const auto [callerSum, hostSum] = EndHostPhase();
    EXPECT_EQ(callerSum, hostSum);
    EXPECT_EQ(host.Session().Peer()->Sequence(), before + 1) << "only the 'p'";
    EXPECT_TRUE(caller.Session().Peer()->Refusals().empty()) << callerOut.str();
}

} // namespace
