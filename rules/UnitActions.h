#pragma once
// Commands that change units without combat, and the movement order.
//
// Selections are arrays of 1-based positions in one hex's stack with a count passed by
// reference; position 0 stands for the last unit. The functions that complete a selection
// (ExpandSelection and the commands that call it) rewrite the array in place, so the
// caller's array must have room for every unit of the stack.
//
// Every refusal leaves its text in ActionMessage(); the command wrappers return it as their
// result, an empty text meaning success. Movement points are integers; a unit is never
// charged past its allowance.

#include <cstdint>
#include <vector>

#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/String.h"
#include "common/VehicleRecord.h"
#include "rules/CombatDamage.h"
#include "rules/HexsideCrossings.h"

class UnitActions : public CombatDamage {
public:
    using StackNode = ScenarioState::Node;

    UnitActions();

    // The text of the last refusal of this layer's checks; success leaves it unchanged.
    const char* ActionMessage() const { return actionMessage_; }

    // The ground toggle itself, without costs or checks (the scenario editor's command):
    // units on the ground rise, men and aircraft that do not ride go to ground.
    void ApplyToggleGround(std::int32_t x, std::int32_t y, const std::vector<StackNode*>& units);

    // ---- Movement -----------------------------------------------------------------------

    // The player's move of the selected units of (x1, y1) into the adjacent (x2, y2).
    void MoveUnits(String& result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, int* positions, int& count);
    using ScenarioState::MoveUnits;

    // Completes the selection, checks and carries out the move.
    bool TryMoveUnits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      int* positions, int& count);
    // The whole validity test of a move, without changing the battle (except that a refusal
    // for enemy units in the target reveals them, and notes the hex: TakeRevealedHexes).
    bool CanMoveUnits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      const int* positions, int count);

    // What the movement costs read of the moving unit itself, worked out once: a search
    // that costs many steps of one mover keeps them while the mover stays the same (but for
    // its facing, which each step reads from the node).
    struct MoverTraits {
        const VehicleRecord* record = nullptr;
        bool vehicle = false;
        bool man = false;
        bool flying = false;
        std::int32_t side = -1;
        int conditionsPercent = 0;
        int allowance = 0;
        bool Has(std::uint32_t vehicleFlags) const {
            return record && record->HasFlag(vehicleFlags);
        }
    };
    MoverTraits TraitsOf(const StackNode* unit) const;

    // The cost of one unit entering the adjacent hex; 0 means refused (ActionMessage set).
    // `points` are the stack points of the moving selection, `factor` the snow and overload
    // factor, `externalRiders` whether the unit carries riders outside.
    int MoveCost(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2, int count, int points, double factor, bool externalRiders);
    int HexMoveCost(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2, int count, int points, double factor, bool externalRiders);
    // The same with the unit's traits (TraitsOf) worked out before.
    int MoveCost(const MoverTraits& traits, const StackNode* unit, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2, int count, int points, double factor,
                 bool externalRiders);
    int HexMoveCost(const MoverTraits& traits, const StackNode* unit, std::int32_t x1,
                    std::int32_t y1, std::int32_t x2, std::int32_t y2, int count, int points,
                    double factor, bool externalRiders);

    // The movement a move of the selected units of (x1, y1) into the adjacent (x2, y2)
    // charges them, as TryMoveUnits does, but without the breakdown roll or any other draw:
    // for whoever checks a move it did not make itself.
    void ChargeMoveCosts(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         const int* positions, int count) {
        SpendMovement(x1, y1, x2, y2, positions, count, false);
    }

    // The move between two fortified hexes of the side to move; false without a text.
    bool TunnelMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    int* positions, int& count);

    // Completes a selection with the carriers of selected riders and what selected units
    // carry; drops destroyed units and, unless kept, weapons without crew. Positions that
    // are repeated or lie outside the stack are dropped.
    void ExpandSelection(std::int32_t x, std::int32_t y, int* positions, int& count,
                         bool keepCrewlessWeapons);
    // Adds what the selected carried units carry (the forward part of ExpandSelection).
    void AddCargo(std::int32_t x, std::int32_t y, int* positions, int& count);

    // Clears concealment of every unit of a hex.
    void RevealHex(std::int32_t x, std::int32_t y);
    // The hexes whose units a refused move revealed since they were last taken, each once,
    // appended to `into`. That refusal is the one that changes the battle, and no move
    // message carries it: whoever sends a command's changes to other machines takes these
    // after it (a computer's probe of its neighbours reveals them too) and sends them.
    void TakeRevealedHexes(HexList& into);
    // Forgets them (a battle was loaded).
    void ForgetRevealedHexes() { revealedByRefusal_.clear(); }
    // Destroys the towed and fixed guns of the other side in a hex.
    void CaptureGuns(std::int32_t x, std::int32_t y);

    // Movement cost parts, shared with movement paths and the assault.
    int TerrainCost(const StackNode* unit, std::int32_t x, std::int32_t y) const;
    int ConditionsPercent(const StackNode* unit) const;
    int HexsideCost(const StackNode* unit, int layer, std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2) const;
    bool IsGrappledCliff(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    bool CrossesHexsideLayer(int layer, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) const;
    // Every layer a step crosses at once (bit n for layer n): the same answers as
    // CrossesHexsideLayer for each layer, for the cost of a step.
    std::uint32_t CrossedHexsideLayers(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2) const;
    bool CanUseRoad(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2, int count, int points) const;
    int RoadMoveCost(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2) const;

    // ---- Unit actions -------------------------------------------------------------------

    void TurnClockwise(String& result, std::int32_t x, std::int32_t y, int* positions, int& count);
    void TurnCounterclockwise(String& result, std::int32_t x, std::int32_t y, int* positions,
                              int& count);
    bool RotateClockwise(std::int32_t x, std::int32_t y, const int* positions, int count);
    bool RotateCounterclockwise(std::int32_t x, std::int32_t y, const int* positions, int count);
    bool CanTurnUnits(std::int32_t x, std::int32_t y, const int* positions, int count);
    void SpendTurnCost(std::int32_t x, std::int32_t y, const int* positions, int count);

    void RemoveUnits(String& result, std::int32_t x, std::int32_t y, int* positions, int& count);
    using ScenarioState::RemoveUnits;
    bool TryRemoveUnits(std::int32_t x, std::int32_t y, int* positions, int& count);

    // `wentUp` is set when some selected unit was on the ground before the toggle or is an
    // aircraft (the frame picks the sound by it).
    void ToggleGround(String& result, std::int32_t x, std::int32_t y, int* positions, int& count);
    // The same, handing the flag to the caller (false after a refusal).
    void ToggleGround(String& result, std::int32_t x, std::int32_t y, int* positions, int& count,
                      bool& wentUp);
    bool TryToggleGround(std::int32_t x, std::int32_t y, int* positions, int& count, bool& wentUp);

    void LoadUnits(String& result, std::int32_t x, std::int32_t y, int* positions, int& count);
    // On success the selection holds carrier, passenger pairs (only the passenger for
    // passengers beyond the carriers).
    bool TryLoadUnits(std::int32_t x, std::int32_t y, int* positions, int& count);
    void UnloadUnits(String& result, std::int32_t x, std::int32_t y, int* positions, int& count);
    // The same, giving the hex the units went to (the hex itself after a refusal).
    void UnloadUnits(String& result, std::int32_t x, std::int32_t y, int* positions, int& count,
                     HexPos& destination);
    // `target` receives the hex the units were unloaded into.
    bool TryUnloadUnits(std::int32_t x, std::int32_t y, int* positions, int& count, HexPos& target);

    // Places an arrived group at its (scattered) entry hex. `hex` receives the entry hex,
    // `pushed` tells whether enemy units were evicted from it, `redraw` collects the hexes
    // that changed besides it.
    void PlaceEntry(String& result, UnitGroup& group, int* positions, int& count, HexPos& hex,
                    bool& pushed, HexList& redraw);
    bool TryPlaceEntry(UnitGroup& group, int* positions, int& count, HexPos& hex, bool& pushed,
                       HexList& redraw);
    // Pushes every unit but unmanned weapons out of a hex into the neighbour farthest from
    // the enemy, or eliminates them when no neighbour accepts them.
    void EvictFromHex(std::int32_t x, std::int32_t y, HexList& redraw);

    // The remote-control rule for vehicles and their weapons.
    bool HasRemoteControl(const StackNode* vehicle, std::int32_t x, std::int32_t y,
                          bool withLineOfSight);
    bool LacksRemoteControl(const StackNode* weapon, std::int32_t x, std::int32_t y);

    // The unit whose sound and remote message stand for a moving selection, or null.
    const StackNode* RepresentativeUnit(std::int32_t x, std::int32_t y, const int* positions,
                                        int count, bool menAndAircraftOnly) const;

protected:
    // Keeps the text of a refusal; always returns false (and 0 where a cost is asked).
    bool Refuse(const char* text) {
        actionMessage_ = text;
        return false;
    }
    // The side of a hex's occupants (-1 for an empty hex) and of a unit's nation.
    std::int32_t SideOfHex(std::int32_t x, std::int32_t y) const;
    std::int32_t SideOfUnit(const StackNode* unit) const;
    // The node at a 1-based position (0 the last); null outside the stack.
    StackNode* NodeAtPosition(std::int32_t x, std::int32_t y, int position) const;
    // The 1-based position of a node in its hex; 0 when it is not there.
    int PositionIn(std::int32_t x, std::int32_t y, const StackNode* node) const;
    // The distinct nodes a selection names, resolved once, in selection order.
    void SelectedNodes(std::int32_t x, std::int32_t y, const int* positions, int count,
                       std::vector<StackNode*>& nodes);
    // Rule queries answer with read-only nodes of stacks this object owns.
    static StackNode* Mutable(const StackNode* node) { return const_cast<StackNode*>(node); }
    // Charges movement points, capped at the unit's allowance.
    void ChargeMovement(StackNode* unit, int cost);
    // Whether the unit's own state lets it move at all (fixed, immobile, landed aircraft).
    bool CanUnitMove(const StackNode* unit);
    bool HovererOption() const;
    // The neighbour of (x, y), tried from N clockwise, that the selected units may move to
    // and that lies farthest from the enemy of `side`; ties are broken at random with equal
    // chance (a generator of its own, seeded from the seed source). None when no neighbour
    // is open to them.
    HexPos SafestNeighbour(std::int32_t x, std::int32_t y, const int* positions, int count,
                           std::int32_t side);

private:
    void TurnCommand(String& result, std::int32_t x, std::int32_t y, int* positions, int& count,
                     bool clockwise);
    bool CanUnitEnter(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2, int count, int points, double factor, bool externalRiders);
    // The nodes of a move's selection and, for each, whether it moves by its own means:
    // riding nothing, or leaving a carrier that stays behind. Returns the move's stack
    // points, counting the units that leave their carriers.
    int SelfMovingUnits(std::int32_t x, std::int32_t y, const int* positions, int count,
                        std::vector<StackNode*>& nodes, std::vector<bool>& ownMeans);
    // What several cost parts of one step ask about it, worked out once for the step: its
    // direction, the layers it crosses and roads it follows (StepLayers), the terrain of the
    // hex it enters under the ground conditions and, when first asked, whether a bridge
    // vehicle spans it (HasBridgeVehicleAlong).
    struct StepFacts {
        std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        HexsideSet d;
        std::uint32_t layers = 0;
        std::int32_t terrain = 0;
        mutable int bridge = -1; // -1 not asked yet
    };
    StepFacts FactsOf(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    bool BridgeAlong(const StepFacts& step) const;
    // False when refused; `cost` may be 0 (charged as 1 later).
    bool TerrainMoveCost(const MoverTraits& traits, const StackNode* unit, const StepFacts& step,
                         int& cost);
    // The layers a step in direction d crosses and, above them, the roads it follows
    // (HexsideCrossings).
    std::uint32_t StepLayers(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             HexsideSet d) const;
    // The cost parts of the public functions, with the unit's traits (and the hex's terrain
    // under the ground conditions) worked out before.
    int TerrainCost(const MoverTraits& traits, const StackNode* unit, std::int32_t x,
                    std::int32_t y, std::int32_t terrain) const;
    int HexsideCost(const MoverTraits& traits, const StackNode* unit, int layer, std::int32_t x1,
                    std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    bool CanUseRoad(const MoverTraits& traits, const StackNode* unit, const StepFacts& step,
                    int count, int points) const;
    int RoadMoveCost(const MoverTraits& traits, const StackNode* unit, const StepFacts& step) const;
    // With `roll` the breakdown roll follows each charge.
    void SpendMovement(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       const int* positions, int count, bool roll = true);
    void SpendUnitMovement(StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2, int count, int points, double factor,
                           bool externalRiders, bool roll);
    void ImmobilisationRoll(StackNode* unit, std::int32_t x2, std::int32_t y2, int cost);
    void PinInObstacles(std::int32_t x, std::int32_t y, const int* positions, int count);

    int ToggleCost(const StackNode* unit) const;

    struct Boarding {
        StackNode* passenger = nullptr;
        StackNode* carrier = nullptr;
        int cost = 0;
        int piecesThatFit = -1; // weapons only: -1 the whole group
    };
    bool SplitPassengersAndCarriers(std::int32_t x, std::int32_t y, const int* positions, int count,
                                    std::vector<StackNode*>& passengers,
                                    std::vector<StackNode*>& carriers);
    int LoadCost(const StackNode* passenger, const StackNode* carrier) const;
    bool HasRoomFor(const StackNode* carrier, int men, int loaded) const;
    void RestackLoaded(std::int32_t x, std::int32_t y, std::vector<Boarding>& boardings);
    void ChargeLoading(const std::vector<Boarding>& boardings);
    int UnloadCost(const StackNode* unit) const;
    void RestackUnloaded(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty,
                         std::vector<StackNode*>& units);

    void SecureEntryArea(std::int32_t x, std::int32_t y, int radius, HexList& redraw, bool& pushed);
    bool DemoraliseSquads(std::int32_t x, std::int32_t y);
    void MarkPlaced(std::int32_t x, std::int32_t y, const int* positions, int count);

    const char* actionMessage_ = "";
    // The hexes that refused moves revealed, not yet taken.
    std::vector<HexPos> revealedByRefusal_;
    // What CrossedHexsideLayers has worked out for the current map and ground conditions.
    mutable HexsideCrossings crossings_;
};
