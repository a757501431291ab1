/*
 * Checks the text rows built from the battle's schedule, arrivals, releases and withdrawals. Each
 * test fills those lists in the fixture's battle, asks for the rows, then changes the fog or the
 * side to move and asks again. Besides its text, a row carries a link back to its source, which
 * must stay right when other entries are left out.
 */
#include "shell/ReinforcementRows.h"

#include "tests/shell/ShellBattleFixture.h"

namespace {

class ReinforcementRowsTest : public ShellBattleFixture {
protected:
    // Appends one scheduled group and returns the stored entry. The rows are expected in the order
    // of these calls.
    ReinforcementEntry& Schedule(GameDate date, std::int32_t chance, HexPos entry,
                                 std::initializer_list<const UnitNode*> units) {
        ReinforcementEntry e;
        e.arrival = date;
        e.probability = chance;
        e.group.entry = entry;
        for (const UnitNode* u : units)
            e.group.units.Append(Unit(u));
        return b.reinforcements.Append(e)->value;
    }
};

TEST_F(ReinforcementRowsTest, ScheduleRows) {
    Schedule(GameDate(1944, 6, 6, 7, 0), 50, {2, 3}, {squad, leader}); // late
    Schedule(GameDate(1944, 6, 6, 8, 0), 100, {-1, -1}, {mg});         // weapon: no formation
    Schedule(GameDate(1944, 6, 6, 9, 30), 25, {5, 0}, {gruppe});       // German
    const auto rows = ReinforcementRows::Schedule(b);
    ASSERT_EQ(rows.size(), 3u);
    // A row names the first unit and its formation, and the dots stand for the further units. The
    // star marks an arrival time that has already passed.
    EXPECT_EQ(rows[0].text,
              "* 07:00 6 June 1944 (50%) at (2, 3) Allied Rifle Squad, 1st Platoon, ...");
    EXPECT_EQ(rows[0].entry, (HexPos{2, 3}));
    EXPECT_EQ(rows[1].text, "08:00 6 June 1944 (100%) at (-1, -1) Allied MG");
    // An entry hex off the map is shown and passed on as it is.
    EXPECT_EQ(rows[1].entry, (HexPos{-1, -1}));
    EXPECT_EQ(rows[2].text, "09:30 6 June 1944 (25%) at (5, 0) Axis Gruppe, 2. Kompanie");
    // The row points at the entry in the battle's own list, not at a copy.
    EXPECT_EQ(rows[2].group, &b.reinforcements.At(2)->value);

    // The computer plays the Germans under fog: their group is not listed, and the chances
    // of the Allied groups read "??".
    b.fog[1] = true;
    const auto fogged = ReinforcementRows::Schedule(b);
    ASSERT_EQ(fogged.size(), 2u);
    EXPECT_EQ(fogged[0].text,
              "* 07:00 6 June 1944 (?\?) at (2, 3) Allied Rifle Squad, 1st Platoon, ...");
    EXPECT_EQ(fogged[1].group, &b.reinforcements.At(1)->value);
}

TEST_F(ReinforcementRowsTest, ArrivedRowsCountEveryGroupOfTheSideToMove) {
    // A group without units gets no row but keeps its place in the list.
    UnitGroup emptied;
    b.arrived[0].Append(emptied);
    UnitGroup g;
    g.entry = {1, 4};
    g.protection = 3;
    g.units.Append(Unit(squad));
    b.arrived[0].Append(g);
    UnitGroup german;
    german.units.Append(Unit(gruppe));
    b.arrived[1].Append(german);
    const auto rows = ReinforcementRows::Arrived(b);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "Allied Rifle Squad, 1st Platoon at (1, 4)  Protection = 3");
    // The number counts from 1 over the stored groups, not over the rows: the only row here is
    // group 2.
    EXPECT_EQ(rows[0].group, 2); // the emptied first group still counts
    b.turn.side = 1;
    const auto axis = ReinforcementRows::Arrived(b);
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0].group, 1);
    // There are arrivals for sides 0 and 1 only, so any other side must be caught before it is
    // used as an index.
    b.turn.side = 7; // a damaged side to move lists nothing
    EXPECT_TRUE(ReinforcementRows::Arrived(b).empty());
}

TEST_F(ReinforcementRowsTest, ReleaseAndWithdrawalRows) {
    ReleaseEntry late;
    late.date = GameDate(1944, 6, 6, 7, 59);
    late.chance = 40;
    late.formation = platoon;
    // A triggered release shows a T after its chance, as in "40%T".
    late.triggered = true;
    b.releases.Append(late);
    ReleaseEntry german;
    german.date = GameDate(1944, 6, 7, 8, 0);
    german.chance = 60;
    german.formation = kompanie;
    b.releases.Append(german);
    ReleaseEntry broken; // no formation: never listed
    b.releases.Append(broken);
    WithdrawalEntry w;
    w.turn = 4;
    w.formation = company;
    b.withdrawals.Append(w);
    // The entry is reused with its turn unchanged, so both withdrawals fall on turn 4 and differ
    // only in formation.
    w.formation = kompanie;
    b.withdrawals.Append(w);

    auto releases = ReinforcementRows::Releases(b);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].text, "* 07:59 6 June 1944 (40%T) Allied 1st Platoon");
    EXPECT_EQ(releases[0].formation, platoon);
    EXPECT_EQ(releases[1].text, "08:00 7 June 1944 (60%) Axis 2. Kompanie");
    auto withdrawals = ReinforcementRows::Withdrawals(b);
    ASSERT_EQ(withdrawals.size(), 2u);
    EXPECT_EQ(withdrawals[0].text, "Turn 4: Allied A Company");
    EXPECT_EQ(withdrawals[1].formation, kompanie);

    b.fog[0] = true; // the Allies hidden: their entries go, the Germans' chance is "??"
    releases = ReinforcementRows::Releases(b);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].text, "08:00 7 June 1944 (?\?) Axis 2. Kompanie");
    // Withdrawals follow the same fog rule as releases, but have no chance to hide.
    withdrawals = ReinforcementRows::Withdrawals(b);
    ASSERT_EQ(withdrawals.size(), 1u);
    EXPECT_EQ(withdrawals[0].text, "Turn 4: Axis 2. Kompanie");
}

} // namespace
