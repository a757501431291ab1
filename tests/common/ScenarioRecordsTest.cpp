/*
 * Checks that the scenario records read, write, compare and change state as the game's text format
 * and turn rules need. The fixture reads a small unit database and an order of battle from
 * strings, and the records under test look up their units and formations in it by id. Most tests
 * feed short texts to Read and compare fields, including texts that must be refused and leave the
 * record as it was. The last test writes records and reads them back, so a field that Write and
 * Read treat differently shows up as an inequality. Dates and turn records need no order of battle
 * and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/AiWaypoint.h"
#include "common/GameDate.h"
#include "common/IlluminationZone.h"
#include "common/ObjectiveCell.h"
#include "common/OrderOfBattle.h"
#include "common/PlacedUnit.h"
#include "common/ProgramSettings.h"
#include "common/ReinforcementEntry.h"
#include "common/ReleaseEntry.h"
#include "common/SupportEntry.h"
#include "common/TurnRecord.h"
#include "common/UnitGroup.h"
#include "common/UnitNode.h"
#include "common/WithdrawalEntry.h"

namespace {

// Formation 1 (German) holds a squad 2, a leader 3, a weapon 4, a truck 5 (crew 4) and a
// helicopter 6; formation 7 is Russian.
class Records : public ::testing::Test {
protected:
    // The database must exist before the order of battle is read, since the vehicle lines there
    // take their crew from it. A failed read is only an EXPECT, so the test body still runs and
    // may then meet nodes that are not there.
    Records() : oob(Database()) {
        std::istringstream in("1\n8\nGerman P 1 Platoon\nBegin\nS 2 9 4 0 Squad\n"
                              "L 3 3 0 Leader\nW 4 2 Rifle\nV 5 0 Truck\nV 6 0 Heli\nEnd\n"
                              "Russian C 7 Company\nBegin\nEnd\n");
        EXPECT_TRUE(oob.Read(in));
    }
    // Static because it runs in the constructor's initialiser list, before the fixture has any
    // members to use.
    static UnitDatabase Database() {
        UnitDatabase db;
        std::istringstream loads("5 1 4 0 0 0 0 0 0 0 0 HE\n");
        db.ReadLoads(loads);
        std::istringstream weapons("1 0 1 0 30 1 Rifle\nHE\n");
        db.ReadWeapons(weapons);
        std::istringstream vehicles("0 4 12 10 4 0 0 1 20 0 Truck\n0 2 12 4 4 0 2 1 20 0 Heli\n");
        db.ReadVehicles(vehicles);
        return db;
    }
    // The node is dereferenced unchecked, so pass only ids that the constructor's text defines; an
    // id such as 99 would crash the test instead of failing it.
    const UnitNode* Type(int id) const { return oob.FindNode(id)->AsUnit(); }

    // The extra arguments go to Read alone; Write takes none. They are taken by value, so callers
    // wrap the order of battle in std::cref: node pointers then resolve in the fixture's own tree
    // and not in a copy that ends with the call. The record type must be default-constructible.
    template <class R, class... Args>
    R RoundTrip(const R& record, Args... args) {
        std::ostringstream out;
        EXPECT_TRUE(record.Write(out));
        std::istringstream in(out.str());
        R back;
        EXPECT_TRUE(back.Read(in, args...)) << out.str();
        return back;
    }

    // Records hold bare pointers to nodes of this tree, as release.formation does, so it has to
    // outlive them. Each test gets a fresh fixture and thus its own tree.
    OrderOfBattle oob;
};

} // namespace

TEST_F(Records, PlacedUnitRead) {
    // The text holds type id, facing, then the display side if withDisplaySide is set, strength,
    // condition, movement used and status. In the first row the truck's strength 9 is cut to its
    // crew of 4, and status 17 = 16 + 1 loses the bit 16 and becomes 1. Without the extra number
    // the display side stays at 1.
    struct Case {
        const char* text;
        bool withDisplaySide;
        bool ok;
        // The three expected values count only where ok is true; in refused rows they are fillers
        // that the loop skips.
        std::int32_t strength;
        std::uint32_t status;
        std::int32_t displaySide;
    } cases[] = {
        {"5 2 9 80 3 17", false, true, 4, 1, 1},  // a truck's strength is its crew at most
        {"5 2 4 9 80 3 17", true, true, 4, 1, 4}, // with the display side
        {"2 1 9 100 0 16", false, true, 9, 0, 1}, // the assaulting bit is dropped
        {"2 1 9 100 0 4294967295", false, true, 9, 0xffffffefu, 1},
        {"1 1 9 100 0 0", false, false, 0, 0, 1},  // a formation is no unit type
        {"99 1 9 100 0 0", false, false, 0, 0, 1}, // unknown id
        {"2 1 9 100 0", false, false, 0, 0, 1},    // cut short
        {"x", false, false, 0, 0, 1},
        // Facings are one direction or none; condition and strength within what play makes.
        {"2 32 9 100 0 0", false, true, 9, 0, 1},
        {"2 64 9 100 0 0", false, true, 9, 0, 1},
        {"2 0 9 100 0 0", false, false, 0, 0, 1},
        {"2 63 9 100 0 0", false, false, 0, 0, 1},
        {"2 3 9 100 0 0", false, false, 0, 0, 1},
        {"2 128 9 100 0 0", false, false, 0, 0, 1},
        {"2 -1 9 100 0 0", false, false, 0, 0, 1},
        {"2 1 9 0 0 0", false, true, 9, 0, 1},
        {"2 1 9 101 0 0", false, false, 0, 0, 1},
        {"2 1 9 -1 0 0", false, false, 0, 0, 1},
        {"5 1 9 2000000000 0 0", false, false, 0, 0, 1},
        {"2 1 1000 100 0 0", false, true, 1000, 0, 1},
        {"2 1 1001 100 0 0", false, false, 0, 0, 1},
        {"2 1 -1 100 0 0", false, false, 0, 0, 1},
    };
    // The rows fix the limits: a facing is a single bit from 1 to 32, or 64 for none, so 3 and 63
    // with several bits fail, as do 0 and 128. Condition runs from 0 to 100, and strength is
    // accepted at 1000 but refused at 1001 and -1. The squad keeps 1000 although its type has 9:
    // the truck's cap does not apply to it.
    for (const Case& c : cases) {
        PlacedUnit u;
        std::istringstream in(c.text);
        EXPECT_EQ(u.Read(in, oob, c.withDisplaySide), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(u, PlacedUnit()) << c.text; // unchanged
            continue;
        }
        EXPECT_EQ(u.strength, c.strength) << c.text;
        EXPECT_EQ(u.status, c.status) << c.text;
        EXPECT_EQ(u.displaySide.Value(), c.displaySide) << c.text;
    }
}

TEST_F(Records, PlacedUnitStatusAndQueries) {
    // For a weapon the low status bits hold the index of the selected load, so selecting load 3
    // makes the status 3. SetStatus and ClearStatus refuse a mask that reaches those bits and
    // change nothing, and HasStatus(0x1) is false although the bit is set, because there it is
    // part of an index. Flags outside the index, such as kDestroyed, work as usual and leave load
    // 3 selected.
    PlacedUnit weapon = PlacedUnit::PlacedUnitOfType(Type(4));
    EXPECT_EQ(weapon.strength, 2);
    EXPECT_EQ(weapon.condition, 100);
    EXPECT_EQ(weapon.facing.Value(), 1);
    weapon.SelectLoad(3);
    EXPECT_FALSE(weapon.SetStatus(UnitStatus::kOnGround)); // would touch the load index
    EXPECT_FALSE(weapon.ClearStatus(0x101));
    EXPECT_EQ(weapon.status, 3u);
    EXPECT_FALSE(weapon.HasStatus(0x1));
    EXPECT_TRUE(weapon.SetStatus(UnitStatus::kDestroyed));
    EXPECT_TRUE(weapon.HasStatus(UnitStatus::kDestroyed));
    EXPECT_EQ(weapon.SelectedLoad(), 3);

    PlacedUnit squad = PlacedUnit::PlacedUnitOfType(Type(2));
    EXPECT_TRUE(squad.SetStatus(UnitStatus::kOnGround | UnitStatus::kPinned));
    // HasStatus asks for any bit of the mask, not for all of them: the squad is pinned but not
    // berserk, and the answer is still true.
    EXPECT_TRUE(squad.HasStatus(UnitStatus::kPinned | UnitStatus::kBerserk));
    EXPECT_TRUE(squad.ClearStatus(UnitStatus::kPinned));
    EXPECT_EQ(squad.status, UnitStatus::kOnGround);
    // A new unit faces N. One turn counterclockwise wraps round to NW, and two clockwise go back
    // through N to NE.
    squad.TurnCounterClockwise();
    EXPECT_EQ(squad.facing.Value(), HexsideSet::NW);
    squad.TurnClockwise();
    squad.TurnClockwise();
    EXPECT_EQ(squad.facing.Value(), HexsideSet::NE);
    // Movement adds up over calls, 5 + 2 = 7, and is not replaced by the latest amount.
    squad.AddMovementUsed(5);
    squad.AddMovementUsed(2);
    EXPECT_EQ(squad.movementUsed, 7);

    PlacedUnit heli = PlacedUnit::PlacedUnitOfType(Type(6));
    PlacedUnit truck = PlacedUnit::PlacedUnitOfType(Type(5));
    PlacedUnit leader = PlacedUnit::PlacedUnitOfType(Type(3));
    // Some answers depend on status as well as type: the helicopter flies only while kOnGround is
    // clear, and a berserk leader no longer counts as men. The order of these lines matters, since
    // the same objects are asked before and after the change.
    EXPECT_TRUE(heli.IsFlying());
    EXPECT_TRUE(heli.IsMenOrAircraft());
    EXPECT_FALSE(truck.IsFlying());
    EXPECT_FALSE(truck.IsMenOrAircraft());
    EXPECT_TRUE(leader.IsMenOrAircraft());
    heli.SetStatus(UnitStatus::kOnGround);
    EXPECT_FALSE(heli.IsFlying());
    leader.SetStatus(UnitStatus::kBerserk);
    EXPECT_FALSE(leader.IsMenOrAircraft());
    EXPECT_TRUE(truck.IsCombatUnit());
    EXPECT_TRUE(squad.IsCombatUnit());
    EXPECT_FALSE(weapon.IsCombatUnit());
    EXPECT_FALSE(PlacedUnit().IsCombatUnit());
}

TEST(GameDate, Advance) {
    // Dates are given as year, month, day, hour, minute.
    struct Case {
        GameDate from;
        std::int32_t minutes;
        GameDate to;
    } cases[] = {
        {{1944, 2, 28, 23, 58}, 5, {1944, 3, 1, 0, 3}}, // no leap day
        {{1944, 12, 31, 23, 58}, 5, {1945, 1, 1, 0, 3}},
        {{1944, 6, 3, 10, 0}, 130, {1944, 6, 3, 12, 10}}, // carries fully: never 11:70
        {{1944, 6, 3, 10, 59}, 61, {1944, 6, 3, 12, 0}},
        {{1944, 6, 30, 20, 0}, 24 * 60 * 3, {1944, 7, 3, 20, 0}},
        {{1944, 6, 3, 10, 0}, 365 * 24 * 60 * 2 + 60, {1946, 6, 3, 11, 0}},
        {{1944, 1, 1, 0, 3}, -5, {1943, 12, 31, 23, 58}},
        {{1944, 6, 3, 10, 0}, 0, {1944, 6, 3, 10, 0}},
        // Out-of-range fields of a damaged file come out as a valid date.
        {{1944, 13, 40, 25, 70}, 0, {1945, 2, 10, 2, 10}},
    };
    for (const Case& c : cases) {
        GameDate d = c.from;
        // The damaged date shows the order of the carries with 0 minutes added: minute 70 gives
        // 2:10 on the next day, as 25 + 1 hours is one day and 2 hours. Day 41 of month 13 is day
        // 41 of January 1945, which is 10 February. Because every year has 365 days, two of them
        // plus an hour end on the same calendar day.
        d.Advance(c.minutes);
        EXPECT_EQ(d, c.to) << c.from.Text().str() << " + " << c.minutes << " gave "
                           << d.Text().str();
    }
}

TEST(GameDate, TextComparisonsAndDefaultYear) {
    EXPECT_EQ(GameDate(1944, 6, 3, 7, 5).Text(), "07:05 3 June 1944");
    // The date c has a later month, day, hour and minute than a but an earlier year, so it catches
    // a comparison that does not start with the year.
    const GameDate a(1944, 6, 3, 7, 5), b(1944, 6, 3, 7, 6), c(1943, 12, 31, 23, 59);
    EXPECT_TRUE(GameDate::NotAfter(a, a));
    EXPECT_FALSE(GameDate::Before(a, a));
    EXPECT_TRUE(GameDate::Before(a, b));
    EXPECT_FALSE(GameDate::NotAfter(b, a));
    EXPECT_TRUE(GameDate::Before(c, a));
    EXPECT_TRUE(a.Differs(b));
    EXPECT_TRUE(a.Equals(GameDate(1944, 6, 3, 7, 5)));

    EXPECT_EQ(GameDate().year, 0);
    // A default date takes its year from these global settings when it is built or Reset. The
    // check above therefore needs them untouched by earlier tests, and they are put back below for
    // later ones.
    ProgramSettings::Current().defaultYear = 1941;
    GameDate d;
    EXPECT_EQ(d, GameDate(1941, 1, 1, 0, 0));
    ProgramSettings::Reset();
    // Changing the settings leaves d at 1941; only its own Reset reads the year anew.
    d.Reset();
    EXPECT_EQ(d.year, 0);
}

TEST(TurnRecord, AdvanceReadAndCaption) {
    TurnRecord t;
    EXPECT_EQ(t.turn, 1);
    EXPECT_EQ(t.finalTurn, 1);
    t.date = GameDate(1944, 6, 3, 7, 5);
    // Advance takes the side that moves first and the minutes a turn lasts. With side 0 first,
    // side 1 ends the turn, and at turn 12 of a finalTurn of 12 there is no next one: the call
    // returns false and changes nothing.
    t.side = 1;
    t.turn = 12;
    t.lastTurn = 12;
    t.finalTurn = 12;
    const TurnRecord over = t;
    EXPECT_FALSE(t.Advance(0, 5));
    EXPECT_EQ(t, over);

    // From side 1 in turn 3 play passes to side 0, the turn becomes 4 and the clock goes from 7:05
    // to 7:10.
    t.turn = 3;
    ASSERT_TRUE(t.Advance(0, 5));
    EXPECT_EQ(t.side, 0);
    EXPECT_EQ(t.turn, 4);
    EXPECT_EQ(t.date, GameDate(1944, 6, 3, 7, 10));
    ASSERT_TRUE(t.Advance(0, 5)); // the first side hands over: the clock stands
    EXPECT_EQ(t.side, 1);
    EXPECT_EQ(t.turn, 4);
    EXPECT_EQ(t.date, GameDate(1944, 6, 3, 7, 10));

    // Play past the last turn raises it.
    t.turn = 12;
    t.finalTurn = 20;
    // Here finalTurn 20 still allows a turn 13 while lastTurn is 12, so lastTurn follows to 13.
    // The caption shows lastTurn and not finalTurn, hence "13 of 13".
    ASSERT_TRUE(t.Advance(0, 5));
    EXPECT_EQ(t.lastTurn, 13);

    String caption;
    t.Caption(caption);
    EXPECT_EQ(caption, "07:15 3 June 1944 Allied Turn, Turn 13 of 13");

    // After the five date numbers come side, turn, lastTurn and, if withFinal is set, finalTurn. A
    // turn of -4 is raised to 0, and without a final turn in the text finalTurn takes lastTurn,
    // here 9. If the number is expected but absent, the read fails and the record stays at its
    // defaults.
    struct ReadCase {
        const char* text;
        bool withFinal;
        bool ok;
        std::int32_t turn, finalTurn;
    } reads[] = {
        {"1944 6 3 7 5 1 -4 9", false, true, 0, 9},
        {"1944 6 3 7 5 1 4 9 15", true, true, 4, 15},
        {"1944 6 3 7 5 1 4 9", true, false, 0, 0},
        {"1944 6 3 7", false, false, 0, 0},
    };
    for (const ReadCase& c : reads) {
        TurnRecord r;
        std::istringstream in(c.text);
        EXPECT_EQ(r.Read(in, c.withFinal), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.turn, c.turn) << c.text;
            EXPECT_EQ(r.finalTurn, c.finalTurn) << c.text;
            EXPECT_EQ(r.side, 1);
        } else {
            EXPECT_EQ(r, TurnRecord()) << c.text;
        }
    }
}

TEST_F(Records, ReleaseWithdrawalWaypointObjectiveSupport) {
    // A release of chance 0 that is not triggered reads back as triggered with chance 0.
    ReleaseEntry release;
    release.formation = oob.FindNode(1);
    release.chance = 0;
    std::ostringstream out;
    release.Write(out);
    EXPECT_EQ(out.str(), "0 1 1 0 0 0 1\n");
    std::istringstream in(out.str());
    ReleaseEntry back;
    ASSERT_TRUE(back.Read(in, oob));
    EXPECT_TRUE(back.triggered);
    EXPECT_EQ(back.chance, 0);
    // Formation 99 does not exist, and a release or withdrawal without its formation is refused,
    // unlike the waypoint below, which is kept with a null formation that its users must expect.
    std::istringstream missing("1944 6 3 7 5 50 99");
    EXPECT_FALSE(back.Read(missing, oob));

    std::istringstream withdrawal("4 99");
    WithdrawalEntry w;
    EXPECT_FALSE(w.Read(withdrawal, oob));
    EXPECT_EQ(w, WithdrawalEntry());

    // A waypoint of an unknown formation reads with no formation.
    std::istringstream waypoint("99 3 4 5");
    AiWaypoint a;
    ASSERT_TRUE(a.Read(waypoint, oob));
    EXPECT_EQ(a.formation, nullptr);
    EXPECT_EQ(a.order, 3);
    EXPECT_EQ(a.hex, HexPos(4, 5));

    // With no kind in the text, or kind 0, a negative number n becomes -n - 1 with kind 1, so -6
    // gives 5; an explicit kind 2 leaves -6 alone. The word is looked up with its case: "Russian"
    // gives 5, while "russian" and "X" give -1. German is 0 here although the German side is 1
    // elsewhere, so this number is not a side.
    struct ObjectiveCase {
        const char* text;
        bool withKind;
        ObjectiveCell cell;
    } objectives[] = {
        {"-6 X", false, {5, 1, -1}},         {"-6 0 X", true, {5, 1, -1}},
        {"-6 2 German", true, {-6, 2, 0}},   {"10 Russian", false, {10, 0, 5}},
        {"10 2 russian", true, {10, 2, -1}},
    };
    for (const ObjectiveCase& c : objectives) {
        ObjectiveCell cell;
        std::istringstream text(c.text);
        ASSERT_TRUE(cell.Read(text, c.withKind)) << c.text;
        EXPECT_EQ(cell, c.cell) << c.text;
    }
    ObjectiveCell cleared;
    cleared.value = 3;
    cleared.Clear();
    EXPECT_EQ(cleared, (ObjectiveCell{0, -1, -1}));
    // The value alone is not enough: without the word after it the read fails.
    std::istringstream shortObjective("5");
    EXPECT_FALSE(cleared.Read(shortObjective, false));

    SupportEntry support;
    std::istringstream supportText("6 2 1 3 2 1");
    ASSERT_TRUE(support.Read(supportText, oob));
    EXPECT_EQ(support.type, Type(6));
    // UseMission returns the missions left. The second call uses the last one and sets
    // availableTurn to -1, which marks the entry as spent.
    EXPECT_EQ(support.UseMission(), 1);
    EXPECT_EQ(support.availableTurn, 2);
    EXPECT_EQ(support.UseMission(), 0);
    EXPECT_EQ(support.availableTurn, -1);
    std::istringstream formationSupport("1 2 1 3 2 1");
    EXPECT_FALSE(support.Read(formationSupport, oob)); // must be a unit
}

TEST_F(Records, GroupsAndReinforcements) {
    UnitGroup group;
    EXPECT_EQ(group.Side(), -1);
    // The first line ends with the entry hex (4, 5) and the number of units that follow. Side
    // comes from the units, which is why the empty group above gives -1.
    std::istringstream in("3 2 7 4 5 2\n    2 1 9 100 0 0\n    4 1 2 100 0 1");
    ASSERT_TRUE(group.Read(in, oob, false));
    EXPECT_EQ(group.units.Count(), 2u);
    EXPECT_EQ(group.entry, HexPos(4, 5));
    EXPECT_EQ(group.Side(), 1); // German
    std::ostringstream out;
    group.Write(out);
    // Write puts in the display side that was absent from the text read, so each unit grows from
    // six numbers to seven. Text from Write has to be read with the display side switched on.
    EXPECT_EQ(out.str(), "3 2 7 4 5 2\n    2 1 1 9 100 0 0\n    4 1 1 2 100 0 1");

    // A unit that does not resolve fails the group, which keeps what it held.
    std::istringstream bad("0 0 0 -1 -1 2\n 2 1 9 100 0 0\n 99 1 9 100 0 0\n");
    const UnitGroup before = group;
    // The first unit of this text is good and only the second fails, so the test would catch a
    // reader that fills the group as it goes.
    EXPECT_FALSE(group.Read(bad, oob, false));
    EXPECT_EQ(group, before);

    ReinforcementEntry entry;
    entry.arrival = GameDate(1944, 6, 3, 9, 0);
    entry.probability = 75;
    entry.group = group;
    ReinforcementEntry copy;
    copy.Assign(entry);
    copy.group.units.Head()->value.strength = 1; // a deep copy
    EXPECT_EQ(entry.group.units.Head()->value.strength, 9);

    // At counts from 0, so At(1) is the appended copy with its changed strength.
    ReinforcementList list;
    list.Append(entry);
    list.Append(copy);
    EXPECT_EQ(list.At(1)->value.group.units.Head()->value.strength, 1);
}

TEST_F(Records, WriteThenReadGivesTheSameRecord) {
    PlacedUnit unit = PlacedUnit::PlacedUnitOfType(Type(5));
    unit.facing = HexsideSet::SW;
    unit.displaySide = HexsideSet::SE;
    unit.condition = 60;
    unit.movementUsed = 7;
    unit.status = UnitStatus::kImmobile | UnitStatus::kConcealed;
    // The display side must be switched on because Write includes it. Values like condition 60 and
    // movement 7 differ from those of a new unit, so a lost field cannot pass as a default.
    EXPECT_EQ(RoundTrip(unit, std::cref(oob), true), unit);
    PlacedUnit noSide = RoundTrip(unit, std::cref(oob), true);
    noSide.displaySide = HexsideSet::N;
    {
        // Without the display side the reader takes six numbers; write them that way.
        std::istringstream in("5 16 4 60 7 8704");
        // The text is the same unit by hand: SW is 16, and 8704 = 8192 + 512 is the two status
        // flags together. The display side is absent, so the result has the default N.
        PlacedUnit back;
        ASSERT_TRUE(back.Read(in, oob, false));
        EXPECT_EQ(back, noSide);
    }

    const GameDate date(1944, 6, 3, 7, 5);
    EXPECT_EQ(RoundTrip(date), date);

    TurnRecord turn;
    turn.date = date;
    turn.side = 1;
    turn.turn = 3;
    turn.lastTurn = 10;
    turn.finalTurn = 12;
    // lastTurn 10 and finalTurn 12 differ on purpose: read without the final turn, the record
    // would come back with 10 for both.
    EXPECT_EQ(RoundTrip(turn, true), turn);

    UnitGroup group;
    group.protection = 2;
    group.scatter = 3;
    // The top bit makes this 2147483649, too large for a signed 32-bit number, so the flags must
    // be written and read as unsigned.
    group.flags = 0x80000001u;
    group.entry = HexPos(7, 8);
    group.units.Append(unit);
    group.units.Append(PlacedUnit::PlacedUnitOfType(Type(2)));
    EXPECT_EQ(RoundTrip(group, std::cref(oob), true), group);

    ReinforcementEntry reinforcement;
    reinforcement.group = group;
    reinforcement.arrival = date;
    reinforcement.probability = 40;
    EXPECT_EQ(RoundTrip(reinforcement, std::cref(oob), true), reinforcement);

    // With a chance above 0 both states of triggered survive the trip; only chance 0 always reads
    // back as triggered.
    for (const bool triggered : {false, true}) {
        ReleaseEntry release;
        release.date = date;
        release.chance = 30;
        release.formation = oob.FindNode(7);
        release.triggered = triggered;
        EXPECT_EQ(RoundTrip(release, std::cref(oob)), release);
    }

    WithdrawalEntry withdrawal;
    withdrawal.turn = 6;
    withdrawal.formation = oob.FindNode(1);
    EXPECT_EQ(RoundTrip(withdrawal, std::cref(oob)), withdrawal);

    AiWaypoint waypoint;
    waypoint.formation = oob.FindNode(7);
    waypoint.order = 2;
    waypoint.hex = HexPos(3, 9);
    EXPECT_EQ(RoundTrip(waypoint, std::cref(oob)), waypoint);

    // Write includes the kind, so the reader must be told to expect it. The middle cell has no
    // owner word to look up, and its -1 must still come back as -1.
    for (const ObjectiveCell& cell :
         {ObjectiveCell{10, 2, 5}, ObjectiveCell{4, 1, -1}, ObjectiveCell{0, 0, 39}})
        EXPECT_EQ(RoundTrip(cell, true), cell);

    const IlluminationZone zone(1, 4, 5, 3);
    EXPECT_EQ(RoundTrip(zone), zone);
    EXPECT_EQ(RoundTrip(IlluminationZone()), IlluminationZone());

    SupportEntry support;
    support.type = Type(6);
    support.number = 2;
    support.minimumDelay = 1;
    support.maximumDelay = 3;
    support.missions = 4;
    support.availableTurn = -1;
    EXPECT_EQ(RoundTrip(support, std::cref(oob)), support);
}
