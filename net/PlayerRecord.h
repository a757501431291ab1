#pragma once
// One player of a side in a network session: its id, its name, the organisations of the
// order of battle it commands and its flags.
//
// The organisations are kept by their ids, not as nodes: every read of the battle replaces
// the order of battle, and the roster lives on across it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/OobNode.h"

struct PlayerRecord {
    static constexpr std::uint32_t kReady = 0x1; // pressed Next, waits for the phase to end

    std::uint32_t id = 0;
    std::string name;
    std::vector<std::int32_t> orgs; // the ids of the organisations it commands, in order
    std::uint32_t flags = 0;

    bool IsReady() const { return (flags & kReady) != 0; }
    bool Holds(std::int32_t orgId) const {
        return std::find(orgs.begin(), orgs.end(), orgId) != orgs.end();
    }
    bool Holds(const OobNode* org) const { return org && Holds(org->Id()); }
    // How many steps up from the unit's node (0: the node itself) the nearest organisation
    // it holds lies: the deepest of its organisations that contains the unit. -1 when none
    // does.
    int StepsToNearestOrg(const OobNode* unit) const {
        int steps = 0;
        for (const OobNode* p = unit; p; p = p->Parent(), ++steps)
            if (Holds(p->Id()))
                return steps;
        return -1;
    }
};
