#pragma once
// The root layer of the battle object: everything a scenario or a saved battle holds (the
// map, the order of battle, the clock and turn, the per-hex grids with the unit stacks,
// the event lists, the casualty tallies and the allowances), the reader and writer of the
// scenario and battle text, the stack operations and the scheduled events.
//
// The battle object is one object of the most derived class of a single-inheritance chain
// of layers, this one first. Exactly six operations are virtual and shared by every layer
// (LoadData, the destructor, IsHiddenByFog, HexShowsUnits, IsAiSide, Describe). The other
// chains (StartScenario, BeginPhase, ReadBattle, WriteBattle, Reset) are plain functions
// that each layer extends by calling its base explicitly; in particular the reset that
// the header reader runs is always this layer's own.
//
// State that a rule family keeps between calls (refusal texts, the generators that are
// seeded apart from the global one) lives in the battle object as members behind small
// accessors, never in statics, so every battle object (and every test) starts clean. The
// scatter generator below is the first of them.

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/AiWaypoint.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGrid.h"
#include "common/HexMap.h"
#include "common/IlluminationZone.h"
#include "common/ObjectiveCell.h"
#include "common/OrderOfBattle.h"
#include "common/PlacedUnit.h"
#include "common/Random.h"
#include "common/ReinforcementEntry.h"
#include "common/ReleaseEntry.h"
#include "common/String.h"
#include "common/SupportEntry.h"
#include "common/TurnRecord.h"
#include "common/UnitGroup.h"
#include "common/UnitNode.h"
#include "common/WithdrawalEntry.h"

class ScenarioState {
public:
    using Node = UnitStack::Node;

    // Optional rules of a battle (the option flags).
    static constexpr std::uint32_t kOptionalFireResults = 0x1;
    static constexpr std::uint32_t kOptionalAssaultResults = 0x2;
    static constexpr std::uint32_t kHelicopterHovering = 0x4;
    static constexpr std::uint32_t kVehicleFireOver = 0x8;
    static constexpr std::uint32_t kVariableEnding = 0x10;

    // The version of the scenario and battle text that this program writes.
    static constexpr std::int32_t kFileVersion = 7;
    static constexpr std::int32_t kDefaultVisibility = 50;
    // The largest last turn a scenario or battle file may hold.
    static constexpr std::int32_t kMaxLastTurn = 999;
    // The largest smoke or illumination allowance, either way from zero, that a scenario
    // or battle may hold; a file with a larger one is refused as damaged. (A negative
    // allowance is kept as typed in the editor and means none left.)
    static constexpr std::int32_t kMaxAllowance = 9999;
    static constexpr bool IsAllowance(std::int32_t n) {
        return n >= -kMaxAllowance && n <= kMaxAllowance;
    }

    // Loss kinds of the tallies: index kind * 2 + side.
    enum LossKind { kVehicleLoss = 0, kMenLoss = 1, kLeaderLoss = 2, kWeaponLoss = 3 };

    // The order of battle reads the unit database from the data folder.
    ScenarioState();
    // Takes a unit database that has already been read (tools and tests).
    explicit ScenarioState(UnitDatabase database);
    virtual ~ScenarioState();
    ScenarioState(const ScenarioState&) = delete;
    ScenarioState& operator=(const ScenarioState&) = delete;

    // ---- The six shared virtual operations ----------------------------------------------
    // Reloads the map, the order of battle (and, in the next layer, the parameter data)
    // named by the three paths, and resizes the per-hex data. An empty path keeps what is
    // loaded and counts as success.
    virtual bool LoadData();
    // Whether the units of a side are shown to the other side only where spotted.
    virtual bool IsHiddenByFog(std::int32_t side) const;
    // Whether the hex shows units to the player.
    virtual bool HexShowsUnits(std::int32_t x, std::int32_t y) const;
    // Whether the computer controls the side.
    virtual bool IsAiSide(std::int32_t side) const;
    // A one-line caption of the battle state.
    virtual void Describe(String& out) const;

    // ---- Chains --------------------------------------------------------------------------
    // Reads a scenario as a battle: the version becomes 7, the option flags are the given
    // ones, the exited and eliminated lists start empty, and with the variable ending the
    // final turn is drawn.
    bool StartScenario(std::istream& in, std::uint32_t options);
    // The texts of the arrivals, releases and withdrawals of the phase that begins.
    void BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                    std::vector<std::int32_t>& released, HexList& hexes);
    bool ReadBattle(std::istream& in) { return Read(in, true); }
    bool WriteBattle(std::ostream& out) const { return Write(out); }
    // Empties the battle; the map, the order of battle, the paths and the leaders-on-top
    // setting are kept.
    void Reset();

    // ---- Grids ----------------------------------------------------------------------------
    // Reshapes every grid to the map and clears it.
    void SizeGrids();
    // Frees every stack and sets every grid element to its empty value.
    void ClearGrids();
    std::int32_t Width() const { return map.Width(); }
    std::int32_t Height() const { return map.Height(); }
    bool OnMap(std::int32_t x, std::int32_t y) const { return stacks.Contains(x, y); }
    bool OnMap(const HexPos& h) const { return OnMap(h.x, h.y); }
    UnitStack& StackAt(std::int32_t x, std::int32_t y) { return stacks.At(x, y); }
    const UnitStack& StackAt(std::int32_t x, std::int32_t y) const { return stacks.At(x, y); }
    // The sighting value of a side (0 or 1): 0 unseen, 1 seen, 2 spotted.
    std::int32_t& SightingAt(std::int32_t side, std::int32_t x, std::int32_t y) {
        return sighting[side].At(x, y);
    }
    std::int32_t SightingAt(std::int32_t side, std::int32_t x, std::int32_t y) const {
        return sighting[side].At(x, y);
    }

    // ---- The scenario and battle text --------------------------------------------------
    // Reads header and records. With raiseVersion the file version becomes 7 after a
    // successful read. A failed read leaves the state as far as it got.
    bool Read(std::istream& in, bool raiseVersion);
    // Why the last read failed, for the user: the line where the reader stopped and what it
    // read there ("line 57, a unit record"), or the data file it could not read; empty
    // after a read that succeeded.
    const std::string& ReadFailure() const { return readFailure_; }
    // How the records of the last read that got past the header ended: at the end record
    // "0", at the end of the stream, or at text that is no tag. The reader takes the last
    // two as the end as well; the scenario editor holds such a file damaged. Empty when the
    // read ended at the end record, failed, or took over another battle object's read;
    // otherwise "line N, ..." naming where.
    const std::string& RecordsUnended() const { return recordsUnended_; }
    // Writes header and records in the layout of version 7; true when the stream is good.
    bool Write(std::ostream& out) const;
    bool ReadHeader(std::istream& in);
    bool WriteHeader(std::ostream& out) const;
    // One record of a tag; false when the record fails the read.
    // `why`, when given, is told what of the record the reader refused where it knows (an id
    // that names no unit or formation of the order of battle).
    bool ReadRecord(std::istream& in, std::int32_t tag, std::string* why = nullptr);
    void WriteRecords(std::ostream& out) const;

    // Whether this battle could take what `read` read (its last ReadBattle succeeded and
    // nothing changed it since) in place of reading the same text: the same folders, equal
    // unit databases, and all three data paths named, so that nothing that `read` held
    // before its read is left in what it read.
    bool CanAdoptRead(const ScenarioState& read) const;

    // Reads a scenario or battle file; its folder becomes the first place where the data
    // paths are looked for.
    bool ReadFile(const std::string& path, bool raiseVersion);
    bool StartScenarioFile(const std::string& path, std::uint32_t options);
    // Writes a battle to a temporary file beside the target and renames it over the
    // target, so a failed save leaves the previous file as it was.
    bool WriteFile(const std::string& path) const;

    // Data paths are looked for in the folder of the scenario file first, then in the data
    // folder; both default to the current folder.
    void SetScenarioFolder(const std::string& folder) { scenarioFolder_ = folder; }
    void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
    const std::string& ScenarioFolder() const { return scenarioFolder_; }
    const std::string& DataFolder() const { return dataFolder_; }
    std::string ResolveDataPath(const String& path) const;

    // ---- Hex queries -------------------------------------------------------------------
    std::int32_t HexOwnerNation(std::int32_t x, std::int32_t y) const;
    std::int32_t HexOwnerSide(std::int32_t x, std::int32_t y) const {
        return NationSide(HexOwnerNation(x, y));
    }
    bool HexHasUnits(std::int32_t x, std::int32_t y) const { return !StackAt(x, y).IsEmpty(); }
    // The first stack from `from` on, before `end`, that holds units; `end` when none does.
    // For the walks along a column of the stack grid (which keeps a column's hexes one
    // after another) over the many empty hexes of a map: four stacks at a time.
    static const UnitStack* FirstOccupied(const UnitStack* from, const UnitStack* end) {
        const auto bits = [](const UnitStack& s) {
            return reinterpret_cast<std::uintptr_t>(s.Head());
        };
        for (; end - from >= 4; from += 4)
            if ((bits(from[0]) | bits(from[1]) | bits(from[2]) | bits(from[3])) != 0)
                break;
        while (from != end && from->IsEmpty())
            ++from;
        return from;
    }
    bool HexHasGroundOccupants(std::int32_t x, std::int32_t y) const;
    bool MayShowHexContents(std::int32_t x, std::int32_t y) const;
    bool IsHexOfHumanSide(std::int32_t x, std::int32_t y) const;
    std::int32_t EnemyViewOfHex(std::int32_t x, std::int32_t y) const;
    bool HexHasFeature(std::int32_t x, std::int32_t y, std::uint32_t bits) const {
        return (features.At(x, y) & bits) != 0;
    }
    std::uint32_t HexFeatures(std::int32_t x, std::int32_t y) const { return features.At(x, y); }
    void SetHexFeature(std::int32_t x, std::int32_t y, std::uint32_t bits) {
        features.At(x, y) |= bits;
    }
    void ClearHexFeature(std::int32_t x, std::int32_t y, std::uint32_t bits) {
        features.At(x, y) &= ~bits;
    }
    // Some node before it in its stack has a type that can carry its type.
    static bool IsCarried(const Node* node);
    // The nearest vehicle before it is flying.
    static bool IsAboardFlyingVehicle(const Node* node);
    // The 1-based position of the first node of that type (x outer, y inner); 0 when none.
    std::int32_t FindUnitOfType(const OobNode* type, std::int32_t& x, std::int32_t& y) const;

    // The node before a node of a stack, or null for the head.
    static const Node* NodeBefore(const Node* node) {
        return node->prev->next == node ? node->prev : nullptr;
    }
    static Node* NodeBefore(Node* node) { return node->prev->next == node ? node->prev : nullptr; }
    // The node at a 1-based position (0: the last node); null when there is none.
    static Node* NodeAt(UnitStack& stack, std::int32_t position);
    static const Node* NodeAt(const UnitStack& stack, std::int32_t position);
    // The 1-based position of a node in a stack; 0 when it is not there.
    static std::int32_t PositionOf(const UnitStack& stack, const Node* node);
    // The distinct nodes that a selection names, in selection order.
    std::vector<Node*> ResolveSelection(std::int32_t x, std::int32_t y,
                                        const std::int32_t* positions, std::int32_t count);
    std::vector<const Node*> Selection(std::int32_t x, std::int32_t y,
                                       const std::int32_t* positions, std::int32_t count) const;

    // ---- Stack edits ----------------------------------------------------------------------
    void MoveUnits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t* positions, std::int32_t count, bool faceAlongMove);
    void PlaceUnit(const PlacedUnit& unit, std::int32_t x, std::int32_t y);
    void PlaceGroup(UnitGroup& group, std::vector<std::int32_t>& positions, std::int32_t x,
                    std::int32_t y);
    void RemoveUnits(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                     std::int32_t count);
    // Removes a node and the nodes right after it that its type carries.
    void RemoveWithCargo(std::int32_t x, std::int32_t y, Node* node);
    void EliminateUnits(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                        std::int32_t count);
    void EliminateUnit(std::int32_t x, std::int32_t y, Node* node);
    void ExitUnits(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                   std::int32_t count);
    void TurnUnitsClockwise(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                            std::int32_t count);
    void TurnUnitsCounterClockwise(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                   std::int32_t count);
    // The selected units go to the head of the stack in their former relative order
    // (MoveToTop), or to its end with ON GROUND cleared, in selection order (MoveToBottom);
    // the positions are rewritten to the units' new 1-based positions.
    void MoveToTop(std::int32_t x, std::int32_t y, std::int32_t* positions, std::int32_t count);
    void MoveToBottom(std::int32_t x, std::int32_t y, std::int32_t* positions, std::int32_t count);
    // Whether a unit placed right after `placed` joins it in one placement: `placed` can
    // carry it, and in their formation it comes after `placed` with only units `placed`
    // can carry in between. False for nodes without a parent formation.
    static bool IsAttachedFollower(const OobNode* placed, const OobNode* candidate);
    // The hex takes the given stack, objective owner and value; the caller's variables
    // receive the hex's old ones.
    void ExchangeHexState(std::int32_t x, std::int32_t y, UnitStack& stack,
                          std::int32_t& ownerNation, std::int32_t& objectiveValue);
    void UpdateHexControl(std::int32_t x, std::int32_t y);

    // ---- Tallies -------------------------------------------------------------------------
    void TallyVehicleLoss(const PlacedUnit& unit);
    bool TallyMenLoss(PlacedUnit& unit, std::int32_t n);
    void TallyLeaderLoss(PlacedUnit& unit);
    void TallyWeaponLoss(const PlacedUnit& unit);
    bool TallyLoss(PlacedUnit& unit, std::int32_t n);
    void TallyAndEliminate(Node* node, std::int32_t x, std::int32_t y);
    void GetCasualtyTallies(std::int32_t counts[8], std::int32_t points[8]) const;
    // [vehicles, men, leaders, weapons] per order-of-battle node, credited to each unit's
    // node and to every formation above it. Keyed by the node, not by its id: a file sets
    // the ids, and a dense table sized by them could claim gigabytes. A node that no unit
    // credits has no entry (StrengthOf gives it zeros).
    using StrengthRow = std::array<std::int32_t, 4>;
    using StrengthCounts = std::unordered_map<const OobNode*, StrengthRow>;
    void CountStrengthByNode(StrengthCounts& counts) const;
    static StrengthRow StrengthOf(const StrengthCounts& counts, const OobNode* node);

    // ---- Phase change and remote state --------------------------------------------------
    bool NextPhase(std::int32_t firstSide, std::int32_t minutesPerTurn);
    void WriteHexState(std::ostream& out, const HexPos& hex) const;
    // Reads a hex's state into a temporary and changes the hex only when the whole record
    // was read; false when the text cannot be parsed or the hex lies off the map.
    bool ReadHexState(std::istream& in, const HexPos& hex, bool force);
    void WriteTallies(std::ostream& out) const;
    bool ReadTallies(std::istream& in);
    void SetOptionFlags(std::uint32_t flags) { options = flags; }
    bool HasOption(std::uint32_t flag) const { return (options & flag) != 0; }

    // ---- Display sides -------------------------------------------------------------------
    HexsideSet OccupiedSides(std::int32_t x, std::int32_t y) const;
    void AssignDisplaySide(PlacedUnit& unit, std::int32_t x, std::int32_t y) const;
    void AssignDisplaySides(const std::vector<Node*>& nodes, std::int32_t x, std::int32_t y,
                            bool opposite);
    void ResetDisplaySides(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                           std::int32_t count);
    // As ResetDisplaySides, starting from the opposite of each unit's facing.
    void ResetDisplaySidesBackward(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                   std::int32_t count);
    void RecomputeDisplaySides();
    void RecomputeHexDisplaySides(std::int32_t x, std::int32_t y);

    // ---- Scheduled events ----------------------------------------------------------------
    void ArriveReinforcements(String& text, std::vector<std::int32_t>& arrived);
    void ArriveReinforcement(ReinforcementList::Node* entry);
    // The groups waiting to be placed by a side (-1: the side to move).
    ArrivedGroupList& ArrivedGroups(std::int32_t side = -1);
    bool HasArrivedGroups() const;
    void ApplyReleases(String& text, std::vector<std::int32_t>& released, HexList& hexes);
    void ApplyTriggeredReleases(String& text, std::vector<std::int32_t>& released, HexList& hexes);
    bool ReleaseRoll(const ReleaseEntry& entry) const;
    void ReleaseFormations(std::vector<const OobNode*> formations, HexList& hexes);
    void ApplyWithdrawals(String& text, HexList& hexes);
    bool WithdrawFormation(const OobNode* formation, HexList& hexes);
    bool HasWithdrawalsForSideToMove() const;
    // Moves the hex by random steps of the scatter generator; returns the distance moved.
    std::int32_t ScatterEntryHex(HexPos& hex, std::int32_t steps);
    HexsideSet FixedScatterDirection() const;
    bool HasSupportForSideToMove() const;
    std::int32_t RollSupportDelay(const SupportEntry& entry) const;

    bool IsHexLit(std::int32_t x, std::int32_t y) const;
    void AddIllumination(const IlluminationZone& zone);
    bool HasIlluminationAt(std::int32_t x, std::int32_t y) const;

    const AiWaypoint* FirstWaypoint(const OobNode* formation) const;
    const AiWaypoint* NextWaypoint(const AiWaypoint* w) const;
    const AiWaypoint* EarlierWaypoint(const AiWaypoint* w) const;
    void PruneWaypoints();
    // The owner's waypoint with the highest order number (the first in the list among
    // equal numbers); null when the owner has none.
    const AiWaypoint* LatestWaypoint(const OobNode* owner) const;
    // The waypoint editing of a click at (x, y), on the last waypoint there of the owner
    // (of any owner when none is given): its number grows by one when it stays below the
    // owner's next number; with no waypoint there, the owner (when given) gets a new last
    // waypoint at the hex. True when the list changed.
    bool AddOrRaiseWaypoint(const OobNode* owner, std::int32_t x, std::int32_t y);
    // The same waypoint's number drops by one when it stays above the owner's earlier
    // number and above 0; else the waypoint is removed. True when the list changed.
    bool LowerOrRemoveWaypoint(const OobNode* owner, std::int32_t x, std::int32_t y);
    // Removes the waypoints of owners that have no unit on the map, none in a group waiting
    // to enter and none in a scheduled reinforcement: their script would start nowhere.
    void DropStrandedWaypoints();
    // Moves everything on the map by dx columns and dy rows: unit stacks, objective cells,
    // feature words, fortification owners and facings (what comes off the map is lost, and
    // hexes the shift uncovers are left empty); scheduled reinforcements' entry hexes move
    // and are held on the map; waypoints that leave the map are deleted. Sighting and smoke
    // stay where they are. Shifts beyond the map's size are taken as the map's size.
    void ShiftMap(std::int32_t dx, std::int32_t dy);
    // Major defeat, minor defeat, minor victory, major victory.
    void SetVictoryLevels(std::int32_t majorDefeat, std::int32_t minorDefeat,
                          std::int32_t minorVictory, std::int32_t majorVictory) {
        victoryLevels[0] = majorDefeat;
        victoryLevels[1] = minorDefeat;
        victoryLevels[2] = minorVictory;
        victoryLevels[3] = majorVictory;
    }

    // The generator of entry scatter, apart from the global one; seeded from the seed
    // source when first used.
    Random& ScatterRandom();

    // ---- State --------------------------------------------------------------------------
    // Every layer and the views read and change these directly. A member that the battle
    // reader sets also goes into SwapReadState.
    HexMap map{1, 1};
    TurnRecord turn;
    std::int32_t fileVersion = kFileVersion;
    String title;
    String mapPath;
    String oobPath;
    String pdtPath;
    std::uint32_t options = 0;
    std::int32_t victorySide = 0;
    OrderOfBattle oob;

    HexGrid<UnitStack> stacks;
    HexGrid<ObjectiveCell> objectives;
    HexGrid<std::int32_t> sighting[2];
    HexGrid<std::uint32_t> features;
    HexGrid<std::int32_t> fortificationOwner;
    HexGrid<std::int32_t> smoke;
    HexGrid<HexsideSet> fortificationFacing;

    std::int32_t groundConditions = 0;
    ReinforcementList reinforcements;
    ReleaseList releases;
    ArrivedGroupList arrived[2];
    SupportList support;
    WithdrawalList withdrawals;
    ZoneList illumination;
    std::int32_t visibility = kDefaultVisibility;
    // Major defeat, minor defeat, minor victory, major victory.
    std::int32_t victoryLevels[4] = {};
    // Index kind * 2 + side.
    std::int32_t lossCounts[8] = {};
    std::int32_t lossPoints[8] = {};
    UnitList exited;
    UnitList eliminated;
    WaypointList waypoints;
    std::int32_t backgroundSound = 0;
    std::int32_t smokeAllowance[2] = {};
    std::int32_t illuminationAllowance[2] = {};
    std::int32_t berserkLeft = 0;
    bool leadersOnTop = false;

protected:
    // While set, Read takes the battle that this other battle object read (see
    // CanAdoptRead) in place of parsing the stream, and LoadData keeps the map and the order
    // of battle that came with it; every layer's own steps of the read run as usual.
    void SetAdoptedRead(ScenarioState* read) { adoptedRead_ = read; }
    // Records why the read fails; the first reason given holds until the next read.
    void SetReadFailure(std::string why) {
        if (readFailure_.empty())
            readFailure_ = std::move(why);
    }

private:
    // Empties every stack and list whose records point into the order of battle, before
    // the order of battle is read again.
    void DropTypeReferences();
    // Exchanges everything that the battle reader sets (header, data paths, map, order of
    // battle with its unit database, grids, lists, tallies) with another battle object.
    void SwapReadState(ScenarioState& other) noexcept;

    std::string scenarioFolder_;
    std::string dataFolder_;
    std::unique_ptr<Random> scatterRandom_;
    ScenarioState* adoptedRead_ = nullptr;
    std::string readFailure_;
    std::string recordsUnended_;
};
