#pragma once
// The most derived layer of the battle object: the object that the game's frame creates
// and owns. It sets, per side, whether the computer plays it (manual, automatic, automatic
// with fog of war), keeps that setting in battle files (two lines after the battle text),
// ends the chains of the battle object (start of a scenario, begin of a phase, read, write,
// reset, describe), and, when the computer takes a side that has no waypoints and holds no
// objective, gives each platoon of that side a waypoint at the objective nearest to it.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "ai/AiControlLines.h"
#include "ai/AiMovement.h"
#include "common/HexPos.h"
#include "common/String.h"

class AiControl : public AiMovement {
public:
    AiControl();

    // ---- Who plays each side --------------------------------------------------------------
    void SetManual(std::int32_t side);
    void SetAutomatic(std::int32_t side, bool fog);
    void SetAutomaticWithFog(std::int32_t side) { SetAutomatic(side, true); }
    // Sets only the fog flag (the hot-seat and network modes).
    void SetFogOfWar(std::int32_t side, bool fog);
    AiSideControl SideControl(std::int32_t side) const;

    // ---- Chains ---------------------------------------------------------------------------
    // Loads a scenario with the given setting of each side.
    bool StartScenario(std::istream& in, const AiSideControl sides[2], std::uint32_t options);
    void BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                    std::vector<std::int32_t>& released, HexList& redraw);
    // Reads a battle and the two lines of who plays each side; false when either fails.
    bool ReadBattle(std::istream& in, bool raiseVersion);
    // Writes the battle and the two lines; true when the stream is still good.
    bool WriteBattle(std::ostream& out) const;
    // Ends in the state that ReadBattle of the text would give, without parsing it again,
    // when `read` has just read that text with the same raiseVersion (see CanAdoptRead):
    // every layer's own steps of the read run here, on what `read` read. `read` is left
    // holding this battle's former state, fit only to read a battle again. False, and
    // nothing changed, when the read cannot be taken over.
    bool AdoptReadBattle(AiControl& read, bool raiseVersion);
    void Reset();
    void Describe(String& out) const override;

    // The same through files; the file's folder becomes the scenario folder.
    bool StartScenarioFile(const std::string& path, const AiSideControl sides[2],
                           std::uint32_t options);
    bool ReadBattleFile(const std::string& path, bool raiseVersion);
    // Writes beside the target and renames over it, so a failed save keeps the old file.
    bool WriteBattleFile(const std::string& path) const;

    // ---- Waypoints for a side that has none -------------------------------------------
    void AssignObjectives(std::int32_t side);
    // The objective hex nearest to the centre of a formation's units; (-1, -1) when none.
    HexPos NearestObjective(const OobNode* formation);
    // The mean hex of the hexes that hold units of the formation, seen by the enemy or not,
    // with the entry hexes of its arrived units; (-1, -1) when it has none.
    HexPos OwnUnitsCentre(const OobNode* formation);

private:
    void AssignToFormation(const OobNode* node, std::int32_t side);
    void RebuildIfComputerMoves();
};
