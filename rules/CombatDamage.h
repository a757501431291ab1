#pragma once
// The shared consequences of harm to the units of a hex stack: wrecks, the fate of the
// units aboard a destroyed vehicle, riders taken off their vehicle, weapons dropped by units
// that lost men, one piece split off a weapon group, the landing of gliders and parachutes,
// and the rule that keeps a carried unit's spent movement in step with its carrier's. It
// also holds the two flags that tell the frame which sound the last fire deserves.
//
// Nodes passed in are nodes of the stack of the hex named with them. Operations that move
// a node within its stack relink it, so a caller's node pointer stays valid; a node that
// is removed is gone, which the operation says in its comment.

#include <cstdint>

#include "common/Random.h"
#include "rules/Spotting.h"

class CombatDamage : public Spotting {
public:
    // The classes of weapons a unit drops when it can no longer carry them.
    enum class DropClass { ManPortableHeavy, CrewServedHeavy, Light };

    CombatDamage();
    ~CombatDamage() override;

    // Set when fire destroys a vehicle other than a horse, when support fire destroys a
    // vehicle and when a landing glider crashes; the frame plays the impact sound.
    bool ImpactFlag() const { return impactFlag_; }
    void SetImpactFlag(bool on) { impactFlag_ = on; }
    // Set when a vehicle-targets-only load strikes a hard vehicle without destroying it.
    bool HitFlag() const { return hitFlag_; }
    void SetHitFlag(bool on) { hitFlag_ = on; }
    void ClearResultFlags() {
        impactFlag_ = false;
        hitFlag_ = false;
    }

    // A destroyed vehicle: DESTROYED, on the ground when it flew, neither immobile,
    // concealed nor fixed, no strength or condition, its whole allowance spent.
    void MakeWreck(Node* vehicle) const;
    // Each copy becomes a wreck and is appended to the hex's stack, in list order.
    void AddWrecks(UnitList& wrecks, std::int32_t x, std::int32_t y);
    // The fate of a unit aboard a destroyed vehicle (or a crashed glider or parachute).
    // With allLost (the vehicle flew) or on water every unit aboard is lost; men otherwise
    // lose a random number and get off. Men killed are added to `losses`. The node may be
    // removed; the return value is false then.
    bool CargoLoss(UnitStack::Node* unit, std::int32_t x, std::int32_t y, bool allLost,
                   std::int32_t& losses);
    // Takes a unit out of the vehicle block before it: it moves to just after the nearest
    // earlier unit that is neither a vehicle nor a rider, or to the head of the stack.
    void Dismount(std::int32_t x, std::int32_t y, UnitStack::Node* unit);
    // Drops the weapons a unit can no longer carry: heavy pieces while their weight exceeds
    // its crew, then perhaps one light piece. With leaveBehind the pieces stay in the hex as
    // groups of their own, else they are lost (a group may be left with no pieces; the
    // caller removes such items as it does every item of strength 0).
    void ShedWeapons(UnitStack::Node* unit, std::int32_t x, std::int32_t y, bool leaveBehind);
    // Drops one piece of the given class from the weapons directly after the unit; false
    // when none could be dropped.
    bool DropWeapon(UnitStack::Node* unit, std::int32_t x, std::int32_t y, DropClass cls,
                    bool leaveBehind);
    static bool IsDropCandidate(const PlacedUnit& weapon, DropClass cls);
    // Splits one piece (the whole group for weapons that move as one) off a weapon group:
    // an existing group of the same weapon among the unowned items at the head of the stack
    // receives it, or a new group is made there. Returns the receiving node; null when the
    // item has no piece to give. The item itself stays, even when left with no pieces.
    UnitStack::Node* SplitOff(UnitStack::Node* weapon, std::int32_t x, std::int32_t y,
                              std::int32_t condition);
    // After a ground toggle: the selected gliders and parachutes land; one that crashes or
    // suffers a mishap harms what it carries. `count` becomes 0 when the stack changed so
    // that the positions no longer hold.
    void LandAircraft(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                      std::int32_t& count, std::int32_t& losses);
    bool ParachuteMishap(const UnitStack::Node* unit, std::int32_t x, std::int32_t y) const;
    bool GliderCrash(const UnitStack::Node* unit, std::int32_t x, std::int32_t y) const;
    // What a unit carries has used at least the same share of its allowance as the unit.
    void SyncCarriedMovement(UnitStack::Node* unit);
    void MatchUsedShare(const Node* carrier, Node* carried) const;

private:
    // Loses one piece of a weapon item: split off and left behind, or gone.
    void LosePiece(UnitStack::Node* weapon, std::int32_t x, std::int32_t y, bool leaveBehind);
    bool InStack(std::int32_t x, std::int32_t y, const UnitStack::Node* node);

    bool impactFlag_ = false;
    bool hitFlag_ = false;
    // Picks the piece a unit drops; its own generator, so drops take nothing from the
    // game's draws.
    RandomHolder dropChoice_;
};
