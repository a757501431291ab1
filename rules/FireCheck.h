#pragma once
// Whether a weapon may fire from its hex at a target hex, which reason to show when none of
// the selected weapons may, and whether a support mission's load may be used.
//
// Firing units are weapon items of a stack; their owner is the nearest unit before them.
// A check that fails with reasons asked for leaves its text in FireCheckReason(); the quiet
// forms leave it unchanged.

#include <cstdint>

#include "common/HexsideSet.h"
#include "common/String.h"
#include "rules/UnitActions.h"

class FireCheck : public UnitActions {
public:
    FireCheck();

    const String& FireCheckReason() const { return fireCheckReason_; }

    // The player's fire order: empty when at least one selected weapon may fire (the
    // carriers of the selected weapons then turn toward the target), else the reason.
    void ValidateFire(String& result, const int* positions, int count, std::int32_t x1,
                      std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The whole rule for one weapon and one target.
    bool CanFireAt(const StackNode* weapon, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, bool withReasons);
    // False for anything but a weapon, else the quiet CanFireAt; clears the blocked hex.
    bool WeaponCanFireAt(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2);
    // The rules that do not depend on the target.
    bool CanFire(const StackNode* weapon, std::int32_t x, std::int32_t y, bool withReasons);

    // A support mission's load (weapon index m and load index n of the support type).
    void CheckSupportLoad(String& result, const OobNode* type, std::int32_t m, std::int32_t n);
    bool CanUseForSupport(const OobNode* type, std::int32_t m, std::int32_t n, bool withReasons);

    // The weapon and its current load both fire indirectly.
    bool IsIndirectFire(const StackNode* weapon) const;
    // A single-use contact charge without crew, in good condition, next to a friendly hex
    // that holds combat units: it may be fired at its own hex.
    bool CanFireIntoOwnHex(const StackNode* weapon, std::int32_t x, std::int32_t y) const;
    // Units in their own cave can be hit from the firer's hex.
    bool CanHitInCave(const OobNode* targetType, std::int32_t fx, std::int32_t fy, std::int32_t tx,
                      std::int32_t ty) const;
    // The fire does not come through the rear of the target's bunker or pillbox.
    bool IsFrontalToFortification(const OobNode* targetType, std::int32_t fx, std::int32_t fy,
                                  std::int32_t tx, std::int32_t ty) const;
    void TurnTowardTarget(const int* positions, int count, std::int32_t x1, std::int32_t y1,
                          std::int32_t x2, std::int32_t y2);

protected:
    // Keeps the reason when reasons are asked for; always false.
    bool Reject(bool withReasons, const char* text) {
        if (withReasons)
            fireCheckReason_ = text;
        return false;
    }
    // Whether `direction`, toward a target, passes through the three hexsides centred on
    // `facing`.
    static bool InFrontArc(HexsideSet facing, HexsideSet first, HexsideSet second);

private:
    bool WeaponReady(const StackNode* weapon, bool withReasons);
    bool CanFireFromCave(const StackNode* weapon, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) const;
    bool CanFireFromFortification(const StackNode* weapon, std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2) const;
    // The owner's type, or the weapon's own when it has none.
    static const OobNode* FiringUnitType(const StackNode* weapon);

    String fireCheckReason_;
};
