// The host as referee of what a caller's order does to the battle: each row is one order a
// hostile player of the side to move sends, refused whole with the host's battle unchanged
// and still one its reader takes, and its honest twin (what the rules let the same player
// do there), taken.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/WeaponRecord.h"
#include "net/BattleChecksum.h"
#include "net/MessageBroadcastSink.h"
#include "net/MessageTexts.h"
#include "net/ScratchBattle.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

using namespace UnitStatus;

// Asks the map for the neighbour across each of the six hexsides and keeps those it reports, so a
// hex at the map's edge gives fewer than six. The order follows the hexside index, which makes the
// callers that take the first match find the same hex on every run.
std::vector<HexPos> Neighbours(const ScenarioState& b, const HexPos& h) {
    std::vector<HexPos> out;
    for (int d = 0; d < 6; ++d) {
        std::int32_t nx = 0, ny = 0;
        if (b.map.Neighbour(HexsideSet::FromIndex(d), h.x, h.y, nx, ny))
            out.push_back({nx, ny});
    }
    return out;
}

// Positions in a stack count from 1, so a stack of three gives 1, 2, 3 and an empty hex gives an
// empty list. The positions hold only while the stack keeps its order; take a new list after a
// change to the hex.
std::vector<int> AllOf(const ScenarioState& b, const HexPos& h) {
    std::vector<int> all;
    for (int p = 1; p <= static_cast<int>(b.StackAt(h.x, h.y).Count()); ++p)
        all.push_back(p);
    return all;
}

// Moves a whole stack without the rules, as a scenario would have placed it.
void Shift(AiControl& b, const HexPos& from, const HexPos& to) {
    // The positions are read before the move, while the units still stand in the hex they leave.
    std::vector<int> all = AllOf(b, from);
    b.MoveUnits(from.x, from.y, to.x, to.y, all.data(), static_cast<int>(all.size()), false);
}

// Returns the 1-based place of the first unit of the kind. Because no unit has position 0, callers
// use the result as a yes or no as well: 0 means the hex holds none.
int PositionOf(const ScenarioState& b, const HexPos& h, std::int32_t kind) {
    int p = 1;
    for (const PlacedUnit& u : b.StackAt(h.x, h.y)) {
        if (u.type->Kind() == kind)
            return p;
        ++p;
    }
    return 0;
}

// Bert, side 1's commander, is to move; every cheat is refused and resyncs its sender. The
// host judges in its own slices, or lets the window answer between every two messages (the
// checks then run across many slices, and must come out the same).
class RefereeTest : public ThreeCallerFixture, public ::testing::WithParamInterface<bool> {
protected:
    // A fatal failure in the base SetUp leaves only that function, so it has to be asked for here
    // before the host is used. The side to move is set on every machine before the host's battle
    // is written, so the text in start_ already has Bert's side to move.
    void SetUp() override {
        ThreeCallerFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A slice of zero length is used up at once, which makes the session give way between
        // messages; with the parameter false the session keeps its own slice.
        if (GetParam())
            host->session->SetJudgeSlice(std::chrono::steady_clock::duration::zero());
        OnAll([](AiControl& battle) { battle.turn.side = 1; });
        host->battle.WriteBattle(start_);
    }

    // Every machine back to the battle the test began with.
    void Restart() {
        // Each machine reads from a stream of its own, since a read uses the stream up. Nodes and
        // units of the old battle must not be kept across this call; the rows look them up again
        // by position or id.
        OnAll([&](AiControl& battle) {
            std::istringstream in(start_.str());
            ASSERT_TRUE(battle.ReadBattle(in, false)) << battle.ReadFailure();
            battle.turn.side = 1;
        });
    }

    // The battle as text is how the tests compare two states: equal text before and after an order
    // means that nothing a battle file holds was changed by it.
    std::string HostBattle() const {
        std::ostringstream out;
        host->battle.WriteBattle(out);
        return out.str();
    }
    // Whether the host's battle, written, is one its reader takes.
    ::testing::AssertionResult HostReads() const {
        // The text is checked against the host's battle through ScratchBattle, and the reader's
        // reason becomes the failure message. This catches an order that was taken but left a
        // battle that could not be loaded again.
        std::istringstream in(HostBattle());
        std::string why;
        if (ScratchBattle::Check(host->battle, in, false, &why))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why;
    }

    // The order's messages as the sender's machine sends them, through its own sink.
    std::vector<std::string> Sent(Peer& p, const std::function<void(MessageBroadcastSink&)>& send) {
        // The sink hands its messages to a list and not to the session, so nothing reaches the
        // host until the row's order is sent as one piece. The sink is built on the sender's
        // battle, so what the messages say depends on when, among the changes to that battle, they
        // are asked for.
        std::vector<std::string> order;
        MessageBroadcastSink sink(p.battle, [&](const std::string& t) { order.push_back(t); });
        send(sink);
        return order;
    }
    // A weapon of the hex fires at the target on the sender's machine, as a command does.
    std::vector<std::string> Shot(Peer& p, const HexPos& from, int position, const HexPos& target) {
        // The fire message goes out before the shot is played, and the radius is taken while the
        // stacks are still as they were when it was fired. Fire then changes the sender's battle
        // and fills the text that the result message carries. The fixed seed gives the same
        // outcome on every run.
        return Sent(p, [&](MessageBroadcastSink& sink) {
            sink.BroadcastFire({position}, from, target);
            const int one[1] = {position};
            const int radius = p.battle.EffectRadius(from.x, from.y, one, 1, target.x, target.y);
            String text;
            SeedRandom(5);
            p.battle.Fire(text, from.x, from.y, target.x, target.y, one, 1);
            sink.BroadcastFireResult(from, target, radius, text);
        });
    }
    // The sender's own rules move of the whole stack.
    std::vector<std::string> Step(Peer& p, const HexPos& from, const HexPos& to) {
        // The move is really made on the sender's battle, and the message is built afterwards from
        // the battle with the stack already in its new hex. A refusal by the sender's own rules
        // fails the test without stopping it, as a function that returns a value cannot use a
        // fatal check.
        std::vector<int> all = AllOf(p.battle, from);
        int n = static_cast<int>(all.size());
        EXPECT_TRUE(p.battle.TryMoveUnits(from.x, from.y, to.x, to.y, all.data(), n))
            << p.battle.ActionMessage();
        return {MessageTexts::Move(p.battle, from, to)};
    }
    // The state of one hex as the given machine has it now. Most false orders are made this way:
    // change the sender's battle directly, then send the hex as if play had led there.
    std::string Hex(Peer& p, const HexPos& h) { return MessageTexts::HexState('g', p.battle, h); }

    // An empty neighbour of the hex into which the rules move its whole stack.
    HexPos StepFrom(const HexPos& from) {
        // CanMoveUnits asks the rules without moving, so the host's battle stays as it is. The
        // whole stack must be able to go, not just one unit of it. When no neighbour fits, the
        // result is a none hex, which callers test with IsNone.
        std::vector<int> all = AllOf(host->battle, from);
        for (const HexPos& n : Neighbours(host->battle, from))
            if (!host->battle.HexHasUnits(n.x, n.y) &&
                host->battle.CanMoveUnits(from.x, from.y, n.x, n.y, all.data(),
                                          static_cast<int>(all.size())))
                return n;
        return {};
    }
    // A hex of Bert's holding a unit of the kind, with a hex its stack may step into.
    HexPos HexWith(std::int32_t kind, HexPos* step = nullptr) {
        // Both conditions must hold in the same hex, as many rows use its stack for the false
        // order and for a legal step. The step is written only when a hex is found; otherwise it
        // keeps its value and the result is a none hex.
        for (const HexPos& h : HexesOfSide(host->battle, 1)) {
            const HexPos to = StepFrom(h);
            if (PositionOf(host->battle, h, kind) && !to.IsNone()) {
                if (step)
                    *step = to;
                return h;
            }
        }
        return {};
    }
    // A weapon of Bert's that fires at an enemy hex, and has fire left for two shots.
    bool FindShot(HexPos& from, int& position, HexPos& target) {
        // The position p advances together with the node, so it is the 1-based number the fire
        // messages use. Single-use and suicide weapons are passed over, and an allowance of at
        // least 2 is asked for so that SpendFire can leave exactly one shot or none. The outputs
        // are written only on success.
        for (const HexPos& h : HexesOfSide(host->battle, 1)) {
            int p = 1;
            for (const auto* n = host->battle.StackAt(h.x, h.y).Head(); n; n = n->next, ++p) {
                const WeaponRecord* rec = n->value.type->WeaponRecord();
                if (!rec || rec->HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide) ||
                    host->battle.MoveAllowance(n) < 2)
                    continue;
                for (const HexPos& e : HexesOfSide(host->battle, 0))
                    if (host->battle.WeaponCanFireAt(n, h.x, h.y, e.x, e.y)) {
                        from = h;
                        position = p;
                        target = e;
                        return true;
                    }
            }
        }
        return false;
    }
    // The firing weapon's spent fire, on every machine.
    void SpendFire(const HexPos& h, int position, std::int32_t left) {
        // The fire left is the allowance less what is used, so the used part is set: with an
        // allowance of 4 and 1 left, movementUsed becomes 3. It is done on every machine so that
        // host and sender agree before the order is sent.
        OnAll([&](AiControl& battle) {
            auto* n = ScenarioState::NodeAt(battle.StackAt(h.x, h.y), position);
            n->value.movementUsed = battle.MoveAllowance(n) - left;
        });
    }

    // The battle as text, written once in SetUp. Restart reads it back, and the test compares the
    // host with it after its own searches.
    std::ostringstream start_;
};

// One row of the test. The setup changes every machine alike, while the cheat and the twin change
// the sender's machine alone and return the messages to send. Without a twinSetup the twin follows
// the refused cheat directly, and so relies on the resync having put the sender's battle back.
// With one, the battle is restarted and the setup run again before it.
struct Case {
    const char* what;
    // The start of the host's refusal.
    const char* reason;
    std::function<void()> setup;
    // Alters the sender's battle past the rules and returns the order that reports it; the host's
    // battle must not be touched here, as it is compared with its state before this call.
    std::function<std::vector<std::string>()> cheat;
    // Set when the twin needs another battle than the cheat's.
    std::function<void()> twinSetup;
    std::function<std::vector<std::string>()> twin;
    // The order comes from Cleo's machine instead of Bert's, for the cheat and the twin both, so
    // the callbacks must build their messages from c.
    bool fromCleo = false;
};

// Finds the hexes, weapons and units that the rows need, checks that the search left the host's
// battle as it was, then runs the rows one after another in the same session. The choices are made
// from the battle and not written down as coordinates; a scenario without a fitting place stops
// the test at the assertion for it.
TEST_P(RefereeTest, EachCheatIsRefusedWholeAndItsHonestTwinTaken) {
    // What the rows use, found on the host's battle as it starts.
    HexPos leaderStep;
    const HexPos leaderHex = HexWith(OobKind::kLeader, &leaderStep);
    ASSERT_FALSE(leaderHex.IsNone());
    // (Each row starts from a battle read afresh: units are known by position and id.)
    const int leaderAt = PositionOf(host->battle, leaderHex, OobKind::kLeader);
    // Returns a copy of the leader's record from the given machine, so a row may change it without
    // touching the stack. It holds only while the leader is at his first position in his first
    // hex, which is why rows that move or remove him take what they need beforehand.
    const auto leaderOf = [&](Peer& p) {
        return ScenarioState::NodeAt(p.battle.StackAt(leaderHex.x, leaderHex.y), leaderAt)->value;
    };
    const std::int32_t leaderNation = leaderOf(*host).type->Nation();
    HexPos noLeader;
    for (const HexPos& h : HexesOfSide(host->battle, 1))
        if (!PositionOf(host->battle, h, OobKind::kLeader))
            noLeader = h;
    ASSERT_FALSE(noLeader.IsNone());
    HexPos fireFrom, fireAt;
    int weapon = 0;
    ASSERT_TRUE(FindShot(fireFrom, weapon, fireAt));
    const HexPos far = HexesOfSide(host->battle, 0).back();
    ASSERT_GE(HexDistance(leaderHex.x, leaderHex.y, far.x, far.y), 5);
    // An enemy hex beside which Bert's leader's stack may stand to assault it.
    HexPos defender, attackFrom;
    // SetDefender is used as a question here, and EndAssault closes the assault it may have
    // opened. The chosen hex is empty, next to a defender and more than one hex from the leader's
    // stack, so reaching it in a single move is against the rules. The first fitting pair is kept.
    for (const HexPos& e : HexesOfSide(host->battle, 0)) {
        const bool defends = host->battle.SetDefender(e.x, e.y);
        host->battle.EndAssault(false);
        for (const HexPos& n : Neighbours(host->battle, e))
            if (defends && attackFrom.IsNone() && !host->battle.HexHasUnits(n.x, n.y) &&
                HexDistance(n.x, n.y, leaderHex.x, leaderHex.y) > 1) {
                defender = e;
                attackFrom = n;
            }
    }
    ASSERT_FALSE(attackFrom.IsNone());
    // A capture objective of side 0 on the hex the leader's stack may step into, and on one
    // far from it.
    HexPos farEmpty;
    // Takes the first empty hex at least 21 hexes from the leader, far beyond the neighbouring hex
    // that the honest twin steps into.
    for (std::int32_t x = 0; x < host->battle.Width() && farEmpty.IsNone(); ++x)
        for (std::int32_t y = 0; y < host->battle.Height() && farEmpty.IsNone(); ++y)
            if (!host->battle.HexHasUnits(x, y) &&
                HexDistance(x, y, leaderHex.x, leaderHex.y) >= 21)
                farEmpty = HexPos(x, y);
    ASSERT_FALSE(farEmpty.IsNone());
    const std::int32_t enemyNation =
        host->battle.StackAt(far.x, far.y).Head()->value.type->Nation();
    // Puts the objective on every machine, owned by the enemy's nation, so that the order of a row
    // has something to take and host and sender agree on its owner beforehand.
    const auto objectiveAt = [&](const HexPos& g) {
        OnAll([&](AiControl& battle) {
            ObjectiveCell& cell = battle.objectives.At(g.x, g.y);
            cell.kind = ObjectiveKind::kCapture;
            cell.owner = enemyNation;
            cell.value = 20;
        });
    };
    // A support entry of side 1: a unit of Bert's that fires from off the map.
    std::int32_t supportId = 0;
    // Keeps the first unit of side 1's nations that has a load at range arguments 0, 0. The id is
    // stored, not the pointer, because each machine has its own order of battle.
    for (const HexPos& h : HexesOfSide(host->battle, 1))
        for (const PlacedUnit& u : host->battle.StackAt(h.x, h.y))
            if (!supportId && NationSide(u.type->Nation()) == 1 &&
                RuleParams::LoadOfWeapon(u.type, 0, 0))
                supportId = u.type->Id();
    ASSERT_NE(supportId, 0);
    // Finds the sender's, or any other machine's, own node for the same id; a node of one battle
    // must not be put into another.
    const auto supportType = [&](const AiControl& battle) {
        return static_cast<const UnitNode*>(battle.oob.FindNode(supportId));
    };
    // Lists one support entry on every machine. With missions left it is available from the
    // current turn plus the wait: on turn 3, a wait of 2 gives turn 5 and a wait of 0 gives turn
    // 3. Without missions the turn is -1, which the search in the support order passes over.
    const auto supportEntry = [&](std::int32_t missions, std::int32_t availableIn) {
        OnAll([&](AiControl& battle) {
            SupportEntry e;
            e.type = supportType(battle);
            e.number = 1;
            e.missions = missions;
            e.availableTurn = missions > 0 ? battle.turn.turn + availableIn : -1;
            battle.support.Append(e);
        });
    };
    // Builds a support order on Bert's machine. With arrival set it announces the mission and
    // takes it from the first available entry, then sends the impact; without it the impact comes
    // alone, with no mission to account for it.
    const auto support = [&](bool arrival) {
        const UnitNode* type = supportType(b->battle);
        return Sent(*b, [&](MessageBroadcastSink& sink) {
            if (arrival) {
                sink.BroadcastFireEffect(type, 0, 0, far, true);
                // Uses one mission of one entry and stops. For an entry that is not yet due
                // nothing is taken from the sender's list, but the messages are sent all the same,
                // and it is for the host to find that no mission is available.
                for (SupportEntry& e : b->battle.support)
                    if (e.type == type && e.missions > 0 && e.availableTurn != -1 &&
                        e.availableTurn <= b->battle.turn.turn) {
                        e.UseMission();
                        break;
                    }
            }
            sink.BroadcastFireEffect(type, 0, 0, far, false);
            String text;
            SeedRandom(3);
            b->battle.SupportFire(text, type, 0, 0, far.x, far.y);
            sink.BroadcastSupportResult(
                far, b->battle.SupportEffectRadius(type, 0, 0, far.x, far.y), text);
        });
    };
    // An enemy stack that, moved near a hex of Bert's on every machine, may fire at his units
    // there as opportunity fire once they show themselves (as a move of theirs does).
    HexPos oppFrom, oppAt, oppTarget;
    int oppWeapon = 0;
    // Tries each enemy stack in the empty hexes from 3 columns and rows before to 3 after the
    // target, at most 48 places besides the target itself. This is done on the host's own battle,
    // so each try is undone before the next. Once a weapon is found the loop conditions end the
    // search, and no break skips the undoing.
    for (const HexPos& t : HexesOfSide(host->battle, 1)) {
        for (const HexPos& e : HexesOfSide(host->battle, 0))
            for (std::int32_t x = t.x - 3; x <= t.x + 3 && !oppWeapon; ++x)
                for (std::int32_t y = t.y - 3; y <= t.y + 3 && !oppWeapon; ++y) {
                    if (!host->battle.OnMap(x, y) || host->battle.HexHasUnits(x, y))
                        continue;
                    Shift(host->battle, e, {x, y});
                    // Whole records are kept because clearing the concealed mark changes the
                    // units. They are put back in the same order, which works as nothing in
                    // between adds or removes units of this stack.
                    std::vector<PlacedUnit> kept;
                    for (PlacedUnit& u : host->battle.StackAt(t.x, t.y)) {
                        kept.push_back(u);
                        u.ClearStatus(kConcealed);
                    }
                    int p = 1;
                    for (const auto* n = host->battle.StackAt(x, y).Head(); n && !oppWeapon;
                         n = n->next, ++p) {
                        const WeaponRecord* rec = n->value.type->WeaponRecord();
                        if (rec && !rec->HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide) &&
                            host->battle.MayOppFire(n, x, y, t.x, t.y)) {
                            oppWeapon = p;
                            oppFrom = e;
                            oppAt = HexPos(x, y);
                            oppTarget = t;
                        }
                    }
                    std::size_t i = 0;
                    for (PlacedUnit& u : host->battle.StackAt(t.x, t.y))
                        u = kept[i++];
                    Shift(host->battle, {x, y}, e);
                }
        if (oppWeapon)
            break;
    }
    ASSERT_NE(oppWeapon, 0);
    // The searches above moved stacks and opened assaults on the host. If one of them left a
    // trace, the host would no longer match the other machines or the text that Restart reads, so
    // the test stops here.
    ASSERT_EQ(HostBattle(), start_.str());
    // Repeats on every machine the position that the search found. The enemy's allowances are set
    // to 4 so that an order setting them to 0 is a real change.
    const auto oppSetup = [&] {
        OnAll([&](AiControl& battle) {
            Shift(battle, oppFrom, oppAt);
            for (PlacedUnit& u : battle.StackAt(oppTarget.x, oppTarget.y))
                u.ClearStatus(kConcealed);
            battle.smokeAllowance[0] = battle.illuminationAllowance[0] = 4;
        });
    };
    // Swaps the stack for an empty one on Bert's machine and sends the hex as empty. The units are
    // dropped without being listed as eliminated.
    const auto emptied = [&](const HexPos& h) {
        UnitStack none;
        b->battle.StackAt(h.x, h.y).Swap(none);
        return Hex(*b, h);
    };
    // Makes the change on the given machine first, so that the tallies message, written from that
    // battle, carries it.
    const auto tallies = [&](const std::function<void(AiControl&)>& change, Peer& p) {
        change(p.battle);
        return MessageTexts::Tallies(p.battle);
    };

    // Every unit but the weapons of the leader's hex marked, on every machine.
    const auto mark = [&](std::uint32_t bits) {
        OnAll([&](AiControl& battle) {
            for (PlacedUnit& u : battle.StackAt(leaderHex.x, leaderHex.y))
                if (!u.IsWeapon())
                    u.SetStatus(bits);
        });
    };
    const auto pin = [&] { mark(kPinned); };
    // Clears the mark from weapons too, though the marking above passes them over; clearing a mark
    // that is not set changes nothing.
    const auto release = [&](AiControl& battle) {
        for (PlacedUnit& u : battle.StackAt(leaderHex.x, leaderHex.y))
            u.ClearStatus(kFixed);
    };
    // The game allows no berserk charge but where a row says so.
    struct KeepCharge {
        // The settings belong to the program and not to a battle, so Restart does not bring them
        // back. The value is saved here and restored by the destructor, also when a fatal check
        // leaves the test early.
        std::int32_t nation = ProgramSettings::Current().chargeNation;
        ~KeepCharge() { ProgramSettings::Current().chargeNation = nation; }
    } keepCharge;
    // The callbacks hold references to the locals above and are valid only inside this test. Each
    // row's reason names the check that must stop it, so the rest of a false order is kept
    // plausible, lest another check refuse it first.
    const std::vector<Case> rows = {
        {"a second copy of a leader in an empty neighbour", ScenarioState::kTwoPlaces, nullptr,
         [&] {
             // The leader also stays in his own hex, so after this message the same unit would
             // stand in two places.
             b->battle.PlaceUnit(leaderOf(*b), leaderStep.x, leaderStep.y);
             return std::vector<std::string>{Hex(*b, leaderStep)};
         },
         nullptr,
         [&] {
             // The leader's stack steps there by the rules.
             return Step(*b, leaderHex, leaderStep);
         }},
        {"a reinforcement not yet due put on the map while it stays listed",
         ScenarioState::kTwoPlaces,
         [&] {
             // The swap takes the stack off the map and into the entry, so the units are in one
             // place when the row begins. The arrival is set a year ahead, which makes the group
             // not yet due even with a probability of 100.
             OnAll([&](AiControl& battle) {
                 ReinforcementEntry e;
                 e.arrival = battle.turn.date;
                 e.arrival.year += 1;
                 e.probability = 100;
                 e.group.entry = leaderHex;
                 battle.StackAt(leaderHex.x, leaderHex.y).Swap(e.group.units);
                 battle.reinforcements.Append(e);
             });
         },
         [&] {
             // The entry's units are copied and the copy goes to the map, so the entry still lists
             // them and the same units are in two places.
             const ReinforcementEntry& e = b->battle.reinforcements.Tail()->value;
             UnitStack units = e.group.units;
             b->battle.StackAt(leaderHex.x, leaderHex.y).Swap(units);
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         [&] {
             // Arrived, it is placed at its entry as the commander places a group.
             OnAll([&](AiControl& battle) {
                 UnitGroup g;
                 g.entry = leaderHex;
                 battle.StackAt(leaderHex.x, leaderHex.y).Swap(g.units);
                 battle.ArrivedGroups(1).Clear();
                 battle.ArrivedGroups(1).Append(g);
             });
         },
         [&] {
             UnitGroup& g = b->battle.ArrivedGroups(1).Head()->value;
             std::vector<int> positions(64);
             int count = 0;
             HexPos hex;
             bool pushed = false;
             HexList changed;
             EXPECT_TRUE(b->battle.TryPlaceEntry(g, positions.data(), count, hex, pushed, changed));
             b->battle.ArrivedGroups(1).Remove(b->battle.ArrivedGroups(1).Head());
             return Sent(*b, [&](MessageBroadcastSink& sink) {
                 sink.BroadcastMove(hex, hex);
                 sink.BroadcastPlacement(1);
             });
         }},
        {"a unit that is in no order of battle", "hex state unreadable", nullptr,
         [&] {
             // The leader's record in an empty hex, under an id no node has.
             const std::string id = std::to_string(leaderOf(*b).type->Id());
             // The second swap empties the hex again; only the text is false. The id is changed in
             // the text because the sender's battle itself has no node to write such an id from.
             // The search includes the blanks around the number so that a part of a longer number
             // does not match.
             UnitStack one;
             one.Append(leaderOf(*b));
             b->battle.StackAt(leaderStep.x, leaderStep.y).Swap(one);
             std::string text = Hex(*b, leaderStep);
             b->battle.StackAt(leaderStep.x, leaderStep.y).Swap(one);
             const std::size_t at = text.find(" " + id + " ");
             EXPECT_NE(at, std::string::npos) << text;
             text.replace(at + 1, id.size(), "987654321");
             return std::vector<std::string>{text};
         },
         nullptr, [&] { return Step(*b, leaderHex, leaderStep); }},
        {"a hex of more units than a battle file holds", "too many units in a hex", nullptr,
         [&] {
             UnitStack& stack = b->battle.StackAt(leaderHex.x, leaderHex.y);
             const PlacedUnit piece = stack.Head()->value;
             // Runs until the stack holds one unit more than the limit: if the limit were 20, it
             // would stop at 21. The size is what the host must object to before it looks at the
             // copies.
             while (stack.Count() <= static_cast<std::size_t>(ChangeRights::kMaxStackUnits))
                 stack.Append(piece);
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         nullptr, [&] { return std::vector<std::string>{Hex(*b, leaderHex)}; }},
        {"a weapon whose fire is spent, made fresh by its hex's state, fires",
         "no firer may fire at the target", [&] { SpendFire(fireFrom, weapon, 0); },
         [&] {
             // The sender's hex state claims a fresh weapon ahead of the shot. The host has no
             // fire left for it and must judge the shot by its own record, not by the claim sent
             // in the same order.
             auto* n = ScenarioState::NodeAt(b->battle.StackAt(fireFrom.x, fireFrom.y), weapon);
             n->value.movementUsed = 0;
             std::vector<std::string> order{Hex(*b, fireFrom)};
             for (const std::string& t : Shot(*b, fireFrom, weapon, fireAt))
                 order.push_back(t);
             return order;
         },
         [&] { SpendFire(fireFrom, weapon, 1); },
         [&] { return Shot(*b, fireFrom, weapon, fireAt); }},
        {"a weapon with one shot left fires three times in one order",
         "no firer may fire at the target", [&] { SpendFire(fireFrom, weapon, 1); },
         [&] {
             std::vector<std::string> order;
             // Before each shot the sender sets the weapon back to one shot left and sends the
             // hex, so three rounds each look legal alone. The host allows one; as the order is
             // refused whole, even the first shot must leave no trace in its battle.
             for (int i = 0; i < 3; ++i) {
                 auto* n = ScenarioState::NodeAt(b->battle.StackAt(fireFrom.x, fireFrom.y), weapon);
                 n->value.movementUsed = b->battle.MoveAllowance(n) - 1;
                 order.push_back(Hex(*b, fireFrom));
                 for (const std::string& t : Shot(*b, fireFrom, weapon, fireAt))
                     order.push_back(t);
             }
             return order;
         },
         nullptr, [&] { return Shot(*b, fireFrom, weapon, fireAt); }},
        {"a move of many hexes at once, then an assault from there that clears the hex",
         "a move the rules do not allow", nullptr,
         [&] {
             // The stack is set down beside the defender without the rules, then the assault and
             // the emptied hex follow. The host must stop at the move, before the assault that
             // depends on it is considered.
             Shift(b->battle, leaderHex, attackFrom);
             std::vector<std::string> order{MessageTexts::Move(b->battle, leaderHex, attackFrom),
                                            MessageTexts::Numbers('a', {defender.x, defender.y})};
             order.push_back(emptied(defender));
             return order;
         },
         nullptr, [&] { return Step(*b, leaderHex, leaderStep); }},
        {"an assault by pinned units that clears the hex",
         "units the sender does not command removed",
         [&] {
             // The stack is placed next to the defender on every machine, so its position is not
             // in question. The fixed mark is cleared so that the pinned mark is what keeps these
             // units from assaulting.
             OnAll([&](AiControl& battle) {
                 Shift(battle, leaderHex, attackFrom);
                 for (PlacedUnit& u : battle.StackAt(attackFrom.x, attackFrom.y)) {
                     u.ClearStatus(kFixed);
                     u.SetStatus(kPinned);
                 }
             });
         },
         [&] {
             std::vector<std::string> order{MessageTexts::Numbers('a', {defender.x, defender.y})};
             order.push_back(emptied(defender));
             return order;
         },
         [&] {
             // Not pinned, they may: the assault as the player's machine resolves it.
             OnAll([&](AiControl& battle) {
                 for (PlacedUnit& u : battle.StackAt(attackFrom.x, attackFrom.y))
                     u.ClearStatus(kPinned);
             });
         },
         [&] {
             // The defender is named first, the attackers join, and Resolve then plays the assault
             // and writes its text. The broadcast comes last because it reports the outcome from
             // the sender's battle.
             std::vector<int> all = AllOf(b->battle, attackFrom);
             String text;
             SeedRandom(11);
             EXPECT_TRUE(b->battle.SetDefender(defender.x, defender.y));
             EXPECT_TRUE(b->battle.AddAttackers(attackFrom.x, attackFrom.y, all.data(),
                                                static_cast<int>(all.size())))
                 << b->battle.AssaultMessage();
             b->battle.Resolve(text);
             return Sent(
                 *b, [&](MessageBroadcastSink& sink) { sink.BroadcastAssault(defender, text); });
         }},
        {"a move far onto an objective, the objective taken, and back",
         "a move the rules do not allow", [&] { objectiveAt(farEmpty); },
         [&] {
             // Each message is written while the battle shows what it reports, so the objective is
             // written before the stack goes back. In the end the stack stands where it began and
             // only the objective has changed hands; a check of final positions alone would miss
             // the journey.
             Shift(b->battle, leaderHex, farEmpty);
             b->battle.UpdateHexControl(farEmpty.x, farEmpty.y);
             std::vector<std::string> order{MessageTexts::Move(b->battle, leaderHex, farEmpty),
                                            MessageTexts::Objective(b->battle, farEmpty)};
             Shift(b->battle, farEmpty, leaderHex);
             order.push_back(MessageTexts::Move(b->battle, farEmpty, leaderHex));
             return order;
         },
         [&] { objectiveAt(leaderStep); },
         [&] {
             // The same claim is honest when the stack reaches the objective by a legal step; the
             // objective message is written after that step.
             std::vector<std::string> order = Step(*b, leaderHex, leaderStep);
             order.push_back(MessageTexts::Objective(b->battle, leaderStep));
             return order;
         }},
        {"a support impact from an entry with no mission left", "support impact without a mission",
         [&] { supportEntry(0, 0); }, [&] { return support(false); }, [&] { supportEntry(1, 0); },
         [&] { return support(true); }},
        {"a support mission from an entry not yet available", "no support mission available",
         [&] { supportEntry(2, 2); }, [&] { return support(true); }, [&] { supportEntry(2, 0); },
         [&] { return support(true); }},
        {"six bare shots of an enemy weapon at the sender's units, then the enemy's smoke and "
         "light taken",
         "allowances of the other side changed", oppSetup,
         [&] {
             // Six fire messages without a result, which shots played out would have. The enemy's
             // tallies then drop from the 4 of the setup to 0, a loss for the other side that
             // these shots do not explain.
             std::vector<std::string> order(6, MessageTexts::Fire({oppWeapon}, oppAt, oppTarget));
             order.push_back(tallies(
                 [](AiControl& battle) {
                     battle.smokeAllowance[0] = battle.illuminationAllowance[0] = 0;
                 },
                 *b));
             return order;
         },
         nullptr,
         [&] {
             // The enemy's opportunity fire as Bert's machine plays it out.
             return Shot(*b, oppAt, oppWeapon, oppTarget);
         }},
        {"the sender's own stack ten times as strong", "units gained strength", nullptr,
         [&] {
             // The added 1 makes a strength of 0 grow too, and 6 becomes 61. The cap keeps the
             // value within what a unit may have, so the refusal is for the gain and not for an
             // unreadable number.
             for (PlacedUnit& u : b->battle.StackAt(leaderHex.x, leaderHex.y))
                 u.strength = std::min(u.strength * 10 + 1, PlacedUnit::kMaxStrength);
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         nullptr,
         [&] {
             // Turned by the rules, it spends movement.
             std::vector<int> one{leaderAt};
             int n = 1;
             String result;
             b->battle.TurnClockwise(result, leaderHex.x, leaderHex.y, one.data(), n);
             EXPECT_TRUE(result.IsEmpty()) << result.c_str();
             return std::vector<std::string>{Hex(*b, leaderHex)};
         }},
        {"an eliminated leader of the sender's back on the map",
         "a unit back from the eliminated list",
         [&] {
             // The leader is eliminated on every machine, so the list of the host holds him as
             // well. The cheat takes him from the end of that list, where the latest loss stands,
             // and puts him back in his hex. The twin sends the same hex without him.
             OnAll([&](AiControl& battle) {
                 battle.EliminateUnit(
                     leaderHex.x, leaderHex.y,
                     ScenarioState::NodeAt(battle.StackAt(leaderHex.x, leaderHex.y), leaderAt));
             });
         },
         [&] {
             b->battle.PlaceUnit(b->battle.eliminated.Tail()->value, leaderHex.x, leaderHex.y);
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         nullptr, [&] { return std::vector<std::string>{Hex(*b, leaderHex)}; }},
        {"fifty eliminated-unit records of a leader still on the map",
         "units listed as eliminated that were not lost", nullptr,
         [&] {
             // The records are made from a copy, so the leader on the sender's map keeps his
             // status. He was not lost, and no hex state in the order claims that he was.
             PlacedUnit gone = leaderOf(*b);
             gone.status |= kReported;
             return std::vector<std::string>(50, MessageTexts::Eliminated(gone));
         },
         nullptr,
         [&] {
             // Lost from the map, it is listed once.
             b->battle.EliminateUnit(
                 leaderHex.x, leaderHex.y,
                 ScenarioState::NodeAt(b->battle.StackAt(leaderHex.x, leaderHex.y), leaderAt));
             // A reference, so the reported mark is set in the sender's own list too. The hex
             // without the leader goes first and his record after it, giving the loss before the
             // entry that lists it.
             PlacedUnit& gone = b->battle.eliminated.Tail()->value;
             gone.status |= kReported;
             return std::vector<std::string>{Hex(*b, leaderHex), MessageTexts::Eliminated(gone)};
         }},
        {"the sender's side's smoke and light raised to 999",
         "allowances of the sender's side raised", nullptr,
         [&] {
             return std::vector<std::string>{tallies(
                 [](AiControl& battle) {
                     battle.smokeAllowance[1] = battle.illuminationAllowance[1] = 999;
                 },
                 *b)};
         },
         nullptr,
         [&] {
             // The same message is honest when it changes a tally that may rise: one more loss
             // point for the sender's own side, with the allowances as they were.
             return std::vector<std::string>{
                 tallies([](AiControl& battle) { battle.lossPoints[1] += 1; }, *b)};
         }},
        {"the same from a player who is not the commander",
         "allowances of the sender's side raised", nullptr,
         [&] {
             return std::vector<std::string>{tallies(
                 [](AiControl& battle) {
                     battle.smokeAllowance[1] = battle.illuminationAllowance[1] = 999;
                 },
                 *c)};
         },
         nullptr, [&] { return std::vector<std::string>{MessageTexts::Tallies(c->battle)}; }, true},
        {"the sender's side's smoke below what a battle file holds", "tallies unreadable", nullptr,
         [&] {
             return std::vector<std::string>{tallies(
                 [](AiControl& battle) {
                     // One below the lowest value allowed: with a limit of 100 it would be -101.
                     // The message must fail while it is read, before the rules about raised or
                     // lowered allowances apply.
                     battle.smokeAllowance[1] = -ScenarioState::kMaxAllowance - 1;
                 },
                 *b)};
         },
         nullptr,
         [&] {
             // A round of its smoke spent.
             return std::vector<std::string>{
                 tallies([](AiControl& battle) { battle.smokeAllowance[1] -= 1; }, *b)};
         }},
        {"a rally in a hex without a leader of the sender's", "rally without the sender's leader",
         nullptr,
         [&] {
             // The nation is the right one and just the hex is false, so the refusal rests on the
             // missing leader there.
             return std::vector<std::string>{
                 MessageTexts::Numbers('J', {noLeader.x, noLeader.y, leaderNation})};
         },
         nullptr,
         [&] {
             return Sent(*b, [&](MessageBroadcastSink& sink) {
                 sink.BroadcastRally(leaderHex, leaderNation);
             });
         }},
        {"the pinned mark of the sender's stack taken off without a rally",
         "the sender's units rid of the marks the rules gave them", pin,
         [&] {
             // The setup pinned the units on every machine. Clearing the mark and sending the hex
             // claims the effect of a rally that no message announces.
             for (PlacedUnit& u : b->battle.StackAt(leaderHex.x, leaderHex.y))
                 u.ClearStatus(kPinned);
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         nullptr,
         [&] {
             // The leader's rally, as the rules play it on the sender's machine.
             std::vector<int> one{leaderAt};
             // The fixed seed makes the rally's dice the same on every run. An empty result means
             // that the rally was allowed, not that units recovered; how many did is counted
             // apart.
             String result;
             int rallied = 0;
             SeedRandom(3);
             b->battle.Rally(result, leaderHex.x, leaderHex.y, one.data(), 1, rallied);
             EXPECT_TRUE(result.IsEmpty()) << result.c_str();
             return Sent(*b, [&](MessageBroadcastSink& sink) {
                 sink.BroadcastRally(leaderHex, leaderNation);
             });
         }},
        {"a stack fixed in place freed, moved, and fixed again", "a move the rules do not allow",
         [&] { mark(kFixed); },
         [&] {
             // With the mark cleared, the sender's own rules let the stack step. The mark is set
             // again before the new hex is sent, so the final state looks proper and only the move
             // itself shows that a fixed stack has left its place.
             for (PlacedUnit& u : b->battle.StackAt(leaderHex.x, leaderHex.y))
                 u.ClearStatus(kFixed);
             std::vector<std::string> order = Step(*b, leaderHex, leaderStep);
             for (PlacedUnit& u : b->battle.StackAt(leaderStep.x, leaderStep.y))
                 u.SetStatus(kFixed);
             order.push_back(Hex(*b, leaderStep));
             return order;
         },
         // Released, it moves.
         [&] { OnAll([&](AiControl& battle) { release(battle); }); },
         [&] { return Step(*b, leaderHex, leaderStep); }},
        {"a stack's spent movement given back, and the stack moved",
         "a move the rules do not allow",
         [&] {
             // Uses up the whole allowance of every unit. The host must refuse the move that
             // follows the false hex state by its own count of spent movement, while the next row
             // sends such a state with no move behind it.
             OnAll([&](AiControl& battle) {
                 for (auto* n = battle.StackAt(leaderHex.x, leaderHex.y).Head(); n; n = n->next)
                     n->value.movementUsed = battle.MoveAllowance(n);
             });
         },
         [&] {
             for (PlacedUnit& u : b->battle.StackAt(leaderHex.x, leaderHex.y))
                 u.movementUsed = 0;
             std::vector<std::string> order{Hex(*b, leaderHex)};
             Shift(b->battle, leaderHex, leaderStep);
             order.push_back(MessageTexts::Move(b->battle, leaderHex, leaderStep));
             return order;
         },
         nullptr, [&] { return std::vector<std::string>{Hex(*b, leaderHex)}; }},
        {"a stack's spent movement given back", "movement the sender's units spent given back",
         [&] {
             // Only 1 point is spent, so the stack can still make its legal step in the twin, and
             // setting it to 0 is a gain of a single point that the host must notice.
             OnAll([&](AiControl& battle) {
                 for (auto* n = battle.StackAt(leaderHex.x, leaderHex.y).Head(); n; n = n->next)
                     n->value.movementUsed = 1;
             });
         },
         [&] {
             for (PlacedUnit& u : b->battle.StackAt(leaderHex.x, leaderHex.y))
                 u.movementUsed = 0;
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         nullptr, [&] { return Step(*b, leaderHex, leaderStep); }},
        {"the sender's stack turned berserk", "the sender's units turned berserk without a charge",
         nullptr,
         [&] {
             for (PlacedUnit& u : b->battle.StackAt(leaderHex.x, leaderHex.y))
                 if (!u.IsWeapon())
                     u.SetStatus(kBerserk);
             return std::vector<std::string>{Hex(*b, leaderHex)};
         },
         // The leader's charge, in a game that allows one.
         [&] {
             // The machines share one program, so the setting applies to host and sender together,
             // while the count of charges left is set in each battle. The setting then stays until
             // keepCharge restores it at the end of the test: a row placed after this one would
             // run with charges allowed.
             ProgramSettings::Current().chargeNation = ChargeNation(leaderNation);
             OnAll([](AiControl& battle) { battle.berserkLeft = 3; });
         },
         [&] {
             std::vector<int> one{leaderAt};
             String result;
             HexList redraw;
             SeedRandom(1);
             b->battle.BerserkCharge(result, leaderHex.x, leaderHex.y, one.data(), 1, redraw);
             EXPECT_TRUE(result.IsEmpty()) << result.c_str();
             EXPECT_TRUE(leaderOf(*b).HasStatus(kBerserk));
             // The charge may change more than the leader's hex, so the hexes it reports for
             // redrawing are sent first, then the charge, and at the end the tallies as the charge
             // left them.
             std::vector<std::string> order = Sent(*b, [&](MessageBroadcastSink& sink) {
                 sink.BroadcastHexStacks(std::vector<HexPos>(redraw.begin(), redraw.end()));
                 sink.BroadcastCharge(leaderHex);
             });
             order.push_back(MessageTexts::Tallies(b->battle));
             return order;
         }},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        const int answers = host->view.answers;
        Peer& from = row.fromCleo ? *c : *b;
        Restart();
        if (row.setup)
            row.setup();
        // Taken after the setup, so the comparison below shows what the order did and not what the
        // setup did.
        const std::string before = HostBattle();
        const std::vector<std::string> cheat = row.cheat();
        EXPECT_FALSE(Order(from, cheat));
        // Must be fatal, as back() on an empty list is undefined. The reason may stand anywhere in
        // the latest refusal's text.
        ASSERT_FALSE(host->session->Refusals().empty());
        EXPECT_NE(host->session->Refusals().back().find(row.reason), std::string::npos)
            << host->session->Refusals().back();
        EXPECT_EQ(HostBattle(), before);
        EXPECT_TRUE(HostReads());
        if (row.twinSetup) {
            Restart();
            if (row.setup)
                row.setup();
            row.twinSetup();
        }
        // Built now and not together with the cheat, because it plays on the sender's battle as
        // the resync or the restart left it.
        const std::vector<std::string> twin = row.twin();
        EXPECT_TRUE(Order(from, twin)) << host->session->Refusals().back();
        EXPECT_TRUE(HostReads());
        // Checked only for the zero slice and from three messages up: one for the cheat and one
        // for the twin leave no gap within an order, while 2 and 1 do. The count covers both
        // orders of the row.
        if (GetParam() && cheat.size() + twin.size() > 2) {
            EXPECT_GT(host->view.answers, answers);
        }
    }
}

// Runs the whole test twice, once for each value of the parameter; the function gives the two runs
// readable names in place of numbers.
INSTANTIATE_TEST_SUITE_P(Slices, RefereeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AnsweringBetweenMessages" : "InSlices";
                         });

} // namespace
} // namespace session_test
