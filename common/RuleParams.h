#pragma once
// The second layer of the battle object: the scenario's parameter data and the stack
// queries that every rule asks (stacking, who owns or carries whom in a hex, movement
// allowance, what a unit carries, what a hex holds, which load a weapon has selected).
// The queries only read the battle state.
//
// Vocabulary: a unit is a vehicle, squad or leader node, an item a weapon node. Walking
// back from a node visits the nodes before it, nearest first; walking forward the nodes
// after it. The owner of a node is the nearest unit before it.

#include <cstdint>
#include <string>

#include "common/ParameterData.h"
#include "common/ScenarioState.h"

class RuleParams : public ScenarioState {
public:
    RuleParams() = default;
    explicit RuleParams(UnitDatabase database) : ScenarioState(std::move(database)) {}

    // Reads the map and order of battle, then the parameter data named by its path.
    bool LoadData() override;

    ParameterData params;

    // ---- Stacking ----------------------------------------------------------------------
    std::int32_t UnitStackPoints(const Node* node) const;
    std::int32_t StackPoints(std::int32_t x, std::int32_t y) const;
    std::int32_t LiveStackPoints(std::int32_t x, std::int32_t y) const;
    std::int32_t SelectionStackPoints(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                      std::int32_t count) const;
    bool ExceedsStacking(std::int32_t points, std::int32_t x, std::int32_t y) const;
    // Places a new unit at the end of a hex's stack (with a display side chosen among the
    // hex's units) unless the first rule that applies refuses it: a hex whose combat units
    // are the other side's, a hex other than a map-edge exit over the stacking limit, a
    // flying unit into a hex with a flying aircraft. Returns the refusal's text, "" when
    // placed.
    std::string CheckPlacement(const PlacedUnit& unit, std::int32_t x, std::int32_t y);
    bool WithinRoadStacking(std::int32_t x, std::int32_t y) const;
    std::int32_t HazardPoints(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                              std::int32_t count) const;
    std::int32_t VehicleHazardPoints(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                     std::int32_t count) const;

    // ---- Owners and carriers --------------------------------------------------------------
    static const Node* OwnerOf(const Node* node);
    std::int32_t OwnerCrewPoints(const Node* node) const;
    double OwnerCondition(const Node* node) const;
    bool IsOwnerConcealed(const Node* node) const;
    std::int32_t OwnerSide(const Node* node) const;
    HexsideSet OwnerFacing(const Node* node) const;
    HexsideSet OwnerSlot(const Node* node) const;
    bool IsOwnerBerserk(const Node* node) const;
    double OwnerStateFactor(const Node* node) const;
    double OwnerStateFactorSevere(const Node* node) const;
    bool OwnerIsSteady(const Node* node) const;
    bool IsWeaponManned(const Node* node) const;
    static const Node* CarrierOf(const Node* node);
    bool IsCarriedVehicle(const Node* node) const;
    bool IsRider(const Node* node) const;
    bool RidesCarriedVehicle(const Node* node) const;
    bool IsAirborne(const Node* node) const;
    bool IsUnembarked(const Node* node) const;
    bool InStaticVehicle(const Node* node) const;
    bool RidesDivingVehicle(const Node* node) const;
    HexsideSet CarrierFacing(const Node* node) const;
    HexsideSet SelectionCarrierFacing(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                      std::int32_t count) const;
    // Whether a firing node may fire over its own side's men lying on the ground: the
    // "Vehicle Fire Over" rule is on and the node is a vehicle or rides one.
    bool RiderMayFire(const Node* node) const;

    // ---- Carried items -------------------------------------------------------------------
    std::int32_t AttachedWeaponCount(const Node* node) const;
    double CarriedWeight(const Node* node) const;
    std::int32_t HeavyWeight(const Node* node) const;
    std::int32_t LightWeaponCount(const Node* node) const;
    std::int32_t LightWeaponCountOf(const Node* node) const;
    std::int32_t CarryCapacity(const Node* node) const;
    std::int32_t CarriedLoad(const Node* node) const;
    std::int32_t SpareCapacity(const Node* node) const;
    double OverloadFactor(const Node* node) const;
    bool CarriesHeavyWeapon(const Node* node) const;
    bool CarriesChargeWeapon(const Node* node) const;
    bool HasCrewedGun(const Node* node) const;
    bool IsLoaded(const Node* node) const;
    bool HasPassengers(const Node* node) const;
    bool IsLoadedTransport(const Node* node) const;
    bool VehicleHasSetupWeapon(const Node* node) const;
    bool HasLadder(const Node* node) const;
    bool HasDropGear(const Node* node) const;
    bool HasSnowGear(const Node* node) const;
    double SnowMoveFactor(const Node* node) const;
    std::int32_t SpecialLoadPoints(const Node* node, bool groundTargets) const;
    bool HexHasSpecialLoad(std::int32_t x, std::int32_t y) const;

    // ---- Unit values ----------------------------------------------------------------------
    std::int32_t CrewPoints(const Node* node) const;
    std::int32_t EffectiveMorale(const Node* node) const;
    std::int32_t MoveAllowance(const Node* node) const;
    bool IsHovering(const Node* node) const;
    bool IsHoldingFire(const Node* node) const;
    bool IsCrewedWeapon(const Node* node) const;
    bool IsHiddenUnit(const Node* node) const;
    bool IsUnitKnown(const Node* node, std::int32_t x, std::int32_t y) const;
    bool IsHardTarget(const OobNode* type, std::int32_t x, std::int32_t y) const;
    bool InOwnFortification(const OobNode* type, std::int32_t x, std::int32_t y) const;
    bool IsEntrenched(const OobNode* type, std::int32_t x, std::int32_t y) const;

    // ---- Hex tests ------------------------------------------------------------------------
    bool IsExitHex(std::int32_t x, std::int32_t y) const;
    bool HexHasUnitOf(std::int32_t x, std::int32_t y, const OobNode* formation) const;
    std::int32_t SquadCount(std::int32_t x, std::int32_t y, const OobNode* formation) const;
    std::int32_t SideAt(const OobNode* type, std::int32_t x, std::int32_t y) const;
    bool IsRoadMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    bool IsHighTerrain(std::int32_t x, std::int32_t y) const;
    bool IsConcealingTerrain(std::int32_t x, std::int32_t y) const;
    bool HexHasCombatUnits(std::int32_t x, std::int32_t y) const;
    bool HexHasGroundUnits(std::int32_t x, std::int32_t y) const;
    bool HexHasLiveTargets(std::int32_t x, std::int32_t y) const;
    bool HexHasLiveVehicle(std::int32_t x, std::int32_t y) const;
    bool HexHasLiveAircraft(std::int32_t x, std::int32_t y) const;
    bool HexHasFlyingAircraft(std::int32_t x, std::int32_t y) const;
    bool HexHasVisibleStack(std::int32_t x, std::int32_t y) const;
    bool HexHasSuppressed(std::int32_t x, std::int32_t y) const;
    bool HexHasBerserk(std::int32_t x, std::int32_t y) const;
    bool HexHasDestroyed(std::int32_t x, std::int32_t y) const;
    bool HexHasKnownUnit(std::int32_t x, std::int32_t y) const;
    bool AdjacentBerserk(std::int32_t x, std::int32_t y) const;
    bool AdjacentMarkedVehicle(std::int32_t x, std::int32_t y) const;
    bool HexHasSetupWeapon(std::int32_t x, std::int32_t y) const;
    bool HexHasWeaponSetUp(std::int32_t x, std::int32_t y) const;
    bool AllowsIndirectFire(std::int32_t x, std::int32_t y) const;
    bool IsOwnObjective(std::int32_t x, std::int32_t y) const;
    bool BridgeVehicleFaces(std::int32_t x, std::int32_t y, HexsideSet d) const;
    bool HasBridgeVehicleAlong(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) const;
    // Side -1 means the side to move.
    std::int32_t NearestEnemyDistance(std::int32_t x, std::int32_t y, std::int32_t side) const;
    std::int32_t AirStatus(const Node* node, std::int32_t x, std::int32_t y) const;
    std::int32_t AirStatusBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) const;
    std::int32_t AirStatusOf(const Node* a, const Node* b) const;

    // ---- Counter positions ----------------------------------------------------------------
    std::int32_t ShownCounterCount(std::int32_t x, std::int32_t y) const;
    const Node* ShownCounterAt(std::int32_t x, std::int32_t y, std::int32_t n) const;

    // ---- Loads -----------------------------------------------------------------------------
    static const LoadRecord* CurrentLoad(const Node* node);
    static const WeaponRecord* WeaponOfType(const OobNode* type, std::int32_t m);
    static const LoadRecord* LoadOfWeapon(const OobNode* type, std::int32_t m, std::int32_t n);
};
