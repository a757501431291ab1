/*
 * Checks how a battle is read from and written to the scenario text format, in several versions of
 * it. Small builders produce the text, ReadText feeds it to a ScenarioState, and the tests compare
 * that state's members, the text it writes back or the reason it gives for a failed read. Broken
 * input is mostly made by replacing a known piece of a good header, so builders and tests depend
 * on the exact spelling of Header's output. Some tests read into the same state twice on purpose,
 * to show what a second read clears. Others cover the shorter hex and tally records and files on
 * disk.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/ScenarioState.h"
#include "tests/common/ScenarioStateTestSupport.h"

using namespace state_test;

namespace {

// A version-7 battle with every record tag, in the writer's order and layout.
const char* kEveryTag = "7\n"
                        "Every Tag\n"
                        "1944 6 3 7 5 1 4 10 12\n"
                        "-20 -5 5 20\n"
                        "1 4 9 9 0 0 2 6\n"
                        "0 0 3 3 1 2 0 0\n"
                        "1 9 50 2 3 4 5 6 7 8\n"
                        "\n"
                        "\n"
                        "\n"
                        "1 0 0 3 1 1 9 100 0 0\n"
                        "1 0 0 4 1 1 2 100 0 1\n"
                        "1 2 1 21 8 8 10 75 3 512\n"
                        "2 2 1 10 2 Russian\n"
                        "2 5 3 4 1 X\n"
                        "3 0 0 1 2\n"
                        "3 2 1 0 1\n"
                        "3 2 1 1 2\n"
                        "4 1 2 8\n"
                        "5 5 1 1 8 100 0 0\n"
                        "6 12 2 2 1 100 0 0\n"
                        "9 1944 6 3 8 0 50 0 2 0 5 3 2\n"
                        "    22 32 32 10 100 0 0\n"
                        "    24 32 16 2 100 0 0\n"
                        "7 1944 6 3 9 0 60 2\n"
                        "7 1944 6 3 9 0 0 5\n"
                        "8 0 1 0 0 0 0 1\n"
                        "    23 1 1 1 100 0 0\n"
                        "8 1 0 3 0 5 0 1\n"
                        "    6 8 8 1 100 0 0\n"
                        "10 3 2 1\n"
                        "14 4 0 0\n"
                        "11 8 2 1 3 4 -1\n"
                        "12 20 1 4 2\n"
                        "12 20 2 5 3\n"
                        "13 6 2\n"
                        "15 0 3 1 2\n"
                        "16 3 2 4\n"
                        "0\n";

// With raise left at true, an old battle comes out with fileVersion 7. Tests that look at what an
// old version holds pass false, so that fileVersion still shows the number that was read.
bool ReadText(ScenarioState& s, const std::string& text, bool raise = true) {
    std::istringstream in(text);
    return s.Read(in, raise);
}

// A header of the given version with the fields that version holds.
std::string Header(int v, const std::string& extra = "") {
    std::ostringstream out;
    // The turn line has five date and time numbers, then side 0, turn 1 and last turn 10. Version
    // 7 adds the final turn, 12; for older versions the line stops at the 10.
    out << v << "\nT\n1944 6 3 7 5 0 1 10" << (v > 6 ? " 12" : "") << "\n0 0 0 0\n"
        << "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 50 0";
    // The background sound, held from version 3 on.
    if (v > 2)
        out << " 3";
    // Smoke allowances 4 and 5 for sides 0 and 1, then 6 berserk attempts, held from version 4 on.
    if (v > 3)
        out << " 4 5 6";
    // Illumination allowances 7 and 8 for sides 0 and 1, held from version 5 on.
    if (v > 4)
        out << " 7 8";
    out << "\n\n\n\n" << extra;
    return out.str();
}

// A version-7 header whose turn line holds these side, turn, last and final values.
std::string WithTurn(const std::string& values) {
    std::string t = Header(7);
    // The 9 is the length of the searched text; values may be longer or shorter. If Header ever
    // spells its turn line differently, find returns npos and replace throws std::out_of_range, so
    // the pattern, its length and Header must change together.
    t.replace(t.find("0 1 10 12"), 9, values);
    return t;
}

// A version-7 header whose line 7 starts with these victory side, options, visibility and
// ground conditions.
std::string WithLine7(const std::string& values) {
    std::string t = Header(7);
    t.replace(t.find("0 0 50 0"), 8, values);
    return t;
}

// A version-7 header whose line 7 ends with these smoke allowances, berserk attempts and
// illumination allowances.
std::string WithAllowances(const std::string& values) {
    std::string t = Header(7);
    // The order is smoke for side 0 and side 1, berserk attempts, illumination for side 0 and side
    // 1. So "4 5 6 7 -10000" spoils just the illumination of side 1.
    t.replace(t.find("4 5 6 7 8"), 9, values);
    return t;
}

} // namespace

TEST(ScenarioStateFile, EveryTagReadsAndWritesBackTheSameText) {
    // The map is 6 hexes wide and 4 high: x runs from 0 to 5 and y from 0 to 3. The objective at 5
    // 3 in kEveryTag uses the far corner and would be off a smaller map.
    auto s = MakeState(6, 4);
    ASSERT_TRUE(ReadText(*s, kEveryTag));
    // This compares the text exactly, so a new field, another order of records or a changed indent
    // in the writer needs the same change in kEveryTag.
    EXPECT_EQ(Written(*s), kEveryTag);

    // What was read went where it belongs.
    EXPECT_EQ(s->title, "Every Tag");
    EXPECT_EQ(s->turn.finalTurn, 12);
    EXPECT_EQ(s->lossCounts[ScenarioState::kMenLoss * 2 + 0], 9);
    EXPECT_EQ(s->lossPoints[ScenarioState::kWeaponLoss * 2 + 0], 6);
    EXPECT_EQ(s->lossCounts[ScenarioState::kVehicleLoss * 2 + 1], 0);
    EXPECT_EQ(s->options, 9u);
    EXPECT_EQ(s->groundConditions, 2);
    EXPECT_EQ(s->illuminationAllowance[1], 8);
    // Units stand in the stack in the order of their records, so 3 comes before 4.
    EXPECT_EQ(Ids(s->StackAt(0, 0)), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(s->objectives.At(2, 1).owner, NationIndex("Russian"));
    // The record 2 5 3 4 1 X holds x 5, y 3, value 4 and kind 1, the exit kind.
    EXPECT_EQ(s->objectives.At(5, 3).kind, ObjectiveKind::kExit);
    // The order of the numbers differs: the record 3 2 1 1 2 has x, y, side and value, while
    // SightingAt takes the side first.
    EXPECT_EQ(s->SightingAt(1, 2, 1), 2);
    EXPECT_EQ(s->features.At(1, 2), HexFeature::kApMine);
    EXPECT_EQ(s->eliminated.Count(), 1u);
    EXPECT_EQ(s->exited.Count(), 1u);
    EXPECT_EQ(s->reinforcements.Count(), 1u);
    EXPECT_EQ(s->releases.Count(), 2u);
    // The second release has 0 where the first has 60, and it reads back as already triggered.
    EXPECT_TRUE(s->releases.Tail()->value.triggered);
    EXPECT_EQ(s->arrived[0].Count(), 1u);
    // The record 8 1 0 3 0 5 0 1 begins with the side, 1, and has the entry hex 5 0 just before
    // its count of units.
    EXPECT_EQ(s->arrived[1].Head()->value.entry, HexPos(5, 0));
    EXPECT_EQ(s->fortificationOwner.At(3, 2), 1);
    EXPECT_EQ(s->smoke.At(4, 0), 0);
    EXPECT_EQ(s->support.Count(), 1u);
    EXPECT_EQ(s->waypoints.Count(), 2u);
    EXPECT_EQ(s->withdrawals.Head()->value.turn, 6);
    EXPECT_EQ(s->illumination.Head()->value.radius, 2);
    EXPECT_EQ(s->fortificationFacing.At(3, 2), HexsideSet(HexsideSet::SE));
}

TEST(ScenarioStateFile, OlderVersionsReadOnlyWhatTheyHold) {
    auto s = MakeState(6, 4);
    // Version 3: no smoke, berserk or illumination values; the final turn is the last.
    ASSERT_TRUE(ReadText(*s, Header(3), false));
    // Still 3, because raise is false here.
    EXPECT_EQ(s->fileVersion, 3);
    // The turn line of version 3 ends with the last turn, 10, and that number serves as the final
    // turn too.
    EXPECT_EQ(s->turn.finalTurn, 10);
    EXPECT_EQ(s->backgroundSound, 3);
    EXPECT_EQ(s->smokeAllowance[0], 0);
    EXPECT_EQ(s->berserkLeft, 0);
    EXPECT_EQ(s->illuminationAllowance[0], 0);

    // The same state is read into again, so the values below come from the second text and not
    // from the version-3 one.
    ASSERT_TRUE(ReadText(*s, Header(4), false));
    EXPECT_EQ(s->smokeAllowance[0], 4);
    EXPECT_EQ(s->berserkLeft, 6);
    EXPECT_EQ(s->illuminationAllowance[0], 0);

    // Version 5: an objective without kind; a negative value marks an exit objective.
    ASSERT_TRUE(ReadText(*s, Header(5, "2 1 1 -6 X\n2 2 2 4 German\n"), false));
    EXPECT_EQ(s->illuminationAllowance[1], 8);
    EXPECT_EQ(s->objectives.At(1, 1).kind, ObjectiveKind::kExit);
    // The exit objective was written as -6 and has the value 5: the sign is dropped and one taken
    // off. That offset lets an exit objective of value 0 be told from a normal one.
    EXPECT_EQ(s->objectives.At(1, 1).value, 5);
    EXPECT_EQ(s->objectives.At(2, 2).kind, ObjectiveKind::kNormal);

    // Version 1: units carry no display side; the sides are recomputed so that the top
    // units of a hex differ.
    ASSERT_TRUE(ReadText(*s, Header(1, "1 1 1 3 1 9 100 0 0\n1 1 1 21 1 10 100 0 0\n"
                                       "1 1 1 4 1 2 100 0 0\n")));
    // This read used the default raise.
    EXPECT_EQ(s->fileVersion, 7); // raised
    const UnitStack& stack = s->StackAt(1, 1);
    // The count is asserted before At(0) and At(1) are followed, so a short stack stops the test
    // instead of reaching for units that are not there.
    ASSERT_EQ(stack.Count(), 3u);
    EXPECT_EQ(stack.At(0)->value.displaySide, HexsideSet(HexsideSet::N));
    EXPECT_EQ(stack.At(1)->value.displaySide, HexsideSet(HexsideSet::NE));
    // The strength shows that the fields stayed aligned. A version-1 unit record is one number
    // shorter than a version-7 one, and reading it by the newer layout would take 100 for the
    // strength.
    EXPECT_EQ(stack.At(0)->value.strength, 9);

    // Whatever was read, the writer writes version 7 and reads back the same.
    const std::string text = Written(*s);
    EXPECT_EQ(text.substr(0, 2), "7\n");
    auto again = MakeState(6, 4);
    ASSERT_TRUE(ReadText(*again, text));
    // Comparing the second text with the first shows that a converted old battle has settled:
    // another write and read changes nothing more.
    EXPECT_EQ(Written(*again), text);
}

TEST(ScenarioStateFile, BadInputFailsOrIsDropped) {
    struct Case {
        const char* name;
        std::string text;
        // The result expected from the read. It is also true for records that are dropped without
        // failing the file.
        bool ok;
    };
    // Cases with a wrong version cut the first two characters, "7" and its line break, and put
    // another number there. The version-3 case swaps just the digit and gives a turn line without
    // a final turn, so turn 11 is measured against last turn 10. Off-map cases use the first
    // number outside the 6 by 4 map, such as x = 6 or y = 4, or else -1 or a far one. A case that
    // reads well must leave no arrived group of side 0, reinforcement or waypoint behind, since
    // the loop below checks this for all of them.
    const Case cases[] = {
        {"version 8", "8\n" + Header(7).substr(2), false},
        {"version 0", "0\n" + Header(7).substr(2), false},
        {"version -1", "-1\n" + Header(7).substr(2), false},
        {"ends after the header", Header(7), true},
        {"a word instead of a tag ends the records", Header(7, "1 0 0 3 1 1 9 100 0 0\nend\n"),
         true},
        {"tag 17", Header(7, "17 0 0\n"), false},
        {"unit at x = width", Header(7, "1 6 0 3 1 1 9 100 0 0\n"), false},
        {"unit at y = -1", Header(7, "1 0 -1 3 1 1 9 100 0 0\n"), false},
        {"unit of a formation", Header(7, "1 0 0 2 1 1 9 100 0 0\n"), false},
        {"unit cut short", Header(7, "1 0 0 3 1 1 9"), false},
        {"objective off the map", Header(7, "2 0 4 1 0 X\n"), false},
        {"sighting of side 2", Header(7, "3 0 0 2 1\n"), false},
        {"features off the map", Header(7, "4 9 9 1\n"), false},
        {"release of an unknown formation", Header(7, "7 1944 6 3 9 0 60 99\n"), false},
        {"arrived group of side 2", Header(7, "8 2 0 0 0 1 1 1\n    21 1 1 10 100 0 0\n"), false},
        {"arrived group off the map is dropped",
         Header(7, "8 0 0 0 0 6 0 1\n    21 1 1 10 100 0 0\n"), true},
        {"reinforcement without units is dropped", Header(7, "9 1944 6 3 8 0 50 0 0 0 1 1 0\n"),
         true},
        {"fortification owner 5", Header(7, "10 0 0 5\n"), false},
        {"support of a formation", Header(7, "11 1 2 1 3 4 -1\n"), false},
        {"waypoint of an unknown formation", Header(7, "12 99 1 0 0\n"), false},
        {"waypoint off the map is dropped", Header(7, "12 20 1 0 9\n"), true},
        {"withdrawal of an unknown formation", Header(7, "13 6 99\n"), false},
        {"smoke off the map", Header(7, "14 -1 0 0\n"), false},
        {"illumination of side 3", Header(7, "15 3 1 1 2\n"), false},
        {"fortification facing 5", Header(7, "16 0 0 5\n"), false},
        {"ground conditions 5",
         [] {
             std::string t = Header(7);
             t.replace(t.find("0 0 50 0"), 8, "0 0 50 5");
             return t;
         }(),
         false},
        // A battle that could never end: past its final turn, a last turn outside
        // 1..999, or a victory side that is no side.
        {"turn past the final turn", WithTurn("0 13 10 12"), false},
        {"turn on the final turn", WithTurn("1 12 12 12"), true},
        {"last turn 0", WithTurn("0 0 0 12"), false},
        {"last turn 999", WithTurn("0 1 999 999"), true},
        {"last turn 1000", WithTurn("0 1 1000 1000"), false},
        {"last turn 2147483647", WithTurn("0 1 2147483647 2147483647"), false},
        {"version 3 turn past the last", "3" + WithTurn("0 11 10").substr(1), false},
        {"victory side 7", WithLine7("7 0 50 0"), false},
        {"victory side -1", WithLine7("-1 0 50 0"), false},
        {"victory side 1", WithLine7("1 0 50 0"), true},
        // Smoke and illumination allowances: a negative one is kept as the editor keeps it,
        // one beyond 9999 either way (or beyond 32 bits) is a damaged file.
        {"smoke allowance 9999", WithAllowances("9999 5 6 7 8"), true},
        {"smoke allowance -9999", WithAllowances("-9999 5 6 7 8"), true},
        {"smoke allowance 10000", WithAllowances("10000 5 6 7 8"), false},
        {"smoke allowance 2147483647", WithAllowances("4 2147483647 6 7 8"), false},
        {"smoke allowance 2147483648", WithAllowances("4 2147483648 6 7 8"), false},
        {"illumination allowance 2147483647", WithAllowances("4 5 6 2147483647 8"), false},
        {"illumination allowance -10000", WithAllowances("4 5 6 7 -10000"), false},
        // One vehicle or leader in two places.
        {"one vehicle in two stacks", Header(7, "1 0 0 7 1 1 4 100 0 0\n1 1 0 7 1 1 4 100 0 0\n"),
         false},
        {"one vehicle twice in a stack",
         Header(7, "1 0 0 7 1 1 4 100 0 0\n1 0 0 7 1 1 4 100 0 0\n"), false},
        {"one leader in two stacks", Header(7, "1 0 0 6 1 1 1 100 0 0\n1 1 0 6 1 1 1 100 0 0\n"),
         false},
        // The pieces of a squad broken down in the editor: each goes where it is moved.
        {"pieces of one squad in a stack",
         Header(7, "1 0 0 3 1 1 1 100 0 0\n1 0 0 3 1 1 8 100 0 0\n"), true},
        {"pieces of one squad in two stacks",
         Header(7, "1 0 0 3 1 1 1 100 0 0\n1 1 0 3 1 1 8 100 0 0\n"), true},
        {"a unit on the map and in a reinforcement",
         Header(7, "1 0 0 24 1 1 3 100 0 0\n9 1944 6 3 8 0 50 0 2 0 5 3 1\n"
                   "    24 32 32 3 100 0 0\n"),
         false},
        {"a unit in two reinforcements",
         Header(7, "9 1944 6 3 8 0 50 0 2 0 5 3 1\n    23 32 32 1 100 0 0\n"
                   "9 1944 6 3 9 0 50 0 2 0 5 3 1\n    23 32 32 1 100 0 0\n"),
         false},
        {"pieces of one weapon in two stacks, as play splits them",
         Header(7, "1 0 0 3 1 1 9 100 0 0\n1 0 0 4 1 1 1 100 0 1\n"
                   "1 1 0 5 1 1 8 100 0 0\n1 1 0 4 1 1 1 100 0 1\n"),
         true},
        {"a unit on the map and in an arrived group",
         Header(7, "1 0 0 23 1 1 1 100 0 0\n8 0 1 0 0 0 0 1\n    23 1 1 1 100 0 0\n"), false},
        {"side to move 2",
         [] {
             std::string t = Header(7);
             t.replace(t.find("7 5 0 1"), 7, "7 5 2 1");
             return t;
         }(),
         false},
    };
    for (const Case& c : cases) {
        // A new state for each case, so that nothing left by one text can decide the result of the
        // next.
        auto s = MakeState(6, 4);
        EXPECT_EQ(ReadText(*s, c.text), c.ok) << c.name;
        if (c.ok) {
            // These three lists show that a dropped record was really left out and not just
            // tolerated.
            EXPECT_TRUE(s->arrived[0].IsEmpty()) << c.name;
            EXPECT_TRUE(s->reinforcements.IsEmpty()) << c.name;
            EXPECT_TRUE(s->waypoints.IsEmpty()) << c.name;
        }
    }
}

// A squad that the scenario editor breaks down becomes pieces of one node: they read back
// with their own strengths wherever they stand, on the map or waiting to arrive.
TEST(ScenarioStateFile, PiecesOfABrokenDownSquadReadBackWhereverTheyStand) {
    auto s = MakeState(6, 4);
    // Id 21 appears four times, three times on the map and once in a reinforcement, with strengths
    // 1, 2, 3 and 4. The table above refuses the same arrangement for ids 23 and 24. The different
    // strengths and conditions show which piece ended up where.
    ASSERT_TRUE(ReadText(*s, Header(7, "1 0 0 21 1 1 1 100 0 0\n1 0 0 21 1 1 2 90 0 0\n"
                                       "1 2 1 21 1 1 3 80 0 0\n"
                                       "9 1944 6 3 8 0 50 0 2 0 5 3 1\n"
                                       "    21 32 32 4 70 0 0\n")))
        << s->ReadFailure();
    ASSERT_EQ(s->StackAt(0, 0).Count(), 2u);
    EXPECT_EQ(s->StackAt(0, 0).Head()->value.strength, 1);
    EXPECT_EQ(s->StackAt(0, 0).Tail()->value.strength, 2);
    EXPECT_EQ(s->StackAt(2, 1).Head()->value.condition, 80);
    ASSERT_FALSE(s->reinforcements.IsEmpty());
    EXPECT_EQ(s->reinforcements.Head()->value.group.units.Head()->value.strength, 4);
}

// A read that fails says where: the line it stopped in and what it read there, the data
// file it could not read, or the unit found in two places; a read that succeeds says nothing.
TEST(ScenarioStateFile, AFailedReadSaysWhereItStopped) {
    struct Case {
        const char* name;
        std::string text;
        std::string why;
    };
    std::string missingMap = Header(7);
    missingMap.replace(missingMap.rfind("\n\n\n\n"), 4, "\nmissing.map\n\n\n");
    const Case cases[] = {
        {"version 8", "8\n" + Header(7).substr(2), "line 1, the scenario's header"},
        {"ground conditions 5", WithLine7("0 0 50 5"), "line 7, the scenario's header"},
        {"tag 17", Header(7, "17 0 0\n"), "line 11, a record of unknown kind 17"},
        {"the second unit off the map", Header(7, "1 0 0 3 1 1 9 100 0 0\n1 6 0 3 1 1 9 100 0 0\n"),
         "line 12, a unit record"},
        {"unit cut short", Header(7, "1 0 0 3 1 1 9"), "line 11, a unit record"},
        {"smoke off the map", Header(7, "2 2 1 10 2 Russian\n14 -1 0 0\n"),
         "line 12, a smoke record"},
        {"one vehicle in two stacks", Header(7, "1 0 0 7 1 1 4 100 0 0\n1 1 0 7 1 1 4 100 0 0\n"),
         "a unit stands in two places"},
        {"a map file that is not there", missingMap, "the map file \"missing.map\" cannot be read"},
        // A unit or formation the order of battle no longer has is named by its id.
        {"a unit the order of battle lacks",
         Header(7, "1 0 0 3 1 1 9 100 0 0\n1 1 0 999 1 1 9 100 0 0\n"),
         "line 12, a unit record: the order of battle has no unit of id 999"},
        {"a formation where a unit is placed", Header(7, "1 1 0 2 1 1 9 100 0 0\n"),
         "line 11, a unit record: the id 2 is the formation \"Zug\", not a unit"},
        {"a release of a formation it lacks", Header(7, "7 1944 6 3 9 0 60 77\n"),
         "line 11, a release record: the order of battle has no formation of id 77"},
        {"a good battle", kEveryTag, ""},
    };
    auto s = MakeState(6, 4);
    for (const Case& c : cases) {
        // The result is not checked here, because the reason tells it: an empty one stands for a
        // read that succeeded.
        ReadText(*s, c.text);
        EXPECT_EQ(s->ReadFailure(), c.why) << c.name;
        s = MakeState(6, 4);
    }
    // A good read after a failed one forgets the old reason.
    EXPECT_FALSE(ReadText(*s, Header(7, "17 0 0\n")));
    EXPECT_FALSE(s->ReadFailure().empty());
    s = MakeState(6, 4);
    EXPECT_FALSE(ReadText(*s, Header(7, "17 0 0\n")));
    // This reads into the state that has just failed; a new one would have no old reason to
    // forget.
    EXPECT_TRUE(ReadText(*s, kEveryTag));
    EXPECT_EQ(s->ReadFailure(), "");
}

TEST(ScenarioStateFile, FailedVersionLeavesTheStateReset) {
    auto s = MakeState(6, 4);
    ASSERT_TRUE(ReadText(*s, kEveryTag));
    // The text breaks off right after a version that is refused, yet the title and units of the
    // battle read before are gone. A caller cannot fall back on the old battle after a failed
    // read.
    EXPECT_FALSE(ReadText(*s, "8\n"));
    EXPECT_EQ(s->title, "");
    EXPECT_TRUE(s->StackAt(0, 0).IsEmpty());
    // Fills the state again, so that the next failure, which comes after a complete header, also
    // has something to clear.
    ASSERT_TRUE(ReadText(*s, kEveryTag));
    EXPECT_FALSE(ReadText(*s, Header(7, "17\n")));
    EXPECT_TRUE(s->StackAt(0, 0).IsEmpty());
    EXPECT_TRUE(s->releases.IsEmpty());
}

TEST(ScenarioStateFile, TitleBarsBecomeBlanks) {
    auto s = MakeState(6, 4);
    std::string text = Header(7);
    // Looking for the line breaks on both sides makes sure that the whole title line is replaced.
    text.replace(text.find("\nT\n"), 3, "\nHill|Ridge\n");
    ASSERT_TRUE(ReadText(*s, text));
    EXPECT_EQ(s->title, "Hill Ridge");
    EXPECT_NE(Written(*s).find("\nHill Ridge\n"), std::string::npos);
}

TEST(ScenarioStateFile, HexStateTravelsWholeOrNotAtAll) {
    auto s = MakeState(6, 4);
    ASSERT_TRUE(ReadText(*s, kEveryTag));
    std::ostringstream out;
    s->WriteHexState(out, HexPos(0, 0));
    // The record has no coordinates. It starts with the number of units, 2, and seven numbers for
    // each. Then come the sightings of side 0 and side 1, here 0 and 2, and the objective, whose
    // owner -1 means no nation.
    EXPECT_EQ(out.str(), "2 3 1 1 9 100 0 0 4 1 1 2 100 0 1 0 2 -1 0 0 -1");

    auto other = MakeState(6, 4);
    // Gives side 0 a sighting that differs from the 0 in the record, so that the plain and the
    // forced read can be told apart.
    other->SightingAt(0, 3, 3) = 1;
    std::istringstream in(out.str());
    // The record was taken at hex 0 0 and is put down at 3 3: the caller names the hex.
    ASSERT_TRUE(other->ReadHexState(in, HexPos(3, 3), false));
    EXPECT_EQ(Ids(other->StackAt(3, 3)), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(other->SightingAt(0, 3, 3), 1); // a stored value is kept unless forced
    EXPECT_EQ(other->SightingAt(1, 3, 3), 2); // a spotted value always comes through
    std::istringstream forced(out.str());
    // The forced read puts units 3 and 4 on a hex that already has them. The stack is replaced and
    // not added to, which is why the checks below still count two units.
    ASSERT_TRUE(other->ReadHexState(forced, HexPos(3, 3), true));
    EXPECT_EQ(other->SightingAt(0, 3, 3), 0);

    // A record cut short, a unit that does not exist, a bad nation or an off-map hex
    // change nothing.
    const std::string bad[] = {"2 3 1 1 9 100 0 0", "1 99 1 1 9 100 0 0 0 0 -1 0 0 -1",
                               "0 0 0 55 0 0 -1", "-1 0 0 -1 0 0 -1"};
    // In order, the texts promise two units and give one, name the unknown unit 99, name nation
    // 55, and give a unit count of -1. The stack must keep its two units after each of them, so a
    // record has to be checked in full before the hex is touched.
    for (const std::string& text : bad) {
        std::istringstream b(text);
        EXPECT_FALSE(other->ReadHexState(b, HexPos(3, 3), true)) << text;
        EXPECT_EQ(other->StackAt(3, 3).Count(), 2u) << text;
    }
    std::istringstream offMap(out.str());
    // The record itself is good here; x = 6 is one past the last column.
    EXPECT_FALSE(other->ReadHexState(offMap, HexPos(6, 0), true));
}

TEST(ScenarioStateFile, TalliesTravelByVersion) {
    auto s = MakeState();
    ASSERT_TRUE(ReadText(*s, kEveryTag));
    std::ostringstream out;
    s->WriteTallies(out);
    // Each side has a line of counts and then a line of points. The last line has the berserk
    // attempts first, 6, then smoke 4 5 and illumination 7 8, while the battle header puts smoke
    // before berserk.
    EXPECT_EQ(out.str(), "1 9 0 2\n4 9 0 6\n0 3 1 0\n0 3 2 0\n 6 4 5 7 8");

    auto other = MakeState();
    // The tally record carries no version of its own. ReadTallies goes by the fileVersion of the
    // state, so both ends must agree on it beforehand.
    other->fileVersion = 3;
    // A marker that differs from the 6 in the record, to show whether the value was read.
    other->berserkLeft = 1;
    std::istringstream in(out.str());
    ASSERT_TRUE(other->ReadTallies(in));
    EXPECT_EQ(other->lossCounts[ScenarioState::kMenLoss * 2 + 0], 9);
    EXPECT_EQ(other->lossPoints[ScenarioState::kLeaderLoss * 2 + 1], 2);
    EXPECT_EQ(other->berserkLeft, 1); // not in a version-3 record
    other->fileVersion = 7;
    std::istringstream again(out.str());
    ASSERT_TRUE(other->ReadTallies(again));
    EXPECT_EQ(other->berserkLeft, 6);
    EXPECT_EQ(other->illuminationAllowance[1], 8);

    // An allowance out of range refuses the whole record and changes nothing.
    for (const char* bad : {" 6 4 5 7 2147483647", " 6 4 2147483648 7 8", " 6 4 5 -10000 8"}) {
        std::string text = out.str();
        // Replaces everything from the last line's numbers to the end, leaving the losses before
        // them intact.
        text.replace(text.rfind(" 6 4 5 7 8"), std::string::npos, bad);
        auto third = MakeState();
        third->smokeAllowance[1] = 3;
        third->illuminationAllowance[1] = 2;
        std::istringstream in3(text);
        EXPECT_FALSE(third->ReadTallies(in3)) << bad;
        EXPECT_EQ(third->smokeAllowance[1], 3) << bad;
        EXPECT_EQ(third->illuminationAllowance[1], 2) << bad;
        // The losses come first in the record and are good, yet they are not stored either: the
        // allowances at the end are checked before anything is kept.
        EXPECT_EQ(third->lossCounts[ScenarioState::kMenLoss * 2 + 0], 0) << bad;
    }
}

TEST(ScenarioStateFile, FuzzSeedsReadWithTheirFixtures) {
    // KV_TEST_DIR has to be a string literal, since it is joined to the path by placing the two
    // side by side.
    const std::string fixtures = KV_TEST_DIR "/../../fuzz/scenario";
    UnitDatabase db;
    db.ReadFiles(fixtures);
    for (const char* seed : {"every-tag.btl", "version-3.scn"}) {
        RuleParams s(db);
        s.SetDataFolder(fixtures);
        ASSERT_TRUE(
            s.ReadFile(KV_TEST_DIR "/../../fuzz/corpus/fuzz_scenario/" + std::string(seed), true))
            << seed;
        EXPECT_EQ(s.Width(), 6) << seed;
        EXPECT_EQ(s.params[Param::kStackingMax], 40) << seed;
        // True when at least one of the two hexes has a unit, so the same check serves both seeds.
        EXPECT_FALSE(s.StackAt(1, 1).IsEmpty() && s.StackAt(0, 0).IsEmpty()) << seed;
    }
}
