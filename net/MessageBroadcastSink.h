#pragma once
// The broadcasts as command messages: each operation builds the messages of its kind of
// change from this machine's battle, in the order the other machines apply them, and
// hands each text to the transmit function (the frame's Transmit: to the session in a
// network mode, to the log otherwise).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/BroadcastSink.h"

class AiControl;

class MessageBroadcastSink : public BroadcastSink {
public:
    using TransmitFn = std::function<void(const std::string&)>;

    MessageBroadcastSink(AiControl& battle, TransmitFn transmit);

    // A replay running: the phase end is not announced.
    void SetReplaying(bool on) { replaying_ = on; }

    void BroadcastMove(const HexPos& from, const HexPos& to) override;
    void BroadcastMoveSound(const HexPos& hex, const std::vector<int>& positions, bool flag1,
                            bool flag2) override;
    void BroadcastHexView(const HexPos& hex) override;
    void BroadcastHexStack(const HexPos& hex) override;
    void BroadcastHexStacks(const std::vector<HexPos>& hexes) override;
    void BroadcastObjective(const HexPos& hex) override;
    void BroadcastMineExplosion(const HexPos& hex) override;
    void BroadcastFire(const std::vector<int>& positions, const HexPos& firer,
                       const HexPos& target) override;
    void BroadcastFireResult(const HexPos& firer, const HexPos& target, std::int32_t radius,
                             const String& text) override;
    void BroadcastSupportResult(const HexPos& hex, std::int32_t radius,
                                const String& text) override;
    void BroadcastAssault(const HexPos& hex, const String& text) override;
    void BroadcastPlacement(std::int32_t group) override;
    void BroadcastReinforcements(const std::vector<std::int32_t>& entries) override;
    void BroadcastWithdrawals(const std::vector<std::int32_t>& entries) override;
    void BroadcastCombatSounds() override;
    void BroadcastCharge(const HexPos& hex) override;
    void BroadcastRally(const HexPos& hex, std::int32_t nation) override;
    void BroadcastFireEffect(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                             const HexPos& target, bool arrival) override;
    void BroadcastAdvancePhase() override;

private:
    // 'g' for every hex of the map within the radius of the hex (the hex alone for 0).
    void BroadcastArea(const HexPos& hex, std::int32_t radius);
    // 'G' for each eliminated unit not sent yet; each is marked sent first.
    void SendEliminatedUnits();
    // 'E' for the zone of the side to move centred on the hex, when there is one.
    void SendIlluminationZone(const HexPos& hex);
    void SendResultText(const HexPos& hex, const String& text);

    AiControl& battle_;
    TransmitFn transmit_;
    bool replaying_ = false;
};
