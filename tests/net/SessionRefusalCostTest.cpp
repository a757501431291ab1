// What a refusal costs the host, in a session in memory: a link that has not joined is
// sent no battle and goes at its first refusal; a joined caller is sent the battle a few
// times a phase at most and goes when it is refused again and again; a frame that names a
// host sequence its sender was never sent drops it. Beside each, the ordinary use that
// must go through.
#include <gtest/gtest.h>

#include <chrono>

#include "net/MessageTexts.h"
#include "net/ResyncBudget.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

using namespace std::chrono_literals;

int States(const Peer& p) {
    int n = 0;
    for (const NetFrame& f : p.link.inbox)
        n += f.kind == FrameKind::Message && !f.text.empty() && f.text[0] == 's';
    return n;
}

// A hex of the side's units, as its state message.
std::string HexOfSide(const AiControl& b, std::int32_t side) {
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                return MessageTexts::HexState('g', b, {x, y});
    return {};
}

class SessionRefusalCostTest : public SessionFixture {
protected:
    // The host's frames to a peer are counted, not handled.
    void Deliver(std::uint32_t from, const std::string& text, std::uint32_t sequence = 0) {
        host->link.inbox.push_back({FrameKind::Message, sequence, from, kAllPlayers, text});
        host->session->Drain();
    }
    std::size_t Refusals() const { return host->session->Refusals().size(); }
};

TEST_F(SessionRefusalCostTest, ALinkThatHasNotJoinedIsSentNoBattleAndGoesAtItsFirstRefusal) {
    Peer stranger(hub, 5);
    host->link.inbox.push_back({FrameKind::Joined, 0, 5, kAllPlayers, "Raw"});
    host->session->Drain();
    // The hello's battle, as to any caller.
    ASSERT_EQ(States(stranger), 1);
    // Chat before the join is no refusal: the link stays.
    Deliver(5, "c00hello");
    EXPECT_EQ(host->link.drops, 0);
    EXPECT_EQ(Refusals(), 0u);
    // Its first refused frame drops it; the frames queued behind it are not looked at.
    const std::string order = HexOfSide(host->battle, 0);
    ASSERT_FALSE(order.empty());
    for (int i = 0; i < 200; ++i) {
        host->link.inbox.push_back({FrameKind::Message, 0, 5, kAllPlayers, order});
        host->link.inbox.push_back({FrameKind::OrderEnd, 0, 5, kAllPlayers, ""});
    }
    host->session->Drain();
    EXPECT_EQ(host->link.drops, 1);
    EXPECT_EQ(Refusals(), 1u);
    EXPECT_EQ(States(stranger), 1);
    // Its leaving is a line, not a box: it never was a player.
    EXPECT_TRUE(host->view.messages.empty());
    ASSERT_FALSE(host->view.lines.empty());
    EXPECT_EQ(host->view.lines.back(), "Player 'Dropped' has left the game");
    EXPECT_EQ(host->roster.Side(0).size(), 1u);
    EXPECT_TRUE(host->roster.Side(1).empty());

    // A caller that joins plays on: its allowed change is taken and passed on.
    Peer& anna = Join(2, 0, "Anna");
    EXPECT_EQ(host->roster.SideOf(2), 0);
    const std::size_t before = Refusals();
    anna.session->Transmit(order);
    Pump();
    EXPECT_EQ(Refusals(), before);
    EXPECT_EQ(host->link.drops, 1);
}

TEST_F(SessionRefusalCostTest, AJoinedCallerIsSentAFewBattlesAPhaseAndGoesWhenRefusedOnAndOn) {
    const ResyncBudget::Limits limits;
    // Eve plays side 1 while side 0 moves: every change she sends is refused.
    Peer& eve = Join(2, 1, "Eve");
    const std::string order = HexOfSide(eve.battle, 1);
    ASSERT_FALSE(order.empty());
    int battles = 0;
    std::size_t refused = 0;
    for (int i = 0; i < 40 && host->link.drops == 0; ++i) {
        const std::size_t before = Refusals();
        eve.link.inbox.clear();
        eve.session->Transmit(order);
        eve.session->EndOrder();
        host->session->Drain();
        refused += Refusals() - before;
        battles += States(eve);
        eve.session->Drain(); // she takes what came, as a caller does
    }
    EXPECT_EQ(battles, limits.battlesPerPhase);
    EXPECT_EQ(refused, limits.refusalsInWindow + 1);
    EXPECT_EQ(host->link.drops, 1);
    host->session->Drain(); // her Left: the "left" handling of any player
    EXPECT_EQ(host->roster.SideOf(2), -1);
    ASSERT_FALSE(host->view.messages.empty());
    EXPECT_EQ(host->view.messages.back(), "Player 'Dropped' has left the game");
}

TEST_F(SessionRefusalCostTest, AFewRefusalsAPhaseEachBringTheBattleAndDropNobody) {
    Peer& eve = Join(2, 1, "Eve");
    const std::string order = HexOfSide(eve.battle, 1);
    const ResyncBudget::Limits limits;
    for (int i = 0; i < limits.battlesPerPhase; ++i) {
        SCOPED_TRACE(i);
        eve.link.inbox.clear();
        const std::size_t before = Refusals();
        eve.session->Transmit(order);
        eve.session->EndOrder();
        host->session->Drain();
        EXPECT_EQ(Refusals(), before + 1);
        EXPECT_EQ(States(eve), 1);
        eve.session->Drain();
    }
    EXPECT_EQ(host->link.drops, 0);
    // She is back in step with the host.
    EXPECT_EQ(eve.session->Sequence(), host->session->Sequence());
}

TEST_F(SessionRefusalCostTest, AFrameNamingASequenceNeverSentDropsItsSender) {
    Peer& anna = Join(2, 0, "Anna");
    Join(3, 1, "Bert");
    const std::string order = HexOfSide(host->battle, 0);
    // The host's sequences that Anna saw, and no more: her frames are taken.
    for (int i = 0; i < 5; ++i) {
        anna.session->Transmit("c00again");
        Pump();
    }
    const std::size_t before = Refusals();
    anna.session->Transmit(order);
    Pump();
    EXPECT_EQ(Refusals(), before);
    EXPECT_EQ(host->link.drops, 0);
    // One more than the host ever sent her, or the highest there is: dropped.
    for (const bool highest : {false, true}) {
        SCOPED_TRACE(highest ? "the highest" : "one more");
        Peer& eve = Join(highest ? 5 : 4, 0, "Eve");
        const std::uint32_t claimed = highest ? 0xFFFFFFFFu : host->session->Sequence() + 1;
        const int drops = host->link.drops;
        eve.link.Send(kAllPlayers, FrameKind::Message, claimed, order);
        host->session->Drain();
        EXPECT_EQ(host->link.drops, drops + 1);
        ASSERT_FALSE(host->session->Refusals().empty());
        EXPECT_NE(host->session->Refusals().back().find("never sent"), std::string::npos);
        Pump();
    }
}

// The budget's rule over time, one caller a row of refusals.
TEST(ResyncBudgetTest, BattlesAPhaseAndRefusalsInAWindow) {
    using A = ResyncBudget::Answer;
    const ResyncBudget::Clock::time_point t0{};
    const struct {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::chrono::milliseconds>> refusals; // phase, time
        std::vector<A> answers;
    } cases[] = {
        {"three battles a phase, then none",
         {{1, 0ms}, {1, 10ms}, {1, 20ms}, {1, 30ms}},
         {A::kSend, A::kSend, A::kSend, A::kHold}},
        {"a new phase brings battles again",
         {{1, 0ms}, {1, 1ms}, {1, 2ms}, {1, 3ms}, {2, 4ms}, {2, 5ms}},
         {A::kSend, A::kSend, A::kSend, A::kHold, A::kSend, A::kSend}},
        {"the seventh refusal within the window drops",
         {{1, 0ms}, {1, 1ms}, {2, 2ms}, {3, 3ms}, {4, 4ms}, {5, 5ms}, {6, 6ms}},
         {A::kSend, A::kSend, A::kSend, A::kSend, A::kSend, A::kSend, A::kDrop}},
        // An honest caller refused once a phase, phases five seconds apart, for 100 minutes.
        {"one refusal a phase for a long game", {}, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ResyncBudget budget;
        if (row.refusals.empty()) {
            for (std::uint32_t phase = 0; phase < 1200; ++phase)
                ASSERT_EQ(budget.OnRefusal(2, phase, t0 + phase * 5s), A::kSend) << phase;
            continue;
        }
        for (std::size_t i = 0; i < row.refusals.size(); ++i)
            EXPECT_EQ(budget.OnRefusal(2, row.refusals[i].first, t0 + row.refusals[i].second),
                      row.answers[i])
                << i;
    }
    // Each caller has its own budget; one that left starts afresh if it ever came back.
    ResyncBudget budget;
    for (int i = 0; i < 3; ++i)
        budget.OnRefusal(2, 1, t0);
    EXPECT_EQ(budget.OnRefusal(3, 1, t0), A::kSend);
    EXPECT_EQ(budget.OnRefusal(2, 1, t0), A::kHold);
    budget.Forget(2);
    EXPECT_EQ(budget.OnRefusal(2, 1, t0), A::kSend);
}

} // namespace
} // namespace session_test
