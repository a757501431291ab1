#pragma once
// The computer opponent's assaults: in the assault step of its turn it looks for an enemy
// hex that its adjacent stacks can assault with good enough odds, builds the assault with
// the rules' assault layer and lets the frame resolve it.

#include <cstdint>

#include "ai/AiBase.h"
#include "common/HexPos.h"
#include "common/String.h"

class AiAssault : public AiBase {
public:
    AiAssault() = default;

    // From the scan cursor, the first enemy hex that can be assaulted; the assault is then
    // built and waits for ResolveAssault. False when the scan ends without one.
    bool NextAssault(HexPos& defender);
    // Resolves the built assault; the text gives the losses ("2/5", "X" when the attackers
    // would not go in).
    void ResolveAssault(String& text, HexPos& defender);

    // Whether units in (ax, ay) should assault the adjacent (dx, dy).
    bool WorthAttacking(std::int32_t ax, std::int32_t ay, std::int32_t dx, std::int32_t dy) const;
    // Whether the assault being built has good enough odds.
    bool OddsAcceptable() const;

    HexPos defenderHex;

private:
    bool TryDefender(std::int32_t x, std::int32_t y);
};
