#pragma once
// A vehicle of the order of battle (letter V): "id quality name", the name being the key of
// its vehicle record. It owns one weapon node per weapon of its record (its mounted
// weapons), rebuilt whenever the record is set and never written.

#include <cstdint>

#include "common/UnitNode.h"
#include "common/WeaponNode.h"

class VehicleNode : public UnitNode {
public:
    using UnitNode::UnitNode;

    // The id of the k-th mounted weapon (k = 1, 2, ...) of the vehicle of that id:
    // -16 x id - k - 1, wrapping in 32 bits. Unique while a vehicle mounts at most 16.
    static std::int32_t MountedWeaponId(std::int32_t vehicleId, std::int32_t k);

    // Fails when the name is not in the vehicle table.
    bool Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
              std::string& why) override;
    bool Write(std::ostream& out, int indent) const override;
    std::int32_t Kind() const override { return OobKind::kVehicle; }
    const OobNode* FindById(std::int32_t id) const override;
    using OobNode::FindById;
    void SetQuality(std::int32_t quality) override { quality_ = quality; }
    std::int32_t Strength() const override { return record_ ? record_->crew : 1; }
    std::int32_t Quality() const override { return quality_; }
    std::int32_t Picture() const override { return record_ ? record_->picture : 0; }
    const ::VehicleRecord* VehicleRecord() const override { return record_; }
    void SetVehicleRecord(const ::VehicleRecord* record) override;
    const MountedWeaponList* MountedWeapons() const override { return &mounted_; }
    // The mounted weapons take the vehicle's nation too.
    void SetNation(std::int32_t nation) override;

    // Replaces the mounted weapons with one node per weapon of the record: the vehicle's
    // nation, the vehicle's parent as parent, strength 1 and MountedWeaponId ids. Runs
    // whenever the vehicle's record, id, parent or nation is set, so the mounted weapons
    // never keep the numbers of a vehicle that had no id yet.
    void RebuildMounted();

protected:
    void IdentityChanged() override { RebuildMounted(); }

private:
    std::int32_t quality_ = 0;
    const ::VehicleRecord* record_ = nullptr; // a record of the vehicle table, not owned
    MountedWeaponList mounted_;
};
