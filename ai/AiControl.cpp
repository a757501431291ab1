/*
 * Ties the computer layers together and decides which sides they play. The control and fog flags
 * steer the base layers' work, so each chain has to set them at the right moment: before the base
 * call when a scenario starts, after it when a battle is read. The distance grid is rebuilt once
 * the side to move is known and only if the computer plays it. A computer side with neither
 * waypoints nor objectives then has its platoons sent to the nearest objective.
 */
#include "ai/AiControl.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ObjectiveCell.h"
#include "common/RegularFile.h"
#include "common/SafeFile.h"
#include "common/TextInput.h"

AiControl::AiControl() {
    aiControl[0] = aiControl[1] = 0;
    fogOfWar[0] = fogOfWar[1] = 0;
}

// ---- Who plays each side ------------------------------------------------------------------

void AiControl::SetManual(std::int32_t side) {
    if (side != 0 && side != 1)
        return;
    // Fog is cleared as well; a person's side that should play hidden needs SetFogOfWar
    // afterwards.
    aiControl[side] = 0;
    fogOfWar[side] = 0;
}

void AiControl::SetAutomatic(std::int32_t side, bool fog) {
    if (side != 0 && side != 1)
        return;
    // The flag must be set before AssignObjectives, which does nothing for a side the computer
    // does not play. The grid is rebuilt only for the side to move, because its distances are
    // measured from that side's enemy.
    aiControl[side] = 1;
    fogOfWar[side] = fog ? 1 : 0;
    if (side == SideToMove())
        RebuildDistanceGrid();
    AssignObjectives(side);
}

void AiControl::SetFogOfWar(std::int32_t side, bool fog) {
    if (side == 0 || side == 1)
        fogOfWar[side] = fog ? 1 : 0;
}

AiSideControl AiControl::SideControl(std::int32_t side) const {
    // An unknown side reads as manual without fog.
    if (side != 0 && side != 1)
        return AiSideControl();
    return AiSideControl{aiControl[side], fogOfWar[side]};
}

void AiControl::RebuildIfComputerMoves() {
    if (ComputerControls(SideToMove()))
        RebuildDistanceGrid();
}

// ---- Chains -------------------------------------------------------------------------------

bool AiControl::StartScenario(std::istream& in, const AiSideControl sides[2],
                              std::uint32_t options) {
    // The flags go in before the base chain, because RequestSupport asks there whether the
    // computer controls the side to move. They stay set even when the load fails.
    for (int side = 0; side < 2; ++side) {
        aiControl[side] = sides[side].control;
        fogOfWar[side] = sides[side].fog ? 1 : 0;
    }
    const bool ok = AiMovement::StartScenario(in, options);
    if (!ok)
        return false;
    RebuildIfComputerMoves();
    // Both sides are offered waypoints; the call returns at once for a manual one.
    AssignObjectives(0);
    AssignObjectives(1);
    return true;
}

void AiControl::BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                           std::vector<std::int32_t>& released, HexList& redraw) {
    AiMovement::BeginPhase(out, arrived, released, redraw);
    // Must follow the base call, which may change the units and the side the distances are
    // measured for.
    RebuildIfComputerMoves();
}

bool AiControl::ReadBattle(std::istream& in, bool raiseVersion) {
    // Both sides start as manual without fog, so a read that fails at either step leaves no
    // computer side behind.
    SetManual(0);
    SetManual(1);
    if (!AiMovement::ReadBattle(in, raiseVersion))
        return false;
    AiSideControl sides[2];
    // The lines are read into a local array, so a failure in the second line does not let the
    // first take effect.
    if (!AiControlLines::Read(in, sides)) {
        const std::int64_t line = LineAtPosition(in);
        SetReadFailure((line > 0 ? "line " + std::to_string(line) + ", " : std::string()) +
                       "the lines of who plays each side");
        return false;
    }
    for (int side = 0; side < 2; ++side) {
        aiControl[side] = sides[side].control;
        fogOfWar[side] = sides[side].fog;
    }
    // Waits for the flags above, since the grid is skipped for a manual side. AssignObjectives is
    // not called: the battle keeps the waypoints it was read with.
    RebuildIfComputerMoves();
    return true;
}

bool AiControl::AdoptReadBattle(AiControl& read, bool raiseVersion) {
    if (!CanAdoptRead(read))
        return false;
    // The chain reads who plays each side after the battle: the lines `read` read.
    std::stringstream lines;
    // Copied out before the read begins, because taking over `read` replaces what it holds.
    const AiSideControl sides[2] = {read.SideControl(0), read.SideControl(1)};
    AiControlLines::Write(lines, sides);
    // The destructor withdraws the pointer to `read` on every way out, an exception included, so a
    // later ReadBattle cannot adopt an object that may be gone.
    struct Adopting {
        AiControl& self;
        ~Adopting() { self.SetAdoptedRead(nullptr); }
    } adopting{*this};
    SetAdoptedRead(&read);
    // The stream holds only the two side lines; the battle itself comes from the adopted object.
    return ReadBattle(lines, raiseVersion);
}

bool AiControl::WriteBattle(std::ostream& out) const {
    // The battle goes first and the two lines after it, the order in which ReadBattle expects
    // them.
    if (!Write(out))
        return false;
    const AiSideControl sides[2] = {SideControl(0), SideControl(1)};
    return AiControlLines::Write(out, sides);
}

void AiControl::Reset() {
    AiFire::Reset();
    SetManual(0);
    SetManual(1);
}

void AiControl::Describe(String& out) const {
    PhaseControl::Describe(out);
    if (ComputerControls(SideToMove()))
        out.Append(" A/I Control");
}

bool AiControl::StartScenarioFile(const std::string& path, const AiSideControl sides[2],
                                  std::uint32_t options) {
    std::ifstream in = OpenRegularFile(path);
    if (!in)
        return false;
    // Set only once the file is open, so a missing file leaves the former folder in place, and
    // before the load starts.
    SetScenarioFolder(std::filesystem::path(path).parent_path().string());
    return StartScenario(in, sides, options);
}

bool AiControl::ReadBattleFile(const std::string& path, bool raiseVersion) {
    std::ifstream in = OpenRegularFile(path);
    if (!in)
        return false;
    SetScenarioFolder(std::filesystem::path(path).parent_path().string());
    return ReadBattle(in, raiseVersion);
}

bool AiControl::WriteBattleFile(const std::string& path) const {
    return SaveFileReplacing(path, [this](std::ostream& out) { return WriteBattle(out); });
}

// ---- Waypoints ----------------------------------------------------------------------------

void AiControl::AssignObjectives(std::int32_t side) {
    if (!ComputerControls(side))
        return;
    // A single waypoint of the side, or a single objective it owns, is enough to leave the whole
    // side as it is.
    for (const AiWaypoint& w : waypoints)
        if (w.formation && NationSide(w.formation->Nation()) == side)
            return;
    for (const ObjectiveCell& o : objectives)
        if (o.owner != kNoNation && NationSide(o.owner) == side)
            return;
    for (const auto& top : oob.TopNodes())
        if (top && NationSide(top->Nation()) == side)
            AssignToFormation(top.get(), side);
}

void AiControl::AssignToFormation(const OobNode* node, std::int32_t side) {
    if (node->IsUnit())
        return;
    // The descent stops at platoons, so nothing below one gets a waypoint of its own. Units
    // attached directly above platoon level are passed over, and several platoons may share an
    // objective.
    if (node->Level() == OobLevel::kPlatoon) {
        const HexPos target = NearestObjective(node);
        if (!target.IsNone())
            waypoints.Append(AiWaypoint{node, 1, target});
        return;
    }
    const auto* formation = dynamic_cast<const FormationNode*>(node);
    if (!formation)
        return;
    for (const auto& child : formation->Children())
        if (child)
            AssignToFormation(child.get(), side);
}

HexPos AiControl::OwnUnitsCentre(const OobNode* formation) {
    // The computer knows where its own units stand: every hex that holds a unit of the
    // formation counts, whether or not the enemy sees it (the player's centre, which counts
    // only the hexes that show their units, would leave an unseen platoon without one).
    std::int64_t sx = 0, sy = 0, n = 0;
    for (std::int32_t x = 0; x < Width(); ++x)
        for (std::int32_t y = 0; y < Height(); ++y)
            if (HexHasUnitOf(x, y, formation)) {
                sx += x;
                sy += y;
                ++n;
            }
    AddEntryHexes(formation, sx, sy, n);
    if (n == 0)
        return HexPos();
    // Integer division: units in (2, 3), (3, 3) and (6, 4) sum to 11 and 10 over 3 hexes and give
    // (3, 3). The result need not be a hex that holds any of them.
    return HexPos(static_cast<std::int32_t>(sx / n), static_cast<std::int32_t>(sy / n));
}

HexPos AiControl::NearestObjective(const OobNode* formation) {
    const HexPos centre = OwnUnitsCentre(formation);
    if (centre.IsNone())
        return HexPos();
    HexPos best;
    std::int32_t bestDistance = DistanceGrid::kUnreached;
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            const ObjectiveCell& o = objectives.At(x, y);
            if (o.owner == kNoNation || o.kind == ObjectiveKind::kExit ||
                o.kind == ObjectiveKind::kNone)
                continue;
            const std::int32_t d = HexDistance(centre.x, centre.y, x, y);
            // Strictly nearer, so of equally distant objectives the first in column order stays:
            // (2, 5) wins over (7, 1).
            if (d < bestDistance) {
                bestDistance = d;
                best = HexPos(x, y);
            }
        }
    }
    return best;
}
