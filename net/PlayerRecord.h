#pragma once
// One player of a side in a network session: its id, its name, the organisations of the
// order of battle it commands (not owned) and its flags.

#include <cstdint>
#include <string>

#include "common/IntrusiveList.h"
#include "common/OobNode.h"

struct PlayerRecord {
    static constexpr std::uint32_t kReady = 0x1; // pressed Next, waits for the phase to end

    std::uint32_t id = 0;
    std::string name;
    PtrList<const OobNode> orgs;
    std::uint32_t flags = 0;

    bool IsReady() const { return (flags & kReady) != 0; }
    bool Holds(const OobNode* org) const {
        for (const OobNode* o : orgs)
            if (o == org)
                return true;
        return false;
    }
};
