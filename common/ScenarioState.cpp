/*
 * Builds, loads, empties and starts the battle state, and finds the data files it names. The
 * loaded map fixes the grid size, and stack and list records point into the order of battle, so
 * loading empties those before replacing the order of battle and reshapes the grids afterwards.
 * Starting a scenario reads it first and then overrides what a battle sets for itself. The
 * remaining functions are base answers for the virtual operations, the texts of a new phase and a
 * scatter generator made on demand.
 */
#include "common/ScenarioState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/RegularFile.h"
#include "common/SeedSource.h"

// The map starts as 1 by 1, so the grids already match a map before anything is loaded.
ScenarioState::ScenarioState() {
    SizeGrids();
}

ScenarioState::ScenarioState(UnitDatabase database) : oob(std::move(database)) {
    SizeGrids();
}

ScenarioState::~ScenarioState() = default;

// Tries both files even when the first fails. SetReadFailure keeps the first reason, so a bad map
// hides the message of a bad order of battle.
bool ScenarioState::LoadData() {
    // A battle taken over from another battle object came with the map and the order of
    // battle its paths name, and with grids already sized and filled.
    if (adoptedRead_)
        return true;
    bool ok = true;
    if (!mapPath.IsEmpty()) {
        if (!map.ReadFile(ResolveDataPath(mapPath))) {
            SetReadFailure("the map file \"" + mapPath.str() + "\" cannot be read");
            ok = false;
        }
    }
    if (!oobPath.IsEmpty()) {
        // The records of the battle point into the order of battle that is about to be
        // replaced.
        DropTypeReferences();
        std::ifstream in = OpenRegularFile(ResolveDataPath(oobPath));
        const bool opened = static_cast<bool>(in);
        if (!opened || !oob.Read(in)) {
            // The reader's own reason is added only when the file opened; otherwise it never ran
            // on this file.
            SetReadFailure("the order-of-battle file \"" + oobPath.str() + "\" cannot be read" +
                           (!opened || oob.ReadFailure().empty() ? "" : ": " + oob.ReadFailure()));
            ok = false;
        }
    }
    // Runs after a failure too, so the grids fit whatever size the map now has.
    SizeGrids();
    return ok;
}

bool ScenarioState::IsHiddenByFog(std::int32_t) const {
    return false;
}

bool ScenarioState::HexShowsUnits(std::int32_t x, std::int32_t y) const {
    return HexHasUnits(x, y);
}

bool ScenarioState::IsAiSide(std::int32_t) const {
    return false;
}

void ScenarioState::Describe(String& out) const {
    turn.Caption(out);
    out.Append(", ");
    out.Append(GroundConditionsName(groundConditions));
}

// A failed read returns before the flags and lists are touched. The given flags replace any that
// the read set, and must be stored before HasOption tests them.
bool ScenarioState::StartScenario(std::istream& in, std::uint32_t flags) {
    if (!Read(in, true))
        return false;
    options = flags;
    exited.Clear();
    eliminated.Clear();
    if (HasOption(kVariableEnding)) {
        const std::int64_t last = turn.lastTurn;
        // With a last turn of 20 the factor is 20 / 10 + 2 = 4, so a draw of 0.5 adds 2 and the
        // final turn is 22. The cast drops the fraction; 64 bits keep the sum from overflowing
        // before it is capped.
        const auto share = static_cast<std::int64_t>(RandomUniform() * double(last / 10 + 2));
        turn.finalTurn = static_cast<std::int32_t>(
            std::min<std::int64_t>(last + share, std::numeric_limits<std::int32_t>::max()));
    }
    return true;
}

// Replaces the old text of `out`. Arrivals run before releases and withdrawals, and the last two
// share `hexes`.
void ScenarioState::BeginPhase(String& out, std::vector<std::int32_t>& arrivedPositions,
                               std::vector<std::int32_t>& releasedPositions, HexList& hexes) {
    String arrivals;
    String releaseText;
    String withdrawText;
    ArriveReinforcements(arrivals, arrivedPositions);
    ApplyReleases(releaseText, releasedPositions, hexes);
    ApplyWithdrawals(withdrawText, hexes);
    out = arrivals + releaseText + withdrawText;
}

// Stacks are emptied in place, so the grid keeps its size. Illumination zones are not dropped
// here; Reset clears them itself.
void ScenarioState::DropTypeReferences() {
    for (UnitStack& stack : stacks)
        stack.Clear();
    reinforcements.Clear();
    releases.Clear();
    arrived[0].Clear();
    arrived[1].Clear();
    support.Clear();
    withdrawals.Clear();
    waypoints.Clear();
    exited.Clear();
    eliminated.Clear();
}

void ScenarioState::Reset() {
    fileVersion = kFileVersion;
    title.Assign("");
    visibility = kDefaultVisibility;
    options = 0;
    victorySide = 0;
    groundConditions = 0;
    for (std::int32_t& v : victoryLevels)
        v = 0;
    // Every list of the battle, the stacks with them (the grids are cleared below anyway).
    DropTypeReferences();
    illumination.Clear();
    for (int i = 0; i < 8; ++i) {
        lossCounts[i] = 0;
        lossPoints[i] = 0;
    }
    turn.Reset();
    ClearGrids();
    backgroundSound = 0;
    smokeAllowance[0] = smokeAllowance[1] = 0;
    illuminationAllowance[0] = illuminationAllowance[1] = 0;
    berserkLeft = 0;
}

// Every grid gets the same size, which lets OnMap ask the stack grid alone. The facing passed to
// Reshape does not last, since ClearGrids then sets NoDirection.
void ScenarioState::SizeGrids() {
    const std::int32_t w = map.Width();
    const std::int32_t h = map.Height();
    stacks.Reshape(w, h);
    ObjectiveCell cleared;
    cleared.Clear();
    objectives.Reshape(w, h, cleared);
    sighting[0].Reshape(w, h, 0);
    sighting[1].Reshape(w, h, 0);
    features.Reshape(w, h, 0);
    fortificationOwner.Reshape(w, h, -1);
    smoke.Reshape(w, h, -1);
    fortificationFacing.Reshape(w, h, HexsideSet(HexsideSet::N));
    ClearGrids();
}

void ScenarioState::ClearGrids() {
    ObjectiveCell cleared;
    cleared.Clear();
    for (UnitStack& stack : stacks)
        stack.Clear();
    objectives.Fill(cleared);
    sighting[0].Fill(0);
    sighting[1].Fill(0);
    features.Fill(0);
    fortificationOwner.Fill(-1);
    smoke.Fill(-1);
    fortificationFacing.Fill(HexsideSet(HexsideSet::NoDirection));
}

// Later calls continue the same random sequence; Reset does not restart it.
Random& ScenarioState::ScatterRandom() {
    if (!scatterRandom_)
        scatterRandom_ = std::make_unique<Random>(NextSeed());
    return *scatterRandom_;
}

// Turns "maps\a.map" into "maps/a.map" before testing for an absolute path. The scenario folder is
// used only if the file exists there, while the data folder is joined unchecked, so a missing file
// shows up only on opening.
std::string ScenarioState::ResolveDataPath(const String& path) const {
    namespace fs = std::filesystem;
    std::string name = path.str();
    // Scenarios made on other systems may separate folders with backslashes.
    for (char& c : name)
        if (c == '\\')
            c = '/';
    const fs::path p(name);
    if (p.is_absolute())
        return name;
    // With an error code the file test does not throw; a failed test simply moves on to the data
    // folder.
    std::error_code ec;
    if (!scenarioFolder_.empty()) {
        const fs::path candidate = fs::path(scenarioFolder_) / p;
        if (fs::is_regular_file(candidate, ec))
            return candidate.string();
    }
    const std::string& dataFolder =
        dataFolder_.empty() ? ProgramSettings::Current().dataFolder.str() : dataFolder_;
    if (!dataFolder.empty())
        return (fs::path(dataFolder) / p).string();
    return name;
}
