#pragma once
// The computer opponent's movement: each call of NextMove makes at most one move for the
// side to move (a berserk charge, the placement of one arrived group, or the move of one
// stack's selection along a path) and reports what the frame must show. The decision for
// each unit is a fixed tree of rules by the unit's kind and state, tried in eight scan
// passes that visit the map in the eight scan orders. The handlers of transports, boats,
// helicopters, gliders and units leaving the map are in AiMovementTransport.cpp.
//
// Two status bits belong to the computer: AiDone (the unit has finished moving in this
// phase; cleared on every unit when the last pass ends) and AiLeaving (the unit heads off
// the map; never cleared).

#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

#include "ai/AiFire.h"
#include "ai/FirstWaypointIndex.h"
#include "common/AiWaypoint.h"
#include "common/HexPos.h"
#include "common/PlacedUnit.h"
#include "common/String.h"

class AiMovement : public AiFire {
public:
    static constexpr std::uint32_t kAiDone = UnitStatus::kAiMarkA;
    static constexpr std::uint32_t kAiLeaving = UnitStatus::kAiMarkB;
    // Room of a selection; stacks with more units are not moved by the computer.
    static constexpr int kMaxSelection = 128;
    static constexpr std::int32_t kPassCount = 8;

    AiMovement() = default;

    // ---- Chains ---------------------------------------------------------------------------
    bool StartScenario(std::istream& in, std::uint32_t options);
    bool ReadBattle(std::istream& in, bool raiseVersion);
    void BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                    std::vector<std::int32_t>& released, HexList& redraw);

    // One move of the side to move; false when every pass has run without one. `positions`
    // needs room for kMaxSelection entries; the path's first hex is the start.
    bool NextMove(HexList& path, int* positions, int& count, bool& charge, bool& enemyEntry,
                  bool& tunnel, std::int32_t& rally, HexList& redraw);

    // ---- Scan cursor --------------------------------------------------------------------
    // Looks at the stack in (x, y) again on the next call, then resumes where the scan was.
    void JumpScanCursor(std::int32_t x, std::int32_t y);
    void AdvanceScanCursor();

    // ---- Shared steps -------------------------------------------------------------------
    bool WalkPath(HexList& path, int* positions, int& count, const HexPos& from, const HexPos& to);
    // A path that reaches `to`: the greedy search, then the one with retries. False (and an
    // empty path) when neither reaches it.
    bool SearchPath(HexList& path, const int* positions, int count, const HexPos& from,
                    const HexPos& to);
    // Among the hexes of the box of radius 5 around t that suit, the one with the smallest
    // HexDistance((x, y), h) + 2 x HexDistance(h, t), ties by an equal-chance choice; t when
    // none suits.
    HexPos NearestSuitableAround(std::int32_t x, std::int32_t y, const HexPos& t,
                                 const std::function<bool(const HexPos&)>& suits);
    void FinishMove(HexList& path, int* positions, int count);
    // The first waypoint of the unit's formation, else of the formations above it.
    const AiWaypoint* FormationWaypoint(const OobNode* type) const;
    // FirstWaypoint, answered from the index while a move is being decided (no step of a
    // move edits the waypoints).
    const AiWaypoint* FirstWaypointOf(const OobNode* formation) const {
        return firstWaypoints_.IsBuilt() ? firstWaypoints_.Find(formation)
                                         : FirstWaypoint(formation);
    }
    bool FaceEnemy(std::int32_t x, std::int32_t y, const int* positions, int count);
    bool RotateToward(std::int32_t x, std::int32_t y, int position, HexsideSet direction);
    bool GoToGroundIfSeen(std::int32_t x, std::int32_t y, const int* positions, int count);
    // Whether the stack in (x, y) may leave its hex.
    bool MayAct(std::int32_t x, std::int32_t y) const;

    // ---- Transport and aircraft ---------------------------------------------------------
    bool UnloadWhereStanding(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                             int& count);
    bool UnloadAtEnd(std::int32_t x, std::int32_t y, HexPos& riders, int* positions, int& count);
    bool AirborneWaypointMoves(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                               int& count);
    bool HelicopterFreeFlight(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                              int& count);
    bool LeaveMap(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool StepAwayFromEnemy(std::int32_t x, std::int32_t y, HexPos& out);

    // ---- State --------------------------------------------------------------------------
    HexPos resumeCursor;
    std::int32_t pass = 0;
    std::uint8_t chargeAllowed = 1;
    std::uint8_t chargeMade = 0;
    std::uint8_t tunnelMove = 0;
    std::int32_t rallyNation = -1;
    // The 1-based position among the side's arrived groups that the group the last
    // NextMove placed had (0: it placed none); the group is gone from the list.
    std::int32_t placedGroup = 0;

private:
    using Walk = std::vector<int>;

    // The first waypoints of the formations, for the length of one NextMove.
    FirstWaypointIndex firstWaypoints_;

    void StartOfMovement();
    // Clears the marks of moved units; the hexes that held one are appended to changed, so
    // that the other machines receive them.
    void ClearDoneMarks(HexList& changed);
    bool SpecialCharge(HexList& path, int* positions, int& count, HexList& redraw);
    bool PlaceArrival(HexList& path, int* positions, int& count, bool& enemyEntry, HexList& redraw);
    bool DecideUnit(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool MayEnter(const Node* unit, std::int32_t x, std::int32_t y, const HexPos& t) const;
    bool MoveToWaypoint(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool MovePinned(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool MoveDemoralized(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool StepToNeighbour(HexList& path, std::int32_t x, std::int32_t y, const HexPos& n,
                         int* positions, int& count);
    bool InOwnCave(std::int32_t x, std::int32_t y) const;
    bool BerserkAdvance(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool ObjectiveGrab(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool WorthTaking(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    bool MoveLeader(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    // Adds to the selection the units of the hex that pass the test, ascending.
    template <class Test>
    void AddToSelection(std::int32_t x, std::int32_t y, int* positions, int& count, Test test);
    bool StandUp(std::int32_t x, std::int32_t y, const int* positions, int count);
    // Toggles the ground mode of the selected unit of each type (only those on the ground
    // when asked); true when any changed.
    bool ToggleGroundOfTypes(std::int32_t x, std::int32_t y, const int* positions, int count,
                             const std::vector<const UnitNode*>& types, bool onlyOnGround);
    // Mines and opportunity fire at a hex, both evaluated; true when either strikes.
    bool CheckHazards(std::int32_t x, std::int32_t y, const int* positions, int count);
    void MarkDone(std::int32_t x, std::int32_t y, const int* positions, int count);
    // Marks done the selected unit of the type in h (a unit that moved on and whose position
    // may have changed).
    void MarkDoneByType(const HexPos& h, const int* positions, int count, const UnitNode* type);
    bool IsExitObjectiveOfSide(std::int32_t x, std::int32_t y) const;
    // The selected position in (x, y) of a unit of the type; 0 when none.
    int FindSelected(std::int32_t x, std::int32_t y, const int* positions, int count,
                     const UnitNode* type) const;

    // Transport and aircraft helpers.
    bool ShouldUnload(const Node* unit, std::int32_t x, std::int32_t y) const;
    bool FaceLanding(std::int32_t x, std::int32_t y, int position, bool& rotated);
    bool FlyToWaypoint(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool LandAtWaypoint(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    bool UnloadOnGround(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count);
    // Flies the selection toward t; false when no path reaches it or no step was made.
    bool FlyPath(HexList& path, std::int32_t x, std::int32_t y, const HexPos& t, int* positions,
                 int& count, HexPos& reached);
    // The hex near t (within 5) that suits an aircraft, t itself when it suits.
    HexPos AirTarget(const Node* unit, std::int32_t x, std::int32_t y, const HexPos& t,
                     bool landing);
    bool SuitsAircraft(const Node* unit, std::int32_t x, std::int32_t y, const HexPos& h,
                       bool landing) const;
    bool TakeOff(std::int32_t x, std::int32_t y, int position);
    bool EnemyAhead(std::int32_t x, std::int32_t y, HexsideSet facing) const;
    bool TakeFiringPosition(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                            int& count);
    bool CloseIn(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count,
                 bool& acted);
    bool KeepDistance(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count,
                      bool& acted);
    bool SeenEnemyHex(std::int32_t x, std::int32_t y) const;
};
