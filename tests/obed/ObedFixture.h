#pragma once
// Small fixtures of the editor's tests: a unit database of three weapons and two vehicles,
// a picture catalogue read from text, and dialogs answered from a script.

#include <deque>
#include <functional>
#include <sstream>
#include <string>

#include "common/OrderOfBattle.h"
#include "obed/OobDialogs.h"
#include "obed/UnitPictureCatalog.h"

inline UnitDatabase ObedTestDatabase() {
    UnitDatabase db;
    std::istringstream loads("5 1 4 0 0 0 0 0 0 0 0 HE\n");
    db.ReadLoads(loads);
    // Rifle; a mortar (indirect, crew 3); a mounted MG (on vehicle); a sniper radio rifle.
    std::istringstream weapons("1 0 1 0 30 1 Rifle\nHE\n"
                               "2 0 3 1 31 1 Mortar\nHE\n"
                               "2 0 2 4 32 1 MG\nHE\n"
                               "2 0 1 322 33 1 Special\nHE\n");
    db.ReadWeapons(weapons);
    std::istringstream vehicles("0 2 12 10 4 0 0 1 20 0 Truck\n"
                                "8 4 8 0 6 0 1 2 21 1 Tank\nMG\n");
    db.ReadVehicles(vehicles);
    return db;
}

inline void ReadCatalog(UnitPictureCatalog& catalog, const std::string& entries,
                        const std::string& alternates = "") {
    std::istringstream e(entries), a(alternates);
    catalog.ReadEntries(e);
    catalog.ReadAlternates(a);
}

// Each dialog takes the next scripted answer: a function that fills the choice and says
// OK (true) or Cancel (false). With no answer left a dialog cancels and counts.
class ScriptedOobDialogs : public OobDialogs {
public:
    using UnitAnswer = std::function<bool(UnitChoice&)>;
    using OrgAnswer = std::function<bool(OrgChoice&)>;
    std::deque<UnitAnswer> units;
    std::deque<OrgAnswer> orgs;
    int unexpected = 0;

    bool RunAdd(OobNode*, UnitChoice& choice) override { return Unit(choice); }
    bool RunEditUnit(UnitNode&, UnitChoice& choice) override { return Unit(choice); }
    bool RunEditOrg(FormationNode&, OrgChoice& choice) override {
        if (orgs.empty()) {
            ++unexpected;
            return false;
        }
        OrgAnswer a = std::move(orgs.front());
        orgs.pop_front();
        return a(choice);
    }

private:
    bool Unit(UnitChoice& choice) {
        if (units.empty()) {
            ++unexpected;
            return false;
        }
        UnitAnswer a = std::move(units.front());
        units.pop_front();
        return a(choice);
    }
};
