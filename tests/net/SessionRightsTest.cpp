// The host as referee of a session in memory: who may send which message, the roster as
// players join, and two players of one side acting at once.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ai/AiStepLoop.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/Random.h"
#include "common/WeaponRecord.h"
#include "net/BattleChecksum.h"
#include "net/CommandRights.h"
#include "net/MessageBroadcastSink.h"
#include "net/MessageTexts.h"
#include "net/SharedHexes.h"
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

HexPos EmptyHex(const ScenarioState& b) {
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (!b.HexHasUnits(x, y))
                return {x, y};
    return {};
}

// An empty neighbour of the hex into which the rules let all of its units move.
HexPos EmptyStep(AiControl& b, const HexPos& from) {
    std::vector<int> all;
    for (int p = 1; p <= static_cast<int>(b.StackAt(from.x, from.y).Count()); ++p)
        all.push_back(p);
    for (int d = 0; d < 6; ++d) {
        std::int32_t nx = 0, ny = 0;
        if (b.map.Neighbour(HexsideSet::FromIndex(d), from.x, from.y, nx, ny) &&
            !b.HexHasUnits(nx, ny) &&
            b.CanMoveUnits(from.x, from.y, nx, ny, all.data(), static_cast<int>(all.size())))
            return {nx, ny};
    }
    return {};
}

// A hex of the side holding one of its leaders.
HexPos LeaderHex(const ScenarioState& b, std::int32_t side) {
    for (const HexPos& h : HexesOfSide(b, side))
        for (const PlacedUnit& u : b.StackAt(h.x, h.y))
            if (u.type->Kind() == OobKind::kLeader)
                return h;
    return {};
}

// These tests send every kind of refused message in a row: each refusal resyncs its sender.
class SessionRightsTest : public ThreeCallerFixture {};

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
    EXPECT_FALSE(b->roster.Side(1)[0].orgs.empty());
    EXPECT_TRUE(b->roster.Side(1)[1].orgs.empty());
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
    const HexPos leader = LeaderHex(host->battle, 1);
    ASSERT_FALSE(leader.IsNone());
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
        // Light only where the sender's own fire in the same order lit it.
        {MessageTexts::Numbers('E', {1, h.x, h.y, 2}), {false, false, false}},
        {MessageTexts::WithText('F', {h.x, h.y}, "Pinned"), {true, true, false}},
        // A unit still on the map: no order lost it.
        {MessageTexts::Eliminated(gone), {false, false, false}},
        // A rally needs a leader of the sender's: Cleo commands none.
        {MessageTexts::Numbers('J', {leader.x, leader.y, unit.type->Nation()}),
         {true, false, false}},
        // Cleo commands no organisation: what needs units of her own is refused.
        {MessageTexts::Numbers('a', {h.x, h.y}), {true, false, false}},
        {MessageTexts::Objective(host->battle, h), {true, true, false}},
        // Nothing the host's fire validation accepts fires at an empty hex.
        {MessageTexts::Fire({1}, h, to), {false, false, false}},
        {hexText, {true, true, false}},
        {MessageTexts::Numbers('l', {h.x, h.y}), {true, true, false}},
        {MessageTexts::HexState('o', host->battle, h), {true, true, false}},
        {MessageTexts::Tallies(host->battle), {true, true, false}},
        // (Cleo's copy of the commander's move finds it made: it changes nothing.)
        {MessageTexts::Move(host->battle, h, to), {true, true, false}},
        // The commander of the side to move.
        {MessageTexts::HexState('h', host->battle, h), {true, false, false}},
        // Arrivals and releases only in the commander's phase-start order.
        {"i999", {false, false, false}},
        {"w999", {false, false, false}},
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

// Every machine reads its battle again (the host's battle sent once more, a network battle
// loaded): each gets a new order of battle, and the old one is gone under the rosters. A
// refused order then resyncs its sender with the battle and the assignments the host holds.
TEST_F(ChangeRightsSessionTest, AResyncAfterTheBattleWasReadAgainSendsTheAssignmentsHeld) {
    const std::int32_t orgId = org->Id();
    std::ostringstream saved;
    ASSERT_TRUE(host->battle.WriteBattle(saved));
    for (Peer* p : All()) {
        std::istringstream in(saved.str());
        ASSERT_TRUE(p->battle.ReadBattle(in, false)) << p->battle.ReadFailure();
        p->battle.turn.side = 1;
    }
    const auto weaker = [](UnitStack& s) {
        for (PlacedUnit& u : s)
            u.strength = u.strength > 0 ? u.strength - 1 : 0;
    };
    const std::size_t seen = c->link.log.size();
    EXPECT_FALSE(Send(Rewritten(berts, weaker)));
    std::vector<std::string> assignments;
    bool resynced = false;
    for (std::size_t i = seen; i < c->link.log.size(); ++i) {
        const NetFrame& f = c->link.log[i];
        if (f.kind != FrameKind::Message || f.from != kHostPlayer || f.text.empty())
            continue;
        resynced = resynced || f.text[0] == 's';
        if (resynced && f.text[0] == 't')
            assignments.push_back(f.text);
    }
    ASSERT_TRUE(resynced);
    const auto held = [&](std::int32_t side, std::uint32_t id, std::vector<std::int32_t> orgs) {
        std::string t = "t" + std::to_string(side) + " " + std::to_string(id) + " " +
                        std::to_string(orgs.size());
        for (const std::int32_t o : orgs)
            t += "\n" + std::to_string(o);
        return t;
    };
    const std::vector<std::string> expected = {
        held(0, kHostPlayer, SidePlayerLists::SideOrgs(host->battle, 0)),
        held(0, 2, {}),
        held(1, 3, SidePlayerLists::SideOrgs(host->battle, 1)),
        held(1, 4, {orgId}),
    };
    EXPECT_EQ(assignments, expected);
    // Her units are hers again on her machine and on the host, in the battles read anew.
    for (Peer* p : {host.get(), c}) {
        SCOPED_TRACE(p->link.LocalId());
        EXPECT_TRUE(p->roster.Side(1)[1].Holds(orgId));
        const PlacedUnit& first = p->battle.StackAt(own.x, own.y).Head()->value;
        ASSERT_TRUE(first.type->IsWithin(p->battle.oob.FindNode(orgId)));
        EXPECT_EQ(p->roster.CommandingPlayer(first), 4u);
        EXPECT_EQ(p->roster.CommandingPlayer(p->battle.StackAt(berts.x, berts.y).Head()->value),
                  3u);
    }
}

TEST_F(ChangeRightsSessionTest, HerUnitsTakeACaptureObjectiveWhereTheyStand) {
    // A capture objective of side 0 on an empty hex beside hers, on every machine.
    const HexPos goal = EmptyStep(host->battle, own);
    ASSERT_FALSE(goal.IsNone());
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
    std::vector<int> first(c->battle.StackAt(own.x, own.y).Count() + 1, 1);
    int one = 1;
    ASSERT_TRUE(c->battle.TryMoveUnits(own.x, own.y, goal.x, goal.y, first.data(), one));
    ASSERT_EQ(c->battle.objectives.At(goal.x, goal.y).value, -20);
    EXPECT_TRUE(Send(MessageTexts::Move(c->battle, own, goal)));
    EXPECT_TRUE(Send(MessageTexts::Objective(c->battle, goal)));
    EXPECT_EQ(host->battle.objectives.At(goal.x, goal.y).owner, herNation);
    EXPECT_EQ(host->battle.objectives.At(goal.x, goal.y).value, -20);
}

// One order of a caller, judged whole on the host's battle: each row is what a player of
// the side to move sends for one command, with what the host's battle holds afterwards; a
// refused order reaches no other machine and leaves the host's battle as it was.
class OrderRightsTest : public ChangeRightsSessionTest {
protected:
    void SetUp() override {
        ChangeRightsSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        // The enemy hex farthest from every unit of side 1.
        std::int32_t best = -1;
        for (const HexPos& e : HexesOfSide(host->battle, 0)) {
            std::int32_t nearest = 1 << 20;
            for (const HexPos& o : HexesOfSide(host->battle, 1))
                nearest = std::min(nearest, HexDistance(e.x, e.y, o.x, o.y));
            if (nearest > best) {
                best = nearest;
                far = e;
            }
        }
        ASSERT_GE(best, 9);
    }

    std::string HostHex(const HexPos& h) { return MessageTexts::HexState('g', host->battle, h); }

    HexPos far;
};

TEST_F(OrderRightsTest, WhatNoOrderOfTheSenderCanDoIsRefusedWhole) {
    using namespace UnitStatus;
    // A bunker in the far enemy hex, a release and a support entry of side 0 on every
    // machine.
    const OobNode* enemyOrg = host->battle.StackAt(far.x, far.y).Head()->value.type->Parent();
    const UnitNode* enemyUnit = host->battle.StackAt(far.x, far.y).Head()->value.type;
    OnAll([&](AiControl& battle) {
        battle.SetHexFeature(far.x, far.y, HexFeature::kBunker);
        ReleaseEntry release;
        release.date = battle.turn.date;
        release.formation = battle.oob.FindNode(enemyOrg->Id());
        battle.releases.Append(release);
        SupportEntry support;
        support.type = static_cast<const UnitNode*>(battle.oob.FindNode(enemyUnit->Id()));
        support.number = 1;
        support.missions = 3;
        support.availableTurn = battle.turn.turn;
        battle.support.Append(support);
        battle.smokeAllowance[0] = 4;
        battle.illuminationAllowance[0] = 4;
    });
    const auto rewrite = [&](Peer& from, char op, const HexPos& h,
                             const std::function<void(AiControl&)>& change) {
        change(from.battle);
        return MessageTexts::HexState(op, from.battle, h);
    };
    const auto wreck = [&](AiControl& battle) {
        for (PlacedUnit& u : battle.StackAt(far.x, far.y)) {
            u.status |= kDestroyed | kFixed | kImmobile | kPinned;
            u.TurnClockwise();
            u.movementUsed += 30;
        }
    };
    const auto smoke = [&](AiControl& battle) { battle.smoke.At(far.x, far.y) = 1; };
    const auto fixBerts = [&](AiControl& battle) {
        for (PlacedUnit& u : battle.StackAt(berts.x, berts.y))
            u.status |= kFixed | kImmobile;
    };
    const auto phaseStart = [&](AiControl& battle) {
        for (PlacedUnit& u : battle.StackAt(far.x, far.y)) {
            u.strength = 0;
            u.condition = 0;
        }
        battle.features.At(far.x, far.y) =
            (battle.features.At(far.x, far.y) & ~HexFeature::kBunker) | HexFeature::kApMine;
    };
    const auto emptied = [&](AiControl& battle) {
        UnitStack none;
        battle.StackAt(far.x, far.y).Swap(none);
    };
    const auto tallies = [&] {
        b->battle.smokeAllowance[0] = 0;
        b->battle.illuminationAllowance[0] = 0;
        for (int kind = 0; kind < 4; ++kind)
            b->battle.lossPoints[kind * 2] = 5000;
        return MessageTexts::Tallies(b->battle);
    };
    // A weapon of Bert's, 21 hexes or more from its target.
    HexPos bertsHex;
    int weapon = 0;
    for (const HexPos& h : HexesOfSide(host->battle, 1)) {
        int p = 1;
        for (const PlacedUnit& u : host->battle.StackAt(h.x, h.y)) {
            if (u.IsWeapon() && weapon == 0 && HexDistance(h.x, h.y, far.x, far.y) >= 21) {
                bertsHex = h;
                weapon = p;
            }
            ++p;
        }
    }
    ASSERT_NE(weapon, 0);
    const struct {
        const char* what;
        Peer* from;
        std::function<std::vector<std::string>()> order;
    } rows[] = {
        {"an enemy stack nine hexes from any fire wrecked, fixed, pinned, turned, spent", b,
         [&] { return std::vector<std::string>{rewrite(*b, 'g', far, wreck)}; }},
        {"smoke on an enemy hex", b,
         [&] { return std::vector<std::string>{rewrite(*b, 'g', far, smoke)}; }},
        {"another player's units of her side fixed and immobile", c,
         [&] { return std::vector<std::string>{rewrite(*c, 'g', berts, fixBerts)}; }},
        {"the phase start's record in mid-phase: enemies at 0, the bunker gone, a mine", b,
         [&] { return std::vector<std::string>{rewrite(*b, 'h', far, phaseStart)}; }},
        {"fire out of range and sight, then the enemy removed", b,
         [&] {
             return std::vector<std::string>{MessageTexts::Fire({weapon}, bertsHex, far),
                                             rewrite(*b, 'g', far, emptied)};
         }},
        {"a mission of the other side's support", b,
         [&] {
             return std::vector<std::string>{
                 MessageTexts::Numbers('m', {enemyUnit->Id(), 0, 0, far.x, far.y, 1})};
         }},
        {"the other side's allowances taken and its losses raised", b,
         [&] { return std::vector<std::string>{tallies()}; }},
        {"the other side's release removed", b, [&] { return std::vector<std::string>{"w0"}; }},
        {"a zone of radius 100 lit", b,
         [&] {
             return std::vector<std::string>{MessageTexts::Numbers('E', {1, far.x, far.y, 100})};
         }},
    };
    std::size_t releases = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string hex = HostHex(far);
        const std::string bertsNow = HostHex(berts);
        const std::string talliesNow = MessageTexts::Tallies(host->battle);
        releases = host->battle.releases.Count();
        const std::size_t zones = host->battle.illumination.Count();
        const std::int32_t missions = host->battle.support.Tail()->value.missions;
        EXPECT_FALSE(Order(*row.from, row.order()));
        EXPECT_EQ(HostHex(far), hex);
        EXPECT_EQ(HostHex(berts), bertsNow);
        EXPECT_EQ(MessageTexts::Tallies(host->battle), talliesNow);
        EXPECT_EQ(host->battle.releases.Count(), releases);
        EXPECT_EQ(host->battle.illumination.Count(), zones);
        EXPECT_EQ(host->battle.support.Tail()->value.missions, missions);
    }
    // At the phase start the commander carries out his side's releases, not the other's.
    host->session->Transmit("p");
    Pump();
    EXPECT_FALSE(Order(*b, {"w0"}));
    EXPECT_EQ(host->battle.releases.Count(), releases);
}

TEST_F(OrderRightsTest, AnOrderPastTheHostsLimitIsRefusedAndItsSenderResynced) {
    // Floating texts of a mebibyte each: the host holds no more than its limit of one
    // open order, and what came of it reaches nobody.
    const std::string line =
        MessageTexts::WithText('F', {own.x, own.y}, std::string(1u << 20, 'x'));
    std::vector<std::string> order(SessionPeer::kMaxOrderBytes / line.size() + 1, line);
    EXPECT_FALSE(Order(*c, order));
    // An order of as many small messages as an area fire sends is taken.
    std::vector<std::string> texts(400, MessageTexts::WithText('F', {own.x, own.y}, "2/0"));
    EXPECT_TRUE(Order(*c, texts));
}

TEST_F(OrderRightsTest, DefendersThatYieldTheHexRetreatIntoANeighbour) {
    // Bert's units next to a weak enemy hex, on every machine.
    const HexPos from = HexesOfSide(host->battle, 1).back();
    HexPos target, next;
    for (const HexPos& e : HexesOfSide(host->battle, 0)) {
        const bool defends = b->battle.SetDefender(e.x, e.y);
        b->battle.EndAssault(false);
        for (int d = 0; d < 6 && next.IsNone() && defends; ++d) {
            std::int32_t nx = 0, ny = 0;
            if (host->battle.map.Neighbour(HexsideSet::FromIndex(d), e.x, e.y, nx, ny) &&
                !host->battle.HexHasUnits(nx, ny))
                next = HexPos(nx, ny);
        }
        if (!next.IsNone()) {
            target = e;
            break;
        }
    }
    ASSERT_FALSE(next.IsNone());
    OnAll([&](AiControl& battle) {
        std::vector<int> all;
        for (int p = 1; p <= static_cast<int>(battle.StackAt(from.x, from.y).Count()); ++p)
            all.push_back(p);
        battle.MoveUnits(from.x, from.y, next.x, next.y, all.data(), static_cast<int>(all.size()),
                         false);
        for (PlacedUnit& u : battle.StackAt(next.x, next.y))
            u.ClearStatus(UnitStatus::kFixed);
        for (PlacedUnit& u : battle.StackAt(target.x, target.y))
            u.condition = 20;
    });
    // Bert's machine assaults until the defenders give up the hex.
    std::ostringstream kept;
    b->battle.WriteBattle(kept);
    String text;
    bool yielded = false;
    for (std::int32_t seed = 1; seed < 200 && !yielded; ++seed) {
        std::istringstream in(kept.str());
        ASSERT_TRUE(b->battle.ReadBattle(in, false)) << b->battle.ReadFailure();
        b->battle.turn.side = 1;
        SeedRandom(seed);
        std::vector<int> all;
        for (int p = 1; p <= static_cast<int>(b->battle.StackAt(next.x, next.y).Count()); ++p)
            all.push_back(p);
        if (!b->battle.SetDefender(target.x, target.y) ||
            !b->battle.AddAttackers(next.x, next.y, all.data(), static_cast<int>(all.size()))) {
            b->battle.EndAssault(false);
            continue;
        }
        b->battle.Resolve(text);
        bool enemyLeft = false, enemyElsewhere = false;
        for (const PlacedUnit& u : b->battle.StackAt(target.x, target.y))
            enemyLeft = enemyLeft || NationSide(u.type->Nation()) == 0;
        for (int d = 0; d < 6; ++d) {
            std::int32_t nx = 0, ny = 0;
            if (b->battle.map.Neighbour(HexsideSet::FromIndex(d), target.x, target.y, nx, ny) &&
                host->battle.StackAt(nx, ny).Count() < b->battle.StackAt(nx, ny).Count())
                enemyElsewhere = true;
        }
        yielded = !enemyLeft && enemyElsewhere;
    }
    ASSERT_TRUE(yielded);
    // What the frame broadcasts after an assault, as one order.
    std::vector<std::string> order;
    MessageBroadcastSink sink(b->battle, [&](const std::string& t) { order.push_back(t); });
    sink.BroadcastAssault(target, text);
    EXPECT_TRUE(Order(*b, order));
    // The host holds what Bert's machine holds: the defenders in the neighbour, the
    // attackers gone from where they started.
    for (const HexPos& h : {target, next})
        EXPECT_EQ(HostHex(h), MessageTexts::HexState('g', b->battle, h));
    for (int d = 0; d < 6; ++d) {
        std::int32_t nx = 0, ny = 0;
        if (host->battle.map.Neighbour(HexsideSet::FromIndex(d), target.x, target.y, nx, ny)) {
            EXPECT_EQ(HostHex({nx, ny}), MessageTexts::HexState('g', b->battle, {nx, ny}));
        }
    }
}

TEST_F(OrderRightsTest, APlacementAtAProtectedEntryPushesTheEnemyOut) {
    // Bert's units of one hex wait as a group of arrivals with its entry on an enemy hex, on
    // every machine.
    bool pushed = false;
    HexPos hex;
    HexList changed;
    for (const HexPos& e : HexesOfSide(host->battle, 0)) {
        OnAll([&](AiControl& battle) {
            UnitGroup g;
            g.protection = 2;
            g.entry = e;
            battle.StackAt(berts.x, berts.y).Swap(g.units);
            if (g.units.IsEmpty())
                g.units = battle.ArrivedGroups(1).Head()->value.units; // from the last try
            battle.ArrivedGroups(1).Clear();
            battle.ArrivedGroups(1).Append(g);
        });
        std::ostringstream kept;
        b->battle.WriteBattle(kept);
        std::vector<int> positions(8);
        int count = 0;
        changed.Clear();
        UnitGroup& g = b->battle.ArrivedGroups(1).Head()->value;
        if (b->battle.TryPlaceEntry(g, positions.data(), count, hex, pushed, changed) && pushed)
            break;
        std::istringstream in(kept.str());
        ASSERT_TRUE(b->battle.ReadBattle(in, false)) << b->battle.ReadFailure();
        b->battle.turn.side = 1;
    }
    ASSERT_TRUE(pushed);
    b->battle.ArrivedGroups(1).Remove(b->battle.ArrivedGroups(1).Head());
    // The placement's messages, as the frame sends them.
    std::vector<std::string> order;
    MessageBroadcastSink sink(b->battle, [&](const std::string& t) { order.push_back(t); });
    sink.BroadcastHexStacks(std::vector<HexPos>(changed.begin(), changed.end()));
    sink.BroadcastMove(hex, hex);
    sink.BroadcastPlacement(1);
    EXPECT_TRUE(Order(*b, order));
    EXPECT_TRUE(host->battle.ArrivedGroups(1).IsEmpty());
    for (const HexPos& h : changed)
        EXPECT_EQ(HostHex(h), MessageTexts::HexState('g', b->battle, h));
    EXPECT_EQ(HostHex(hex), MessageTexts::HexState('g', b->battle, hex));
}

TEST_F(OrderRightsTest, AProtectedEntryDemoralizesTheEnemyNearItPlacedByTheComputerOrRefused) {
    using namespace UnitStatus;
    // An enemy hex of squads, with an empty neighbour for the entry and another empty one
    // beside both for a lone enemy leader.
    HexPos squads, entry, lone;
    for (const HexPos& e : HexesOfSide(host->battle, 0)) {
        bool hasSquads = false;
        for (const PlacedUnit& u : host->battle.StackAt(e.x, e.y))
            hasSquads = hasSquads || u.type->Kind() == OobKind::kSquad;
        if (!hasSquads)
            continue;
        for (int d = 0; d < 6 && lone.IsNone(); ++d) {
            std::int32_t nx = 0, ny = 0, mx = 0, my = 0;
            if (!host->battle.map.Neighbour(HexsideSet::FromIndex(d), e.x, e.y, nx, ny) ||
                host->battle.HexHasUnits(nx, ny) ||
                !host->battle.map.Neighbour(HexsideSet::FromIndex((d + 1) % 6), e.x, e.y, mx, my) ||
                host->battle.HexHasUnits(mx, my))
                continue;
            squads = e;
            entry = HexPos(nx, ny);
            lone = HexPos(mx, my);
        }
        if (!lone.IsNone())
            break;
    }
    ASSERT_FALSE(lone.IsNone());
    // An enemy leader, by hex and stack position.
    HexPos leaderHex;
    int leaderAt = 0;
    for (const HexPos& e : HexesOfSide(host->battle, 0)) {
        int p = 1;
        for (const PlacedUnit& u : host->battle.StackAt(e.x, e.y)) {
            if (leaderAt == 0 && u.type->Kind() == OobKind::kLeader) {
                leaderHex = e;
                leaderAt = p;
            }
            ++p;
        }
    }
    ASSERT_NE(leaderAt, 0);
    // Bert's units of one hex wait as a group with a protected entry, on every machine.
    const auto arrive = [&](const HexPos& from, const HexPos& at) {
        OnAll([&](AiControl& battle) {
            UnitGroup g;
            g.protection = 2;
            g.entry = at;
            battle.StackAt(from.x, from.y).Swap(g.units);
            battle.ArrivedGroups(1).Clear();
            battle.ArrivedGroups(1).Append(g);
        });
    };
    const auto demoralized = [&](const AiControl& battle) {
        int n = 0;
        for (const PlacedUnit& u : battle.StackAt(squads.x, squads.y))
            n += u.HasStatus(kDemoralized) ? 1 : 0;
        return n;
    };

    // Placed by the computer: the entry is empty, the squads beside it lose heart.
    arrive(berts, entry);
    std::vector<std::string> order;
    {
        MessageBroadcastSink sink(b->battle, [&](const std::string& t) { order.push_back(t); });
        class SinkView : public AiStepView {
        public:
            explicit SinkView(MessageBroadcastSink& s) : sink_(s) {}
            void Broadcast(const AiChange& c) override { sink_.BroadcastChange(c); }

        private:
            MessageBroadcastSink& sink_;
        } view(sink);
        b->battle.SetAutomatic(1, false);
        AiStepLoop loop(b->battle, view);
        loop.SetState(AiStepState::kMovement);
        ASSERT_EQ(loop.RunAiSteps(), AiStepLoop::Outcome::kActed);
    }
    ASSERT_TRUE(b->battle.ArrivedGroups(1).IsEmpty());
    ASSERT_GT(demoralized(b->battle), 0);
    EXPECT_TRUE(Order(*b, order));
    EXPECT_TRUE(host->battle.ArrivedGroups(1).IsEmpty());
    EXPECT_EQ(demoralized(host->battle), demoralized(b->battle));
    for (const HexPos& h : {squads, entry})
        EXPECT_EQ(SharedHexes::KeyOf(host->battle, h), SharedHexes::KeyOf(b->battle, h));

    // Refused: the entry holds an enemy leader, and the squads beside it lose heart all
    // the same.
    OnAll([&](AiControl& battle) {
        for (PlacedUnit& u : battle.StackAt(squads.x, squads.y))
            u.ClearStatus(kDemoralized);
        int one[1] = {leaderAt};
        battle.MoveUnits(leaderHex.x, leaderHex.y, lone.x, lone.y, one, 1, false);
    });
    arrive(entry, lone);
    HexList changed;
    HexPos hex;
    bool pushed = false;
    std::vector<int> positions(64);
    int count = 0;
    UnitGroup& g = b->battle.ArrivedGroups(1).Head()->value;
    ASSERT_FALSE(b->battle.TryPlaceEntry(g, positions.data(), count, hex, pushed, changed));
    ASSERT_GT(demoralized(b->battle), 0);
    order.clear();
    MessageBroadcastSink sink(b->battle, [&](const std::string& t) { order.push_back(t); });
    sink.BroadcastHexStacks(std::vector<HexPos>(changed.begin(), changed.end()));
    EXPECT_TRUE(Order(*b, order));
    EXPECT_EQ(demoralized(host->battle), demoralized(b->battle));

    // With no protected entry waiting, the same squads may not be demoralized.
    OnAll([&](AiControl& battle) {
        battle.ArrivedGroups(1).Clear();
        for (PlacedUnit& u : battle.StackAt(squads.x, squads.y))
            u.ClearStatus(kDemoralized);
    });
    for (PlacedUnit& u : b->battle.StackAt(squads.x, squads.y))
        if (u.type->Kind() == OobKind::kSquad)
            u.SetStatus(kDemoralized);
    EXPECT_FALSE(Order(*b, {MessageTexts::HexState('g', b->battle, squads)}));
    EXPECT_EQ(demoralized(host->battle), 0);
}

TEST_F(OrderRightsTest, OpportunityFireUsesUpTheFiringSidesRocketsAndNothingElse) {
    // An enemy stack that holds a single-use rocket, moved near one of Bert's hexes on every
    // machine, from where the rules let the rocket and another of its weapons fire at his
    // units as opportunity fire once they show themselves (as a move of theirs does).
    const auto shown = [](AiControl& battle, const HexPos& h) {
        for (PlacedUnit& u : battle.StackAt(h.x, h.y))
            u.ClearStatus(UnitStatus::kConcealed);
    };
    std::ostringstream start;
    host->battle.WriteBattle(start);
    const auto moveAll = [](AiControl& battle, const HexPos& a, const HexPos& b) {
        std::vector<int> all;
        for (int p = 1; p <= static_cast<int>(battle.StackAt(a.x, a.y).Count()); ++p)
            all.push_back(p);
        battle.MoveUnits(a.x, a.y, b.x, b.y, all.data(), static_cast<int>(all.size()), false);
    };
    HexPos firer, from, target;
    int rocket = 0, rifle = 0;
    const auto tryFirer = [&](const HexPos& f, const HexPos& at, const HexPos& t) {
        moveAll(host->battle, f, at);
        rocket = rifle = 0;
        int p = 1;
        for (const auto* n = host->battle.StackAt(at.x, at.y).Head(); n; n = n->next, ++p) {
            const WeaponRecord* rec = n->value.type->WeaponRecord();
            if (!rec || !host->battle.MayOppFire(n, at.x, at.y, t.x, t.y))
                continue;
            if (rec->HasFlag(WeaponFlags::kSingleUse))
                rocket = rocket ? rocket : p;
            else
                rifle = rifle ? rifle : p;
        }
        moveAll(host->battle, at, f);
        return rocket && rifle;
    };
    for (const HexPos& t : HexesOfSide(host->battle, 1)) {
        shown(host->battle, t);
        for (const HexPos& f : HexesOfSide(host->battle, 0))
            for (std::int32_t x = t.x - 3; x <= t.x + 3 && target.IsNone(); ++x)
                for (std::int32_t y = t.y - 3; y <= t.y + 3 && target.IsNone(); ++y)
                    if (host->battle.OnMap(x, y) && !host->battle.HexHasUnits(x, y) &&
                        tryFirer(f, {x, y}, t)) {
                        firer = HexPos(x, y);
                        from = f;
                        target = t;
                    }
        if (!target.IsNone())
            break;
    }
    ASSERT_FALSE(target.IsNone());
    OnAll([&](AiControl& battle) {
        std::istringstream in(start.str());
        ASSERT_TRUE(battle.ReadBattle(in, false)) << battle.ReadFailure();
        battle.turn.side = 1;
        moveAll(battle, from, firer);
        shown(battle, target);
    });
    std::ostringstream kept;
    host->battle.WriteBattle(kept);

    // Bert's move drew fire: his machine plays out the enemy's shot and sends it, as the
    // computer's step does.
    const auto reset = [&](std::int32_t rockets) {
        OnAll([&](AiControl& battle) {
            std::istringstream in(kept.str());
            ASSERT_TRUE(battle.ReadBattle(in, false)) << battle.ReadFailure();
            battle.turn.side = 1;
            ScenarioState::NodeAt(battle.StackAt(firer.x, firer.y), rocket)->value.strength =
                rockets;
            battle.smokeAllowance[0] = 4;
        });
    };
    const auto shot = [&](int position, std::int32_t rockets) {
        reset(rockets);
        std::vector<std::string> order;
        MessageBroadcastSink sink(b->battle, [&](const std::string& t) { order.push_back(t); });
        sink.BroadcastFire({position}, firer, target);
        const int one[1] = {position};
        const int radius = b->battle.EffectRadius(firer.x, firer.y, one, 1, target.x, target.y);
        String text;
        SeedRandom(5);
        b->battle.Fire(text, firer.x, firer.y, target.x, target.y, one, 1);
        sink.BroadcastFireResult(firer, target, radius, text);
        return order;
    };
    const auto firerHex = [&](AiControl& battle) {
        return MessageTexts::HexState('g', battle, firer);
    };
    const auto rocketsLeft = [&](const AiControl& battle) {
        std::int32_t n = 0;
        for (const PlacedUnit& u : battle.StackAt(firer.x, firer.y)) {
            const WeaponRecord* rec = u.type->WeaponRecord();
            if (rec && rec->HasFlag(WeaponFlags::kSingleUse))
                n += u.strength;
        }
        return n;
    };
    const auto withoutTheRocket = [&](std::vector<std::string> order) {
        UnitStack& stack = b->battle.StackAt(firer.x, firer.y);
        stack.Remove(ScenarioState::NodeAt(stack, rocket));
        order.push_back(firerHex(b->battle));
        return order;
    };
    // The firing side's smoke, as Bert's tallies after the order say it stands.
    const auto smokeSpent = [&](std::vector<std::string> order, std::int32_t rounds) {
        b->battle.smokeAllowance[0] -= rounds;
        order.push_back(MessageTexts::Tallies(b->battle));
        return order;
    };
    const struct {
        const char* what;
        std::function<std::vector<std::string>()> order;
        bool taken;
        std::int32_t rocketsAfter;
    } rows[] = {
        {"the rocket fires one of two", [&] { return shot(rocket, 2); }, true, 1},
        {"the rocket fires its last", [&] { return shot(rocket, 1); }, true, 0},
        {"another weapon fires: the rocket stays", [&] { return shot(rifle, 1); }, true, 1},
        {"another weapon fires and the rocket goes too",
         [&] { return withoutTheRocket(shot(rifle, 1)); }, false, 1},
        {"the rocket goes with no fire",
         [&] {
             reset(1);
             return withoutTheRocket({});
         },
         false, 1},
        // A rocket spends no smoke: only a smoke load of a weapon that is not used up does.
        {"the shot spends a smoke round of its side",
         [&] { return smokeSpent(shot(rocket, 2), 1); }, false, 2},
        {"the shot spends two smoke rounds", [&] { return smokeSpent(shot(rocket, 2), 2); }, false,
         2},
        {"a smoke round goes with no fire",
         [&] {
             reset(1);
             return smokeSpent({}, 1);
         },
         false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> order = row.order();
        EXPECT_EQ(Order(*b, order), row.taken);
        EXPECT_EQ(rocketsLeft(host->battle), row.rocketsAfter);
        if (row.taken) {
            EXPECT_EQ(firerHex(host->battle), firerHex(b->battle));
        }
    }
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
    const HexPos fromB = hexes[0];
    HexPos fromC = hexes[1];
    // Cleo holds every organisation of the side beside her commander.
    std::string orgs;
    std::size_t n = 0;
    for (const std::int32_t o : SidePlayerLists::SideOrgs(host->battle, 1)) {
        orgs += "\n" + std::to_string(o);
        ++n;
    }
    b->session->Transmit("t1 4 " + std::to_string(n) + orgs);
    Pump();
    // An empty hex beside Bert's; Cleo's units wait beside it too, on every machine.
    const HexPos target = EmptyStep(host->battle, fromB);
    ASSERT_FALSE(target.IsNone());
    HexPos besideC;
    for (int d = 0; d < 6 && besideC.IsNone(); ++d) {
        std::int32_t nx = 0, ny = 0;
        if (host->battle.map.Neighbour(HexsideSet::FromIndex(d), target.x, target.y, nx, ny) &&
            !host->battle.HexHasUnits(nx, ny))
            besideC = HexPos(nx, ny);
    }
    ASSERT_FALSE(besideC.IsNone());
    for (Peer* p : All()) {
        std::vector<std::int32_t> all;
        for (int i = 1; i <= static_cast<int>(p->battle.StackAt(fromC.x, fromC.y).Count()); ++i)
            all.push_back(i);
        p->battle.MoveUnits(fromC.x, fromC.y, besideC.x, besideC.y, all.data(),
                            static_cast<std::int32_t>(all.size()), false);
    }
    fromC = besideC;
    ASSERT_EQ(EmptyStep(host->battle, fromC).IsNone(), false);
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
        std::vector<int> positions;
        int n = 0;
        for (const PlacedUnit& u : p.battle.StackAt(from.x, from.y)) {
            (void)u;
            positions.push_back(++n);
        }
        ASSERT_TRUE(p.battle.TryMoveUnits(from.x, from.y, to.x, to.y, positions.data(), n))
            << p.battle.ActionMessage();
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
    moveAll(*c, fromC, EmptyStep(c->battle, fromC));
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
