#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ScenarioState.h"
#include "tests/common/ScenarioStateTestSupport.h"
#include "tests/support/FifoFile.h"

using namespace state_test;

namespace {

std::string Header(int version, const std::string& mapPath = "", const std::string& oobPath = "",
                   const std::string& turnLine = "1944 6 3 7 5 0 1 10 10") {
    std::ostringstream out;
    out << version << "\nTitle\n"
        << turnLine << "\n0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
        << "0 0 50 0 0 0 0 0 0 0\n"
        << mapPath << '\n'
        << oobPath << "\n\n";
    return out.str();
}

std::filesystem::path TempDir(const char* name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("kv-state-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p);
    out << text;
}

} // namespace

TEST(ScenarioState, ResetEmptiesGridsAndKeepsMapAndOrderOfBattle) {
    auto s = MakeState(6, 4);
    Stack(*s, 1, 1, {3, 4});
    s->fortificationOwner.At(2, 2) = 1;
    s->smoke.At(2, 2) = 0;
    s->fortificationFacing.At(2, 2) = HexsideSet::SE;
    s->features.At(0, 0) = HexFeature::kTrench;
    s->title = "Battle";
    s->visibility = 7;
    s->lossCounts[3] = 4;
    s->illumination.Append(IlluminationZone(0, 1, 1, 2));
    s->leadersOnTop = true;
    s->mapPath = "m.map";

    s->Reset();
    EXPECT_EQ(s->Width(), 6);
    EXPECT_EQ(s->Height(), 4);
    for (std::int32_t x = 0; x < 6; ++x) {
        for (std::int32_t y = 0; y < 4; ++y) {
            EXPECT_TRUE(s->StackAt(x, y).IsEmpty());
            EXPECT_EQ(s->fortificationOwner.At(x, y), -1);
            EXPECT_EQ(s->smoke.At(x, y), -1);
            EXPECT_EQ(s->fortificationFacing.At(x, y), HexsideSet(HexsideSet::NoDirection));
            EXPECT_EQ(s->features.At(x, y), 0u);
            EXPECT_EQ(s->objectives.At(x, y).kind, ObjectiveKind::kNone);
        }
    }
    EXPECT_EQ(s->title, "");
    EXPECT_EQ(s->visibility, 50);
    EXPECT_EQ(s->lossCounts[3], 0);
    EXPECT_TRUE(s->illumination.IsEmpty());
    EXPECT_TRUE(s->leadersOnTop);
    EXPECT_EQ(s->mapPath, "m.map");
    EXPECT_NE(s->oob.FindNode(3), nullptr);
}

TEST(ScenarioState, GridsFollowTheMapShapeNotOnlyItsSize) {
    auto s = MakeState(2, 6);
    Stack(*s, 1, 5, {3});
    std::istringstream other(MapText(4, 3));
    ASSERT_TRUE(s->map.Read(other));
    s->SizeGrids(); // same 12 hexes, other shape
    EXPECT_EQ(s->stacks.Width(), 4);
    EXPECT_EQ(s->stacks.Height(), 3);
    EXPECT_EQ(s->sighting[1].Height(), 3);
    EXPECT_TRUE(s->OnMap(3, 2));
    EXPECT_FALSE(s->OnMap(1, 5));
    for (const UnitStack& stack : s->stacks)
        EXPECT_TRUE(stack.IsEmpty());
}

TEST(ScenarioState, DescribeGivesCaptionAndConditions) {
    auto s = MakeState();
    String caption;
    s->turn.Caption(caption);
    String described;
    s->Describe(described);
    EXPECT_EQ(described, caption + ", Normal Conditions");
    s->groundConditions = 3;
    s->Describe(described);
    EXPECT_EQ(described, caption + ", Snow Conditions");
}

TEST(ScenarioState, LoadDataWithEmptyMapPathKeepsTheMap) {
    const auto dir = TempDir("load");
    WriteText(dir / "units.oob", kOob);
    auto s = MakeState(6, 4);
    Stack(*s, 1, 1, {3});
    s->SetScenarioFolder(dir.string());
    s->oobPath = "units.oob";
    EXPECT_TRUE(s->LoadData());
    // Units of the old order of battle do not outlive it.
    EXPECT_TRUE(s->StackAt(1, 1).IsEmpty());
    EXPECT_EQ(s->Width(), 6);
    EXPECT_NE(s->oob.FindNode(21), nullptr);

    // A map that does not exist fails the load, but the order of battle is still read and
    // the grids are sized.
    s->mapPath = "missing.map";
    EXPECT_FALSE(s->LoadData());
    EXPECT_EQ(s->Width(), 6); // the old map stays
    EXPECT_NE(s->oob.FindNode(21), nullptr);
    EXPECT_EQ(s->stacks.Width(), s->Width());
    EXPECT_EQ(s->stacks.Height(), s->Height());
}

TEST(ScenarioState, DataPathsResolveBesideTheScenarioFirstThenInTheDataFolder) {
    const auto dir = TempDir("paths");
    const auto data = TempDir("paths-data");
    std::filesystem::create_directories(dir / "maps");
    WriteText(dir / "maps" / "a.map", MapText(4, 2));
    WriteText(data / "b.map", MapText(8, 2));
    WriteText(dir / "s.scn", Header(7, "maps\\a.map"));

    auto s = MakeState();
    s->SetDataFolder(data.string());
    ASSERT_TRUE(s->ReadFile((dir / "s.scn").string(), true));
    EXPECT_EQ(s->Width(), 4); // backslashes of other systems are folder separators

    WriteText(dir / "t.scn", Header(7, "b.map"));
    ASSERT_TRUE(s->ReadFile((dir / "t.scn").string(), true));
    EXPECT_EQ(s->Width(), 8);
    EXPECT_EQ(s->mapPath, "b.map"); // the path is kept as written
}

TEST(ScenarioState, StartScenarioDrawsTheFinalTurnWithVariableEnding) {
    struct Case {
        std::int32_t last;
        double draw;
        std::int32_t final;
    };
    const Case cases[] = {{10, 0.0, 10}, {10, 0.5, 11}, {10, 0.99, 12},
                          {5, 0.0, 5},   {5, 0.99, 6},  {999, 0.99, 1098}};
    for (const Case& c : cases) {
        auto s = MakeState();
        ScriptedRandom random({c.draw});
        ScopedGlobalRandom scoped(random);
        // Before version 7 the last turn is also the final turn.
        std::istringstream in(Header(3, "", "", "1944 6 3 7 5 0 1 " + std::to_string(c.last)));
        ASSERT_TRUE(s->StartScenario(in, ScenarioState::kVariableEnding));
        EXPECT_EQ(s->turn.finalTurn, c.final) << c.last << " " << c.draw;
        EXPECT_EQ(s->fileVersion, 7);
        EXPECT_EQ(s->options, ScenarioState::kVariableEnding);
        EXPECT_TRUE(s->exited.IsEmpty());
    }
    // Without the option nothing is drawn.
    auto s = MakeState();
    ScriptedRandom random({0.5});
    ScopedGlobalRandom scoped(random);
    std::istringstream in(Header(7));
    ASSERT_TRUE(s->StartScenario(in, 0));
    EXPECT_EQ(random.Draws(), 0u);
    EXPECT_EQ(s->turn.finalTurn, 10);
}

namespace {
// A higher layer with state of its own and a reset of its own: the header reader must not
// run it, or every load would wipe what this layer holds.
class UpperLayer : public RuleParams {
public:
    using RuleParams::RuleParams;
    void Reset() {
        RuleParams::Reset();
        upperState = 0;
    }
    bool IsHiddenByFog(std::int32_t side) const override { return side == hiddenSide; }
    int upperState = 42;
    int hiddenSide = -1;
};
} // namespace

TEST(ScenarioState, HeaderReaderRunsTheRootResetOnly) {
    auto s = MakeState<UpperLayer>();
    std::istringstream in(Header(7));
    ASSERT_TRUE(s->ReadBattle(in));
    EXPECT_EQ(s->upperState, 42);
    s->Reset();
    EXPECT_EQ(s->upperState, 0);
}

TEST(ScenarioState, FogQueriesGoThroughTheVirtualOperations) {
    auto s = MakeState<UpperLayer>();
    Stack(*s, 1, 1, {21}); // Russian, side 0
    EXPECT_TRUE(s->MayShowHexContents(2, 2));
    EXPECT_TRUE(s->IsHexOfHumanSide(1, 1));
    s->hiddenSide = 0;
    EXPECT_TRUE(s->MayShowHexContents(1, 1));  // HexShowsUnits: the hex has units
    EXPECT_FALSE(s->MayShowHexContents(2, 2)); // empty and fog is on
    EXPECT_FALSE(s->IsHexOfHumanSide(1, 1));
    s->fortificationOwner.At(1, 1) = 1;
    EXPECT_TRUE(s->IsHexOfHumanSide(1, 1));
}

TEST(ScenarioState, SaveReplacesTheFileOnlyWhenWhole) {
    const auto dir = TempDir("save");
    const auto target = dir / "battle.btl";
    WriteText(target, "old battle\n");
    auto s = MakeState();
    Stack(*s, 0, 0, {3});
    ASSERT_TRUE(s->WriteFile(target.string()));
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), Written(*s));
    // Only the target remains in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1);

    // A folder that does not exist: the save fails and nothing is left behind.
    EXPECT_FALSE(s->WriteFile((dir / "none" / "battle.btl").string()));
    // A target that cannot be replaced (a folder of that name) keeps its content.
    std::filesystem::create_directories(dir / "taken.btl" / "inside");
    EXPECT_FALSE(s->WriteFile((dir / "taken.btl").string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "taken.btl" / "inside"));
}

TEST(ScenarioState, NamedFilesThatAreNotRegularFailTheRead) {
    // An order of battle, or the scenario itself, named by a pipe.
    test_support::FifoFile fifo("units.oob");
    ASSERT_TRUE(fifo.Made());
    const std::string path = fifo.Path().string();
    auto s = MakeState(6, 4);
    s->oobPath = path;
    EXPECT_EQ(fifo.ReturnsInTime([&] { return s->LoadData(); }), std::optional<bool>(false));
    EXPECT_EQ(fifo.ReturnsInTime([&] { return s->ReadFile(path, true); }),
              std::optional<bool>(false));
    EXPECT_EQ(fifo.ReturnsInTime([&] { return s->StartScenarioFile(path, 0); }),
              std::optional<bool>(false));
}
