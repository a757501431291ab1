// A caller's order judged on the host in slices, the window let answer between them: the
// order ends exactly as it did judged whole (kept, or refused in its middle or at its end),
// and frames taken while it is judged wait until it is kept or taken back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>

#include "common/HexGeometry.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "net/BattleChecksum.h"
#include "net/MessageTexts.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

// A session of its own: the host on side 0, Anna beside it, Bert commanding side 1 and
// Cleo one organisation of it; side 1 to move. The host judges with the slice given.
class SlicedWorld : public SessionFixture {
public:
    void TestBody() override {}
    void Start(std::chrono::steady_clock::duration slice) {
        // Every world draws the same dice from its start.
        SeedRandom(7);
        seeds.emplace(ScopedSeedProvider::Counting(7));
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        host->session->SetResyncBudget(ResyncBudget({1 << 20, 1u << 20, std::chrono::hours(1)}));
        host->session->SetJudgeSlice(slice);
        anna = &Join(2, 0, "Anna");
        bert = &Join(3, 1, "Bert");
        cleo = &Join(4, 1, "Cleo");
        for (Peer* p : All())
            p->battle.turn.side = 1;
        const HexPos first = StacksOf(1).front();
        const OobNode* org = host->battle.StackAt(first.x, first.y).Head()->value.type->Parent();
        bert->session->Transmit("t1 4 1\n" + std::to_string(org->Id()));
        Pump();
        for (const HexPos& h : StacksOf(1)) {
            bool hers = false;
            for (const PlacedUnit& u : host->battle.StackAt(h.x, h.y))
                hers = hers || u.type->IsWithin(org);
            (hers ? cleos : berts).push_back(h);
        }
        ASSERT_GE(berts.size(), 6u);
        ASSERT_FALSE(cleos.empty());
    }

    std::vector<HexPos> StacksOf(std::int32_t side) const {
        std::vector<HexPos> out;
        const AiControl& b = host->battle;
        for (std::int32_t x = 0; x < b.Width(); ++x)
            for (std::int32_t y = 0; y < b.Height(); ++y)
                if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                    out.push_back({x, y});
        return out;
    }

    // A caller's move of its whole stack into an empty neighbour, as its machine makes it
    // (its battle changes): the 'x' it sends; empty when no neighbour takes the stack.
    static std::string MoveOf(Peer& p, const HexPos& from) {
        AiControl& b = p.battle;
        for (int d = 0; d < 6; ++d) {
            HexPos to;
            if (!AdjacentHex(from.x, from.y, HexsideSet::FromIndex(d), to) || !b.OnMap(to) ||
                b.HexHasUnits(to.x, to.y))
                continue;
            std::vector<int> all;
            for (std::size_t i = 1; i <= b.StackAt(from.x, from.y).Count(); ++i)
                all.push_back(static_cast<int>(i));
            int count = static_cast<int>(all.size());
            String refusal;
            b.MoveUnits(refusal, from.x, from.y, to.x, to.y, all.data(), count);
            if (refusal.IsEmpty() && !b.HexHasUnits(from.x, from.y))
                return MessageTexts::Move(b, from, to);
        }
        return {};
    }

    // Bert's move of the next stack of his that can move; each stack moves once.
    std::string MoveNext(HexPos* from = nullptr) {
        while (next < berts.size()) {
            const HexPos h = berts[next++];
            std::string text = MoveOf(*bert, h);
            if (!text.empty()) {
                if (from)
                    *from = h;
                return text;
            }
        }
        ADD_FAILURE() << "Bert has no stack left to move";
        return {};
    }

    std::string HostBattle() const {
        std::ostringstream out;
        host->battle.WriteBattle(out);
        return out.str();
    }
    // The texts of the frames of a sender that reached Anna from the n-th on.
    std::vector<std::string> AnnaGotFrom(std::uint32_t sender, std::size_t n) const {
        std::vector<std::string> texts;
        for (std::size_t i = n; i < anna->link.log.size(); ++i)
            if (anna->link.log[i].kind == FrameKind::Message && anna->link.log[i].from == sender)
                texts.push_back(anna->link.log[i].text);
        return texts;
    }

    using SessionFixture::All;
    using SessionFixture::host;
    using SessionFixture::Pump;
    Peer* anna = nullptr;
    Peer* bert = nullptr;
    Peer* cleo = nullptr;
    std::vector<HexPos> berts, cleos;
    std::size_t next = 0;
    std::optional<ScopedSeedProvider> seeds;
};

TEST(SessionSlicedOrderTest, ASlicedOrderEndsAsTheWholeOrderDid) {
    SlicedWorld whole, sliced;
    whole.Start(std::chrono::hours(1));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sliced.Start(std::chrono::steady_clock::duration::zero()); // answers after every message
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const struct {
        const char* what;
        std::function<std::vector<std::string>(SlicedWorld&)> order;
        bool kept;
        int judged; // messages run before the order was kept or refused
    } rows[] = {
        {"three moves and a cue",
         [](SlicedWorld& w) {
             std::vector<std::string> texts;
             HexPos first;
             texts.push_back(w.MoveNext(&first));
             for (int i = 0; i < 2; ++i)
                 texts.push_back(w.MoveNext());
             texts.push_back(MessageTexts::WithText('F', {first.x, first.y}, "Moved"));
             return texts;
         },
         true, 4},
        {"refused in its middle: a hex off the map",
         [](SlicedWorld& w) {
             std::vector<std::string> texts{w.MoveNext()};
             texts.push_back("g" + std::to_string(w.host->battle.Width()) + " 0 0 0 0 -1 0 0 -1");
             texts.push_back(w.MoveNext());
             return texts;
         },
         false, 2},
        {"refused at its end: an enemy stack emptied",
         [](SlicedWorld& w) {
             const HexPos enemy = w.StacksOf(0).front();
             std::vector<std::string> texts{w.MoveNext()};
             UnitStack none;
             w.bert->battle.StackAt(enemy.x, enemy.y).Swap(none);
             texts.push_back(MessageTexts::HexState('g', w.bert->battle, enemy));
             return texts;
         },
         false, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        struct Outcome {
            std::string battle, bertsBattle;
            std::vector<std::string> relayed;
            std::size_t refusals = 0;
            int answers = 0;
        } outcome[2];
        SlicedWorld* worlds[2] = {&whole, &sliced};
        for (int i = 0; i < 2; ++i) {
            SlicedWorld& w = *worlds[i];
            const std::string before = w.HostBattle();
            const std::size_t seen = w.anna->link.log.size();
            const std::size_t refusals = w.host->session->Refusals().size();
            const int answers = w.host->view.answers;
            const std::vector<std::string> texts = row.order(w);
            for (const std::string& t : texts) {
                ASSERT_FALSE(t.empty());
                w.bert->session->Transmit(t);
            }
            w.Pump();
            outcome[i].battle = w.HostBattle();
            std::ostringstream berts;
            w.bert->battle.WriteBattle(berts);
            outcome[i].bertsBattle = berts.str();
            outcome[i].relayed = w.AnnaGotFrom(3, seen);
            outcome[i].refusals = w.host->session->Refusals().size() - refusals;
            outcome[i].answers = w.host->view.answers - answers;
            EXPECT_EQ(outcome[i].refusals, row.kept ? 0u : 1u);
            EXPECT_EQ(outcome[i].relayed, row.kept ? texts : std::vector<std::string>{});
            if (!row.kept) {
                EXPECT_EQ(outcome[i].battle, before) << "taken back whole";
            }
            for (Peer* p : w.All())
                EXPECT_EQ(BattleChecksum(p->battle), BattleChecksum(w.host->battle));
        }
        EXPECT_EQ(outcome[1].battle, outcome[0].battle);
        EXPECT_EQ(outcome[1].bertsBattle, outcome[0].bertsBattle);
        EXPECT_EQ(outcome[1].relayed, outcome[0].relayed);
        EXPECT_EQ(outcome[0].answers, 0);
        // Between two messages judged, and before each message sent on.
        EXPECT_EQ(outcome[1].answers,
                  row.judged - 1 + (row.kept ? static_cast<int>(outcome[1].relayed.size()) : 0));
    }
}

// While Bert's order is judged, the window answers and frames come meanwhile: Cleo's order
// (which rewrites her hex that Bert's order names too) and Anna's chat, taken by a drain
// that runs again from inside the answer. They wait: Bert's order is taken back whole
// first, then hers is judged on the battle as it was left, and every machine holds the
// host's battle.
TEST(SessionSlicedOrderTest, FramesTakenWhileAnOrderIsJudgedWaitForIt) {
    SlicedWorld w;
    w.Start(std::chrono::steady_clock::duration::zero());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const HexPos hers = w.cleos.front(), enemy = w.StacksOf(0).front();
    // Bert's order: a move, Cleo's hex as he holds it, and an enemy stack emptied, which
    // the host refuses once the order is complete.
    HexPos moved;
    std::vector<std::string> bertsOrder{w.MoveNext(&moved),
                                        MessageTexts::HexState('g', w.bert->battle, hers)};
    UnitStack none;
    w.bert->battle.StackAt(enemy.x, enemy.y).Swap(none);
    bertsOrder.push_back(MessageTexts::HexState('g', w.bert->battle, enemy));
    // Cleo's: her first unit turned.
    w.cleo->battle.StackAt(hers.x, hers.y).Head()->value.TurnClockwise();
    const std::string cleosOrder = MessageTexts::HexState('g', w.cleo->battle, hers);

    int handledMeanwhile = -1;
    w.host->view.onAnswer = [&] {
        if (handledMeanwhile >= 0)
            return;
        const std::size_t log = w.anna->link.log.size() + w.bert->link.log.size();
        w.cleo->session->Transmit(cleosOrder);
        w.cleo->session->EndOrder();
        w.anna->session->Transmit("c00Anna here");
        w.host->session->Drain();
        handledMeanwhile =
            static_cast<int>(w.anna->link.log.size() + w.bert->link.log.size() - log);
    };
    const std::size_t seen = w.bert->link.log.size();
    const std::size_t refusals = w.host->session->Refusals().size();
    for (const std::string& t : bertsOrder)
        w.bert->session->Transmit(t);
    w.Pump();
    EXPECT_EQ(handledMeanwhile, 0) << "a frame was handled in the middle of Bert's order";
    EXPECT_EQ(w.host->session->Refusals().size(), refusals + 1); // Bert's
    // What the others sent reached Bert after his order was taken back: Cleo's order, then
    // Anna's chat.
    std::vector<std::string> got;
    for (std::size_t i = seen; i < w.bert->link.log.size(); ++i)
        if (w.bert->link.log[i].kind == FrameKind::Message &&
            w.bert->link.log[i].from != kHostPlayer)
            got.push_back(w.bert->link.log[i].text);
    EXPECT_EQ(got, (std::vector<std::string>{cleosOrder, "c00Anna here"}));
    // Her turned unit stands; Bert's move and the emptied stack were taken back.
    EXPECT_EQ(MessageTexts::HexState('g', w.host->battle, hers), cleosOrder);
    EXPECT_TRUE(w.host->battle.HexHasUnits(moved.x, moved.y));
    EXPECT_TRUE(w.host->battle.HexHasUnits(enemy.x, enemy.y));
    for (Peer* p : w.All())
        EXPECT_EQ(BattleChecksum(p->battle), BattleChecksum(w.host->battle)) << p->link.LocalId();
}

} // namespace
} // namespace session_test
