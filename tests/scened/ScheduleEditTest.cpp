// The editor's reinforcements, releases and withdrawals on the demo scenario: the order of
// the lists, their rows, the reinforcement dialog's values and checks, and adding,
// changing and deleting entries.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "rules/PhaseControl.h"
#include "scened/ScenarioFileLines.h"
#include "scened/ScheduleEdit.h"

namespace {

// KV_BUILD_DIR has to be a string literal, because the compiler joins it to "/run" as adjacent
// literals.
const std::string kRunDir = KV_BUILD_DIR "/run";

// Loads the demo scenario anew for each test, since gtest builds a fresh fixture object every
// time. A test may therefore clear or change the lists of s without affecting the next one.
class ScheduleEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings are shared by the whole process, which is why TearDown resets them;
        // otherwise the folder and the year range would carry over into later tests.
        ProgramSettings& p = ProgramSettings::Current();
        p.dataFolder = kRunDir.c_str();
        p.firstYear = 1945;
        p.lastYear = 1975;
        s = std::make_unique<PhaseControl>();
        s->SetDataFolder(kRunDir);
        s->SetScenarioFolder(kRunDir);
        ScenarioFileLines f;
        std::ifstream in(kRunDir + "/demo.scn");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on a
        // loaded scenario and a valid start date.
        ASSERT_TRUE(f.Read(*s, in));
        start = s->turn.date;
    }
    void TearDown() override { ProgramSettings::Reset(); }

    // The result is null for an id that is not found, and the helpers and most tests use it
    // unchecked, so the ids they pass must exist in the demo.
    const OobNode* Node(std::int32_t id) const { return s->oob.FindNode(id); }
    // An entry of one unit of that node, at (3, 4).
    ReinforcementEntry Entry(std::int32_t id, GameDate date, std::int32_t probability = 100) {
        ReinforcementEntry e;
        PlacedUnit u;
        u.type = Node(id)->AsUnit();
        e.group.units.Append(u);
        e.group.entry = HexPos(3, 4);
        e.arrival = date;
        e.probability = probability;
        return e;
    }
    GameDate At(std::int32_t hour, std::int32_t minute) const {
        // Only the time differs from the scenario's start, so entries made with At are ordered by
        // hour and minute alone.
        return GameDate(start.year, start.month, start.day, hour, minute);
    }
    // The first unit id of each entry, in list order.
    std::vector<std::int32_t> Order() const {
        // The first unit is read without a check, so each entry in the list must hold at least
        // one. Tests that compare the whole order clear the demo's own reinforcements first.
        std::vector<std::int32_t> ids;
        for (const ReinforcementEntry& e : s->reinforcements)
            ids.push_back(e.group.units.Head()->value.type->Id());
        return ids;
    }

    std::unique_ptr<PhaseControl> s;
    GameDate start;
};

// Units of the demo: 11 a Rifle Squad of the first side (American), 150 a unit of the second.
constexpr std::int32_t kFirst = 11, kSecond = 150;

TEST_F(ScheduleEditTest, ReinforcementsGoInDateOrderWithTheFirstSideFirstAmongOneDate) {
    // The cases below rest on these two ids belonging to opposite sides. If the demo's units
    // change, the test stops here instead of reporting a wrong order.
    ASSERT_NE(Node(kFirst), nullptr);
    ASSERT_NE(Node(kSecond), nullptr);
    ASSERT_EQ(NationSide(Node(kFirst)->Nation()), 0);
    ASSERT_EQ(NationSide(Node(kSecond)->Nation()), 1);
    const struct {
        const char* name;
        std::int32_t victorySide;
        std::vector<std::pair<std::int32_t, GameDate>> added; // in the order added
        std::vector<std::int32_t> listed;
    } cases[] = {
        {"the second side's entry added first",
         0,
         {{kSecond, At(8, 0)}, {kFirst, At(8, 0)}},
         {kFirst, kSecond}},
        {"the first side's entry added first",
         0,
         {{kFirst, At(8, 0)}, {kSecond, At(8, 0)}},
         {kFirst, kSecond}},
        {"one side, one date: in the order added",
         0,
         {{kFirst, At(8, 0)}, {12, At(8, 0)}},
         {kFirst, 12}},
        {"an earlier date goes first",
         0,
         {{kFirst, At(9, 0)}, {kSecond, At(8, 0)}},
         {kSecond, kFirst}},
        {"a later date goes last", 0, {{kSecond, At(8, 0)}, {kFirst, At(9, 0)}}, {kSecond, kFirst}},
        {"the victory side decides",
         1,
         {{kFirst, At(8, 0)}, {kSecond, At(8, 0)}},
         {kSecond, kFirst}},
    };
    // The date decides first, then the side, then the order of adding. With victorySide 0 the
    // first side leads at 8:00 even when added second; with victorySide 1 the second side leads
    // although the first was added before it. An entry at 8:00 precedes one at 9:00 whatever its
    // side.
    for (const auto& c : cases) {
        s->reinforcements.Clear();
        s->victorySide = c.victorySide;
        for (const auto& [id, date] : c.added)
            ScheduleEdit::InsertReinforcement(*s, Entry(id, date));
        EXPECT_EQ(Order(), c.listed) << c.name;
    }
}

TEST_F(ScheduleEditTest, SortingAfterADateChangedPutsTheEntryInItsPlace) {
    s->reinforcements.Clear();
    s->victorySide = 0;
    // The first element spells out the pair type, and the compiler builds the other braced
    // elements from it; without it the list would have no type.
    for (const auto& [id, hour] : {std::pair{kFirst, 8}, {kSecond, 9}, {12, 10}})
        ScheduleEdit::InsertReinforcement(*s, Entry(id, At(hour, 0)));
    // Writing to arrival does not move the node, so the list is out of order until
    // SortReinforcements runs. Here the hours 8, 9, 10 become 9, 9, 7 in list order.
    s->reinforcements.Tail()->value.arrival = At(7, 0);
    s->reinforcements.Head()->value.arrival = At(9, 0);
    ScheduleEdit::SortReinforcements(*s);
    // 12 now first; kFirst and kSecond share 9:00 and the first side goes first.
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{12, kFirst, kSecond}));
}

TEST_F(ScheduleEditTest, AReleaseGoesBeforeTheReleasesOfItsDate) {
    s->releases.Clear();
    // Ids 1 and 87 share 8:00. 87 is inserted later and so lands in front of 1, the reverse of
    // reinforcements, where entries of one side and date keep the order in which they were added.
    for (const auto& [id, hour] : {std::pair{1, 8}, {45, 9}, {87, 8}, {91, 10}})
        ScheduleEdit::InsertRelease(*s,
                                    ScheduleEdit::MakeRelease(Node(id), At(hour, 0), "50", false));
    std::vector<std::int32_t> ids;
    for (const ReleaseEntry& r : s->releases)
        ids.push_back(r.formation->Id());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{87, 1, 45, 91}));
}

TEST_F(ScheduleEditTest, RowsOfTheThreeLists) {
    s->reinforcements.Clear();
    ReinforcementEntry early = Entry(kFirst, At(4, 0), 60);
    PlacedUnit second;
    second.type = Node(12)->AsUnit();
    early.group.units.Append(second);
    // The entry is moved into the list, so early must not be read after this call; the later
    // checks go through s->reinforcements.
    ScheduleEdit::InsertReinforcement(*s, std::move(early));
    ScheduleEdit::InsertReinforcement(*s, Entry(40, At(8, 5)));
    const auto rows = ScheduleEdit::ScheduleRows(*s);
    ASSERT_EQ(rows.size(), 2u);
    const std::string squad =
        Node(kFirst)->Name().str() + ", " + Node(kFirst)->Parent()->Name().str();
    // SideName fills the string passed to it, and the same side name is expected in the rows of
    // all three lists.
    String side;
    SideName(side, 0);
    const std::string first = side.str();
    // Earlier than the start: marked; two units: ", ...".
    EXPECT_EQ(rows[0].text,
              "* 04:00 14 June 1966 (60%) at (3, 4) " + first + " " + squad + ", ...");
    // A weapon shows no formation.
    EXPECT_EQ(rows[1].text, "08:05 14 June 1966 (100%) at (3, 4) " + first + " 60mm Mortar");
    EXPECT_EQ(rows[1].hex, HexPos(3, 4));
    // A row points at the list's own node, not at a copy, so a row built before a deletion may
    // refer to an entry that is gone. Rebuild the rows after the list changes.
    EXPECT_EQ(rows[1].entry, s->reinforcements.Tail());

    s->releases.Clear();
    // The T after the percentage marks a triggered release, and the asterisk again marks a date
    // before the start.
    ScheduleEdit::InsertRelease(*s, ScheduleEdit::MakeRelease(Node(8), At(4, 0), "30", true));
    ScheduleEdit::InsertRelease(*s, ScheduleEdit::MakeRelease(Node(8), At(9, 0), "100", false));
    EXPECT_EQ(ScheduleEdit::ReleaseRows(*s),
              (std::vector<std::string>{"* 04:00 14 June 1966 (30%T) " + first + " 1st Platoon",
                                        "09:00 14 June 1966 (100%) " + first + " 1st Platoon"}));
    s->withdrawals.Clear();
    // Withdrawals carry a turn number instead of a date, and this one is appended directly,
    // without an ordering insert as the other two lists have.
    s->withdrawals.Append(ScheduleEdit::MakeWithdrawal(Node(8), "7"));
    EXPECT_EQ(ScheduleEdit::WithdrawalRows(*s),
              (std::vector<std::string>{"Turn 7: " + first + " 1st Platoon"}));
}

TEST_F(ScheduleEditTest, AReleaseChanceIsBroughtIntoOneToAHundred) {
    const struct {
        const char* text;
        std::int32_t chance;
    } cases[] = {{"50", 50},           {"0", 1},  {"-5", 1}, {"150", 100}, {"abc", 100}, {"", 100},
                 {"99999999999", 100}, {" 7x", 7}};
    // Numbers below the range rise to 1 and those above it drop to 100, including one too big for
    // 32 bits. Text without a number counts as 100, not as the lower limit. In " 7x" the leading
    // blank and the trailing letter are ignored, which leaves 7.
    for (const auto& c : cases) {
        const ReleaseEntry r = ScheduleEdit::MakeRelease(Node(8), start, c.text, false);
        EXPECT_EQ(r.chance, c.chance) << c.text;
    }
    // Written and read back, a chance of 1 keeps its trigger.
    for (const bool triggered : {false, true}) {
        // A new stream for each pass means that Read sees just the one record written in that
        // pass.
        std::stringstream file;
        ASSERT_TRUE(ScheduleEdit::MakeRelease(Node(8), start, "0", triggered).Write(file));
        ReleaseEntry back;
        ASSERT_TRUE(back.Read(file, s->oob));
        EXPECT_EQ(back.triggered, triggered);
        EXPECT_EQ(back.chance, 1);
    }
    // An unreadable turn falls back to 1, whereas an unreadable chance falls back to 100. A turn
    // has no upper limit of its own, so an overlarge number stops at INT32_MAX.
    EXPECT_EQ(ScheduleEdit::MakeWithdrawal(Node(8), "x").turn, 1);
    EXPECT_EQ(ScheduleEdit::MakeWithdrawal(Node(8), "99999999999").turn, INT32_MAX);
}

TEST_F(ScheduleEditTest, TheDialogsTextsReadBack) {
    ReinforceDialogState d = ReinforceDialogState::Defaults(start);
    // This location shows through wherever the box supplies too few numbers: "7" replaces only the
    // first coordinate and gives (7, 6), and an empty box leaves (5, 6).
    d.location = HexPos(5, 6);
    EXPECT_EQ(d.ProbabilityText(), "100");
    EXPECT_EQ(d.LocationText(), "5 6");
    const struct {
        const char* probability;
        const char* location;
        const char* scatter;
        std::int32_t wantProbability;
        HexPos wantLocation;
        std::int32_t wantScatter;
        const char* refusal;
    } cases[] = {
        {"40", "7 8", "2", 40, {7, 8}, 2, nullptr},
        {"abc", "7  8", "", 100, {7, 8}, 0, nullptr},
        {"101", "7 8", "0", 101, {7, 8}, 0, "Reinforcement probability is invalid"},
        {"-1", "7 8", "0", -1, {7, 8}, 0, "Reinforcement probability is invalid"},
        {"0", "7", "0", 0, {7, 6}, 0, "Reinforcement arrival hex is invalid"},
        {"100", "", "0", 100, {5, 6}, 0, "Reinforcement arrival hex is invalid"},
        {"100", "-1 3", "0", 100, {-1, 3}, 0, "Reinforcement arrival hex is invalid"},
        {"100",
         "99999999999 3",
         "0",
         100,
         {INT32_MAX, 3},
         0,
         "Reinforcement arrival hex is invalid"},
    };
    // ReadBoxes takes the values over and Refusal judges them afterwards, so 101 and -1 stay in
    // probability until they are refused. An unreadable probability becomes 100 and an empty
    // scatter 0. A probability of 0 is allowed: that case is refused for its hex. A location box
    // with fewer than two numbers is refused even though the coordinates kept from before look
    // usable.
    for (const auto& c : cases) {
        ReinforceDialogState v = d;
        // A nonzero start value shows that ReadBoxes resets flags to 0 and does not keep what was
        // there.
        v.flags = 5;
        v.ReadBoxes({DateBoxes::For(At(9, 35)), c.probability, c.location, c.scatter, "3"});
        EXPECT_EQ(v.probability, c.wantProbability) << c.probability;
        EXPECT_EQ(v.location, c.wantLocation) << c.location;
        EXPECT_EQ(v.scatter, c.wantScatter) << c.scatter;
        EXPECT_EQ(v.protection, 3);
        EXPECT_EQ(v.flags, 0);
        EXPECT_EQ(v.date, At(9, 35));
        // Null means that the values are accepted. It is turned into an empty string for the
        // comparison, because a std::string must not be built from a null pointer.
        const char* refusal = v.Refusal(*s);
        EXPECT_EQ(refusal ? std::string(refusal) : "", c.refusal ? c.refusal : "") << c.location;
    }
}

TEST_F(ScheduleEditTest, AddingTakesTheSelectedUnitsOffTheMapAndDeletingPutsThemBack) {
    // A hex of the demo with three units.
    const std::int32_t x = 6, y = 10;
    // This is a reference to the scenario's own stack, so the counts checked below show what each
    // call did to the map.
    UnitStack& stack = s->StackAt(x, y);
    ASSERT_GE(stack.Count(), 3u);
    const std::size_t before = stack.Count();
    // At counts from 0, while the positions passed to AddReinforcement count from 1, so positions
    // 3 and 1 are the units at indexes 2 and 0.
    const std::int32_t third = stack.At(2)->value.type->Id();
    const std::int32_t first = stack.At(0)->value.type->Id();
    stack.At(2)->value.strength = 2; // the entry keeps the units' state
    const std::size_t entries = s->reinforcements.Count();
    ReinforceDialogState v = ReinforceDialogState::Defaults(start);
    v.location = HexPos(1, 1);
    v.protection = 4;
    v.scatter = 2;
    // Position 3 is given twice on purpose. Of the three positions passed, two units leave the
    // hex, and they keep the order of selection: the third unit, then the first.
    const std::int32_t positions[] = {3, 1, 3};

    // Refused: nothing changes.
    v.probability = 101;
    EXPECT_STREQ(ScheduleEdit::AddReinforcement(*s, x, y, positions, 3, v),
                 "Reinforcement probability is invalid");
    v.probability = 80;
    // The hex (1, 1) itself is acceptable, as the later call shows. Clearing locationRead alone is
    // enough for a refusal, which is how a badly filled location box is told apart from a valid
    // hex.
    v.locationRead = false;
    EXPECT_STREQ(ScheduleEdit::AddReinforcement(*s, x, y, positions, 3, v),
                 "Reinforcement arrival hex is invalid");
    EXPECT_EQ(stack.Count(), before);
    EXPECT_EQ(s->reinforcements.Count(), entries);

    v.locationRead = true;
    ASSERT_EQ(ScheduleEdit::AddReinforcement(*s, x, y, positions, 3, v), nullptr);
    EXPECT_EQ(stack.Count(), before - 2);
    ASSERT_EQ(s->reinforcements.Count(), entries + 1);
    ReinforcementList::Node* added = nullptr;
    // The new entry's place depends on its date, so it is looked up by its arrival hex instead of
    // being taken from either end of the list.
    for (ReinforcementList::Node* n = s->reinforcements.Head(); n; n = n->next)
        if (n->value.group.entry == HexPos(1, 1))
            added = n;
    ASSERT_NE(added, nullptr);
    const UnitList& units = added->value.group.units;
    ASSERT_EQ(units.Count(), 2u);
    EXPECT_EQ(units.Head()->value.type->Id(), third); // selection order
    // The strength set on the map before the call comes along, so the unit is carried over with
    // its state and not made anew from its type.
    EXPECT_EQ(units.Head()->value.strength, 2);
    EXPECT_EQ(units.Tail()->value.type->Id(), first);
    EXPECT_EQ(added->value.group.protection, 4);
    EXPECT_EQ(added->value.probability, 80);

    // Deleting: the units go to the end of the arrival hex's stack, the values come back.
    const std::size_t there = s->StackAt(1, 1).Count();
    bool onMap = false;
    // The node leaves the list here, so added must not be used afterwards. The dialog values are
    // returned as a separate object, ready for adding the entry again with the same settings.
    const ReinforceDialogState back = ScheduleEdit::DeleteReinforcement(*s, added, &onMap);
    EXPECT_TRUE(onMap);
    EXPECT_EQ(s->reinforcements.Count(), entries);
    ASSERT_EQ(s->StackAt(1, 1).Count(), there + 2);
    // Both units are appended in the entry's order, so the one selected last ends up at the tail.
    // They go to the arrival hex (1, 1), not back to (6, 10) where they were taken from.
    EXPECT_EQ(s->StackAt(1, 1).Tail()->value.type->Id(), first);
    EXPECT_EQ(back.probability, 80);
    EXPECT_EQ(back.protection, 4);
    EXPECT_EQ(back.scatter, 2);
    EXPECT_EQ(back.date, start);

    // An entry whose arrival hex lies off the map (a damaged file) goes without a crash.
    ReinforcementEntry off = Entry(kFirst, start);
    off.group.entry = HexPos(-1, -1);
    // InsertReinforcement accepts a hex off the map, since only the dialog's values go through
    // Refusal. Deleting must therefore cope with such an entry: it is removed all the same, and
    // onMap reports false.
    ReinforcementList::Node* n = ScheduleEdit::InsertReinforcement(*s, std::move(off));
    ScheduleEdit::DeleteReinforcement(*s, n, &onMap);
    EXPECT_FALSE(onMap);
    EXPECT_EQ(s->reinforcements.Count(), entries);
}

TEST_F(ScheduleEditTest, ModifyingKeepsTheEntryWhenRefused) {
    ReinforcementEntry e = Entry(kFirst, start, 50);
    ReinforceDialogState v = ReinforceDialogState::Of(e);
    EXPECT_EQ(v.location, HexPos(3, 4));
    v.location = HexPos(9, 9);
    v.probability = 200;
    // The hex (9, 9) is acceptable and only the probability of 200 is not, yet neither is taken
    // over. The checks come before the first write, so a refused change cannot leave the entry
    // half modified.
    EXPECT_NE(ScheduleEdit::ModifyReinforcement(*s, e, v), nullptr);
    EXPECT_EQ(e.group.entry, HexPos(3, 4));
    EXPECT_EQ(e.probability, 50);
    v.probability = 20;
    EXPECT_EQ(ScheduleEdit::ModifyReinforcement(*s, e, v), nullptr);
    EXPECT_EQ(e.group.entry, HexPos(9, 9));
    EXPECT_EQ(e.probability, 20);
}

TEST(ScheduleEdit, TheSelectionAfterADelete) {
    const struct {
        int deleted, left, selected;
    } cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {0, 0, -1}, {3, 1, 0}};
    // The selection stays at the deleted index, where the next row has moved up, unless that is
    // past the end; then it is the last row. Deleting index 1 with 2 left selects 1, and deleting
    // index 2 with 2 left also selects 1. An empty list gives -1, for no selection.
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleEdit::SelectionAfterDelete(c.deleted, c.left), c.selected)
            << c.deleted << " of " << c.left;
}

} // namespace
