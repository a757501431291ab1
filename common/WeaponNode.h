#pragma once
// A weapon of the order of battle (letter W): "id strength name", the name being the key
// of its weapon record. Vehicles also own weapon nodes for the weapons they mount.

#include <cstdint>

#include "common/UnitNode.h"

class WeaponNode : public UnitNode {
public:
    using UnitNode::UnitNode;

    // Fails when the name is not in the weapon table.
    bool Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
              std::string& why) override;
    bool Write(std::ostream& out, int indent) const override;
    std::int32_t Kind() const override { return OobKind::kWeapon; }
    std::int32_t Strength() const override { return strength_; }
    void SetStrength(std::int32_t strength) override { strength_ = strength; }
    std::int32_t Quality() const override { return 4; }
    std::int32_t Picture() const override { return record_ ? record_->picture : 0; }
    const ::WeaponRecord* WeaponRecord() const override { return record_; }
    void SetWeaponRecord(const ::WeaponRecord* record) override;

private:
    std::int32_t strength_ = 1;              // number of weapons
    const ::WeaponRecord* record_ = nullptr; // a record of the weapon table, not owned
};
