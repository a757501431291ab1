#pragma once
// What the Add and Edit commands ask of the user, behind an interface: the window build
// shows the unit and organisation dialogs, tests answer from a script.

#include <cstdint>

#include "common/String.h"

class FormationNode;
class OobNode;
class UnitNode;
struct VehicleRecord;
struct WeaponRecord;

// The result of the unit dialogs: a new formation (category 0..5) or unit (category 6).
struct UnitChoice {
    std::int32_t nation = -1;
    std::int32_t category = 6;
    String name;
    std::int32_t kind = 2; // OobKind
    std::int32_t strength = 1;
    std::int32_t quality = 4;
    std::int32_t picture = 0;
    const WeaponRecord* weapon = nullptr;
    const VehicleRecord* vehicle = nullptr;
};

// The result of the organisation dialog.
struct OrgChoice {
    std::int32_t nation = -1;
    std::int32_t level = 0;
    String name;
    std::int32_t quality = -1; // -1: no change
    char pictureSet = 0;       // 0: no change; '@' the default set, 'a'..'z' a set
};

class OobDialogs {
public:
    virtual ~OobDialogs() = default;
    // Each is true on OK with the choice filled in.
    virtual bool RunAdd(OobNode* parent, UnitChoice& choice) = 0;
    virtual bool RunEditUnit(UnitNode& unit, UnitChoice& choice) = 0;
    virtual bool RunEditOrg(FormationNode& formation, OrgChoice& choice) = 0;
};
