// The host as referee of a session in memory: who may send which message, the roster as
// players join, and two players of one side acting at once.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "net/BattleChecksum.h"
#include "net/CommandRights.h"
#include "net/MessageTexts.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

std::int32_t UnitsOnMap(const ScenarioState& b) {
    std::int32_t n = 0;
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            for (const PlacedUnit& u : b.StackAt(x, y)) {
                (void)u;
                ++n;
            }
    return n;
}

// Hexes holding units of a side, in map order.
std::vector<HexPos> HexesOfSide(const ScenarioState& b, std::int32_t side) {
    std::vector<HexPos> out;
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                out.push_back({x, y});
    return out;
}

HexPos EmptyHex(const ScenarioState& b) {
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (!b.HexHasUnits(x, y))
                return {x, y};
    return {};
}

class SessionRightsTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        // These tests send every kind of refused message in a row: each refusal is to
        // resync its sender, as many as there are.
        host->session->SetResyncBudget(ResyncBudget({1 << 20, 1u << 20, std::chrono::hours(1)}));
        a = &Join(2, 0, "Anna"); // side 0 beside the host
        b = &Join(3, 1, "Bert"); // side 1's commander
        c = &Join(4, 1, "Cleo"); // side 1's second player
    }
    Peer* a = nullptr;
    Peer* b = nullptr;
    Peer* c = nullptr;
};

TEST_F(SessionRightsTest, TheRosterAsPlayersJoin) {
    for (Peer* p : All()) {
        SCOPED_TRACE(p->link.LocalId());
        ASSERT_EQ(p->roster.Side(0).size(), 2u);
        ASSERT_EQ(p->roster.Side(1).size(), 2u);
        EXPECT_EQ(p->roster.Commander(0), kHostPlayer);
        EXPECT_EQ(p->roster.Commander(1), 3u);
        EXPECT_EQ(p->roster.Side(1)[1].name, "Cleo");
    }
    // The first caller opposite the host commands its side and is asked for the key; the
    // second one on that side is not, nor is one on the host's side.
    EXPECT_EQ(b->view.keyAsks, 1);
    EXPECT_EQ(c->view.keyAsks, 0);
    EXPECT_EQ(a->view.keyAsks, 0);
    EXPECT_EQ(b->modes.localSide, 1);
    EXPECT_EQ(a->modes.localSide, 0);
    // The commander holds every organisation of its side, the others none.
    EXPECT_FALSE(b->roster.Side(1)[0].orgs.IsEmpty());
    EXPECT_TRUE(b->roster.Side(1)[1].orgs.IsEmpty());
    EXPECT_TRUE(host->session->Refusals().empty());
    // Every caller took the host's battle.
    for (Peer* p : All())
        EXPECT_EQ(BattleChecksum(p->battle), BattleChecksum(host->battle));
}

TEST_F(SessionRightsTest, SenderRoleTimesOpcodeIsAppliedOrRefused) {
    // Side 1 is to move: Bert commands it, Cleo plays in it, Anna plays the other side.
    for (Peer* p : All())
        p->battle.turn.side = 1;
    const auto ownHexes = HexesOfSide(host->battle, 1);
    ASSERT_GE(ownHexes.size(), 2u);
    const HexPos h = ownHexes[0];
    const HexPos to = EmptyHex(host->battle);
    const PlacedUnit& unit = host->battle.StackAt(h.x, h.y).Head()->value;
    PlacedUnit gone = unit;
    gone.status |= UnitStatus::kReported;

    enum Role { kCommander, kPlayer, kOther };
    struct Row {
        std::string text;
        bool allowed[3]; // commander, player, other
        std::uint32_t to = kAllPlayers;
    };
    const std::string hexText = MessageTexts::HexState('g', host->battle, h);
    std::vector<Row> rows = {
        // A player of the side to move.
        {MessageTexts::Numbers('B', {h.x, h.y, 1, 0, 1}), {true, true, false}},
        {"C1 1", {true, true, false}},
        {MessageTexts::Numbers('D', {h.x, h.y}), {true, true, false}},
        {MessageTexts::Numbers('E', {1, h.x, h.y, 2}), {true, true, false}},
        {MessageTexts::WithText('F', {h.x, h.y}, "Pinned"), {true, true, false}},
        {MessageTexts::Eliminated(gone), {true, true, false}},
        {MessageTexts::Numbers('J', {h.x, h.y, unit.type->Nation()}), {true, true, false}},
        // Cleo commands no organisation: what needs units of her own is refused.
        {MessageTexts::Numbers('a', {h.x, h.y}), {true, false, false}},
        {MessageTexts::Objective(host->battle, h), {true, true, false}},
        {MessageTexts::Fire({1}, h, to), {true, false, false}},
        {hexText, {true, true, false}},
        {MessageTexts::Numbers('l', {h.x, h.y}), {true, true, false}},
        {MessageTexts::HexState('o', host->battle, h), {true, true, false}},
        {MessageTexts::Tallies(host->battle), {true, true, false}},
        // (Cleo's copy of the commander's move finds it made: it changes nothing.)
        {MessageTexts::Move(host->battle, h, to), {true, true, false}},
        // The commander of the side to move.
        {MessageTexts::HexState('h', host->battle, h), {true, false, false}},
        {"i999", {true, false, false}},
        {"w999", {true, false, false}},
        {"z", {true, false, false}},
        {"p", {true, false, false}},
        // The host alone (the roster's messages drop their sender, see below).
        {"A5", {false, false, false}},
        {"s1\nnot a battle", {false, false, false}},
        // Assignments of side 1 by its commander; chat by anyone.
        {"t1 3 0", {true, false, false}},
        {"c00Hello", {true, true, true}},
        // The key: the commander opposite the host, to the host only.
        {"ksecret", {true, false, false}, kHostPlayer},
        {"ksecret", {false, false, false}, kAllPlayers},
        // A second join.
        {"e3 1 Bert", {false, false, false}},
        // Malformed: refused whatever the role.
        {"x1 1", {false, false, false}},
    };
    Peer* senders[3] = {b, c, a};
    for (const Row& row : rows)
        for (int role = 0; role < 3; ++role) {
            SCOPED_TRACE(row.text.substr(0, 20) + " from role " + std::to_string(role));
            // As a command would, the sender changes its own battle before it broadcasts.
            const char op = row.text[0];
            if (CommandRights::IsChange(op) && op != 's' && op != 'p')
                senders[role]->session->Receiver().Execute(row.text);
            const std::size_t before = host->session->Refusals().size();
            senders[role]->session->Transmit(row.text, row.to);
            Pump();
            const bool refused = host->session->Refusals().size() > before;
            EXPECT_EQ(!refused, row.allowed[role]);
            for (Peer* p : All())
                p->battle.turn.side = 1;
        }
    // 'j' only about the sender.
    for (Peer* p : {a, b, c}) {
        const std::size_t before = host->session->Refusals().size();
        p->session->Transmit("j" + std::to_string(p->link.LocalId()));
        Pump();
        EXPECT_EQ(host->session->Refusals().size(), before);
        p->session->Transmit("j" + std::to_string(p->link.LocalId() == 2 ? 3 : 2));
        Pump();
        EXPECT_EQ(host->session->Refusals().size(), before + 1);
    }
    // The key reached the host and nobody else.
    EXPECT_EQ(host->session->Receiver().SessionKey(), "secret");
    EXPECT_TRUE(a->view.keys.empty());
    // After every refusal the machines agree again.
    for (Peer* p : All())
        EXPECT_EQ(BattleChecksum(p->battle), BattleChecksum(host->battle)) << p->link.LocalId();
    EXPECT_EQ(host->session->ChecksumMismatches(), 0);
}

TEST_F(SessionRightsTest, ACallersRosterMessageDropsItsLink) {
    // Only the host changes the roster; a caller claiming to is dropped, and the host's
    // roster and battle stay as they were.
    const std::uint64_t battle = BattleChecksum(host->battle);
    const struct {
        const char* text;
        std::uint32_t id;
    } cases[] = {{"q", 5}, {"y2 1", 6}, {"d1 5 Host", 7}, {"u0 3 Bert", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Peer& p = Join(c.id, 1, "Eve");
        const int drops = host->link.drops;
        p.session->Transmit(c.text);
        Pump();
        EXPECT_EQ(host->link.drops, drops + 1);
        EXPECT_EQ(host->roster.SideOf(c.id), -1);
        EXPECT_EQ(host->roster.Commander(1), 3u);
        EXPECT_EQ(host->roster.SideOf(3), 1);
        EXPECT_EQ(host->modes.localSide, 0);
        EXPECT_EQ(BattleChecksum(host->battle), battle);
    }
}

// Side 1 to move; Cleo commands one organisation of it, Bert the rest.
class ChangeRightsSessionTest : public SessionRightsTest {
protected:
    void SetUp() override {
        SessionRightsTest::SetUp();
        if (HasFatalFailure())
            return;
        for (Peer* p : All())
            p->battle.turn.side = 1;
        const auto hexes = HexesOfSide(host->battle, 1);
        ASSERT_GE(hexes.size(), 2u);
        // The organisation of the first hex's first unit is Cleo's; a hex with no unit of it
        // stays Bert's.
        own = hexes[0];
        org = host->battle.StackAt(own.x, own.y).Head()->value.type->Parent();
        ASSERT_TRUE(org);
        b->session->Transmit("t1 4 1\n" + std::to_string(org->Id()));
        Pump();
        for (const HexPos& h : hexes) {
            bool any = false;
            for (const PlacedUnit& u : host->battle.StackAt(h.x, h.y))
                any = any || u.type->IsWithin(org);
            if (!any)
                berts = h;
        }
        ASSERT_FALSE(berts.IsNone());
        const auto enemies = HexesOfSide(host->battle, 0);
        ASSERT_FALSE(enemies.empty());
        enemy = enemies[0];
    }

    // Cleo sends a text; true when the host took it. Either way every machine ends with the
    // host's battle.
    bool Send(const std::string& text) {
        const std::size_t before = host->session->Refusals().size();
        c->session->Transmit(text);
        Pump();
        for (Peer* p : All())
            EXPECT_EQ(BattleChecksum(p->battle), BattleChecksum(host->battle)) << p->link.LocalId();
        return host->session->Refusals().size() == before;
    }

    // The hex as Cleo's machine would send it after the change.
    std::string Rewritten(const HexPos& h, const std::function<void(UnitStack&)>& change) {
        change(c->battle.StackAt(h.x, h.y));
        return MessageTexts::HexState('g', c->battle, h);
    }

    HexPos own, berts, enemy;
    const OobNode* org = nullptr;
};

TEST_F(ChangeRightsSessionTest, ASubordinateChangesOnlyItsOwnUnits) {
    const auto empty = [](UnitStack& s) {
        UnitStack none;
        s.Swap(none);
    };
    const auto weaker = [](UnitStack& s) {
        for (PlacedUnit& u : s)
            u.strength = u.strength > 0 ? u.strength - 1 : 0;
    };
    const auto weakerHers = [this](UnitStack& s) {
        // Cleo's machine has its own order of battle.
        const OobNode* hers = c->battle.oob.FindNode(org->Id());
        for (PlacedUnit& u : s)
            if (u.type->IsWithin(hers) && u.strength > 0)
                --u.strength;
    };
    const std::uint64_t start = BattleChecksum(host->battle);
    const ObjectiveCell cell = host->battle.objectives.At(berts.x, berts.y);
    const std::int32_t nation = host->battle.StackAt(berts.x, berts.y).Head()->value.type->Nation();
    const struct {
        const char* what;
        std::function<std::string()> text;
    } refused[] = {
        {"an enemy stack emptied", [&] { return Rewritten(enemy, empty); }},
        {"another player's units hurt", [&] { return Rewritten(berts, weaker); }},
        {"another player's units taken away", [&] { return Rewritten(berts, empty); }},
        {"an objective given to a nation outside the table",
         [&] {
             return MessageTexts::Numbers('b', {berts.x, berts.y, cell.value, 999999});
         }},
        {"an objective's value changed",
         [&] {
             return MessageTexts::Numbers('b', {berts.x, berts.y, cell.value + 50, cell.owner});
         }},
        {"an objective taken where she has no units",
         [&] {
             return MessageTexts::Numbers(
                 'b', {berts.x, berts.y, cell.value, cell.owner == nation ? -1 : nation});
         }},
        {"a hex off the map",
         [&] { return "g" + std::to_string(host->battle.Width()) + " 0 0 0 0 -1 0 0 -1"; }},
        {"a rally of a nation outside the table",
         [&] {
             return MessageTexts::Numbers('J', {own.x, own.y, 999999});
         }},
        {"fire by another player's units", [&] { return MessageTexts::Fire({1}, berts, enemy); }},
        {"a mine laid where she has no units",
         [&] {
             c->battle.SetHexFeature(enemy.x, enemy.y, HexFeature::kApMine);
             return MessageTexts::HexState('g', c->battle, enemy);
         }},
        {"a hex of too many units",
         [&] {
             std::string t = "g" + std::to_string(own.x) + " " + std::to_string(own.y) + " 129";
             const PlacedUnit& u = host->battle.StackAt(own.x, own.y).Head()->value;
             for (int i = 0; i < 129; ++i)
                 t += " " + std::to_string(u.type->Id()) + " 1 1 1 100 0 0";
             return t + " 0 0 -1 0 0 -1";
         }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(Send(r.text()));
        EXPECT_EQ(BattleChecksum(host->battle), start);
    }
    // Her own units are hers to change.
    EXPECT_TRUE(Send(Rewritten(own, weakerHers)));
    EXPECT_NE(BattleChecksum(host->battle), start);
}

TEST_F(ChangeRightsSessionTest, HerUnitsTakeACaptureObjectiveWhereTheyStand) {
    // A capture objective of side 0 on an empty hex, on every machine.
    const HexPos goal = EmptyHex(host->battle);
    const std::int32_t enemyNation =
        host->battle.StackAt(enemy.x, enemy.y).Head()->value.type->Nation();
    for (Peer* p : All()) {
        ObjectiveCell& cell = p->battle.objectives.At(goal.x, goal.y);
        cell.kind = ObjectiveKind::kCapture;
        cell.owner = enemyNation;
        cell.value = 20;
    }
    // Given away where none of her units stands: refused.
    const std::int32_t herNation = host->battle.StackAt(own.x, own.y).Head()->value.type->Nation();
    EXPECT_FALSE(Send(MessageTexts::Numbers('b', {goal.x, goal.y, -20, herNation})));
    // Her unit moves in and takes it: its value turns negative with the new owner.
    int first[1] = {1};
    c->battle.MoveUnits(own.x, own.y, goal.x, goal.y, first, 1, false);
    c->battle.UpdateHexControl(goal.x, goal.y);
    ASSERT_EQ(c->battle.objectives.At(goal.x, goal.y).value, -20);
    EXPECT_TRUE(Send(MessageTexts::Move(c->battle, own, goal)));
    EXPECT_TRUE(Send(MessageTexts::Objective(c->battle, goal)));
    EXPECT_EQ(host->battle.objectives.At(goal.x, goal.y).owner, herNation);
    EXPECT_EQ(host->battle.objectives.At(goal.x, goal.y).value, -20);
}

TEST_F(ChangeRightsSessionTest, AFiresResultMayHurtTheEnemyItHit) {
    const std::string fire = MessageTexts::Fire({1}, own, enemy);
    ASSERT_TRUE(Send(fire));
    const std::size_t enemies = host->battle.StackAt(enemy.x, enemy.y).Count();
    EXPECT_TRUE(Send(Rewritten(enemy, [](UnitStack& s) { s.Remove(s.Head()); })));
    EXPECT_EQ(host->battle.StackAt(enemy.x, enemy.y).Count(), enemies - 1);
    // Not even a fire's result adds units the sender does not command.
    const PlacedUnit other = host->battle.StackAt(berts.x, berts.y).Head()->value;
    EXPECT_FALSE(Send(Rewritten(enemy, [&](UnitStack& s) { s.Append(other); })));
    // A move of her own units ends the fire's wake.
    const HexPos to = EmptyHex(c->battle);
    int first[1] = {1};
    ASSERT_TRUE(c->battle.HexHasUnits(own.x, own.y));
    c->battle.MoveUnits(own.x, own.y, to.x, to.y, first, 1, false);
    EXPECT_TRUE(Send(MessageTexts::Move(c->battle, own, to)));
    EXPECT_FALSE(Send(Rewritten(enemy, [](UnitStack& s) { s.Remove(s.Head()); })));
}

TEST_F(SessionRightsTest, SideOnlyChatReachesOnlyThatSidesMachines) {
    // Anna plays beside the host on side 0; Bert and Cleo play side 1.
    const struct {
        Peer* from;
        std::string text;
        std::vector<Peer*> reached;
    } cases[] = {
        {host.get(), "c11(Host): hold the bridge", {a}},
        {b, "c10(Bert): go round", {c}},
        {b, "c00Bert: good luck", {host.get(), a, c}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        for (Peer* p : All())
            p->view.chats.clear();
        row.from->session->Transmit(row.text);
        Pump();
        // The host takes every line it passes on; its chat window shows a line by its side.
        for (auto& p : callers) {
            if (p.get() == row.from)
                continue;
            const bool reached =
                std::find(row.reached.begin(), row.reached.end(), p.get()) != row.reached.end();
            EXPECT_EQ(!p->view.chats.empty(), reached) << p->link.LocalId();
        }
    }
}

TEST_F(SessionRightsTest, CallersTakeHostOnlyOpcodesOnlyFromTheHost) {
    const std::size_t before = a->session->Refusals().size();
    // A frame relayed from another caller that claims the host's right to swap sides.
    a->session->Handle({FrameKind::Message, 99, 4, kAllPlayers, "q"});
    EXPECT_EQ(a->session->Refusals().size(), before + 1);
    EXPECT_EQ(a->modes.localSide, 0);
    a->session->Handle({FrameKind::Message, 100, kHostPlayer, kAllPlayers, "q"});
    EXPECT_EQ(a->modes.localSide, 1);
}

TEST_F(SessionRightsTest, TwoPlayersOfASideMovingIntoOneHexAtOnceLoseOrDoubleNothing) {
    for (Peer* p : All())
        p->battle.turn.side = 1;
    const auto hexes = HexesOfSide(host->battle, 1);
    ASSERT_GE(hexes.size(), 2u);
    const HexPos fromB = hexes[0], fromC = hexes[1];
    // Cleo holds every organisation of the side beside her commander.
    std::string orgs;
    std::size_t n = 0;
    for (const OobNode* o : SidePlayerLists::SideOrgs(host->battle, 1)) {
        orgs += "\n" + std::to_string(o->Id());
        ++n;
    }
    b->session->Transmit("t1 4 " + std::to_string(n) + orgs);
    Pump();
    const HexPos target = EmptyHex(host->battle);
    ASSERT_FALSE(target.IsNone());
    const std::int32_t units = UnitsOnMap(host->battle);
    const std::int32_t movedB = UnitsOnMap(b->battle) > 0 ? [&] {
        std::int32_t n = 0;
        for (const PlacedUnit& u : b->battle.StackAt(fromB.x, fromB.y)) {
            (void)u;
            ++n;
        }
        return n;
    }()
                                                          : 0;

    // Both move on their own machine before either hears of the other's move.
    auto moveAll = [](Peer& p, const HexPos& from, const HexPos& to) {
        std::vector<std::int32_t> positions;
        std::int32_t n = 0;
        for (const PlacedUnit& u : p.battle.StackAt(from.x, from.y)) {
            (void)u;
            positions.push_back(++n);
        }
        p.battle.MoveUnits(from.x, from.y, to.x, to.y, positions.data(), n, false);
        p.session->Transmit(MessageTexts::Move(p.battle, from, to));
    };
    moveAll(*b, fromB, target);
    moveAll(*c, fromC, target);
    Pump();

    // The first move stands; the second was refused and its maker given the state.
    ASSERT_EQ(host->session->Refusals().size(), 1u);
    EXPECT_NE(host->session->Refusals()[0].find("peer 4: 'x'"), std::string::npos);
    EXPECT_EQ(host->session->Refusals()[0].find(std::to_string(target.x) + " "),
              std::string::npos); // no message text in the log
    for (Peer* p : All()) {
        SCOPED_TRACE(p->link.LocalId());
        EXPECT_EQ(UnitsOnMap(p->battle), units);
        EXPECT_FALSE(p->battle.HexHasUnits(fromB.x, fromB.y));
        EXPECT_TRUE(p->battle.HexHasUnits(fromC.x, fromC.y));
        std::int32_t atTarget = 0;
        for (const PlacedUnit& u : p->battle.StackAt(target.x, target.y)) {
            (void)u;
            ++atTarget;
        }
        EXPECT_EQ(atTarget, movedB);
        EXPECT_EQ(BattleChecksum(p->battle), BattleChecksum(host->battle));
    }
    // Cleo can move again once she has the state.
    moveAll(*c, fromC, EmptyHex(c->battle));
    Pump();
    EXPECT_EQ(host->session->Refusals().size(), 1u);
    EXPECT_FALSE(host->battle.HexHasUnits(fromC.x, fromC.y));
}

TEST_F(SessionRightsTest, ACallerThatLosesTheHostEndsTheSession) {
    host->link.dead = true;
    EXPECT_FALSE(a->session->Transmit("c00anyone?"));
    EXPECT_TRUE(a->session->Lost());
    EXPECT_TRUE(a->view.ended);
    EXPECT_EQ(a->view.messages.back(), "Connection to other players has been lost");
    // The host's Left frame does the same on a caller that sends nothing.
    b->session->Handle({FrameKind::Left, 0, kHostPlayer, 3, "Host"});
    EXPECT_TRUE(b->view.ended);
}

TEST_F(SessionRightsTest, APlayerWhoLeavesIsTakenOffTheRoster) {
    host->link.inbox.push_back({FrameKind::Left, 0, 3, kAllPlayers, "Bert"});
    hub.ToCallers({FrameKind::Left, 0, 3, kAllPlayers, "Bert"}, 3);
    b->link.dead = true;
    Pump();
    // Cleo now commands side 1 and is told so.
    EXPECT_EQ(host->roster.Commander(1), 4u);
    EXPECT_EQ(c->roster.Commander(1), 4u);
    EXPECT_NE(std::find(c->view.messages.begin(), c->view.messages.end(),
                        "You are the Commander for your side"),
              c->view.messages.end());
}

} // namespace
} // namespace session_test
