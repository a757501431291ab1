#pragma once
// The numeric rule parameters of a scenario, read from a "*.pdt" file over the defaults:
// stacking limits, movement allowances and costs per terrain, hexside layer and ground
// condition, the loss ranges of fire, attack and defence, protection values and a few
// heights and factors. The rules read the values by index.

#include <array>
#include <cstdint>
#include <istream>

// Indices of the parameter values. Blocks give their first index: terrain blocks hold 22
// values (terrain codes 0..21), hexside blocks 20 (layers 0..19), condition blocks 5
// (0 Normal, 1 Soft, 2 Mud, 3 Snow, 4 Frozen).
namespace Param {
constexpr int kVersion = 0;
constexpr int kStackingMax = 1;       // men per hex
constexpr int kRoadStacking = 2;      // men
constexpr int kInfantryAllowance = 3; // MP per turn
constexpr int kElevationCost = 4;     // MP per 10 metres climbed
constexpr int kFromGroundCost = 5;
constexpr int kFlyingMoveCost = 6;
constexpr int kNavalMoveCost = 7;
constexpr int kTurnDelta = 8; // minutes of game time per turn
constexpr int kFireLow = 9;
constexpr int kFireHigh = 10;
constexpr int kAttackLow = 11;
constexpr int kAttackHigh = 12;
constexpr int kDefendLow = 13;
constexpr int kDefendHigh = 14;
constexpr int kTerrainHeight = 15;        // metres, per terrain
constexpr int kInfantryTerrainCost = 37;  // MP, per terrain
constexpr int kWheeledTerrainCost = 59;   // MP, per terrain
constexpr int kTrackedTerrainCost = 81;   // MP, per terrain
constexpr int kInfantryHexsideCost = 103; // MP, per hexside layer
constexpr int kWheeledHexsideCost = 123;  // MP, per hexside layer
constexpr int kTrackedHexsideCost = 143;  // MP, per hexside layer
constexpr int kInfantryConditions = 163;  // percent, per ground condition
constexpr int kTrackedConditions = 168;   // percent, per ground condition
constexpr int kWheeledConditions = 173;   // percent, per ground condition
constexpr int kInfantryProtection = 178;
constexpr int kTerrainProtection = 179; // per terrain
constexpr int kHexsideProtection = 201; // per hexside layer
constexpr int kElevationProtection = 221;
constexpr int kInfantryAssault = 222;
constexpr int kHardVehicleArmor = 223; // also a divisor of the assault rules
constexpr int kVehicleInfantry = 224;
constexpr int kImprovedProtection = 225;
constexpr int kTrenchProtection = 226;
constexpr int kBunkerProtection = 227;
constexpr int kPillboxProtection = 228;
constexpr int kImmobileProbability = 229; // percent
constexpr int kMoveImmobileFactor = 230;  // a chance of 1 in this value per MP
constexpr int kFlyingHeight = 231;        // metres
constexpr int kVehicleFireFactor = 232;   // percent
constexpr int kSmokeHeight = 233;         // metres
constexpr int kTunnelMoveCost = 234;
constexpr int kCount = 235;

constexpr int kTerrainCount = 22;
constexpr int kHexsideLayerCount = 20;
constexpr int kConditionCount = 5;
} // namespace Param

// A random loss between base x low / 10000 and base x high / 10000: two draws of the global
// generator, u1 then u2; d = lo + u1 x (hi - lo), truncated toward zero and raised by one
// when u2 is below the fraction cut off, so that the expected result is d.
int RandomLoss(double base, std::int32_t low, std::int32_t high);

class ParameterData {
public:
    static constexpr std::int32_t kCurrentVersion = 3;

    // The defaults.
    ParameterData();

    // Reads a file's values over the current ones, in file order (which differs from the
    // index order in the loss and condition blocks). A version-1 file lacks the smoke
    // height, the jungle flag and the tunnel cost, a version-2 file the tunnel cost: those
    // keep what the object held. The version reads 3 afterwards. False when the stream
    // failed (the values read so far stay) or when a value that the rules divide by (hard
    // vehicle armor, move immobile factor) is 0 or below (those keep their old values).
    bool Read(std::istream& in);

    std::int32_t Value(int index) const { return values_[index]; }
    std::int32_t operator[](int index) const { return values_[index]; }
    void SetValue(int index, std::int32_t value) { values_[index] = value; }
    const std::array<std::int32_t, Param::kCount>& Values() const { return values_; }

    // Whether indirect fire into Jungle hexes is allowed.
    bool JungleIndirectFire() const { return jungleIndirectFire_; }
    void SetJungleIndirectFire(bool allowed) { jungleIndirectFire_ = allowed; }

    // RandomLoss with the fire, attack and defend ranges; ScaledFireLoss uses 5 x base.
    int FireLoss(double base) const;
    int ScaledFireLoss(double base) const;
    int AttackLoss(double base) const;
    int DefendLoss(double base) const;

private:
    std::array<std::int32_t, Param::kCount> values_{};
    bool jungleIndirectFire_ = true;
};
