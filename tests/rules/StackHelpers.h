#pragma once
// Helpers that the rules fixtures share: placing a unit, reading a stack back as names with
// strengths, and unit types bound to a record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ScenarioState.h"
#include "common/VehicleNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"

namespace rules_test {

// Places a unit of `type` at the bottom of the stack of (x, y) and returns its node. A
// strength below 0 keeps the type's own.
inline UnitStack::Node* PlaceUnit(ScenarioState& b, std::int32_t x, std::int32_t y,
                                  const UnitNode* type, std::int32_t strength,
                                  std::uint32_t status) {
    PlacedUnit u = PlacedUnit::PlacedUnitOfType(type);
    if (strength >= 0)
        u.strength = strength;
    u.status = status;
    b.PlaceUnit(u, x, y);
    return b.StackAt(x, y).Tail();
}

// The stack of a hex as type names with strengths, for comparisons.
inline std::vector<std::string> StackContents(ScenarioState& b, std::int32_t x, std::int32_t y) {
    std::vector<std::string> out;
    for (const PlacedUnit& u : b.StackAt(x, y))
        out.push_back(std::string(u.type->Name().c_str()) + ":" + std::to_string(u.strength));
    return out;
}

inline std::unique_ptr<VehicleNode> MakeVehicle(std::int32_t nation, const VehicleRecord& record) {
    auto v = std::make_unique<VehicleNode>(nation, nullptr);
    v->SetVehicleRecord(&record);
    return v;
}

inline std::unique_ptr<WeaponNode> MakeWeapon(std::int32_t nation, const WeaponRecord& record) {
    auto w = std::make_unique<WeaponNode>(nation, nullptr);
    w->SetWeaponRecord(&record);
    return w;
}

} // namespace rules_test
