// Whatever the designer does to the demo scenario, the file the editor saves opens again:
// in the editor (its reader, which also holds a file damaged that does not end at its end
// record) and in the game (the start of the scenario). One row per Command-menu command,
// without and with Alt and repeated to the ends of the values they change, and per dialog
// with the extreme values its boxes take.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "ai/AiControl.h"
#include "common/FormationNode.h"
#include "common/ProgramSettings.h"
#include "common/WeaponRecord.h"
#include "rules/PhaseControl.h"
#include "scened/EditText.h"
#include "scened/FacingChoice.h"
#include "scened/HeaderDialogState.h"
#include "scened/ObjectiveChoice.h"
#include "scened/ReinforceDialogState.h"
#include "scened/ScenarioFileLines.h"
#include "scened/ScheduleEdit.h"
#include "scened/SupportDefaults.h"
#include "scened/UnitCommands.h"
#include "scened/UnitPlacement.h"

namespace {

// Changes a freshly read demo scenario, writes it out and reads the text back twice, once as the
// editor does and once as the game starts it. The test first collects rows, each a name with a
// function that changes an Editing, then gives each row an Editing of its own, so that changes do
// not add up from row to row. The helpers of Editing carry a change to the hexes that hold units.
// WhyItDoesNotOpen returns the reasons for a failure as text, and an empty text means that both
// readers took the file.
const std::string kRunDir = KV_BUILD_DIR "/run";

// Reads the file anew on each call. One that cannot be opened gives an empty string here, without
// an error of its own.
std::string DemoText() {
    std::ifstream in(kRunDir + "/demo.scn");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EveryEditOpensTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so TearDown resets them; otherwise later tests
    // would start with this folder.
    void SetUp() override { ProgramSettings::Current().dataFolder = kRunDir.c_str(); }
    void TearDown() override { ProgramSettings::Reset(); }

    template <class Battle>
    static std::unique_ptr<Battle> NewBattle() {
        auto b = std::make_unique<Battle>();
        b->SetDataFolder(kRunDir);
        b->SetScenarioFolder(kRunDir);
        return b;
    }

    // The demo as the editor opens it.
    struct Editing {
        // Declared first, so it is destroyed last and outlives the lines and the placement used
        // with it.
        std::unique_ptr<PhaseControl> battle = NewBattle<PhaseControl>();
        ScenarioFileLines lines;
        UnitPlacement placement;
        bool ok = false;
        Editing() {
            std::istringstream in(DemoText());
            // A constructor cannot return a result, so it is kept in ok, which the test asserts
            // before it applies a row.
            ok = lines.Read(*battle, in);
        }
        // Every hex holding units, with all its units selected.
        template <class F>
        void EachStack(F&& f) {
            for (std::int32_t x = 0; x < battle->Width(); ++x)
                for (std::int32_t y = 0; y < battle->Height(); ++y) {
                    // Counted when the loop gets to the hex, not in advance: a unit that f moves
                    // to a hex further on is met again there.
                    const auto n = static_cast<std::int32_t>(battle->StackAt(x, y).Count());
                    if (n == 0)
                        continue;
                    std::vector<std::int32_t> all;
                    for (std::int32_t p = 1; p <= n; ++p)
                        all.push_back(p);
                    f(x, y, all);
                }
        }
        void Command(int id, int step) {
            EachStack([&](std::int32_t x, std::int32_t y, const std::vector<std::int32_t>& all) {
                UnitCommands::Run(*battle, placement, id, x, y, all, step);
            });
        }
        // Top nodes of other kinds are passed over, and null comes back if there is no formation.
        // The battle owns the node, so the pointer is good only as long as this Editing.
        const OobNode* FirstFormation() const {
            for (const auto& top : battle->oob.TopNodes())
                if (dynamic_cast<const FormationNode*>(top.get()))
                    return top.get();
            return nullptr;
        }
    };

    // The saved file opens in the editor and in the game; the reasons when it does not.
    static std::string WhyItDoesNotOpen(Editing& e) {
        std::ostringstream out;
        // Without a written text there is nothing to read back, so the two readers are not tried.
        if (!e.lines.Write(*e.battle, out))
            return "the editor could not write it";
        const std::string saved = out.str();
        // Both readers are tried even if the first fails, each with a new battle and its own
        // stream, so one message can name both.
        std::string why;
        {
            auto again = NewBattle<PhaseControl>();
            ScenarioFileLines lines;
            std::istringstream in(saved);
            if (!lines.Read(*again, in))
                why += "the editor: " + lines.Failure() + "; ";
        }
        {
            auto game = NewBattle<AiControl>();
            const AiSideControl sides[2] = {};
            std::istringstream in(saved);
            if (!game->StartScenario(in, sides, 0))
                why += "the game: " + game->ReadFailure() + "; ";
        }
        return why;
    }
};

TEST_F(EveryEditOpensTest, EveryCommandAndEveryDialogsExtremesSaveAFileThatOpens) {
    using namespace UnitCommands;
    struct Row {
        std::string name;
        std::function<void(Editing&)> apply;
    };
    std::vector<Row> rows;
    // Each command on every stack: once, once with Alt, then with Alt until the values it
    // changes reach their ends (and the toggles have been both ways).
    for (int id = kToTop; id <= kRemove; ++id) {
        // Left out here; a row further down sets the last load directly on the units.
        if (id == kSelectLoad)
            continue;
        // The id is captured by value because the row runs only after this loop has ended.
        rows.push_back({"command " + std::to_string(id), [id](Editing& e) {
                            e.Command(id, StepFor(false));
                            for (int i = 0; i < 15; ++i)
                                e.Command(id, StepFor(true));
                        }});
    }
    rows.push_back({"breakdown, then the pieces moved apart", [](Editing& e) {
                        e.Command(kBreakdown, 1);
                        // Broken down a second time, so that a squad can end up in more than two
                        // pieces, which the check below asks for.
                        e.Command(kBreakdown, 1);
                        // The demo's squads now stand in pieces, several of one node.
                        std::map<const UnitNode*, int> squads;
                        // Pieces of one squad share their type node, so counting by that pointer
                        // gives the pieces of each squad.
                        for (const UnitStack& stack : e.battle->stacks)
                            for (const PlacedUnit& u : stack)
                                if (u.type && u.type->Kind() == OobKind::kSquad)
                                    ++squads[u.type];
                        // Checks the row itself: if no squad stood in more than two pieces, the
                        // save would pass without trying what the row is for.
                        EXPECT_TRUE(std::any_of(squads.begin(), squads.end(),
                                                [](const auto& s) { return s.second > 2; }));
                        // Each hex's first unit goes to the next hex down the column.
                        e.EachStack(
                            [&](std::int32_t x, std::int32_t y, const std::vector<std::int32_t>&) {
                                std::int32_t one[] = {1};
                                std::int32_t count = 1;
                                // Keeps the target on the map. As y rises, a unit that lands in an
                                // empty hex is the first there and can be moved on again.
                                if (y + 1 < e.battle->Height())
                                    e.battle->MoveUnits(x, y, x, y + 1, one, count, 0);
                            });
                    }});
    rows.push_back(
        {"breakdown, then a piece made a reinforcement", [](Editing& e) {
             e.Command(kBreakdown, 1);
             e.EachStack([&](std::int32_t x, std::int32_t y, const std::vector<std::int32_t>&) {
                 // Only the first unit of each stack goes into the schedule, with the dialog's
                 // defaults; its extremes have a row of their own.
                 const std::int32_t one[] = {1};
                 ScheduleEdit::AddReinforcement(
                     *e.battle, x, y, one, 1, ReinforceDialogState::Defaults(e.battle->turn.date));
             });
         }});
    rows.push_back({"every weapon's last load", [](Editing& e) {
                        // Loads are indexed from 0, so the last of 3 is 2. Units without a type or
                        // weapon record are skipped, as are those with a single load, which have
                        // no other to select.
                        for (UnitStack& stack : e.battle->stacks)
                            for (PlacedUnit& u : stack)
                                if (const WeaponRecord* w =
                                        u.type ? u.type->WeaponRecord() : nullptr;
                                    w && w->loads.Count() > 1)
                                    u.SelectLoad(static_cast<std::int32_t>(w->loads.Count()) - 1);
                    }});
    // The header dialog's boxes at their ends.
    for (const char* turns : {"0", "", "-5", "1000", "99999999999"}) {
        rows.push_back({std::string("header, turns \"") + turns + "\"", [turns](Editing& e) {
                            // Starts from the values of the scenario, as the climate kind is
                            // needed below to choose the conditions.
                            HeaderDialogState h = HeaderDialogState::FromScenario(*e.battle);
                            HeaderDialogState::Boxes b;
                            // Puts a line break, a bar and 300 more characters into one title,
                            // which has to survive a file that is read in lines.
                            b.title = "A | title\r\nof two lines" + std::string(300, 't');
                            b.turns = turns;
                            b.side = 1;
                            b.conditions = h.climateKind == 0 ? 4 : 0;
                            b.background = 9;
                            b.visibility = "-99999999999";
                            // Far above 2147483647, the most a signed 32-bit number holds, so the
                            // conversion from text has to cope with overflow.
                            b.chargeLimit = "99999999999";
                            b.victoryLevels = {"-99999999999", "0", "", "99999999999"};
                            b.smokeLimits = {"99999999999", "-99999999999"};
                            b.illuminationLimits = {"10000", "-10000"};
                            b.year = 999;
                            // ReadBoxes only brings the texts into the dialog state; the battle,
                            // which is what gets written, changes with ApplyTo.
                            h.ReadBoxes(b);
                            h.ApplyTo(*e.battle);
                        }});
    }
    rows.push_back({"description with line breaks", [](Editing& e) {
                        // Author and description are held by the file lines, not by the battle, so
                        // they are set there. Description lines that are empty or look like
                        // numbers could be mistaken for records on the way back.
                        e.lines.author = "An\nauthor\r";
                        e.lines.description = {"0", "1 2 3", "", "line\rbreaks\n"};
                    }});
    // Reinforcements from the dialog's extremes: probabilities 0 and 100, the map's
    // corners, scatter and protection at the ends of the range.
    rows.push_back(
        {"reinforcements at the ends", [](Editing& e) {
             // Counts the stacks to vary the values. Date, probability and location follow k % 2,
             // scatter and protection k % 3, so the first four stacks see all four pairings. Stack
             // 0 gets year 99, probability 100, the far corner, the lowest scatter and the highest
             // protection.
             int k = 0;
             e.EachStack([&](std::int32_t x, std::int32_t y, const std::vector<std::int32_t>& all) {
                 ReinforceDialogState v = ReinforceDialogState::Defaults(e.battle->turn.date);
                 ReinforceDialogState::Boxes b;
                 b.date = DateBoxes::For(e.battle->turn.date);
                 b.date.year = k % 2 ? 0 : 99;
                 b.probability = k % 2 ? "0" : "100";
                 b.scatter = k % 3 ? "99999999999" : "-99999999999";
                 b.protection = k % 3 ? "-1" : "99999999999";
                 b.location = k % 2 ? "0 0"
                                    : std::to_string(e.battle->Width() - 1) + " " +
                                          std::to_string(e.battle->Height() - 1);
                 v.ReadBoxes(b);
                 ++k;
                 ScheduleEdit::AddReinforcement(*e.battle, x, y, all.data(),
                                                static_cast<std::int32_t>(all.size()), v);
             });
         }});
    rows.push_back({"releases and withdrawals at the ends", [](Editing& e) {
                        const OobNode* f = e.FirstFormation();
                        // A failed assertion leaves only this lambda; the row is still saved and
                        // read back, with the test already marked as failed.
                        ASSERT_NE(f, nullptr);
                        for (const char* p : {"0", "-3", "1000", "", "100"})
                            for (const bool triggered : {false, true})
                                ScheduleEdit::InsertRelease(
                                    *e.battle, ScheduleEdit::MakeRelease(f, e.battle->turn.date, p,
                                                                         triggered));
                        // Five withdrawals of the same formation, one of them with a text that is
                        // no number at all.
                        for (const char* t : {"0", "-1", "99999999999", "", "x"})
                            e.battle->withdrawals.Append(ScheduleEdit::MakeWithdrawal(f, t));
                    }});
    rows.push_back({"support at the ends", [](Editing& e) {
                        const UnitNode* unit = nullptr;
                        // The loops run to the end, but the test for null keeps the first unit
                        // that can give support.
                        for (const UnitStack& stack : e.battle->stacks)
                            for (const PlacedUnit& u : stack)
                                if (!unit && IsSupportCapable(u.type))
                                    unit = u.type;
                        ASSERT_NE(unit, nullptr);
                        for (const char* n : {"0", "-1", "", "99999999999", "-99999999999"}) {
                            // The same text goes into four boxes. The last field is true for the
                            // two negative texts; for the empty one the first character is the
                            // terminator, so it is false.
                            SupportDefaults::Boxes b{n, n, n, n, n[0] == '-'};
                            e.battle->support.Append(SupportDefaults::Entry(*unit, b));
                        }
                    }});
    rows.push_back({"objectives and facings at the ends", [](Editing& e) {
                        // Runs on across the columns, so each hex has its own number.
                        std::int32_t i = 0;
                        for (std::int32_t x = 0; x < e.battle->Width(); ++x)
                            for (std::int32_t y = 0; y < e.battle->Height(); ++y, ++i) {
                                const std::int32_t values[] = {0, -1, 1, 2147483647, -2147483647};
                                // The first argument runs from -1 to 39 and the last from -1 to 2;
                                // hex 7 gets 6, 1 and 2. As 41, 5 and 4 share no factor, a
                                // combination comes back only after 820 hexes.
                                e.battle->objectives.At(x, y) = ObjectiveChoice::Normalize(
                                    i % 41 - 1, values[i % 5], i % 4 - 1);
                                // Hexes 1 to 6 take buttons 101 to 106, and each multiple of 7
                                // takes the button for no facing.
                                const int button = i % 7 ? 100 + i % 7 : FacingChoice::kNoneButton;
                                e.battle->fortificationFacing.At(x, y) =
                                    HexsideSet(FacingChoice::FacingOf(button));
                            }
                    }});

    for (const Row& row : rows) {
        Editing e;
        // Asserted, since without the demo no row would mean anything.
        ASSERT_TRUE(e.ok) << e.lines.Failure();
        row.apply(e);
        // Only expected, so the remaining rows still run; the name tells which one failed.
        EXPECT_EQ(WhyItDoesNotOpen(e), "") << row.name;
    }
}

} // namespace
