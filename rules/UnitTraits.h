#pragma once
// Small readers of a stack node's type shared by the rule layers: its kind, its records and
// their flag bits. A node without a type or record answers as "none".

#include <cstdint>

#include "common/OobNode.h"
#include "common/PlacedUnit.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"

namespace UnitTraits {

inline const UnitNode* TypeOf(const PlacedUnit& u) {
    return u.type;
}

inline std::int32_t KindOf(const PlacedUnit& u) {
    return u.type ? u.type->Kind() : OobKind::kNone;
}
inline bool IsVehicle(const PlacedUnit& u) {
    return KindOf(u) == OobKind::kVehicle;
}
inline bool IsSquad(const PlacedUnit& u) {
    return KindOf(u) == OobKind::kSquad;
}
inline bool IsLeader(const PlacedUnit& u) {
    return KindOf(u) == OobKind::kLeader;
}
inline bool IsWeapon(const PlacedUnit& u) {
    return KindOf(u) == OobKind::kWeapon;
}
inline bool IsMan(const PlacedUnit& u) {
    return IsSquad(u) || IsLeader(u);
}
// A squad, leader or weapon group left with no strength: the loss walks of an assault and
// of a mine take it off the map. A vehicle at strength 0 is a wreck or a vehicle whose
// record has no crew, and stays.
inline bool IsSpent(const PlacedUnit& u) {
    return u.strength == 0 && u.type && !IsVehicle(u);
}

inline const VehicleRecord* VehicleRecordOf(const PlacedUnit& u) {
    return u.type ? u.type->VehicleRecord() : nullptr;
}
inline const WeaponRecord* WeaponRecordOf(const PlacedUnit& u) {
    return u.type ? u.type->WeaponRecord() : nullptr;
}
inline bool HasVehicleFlag(const PlacedUnit& u, std::uint32_t bits) {
    const VehicleRecord* r = VehicleRecordOf(u);
    return r && r->HasFlag(bits);
}
inline bool HasWeaponFlag(const PlacedUnit& u, std::uint32_t bits) {
    const WeaponRecord* r = WeaponRecordOf(u);
    return r && r->HasFlag(bits);
}
inline std::int32_t NationOf(const PlacedUnit& u) {
    return u.type ? u.type->Nation() : -1;
}

} // namespace UnitTraits
