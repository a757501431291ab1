#pragma once
// Fire resolution: the player's fire order, opportunity fire and the computer opponent's
// fire all come through Fire. Effects, factors and probabilities are doubles. The side
// effects of loads (smoke, illumination, clearing of mines and obstacles, detection) and
// off-board support missions are resolved here too.

#include <cstdint>

#include "common/HexPos.h"
#include "common/LoadRecord.h"
#include "common/String.h"
#include "common/WeaponRecord.h"
#include "rules/FireCheck.h"

class FireCombat : public FireCheck {
public:
    FireCombat();

    // Every selected weapon that may fire at the target fires, in selection order; the
    // result is the decimal total of losses (men, and the crew of each destroyed vehicle).
    void Fire(String& result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              const int* positions, int count);
    std::int32_t FireWeapon(StackNode* weapon, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                            std::int32_t y2);
    double FireFactor(const StackNode* weapon, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2);
    // Whether the weapon may fire at the hex and something there is worth hitting.
    bool CanHitHex(const StackNode* weapon, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2);
    bool IsGoodTarget(const StackNode* weapon, const StackNode* unit, std::int32_t fx,
                      std::int32_t fy, std::int32_t x, std::int32_t y) const;
    // The integer mean of FireEffectiveness over the selected weapons that may fire; 100
    // when none may.
    int AverageFireStrength(const int* positions, int count, std::int32_t x1, std::int32_t y1,
                            std::int32_t x2, std::int32_t y2);
    int FireEffectiveness(const StackNode* weapon, std::int32_t x, std::int32_t y) const;
    // The size of the explosion animation.
    int EffectRadius(std::int32_t x, std::int32_t y, const int* positions, int count,
                     std::int32_t tx, std::int32_t ty);
    int UnitEffectRadius(const StackNode* unit, std::int32_t tx, std::int32_t ty) const;
    // A vehicle becomes a wreck; the weapons mounted on it are tallied and removed.
    void WreckVehicle(StackNode* vehicle, std::int32_t x, std::int32_t y);

    // Off-board support: the mission of weapon m and load n of the support type at (x, y).
    // The result is the decimal total of losses; empty when the type has no such load.
    void SupportFire(String& result, const OobNode* type, std::int32_t m, std::int32_t n,
                     std::int32_t x, std::int32_t y);
    int SupportEffectRadius(const OobNode* type, std::int32_t m, std::int32_t n, std::int32_t x,
                            std::int32_t y) const;

    // Side effects of a fired load.
    void SmokeAndIllumination(const WeaponRecord* weapon, const LoadRecord* load, std::int32_t x,
                              std::int32_t y, std::int32_t side);
    void ClearHexFeatures(const LoadRecord* load, std::int32_t x, std::int32_t y);

    // The parts of a hit, shared with the assault and the computer opponent's estimates.
    std::int32_t Protection(const StackNode* unit, const HexPos& firer, std::int32_t x,
                            std::int32_t y, bool aloft) const;
    std::int32_t ArmourFacing(const StackNode* unit, const HexPos& firer, std::int32_t x,
                              std::int32_t y) const;
    static double ImmobiliseFactor(const LoadRecord* load, double factor, int distance);
    bool CanBeImmobilised(const StackNode* unit, std::int32_t x, std::int32_t y) const;

protected:
    // What one shot needs from its weapon, taken before anything is resolved: the weapon
    // may be spent or destroyed on the way, and its owner with it.
    struct Shot {
        const OobNode* type = nullptr; // of the weapon, or the support type
        const WeaponRecord* weapon = nullptr;
        const LoadRecord* load = nullptr;
        std::int32_t strength = 1;
        std::int32_t condition = 100;
        std::int32_t nation = -1;
        const StackNode* owner = nullptr; // compared, never read
        HexPos firer;                     // the firing hex
        bool indirect = false;
        bool steadySniper = false;
        bool aloft = false;
        bool riderMayFire = false;
        bool chargeIntoOwnHex = false;
    };
    Shot ShotOf(const StackNode* weapon, std::int32_t x1, std::int32_t y1);
    // The losses, condition loss, morale and immobilisation of one hit; true when the unit
    // is destroyed. Also the hit of an assault.
    bool ApplyHit(StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t losses,
                  std::int32_t conditionLoss, bool forcedMorale, double immobilise);

private:
    std::int32_t ResolveWeaponFire(const Shot& shot, double factor, std::int32_t x2,
                                   std::int32_t y2);
    std::int32_t ImpactArea(const Shot& shot, double factor, const HexPos& centre, int radius);
    std::int32_t ImpactHex(const Shot& shot, double factor, std::int32_t x, std::int32_t y,
                           int distance);
    bool CanHitUnit(const Shot& shot, const StackNode* unit, std::int32_t x, std::int32_t y,
                    bool aboard) const;
    bool FireAtUnit(const Shot& shot, double factor, StackNode* unit, std::int32_t x,
                    std::int32_t y, int distance, std::int32_t& losses);
    bool ResolveHit(const OobNode* firerType, std::int32_t strength, const WeaponRecord* weapon,
                    const LoadRecord* load, bool aloft, bool sniper, double factor,
                    const HexPos& firer, StackNode* unit, std::int32_t x, std::int32_t y,
                    int distance, std::int32_t& losses);
    void MoraleCheck(StackNode* unit, std::int32_t x, std::int32_t y);
    std::int32_t FireLosses(double effect) const;
    std::int32_t UnitProtection(const StackNode* unit, const HexPos& firer, std::int32_t x,
                                std::int32_t y) const;
    std::int32_t HexsideProtection(const HexPos& firer, std::int32_t x, std::int32_t y,
                                   bool aloft) const;
    std::int32_t ElevationProtection(const HexPos& firer, std::int32_t x, std::int32_t y,
                                     bool aloft) const;
    void RiderHit(StackNode* unit, std::int32_t x, std::int32_t y, std::int32_t lethality,
                  std::int32_t& losses);
    void AfterFiring(StackNode* weapon, std::int32_t x, std::int32_t y);
    void ChargeOwnerMovement(StackNode* weapon);
    void SuicideLoss(StackNode* owner, std::int32_t crew, std::int32_t x, std::int32_t y);
    bool InStack(std::int32_t x, std::int32_t y, const StackNode* node) const;

    std::int32_t SupportImpactArea(const Shot& shot, const HexPos& centre, int radius);
    std::int32_t SupportImpactHex(const Shot& shot, std::int32_t x, std::int32_t y, int distance);
    bool SupportFireAtUnit(const Shot& shot, StackNode* unit, std::int32_t x, std::int32_t y,
                           int distance, std::int32_t& losses);
    void DetectionFire(const Shot& shot, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2);
    void SpotOneUnit(const Shot& shot, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2);
    void LightDetection(const Shot& shot, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                        std::int32_t y2);
    bool IsWaterOrShallow(std::int32_t x, std::int32_t y) const;
};
