#pragma once
// Where the frame hands each change of the battle that other machines must see: one
// operation per kind of change, each with the arguments its message needs. The session code
// builds the command messages from them and sends or logs them; this base sends nothing,
// so it serves as the sink while no session or log takes the messages. The frame calls a
// sink only outside plain play.

#include <cstdint>
#include <vector>

#include "common/HexPos.h"
#include "common/String.h"

struct AiChange;
class UnitNode;

class BroadcastSink {
public:
    virtual ~BroadcastSink() = default;

    // Units moved from one hex to the next.
    virtual void BroadcastMove(const HexPos& /*from*/, const HexPos& /*to*/) {}
    // The movement sound at a hex for the selected units (1-based stack positions; none
    // stands for an empty selection) with the two sound flags.
    virtual void BroadcastMoveSound(const HexPos& /*hex*/, const std::vector<int>& /*positions*/,
                                    bool /*flag1*/, bool /*flag2*/) {}
    virtual void BroadcastHexView(const HexPos& /*hex*/) {}
    virtual void BroadcastHexStack(const HexPos& /*hex*/) {}
    virtual void BroadcastHexStacks(const std::vector<HexPos>& /*hexes*/) {}
    virtual void BroadcastObjective(const HexPos& /*hex*/) {}
    virtual void BroadcastMineExplosion(const HexPos& /*hex*/) {}
    // Units of the firer hex (1-based stack positions) fire at the target.
    virtual void BroadcastFire(const std::vector<int>& /*positions*/, const HexPos& /*firer*/,
                               const HexPos& /*target*/) {}
    virtual void BroadcastFireResult(const HexPos& /*firer*/, const HexPos& /*target*/,
                                     std::int32_t /*radius*/, const String& /*text*/) {}
    virtual void BroadcastSupportResult(const HexPos& /*hex*/, std::int32_t /*radius*/,
                                        const String& /*text*/) {}
    virtual void BroadcastAssault(const HexPos& /*hex*/, const String& /*text*/) {}
    // An arrived group (1-based number) was placed.
    virtual void BroadcastPlacement(std::int32_t /*group*/) {}
    virtual void BroadcastReinforcements(const std::vector<std::int32_t>& /*entries*/) {}
    virtual void BroadcastWithdrawals(const std::vector<std::int32_t>& /*entries*/) {}
    virtual void BroadcastCombatSounds() {}
    virtual void BroadcastCharge(const HexPos& /*hex*/) {}
    virtual void BroadcastRally(const HexPos& /*hex*/, std::int32_t /*nation*/) {}
    // A support mission's cue: the arrival (flag set) or one impact at the target.
    virtual void BroadcastFireEffect(const UnitNode* /*unit*/, std::int32_t /*weapon*/,
                                     std::int32_t /*load*/, const HexPos& /*target*/,
                                     bool /*arrival*/) {}
    // The local player ended the phase.
    virtual void BroadcastAdvancePhase() {}

    // A change announced by the computer opponent's step loop: handed to the operation of
    // its kind above.
    virtual void BroadcastChange(const AiChange& change);
};
