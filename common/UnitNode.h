#pragma once
// The base of the four unit kinds of the order of battle. It adds the operations that only
// units answer (strength, quality, picture, the bound records); the defaults here are the
// answers of a kind that does not override them.

#include <cstdint>
#include <memory>

#include "common/IntrusiveList.h"
#include "common/OobNode.h"

class WeaponNode;

// The weapons a vehicle node mounts, built from its record and owned by it.
using MountedWeaponList = IntrusiveList<std::unique_ptr<WeaponNode>>;

class UnitNode : public OobNode {
public:
    using OobNode::OobNode;

    // The ranges an order-of-battle file may hold: quality 0..7 (shown "X" to "A+"), and
    // the men of a squad or the count of a weapon node 0..kMaxStrength (the strength a
    // placed unit may have). A node line outside them is refused as damaged.
    static constexpr std::int32_t kMaxQuality = 7;
    static constexpr std::int32_t kMaxStrength = 1000;
    static constexpr bool IsQuality(std::int32_t q) { return q >= 0 && q <= kMaxQuality; }
    static constexpr bool IsStrength(std::int32_t n) { return n >= 0 && n <= kMaxStrength; }
    // The reader's report of a node line of that kind ("squad") whose strength or quality
    // lies outside these ranges.
    static std::string OutOfRange(const char* kind, std::int32_t strength, std::int32_t quality);

    std::int32_t Level() const override { return OobLevel::kUnit; }
    bool IsUnit() const override { return true; }
    const UnitNode* AsUnit() const override { return this; }
    using OobNode::AsUnit;

    // Men of a squad, weapons of a weapon node, a vehicle's crew; 1 otherwise.
    virtual std::int32_t Strength() const { return 1; }
    // Squads and weapons store it.
    virtual void SetStrength(std::int32_t) {}
    // Quality 0..7 of leaders, squads and vehicles; weapons answer 4.
    virtual std::int32_t Quality() const { return 4; }
    // The picture of leaders and squads, the record's picture of weapons and vehicles.
    virtual std::int32_t Picture() const { return 0; }
    // Leaders and squads store it.
    virtual void SetPicture(std::int32_t) {}
    // The bound weapon record of a weapon node; null otherwise.
    virtual const ::WeaponRecord* WeaponRecord() const { return nullptr; }
    // A weapon node stores it and takes its name (a null record changes only the pointer).
    virtual void SetWeaponRecord(const ::WeaponRecord*) {}
    // The bound vehicle record of a vehicle node; null otherwise.
    virtual const ::VehicleRecord* VehicleRecord() const { return nullptr; }
    // A vehicle node stores it and, when not null, takes its name and rebuilds its
    // mounted weapons.
    virtual void SetVehicleRecord(const ::VehicleRecord*) {}
    // A vehicle node's mounted weapons; null otherwise.
    virtual const MountedWeaponList* MountedWeapons() const { return nullptr; }

protected:
    // The node's numbers and name as one line.
    bool WriteUnitLine(std::ostream& out, int indent, const char* letter,
                       std::initializer_list<std::int32_t> fields) const;
};
