/*
 * Reads, writes and searches a vehicle node and keeps its mounted weapon nodes in step with it.
 * Setting a non-null record or the nation ends in RebuildMounted, which discards the old weapon
 * nodes and makes new ones, so a pointer to a mounted weapon does not outlive such a change.
 */
#include "common/VehicleNode.h"

// Vehicle 5 gives its weapons 1 to 16 the ids -82 to -97, and vehicle 6 starts at -98; a 17th
// weapon of vehicle 5 would take that id as well.
std::int32_t VehicleNode::MountedWeaponId(std::int32_t vehicleId, std::int32_t k) {
    // Unsigned arithmetic: ids near the ends of the range wrap instead of overflowing.
    const std::uint32_t id =
        0u - 16u * static_cast<std::uint32_t>(vehicleId) - static_cast<std::uint32_t>(k) - 1u;
    return static_cast<std::int32_t>(id);
}

bool VehicleNode::Read(std::istream& in, const WeaponTable&, const VehicleTable& vehicles,
                       std::string& why) {
    std::int32_t id = 0, quality = 0;
    String name;
    if ((in >> id >> quality).fail() || !ReadNameTail(in, name)) {
        why = "a vehicle line that is not \"V id quality name\"";
        return false;
    }
    if (!IsQuality(quality)) {
        why = OutOfRange("vehicle", 1, quality);
        return false;
    }
    const ::VehicleRecord* record = FindVehicle(name, vehicles);
    if (!record) {
        why = "the vehicle \"" + name.str() + "\" is not in the unit database (Vehicles.dat)";
        return false;
    }
    // The id must be stored before SetVehicleRecord runs, which derives the mounted weapons' ids
    // from it.
    id_ = id;
    quality_ = quality;
    SetVehicleRecord(record);
    return true;
}

bool VehicleNode::Write(std::ostream& out, int indent) const {
    return WriteUnitLine(out, indent, "V", {id_, quality_});
}

const OobNode* VehicleNode::FindById(std::int32_t id) const {
    if (id_ == id)
        return this;
    for (const auto& weapon : mounted_)
        if (weapon->Id() == id)
            return weapon.get();
    return nullptr;
}

void VehicleNode::SetVehicleRecord(const ::VehicleRecord* record) {
    record_ = record;
    if (!record)
        return;
    name_ = record->name;
    RebuildMounted();
}

void VehicleNode::SetNation(std::int32_t nation) {
    nation_ = nation;
    RebuildMounted();
}

void VehicleNode::RebuildMounted() {
    mounted_.Clear();
    if (!record_)
        return;
    std::int32_t k = 0;
    for (const ::WeaponRecord& weapon : record_->weapons) {
        ++k;
        auto node = std::make_unique<WeaponNode>(nation_, parent_);
        // The node will point into the vehicle record's own weapon copies, so that record must
        // outlive it.
        node->SetWeaponRecord(&weapon);
        node->SetStrength(1);
        node->SetId(MountedWeaponId(id_, k));
        mounted_.Append(std::move(node));
    }
}
