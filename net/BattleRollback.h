#pragma once
// What one caller's order may change in the host's battle, kept as it stood before the
// order so that a refused order can be taken back whole: the state of every hex a message
// names (its units, sightings, objective, features and smoke), kept when the hex is first
// named, and the battle's lists and tallies, kept when a message first reaches them.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "common/ScenarioState.h"

struct RemoteMessage;

class BattleRollback {
public:
    struct HexState {
        UnitStack units;
        std::int32_t sighting[2] = {0, 0};
        ObjectiveCell objective;
        std::uint32_t features = 0;
        std::int32_t smoke = -1;
    };

    explicit BattleRollback(ScenarioState& battle) : battle_(battle) {}

    // Keeps what the message is about to change; call before it is executed.
    void Keep(const RemoteMessage& m);
    void KeepHex(const HexPos& h);
    // Puts everything kept back and forgets it.
    void Restore();
    // Forgets what was kept: the order stands.
    void Clear();

    // The hexes kept, each with its state before the order, in column order.
    const std::map<std::pair<std::int32_t, std::int32_t>, HexState>& Hexes() const {
        return hexes_;
    }
    // The battle's tallies before the order, when a message changed them.
    struct Tallies {
        std::int32_t lossCounts[8] = {};
        std::int32_t lossPoints[8] = {};
        std::int32_t smokeAllowance[2] = {};
        std::int32_t illuminationAllowance[2] = {};
        std::int32_t berserkLeft = 0;
    };
    static Tallies TalliesOf(const ScenarioState& battle);
    const std::optional<Tallies>& TalliesBefore() const { return tallies_; }
    // The reinforcement schedule and a side's arrived groups before the order, when a
    // message changed them; null otherwise.
    const ReinforcementList* ReinforcementsBefore() const {
        return reinforcements_ ? &*reinforcements_ : nullptr;
    }
    const ArrivedGroupList* ArrivedBefore(std::int32_t side) const {
        return (side == 0 || side == 1) && arrived_[side] ? &*arrived_[side] : nullptr;
    }

private:
    ScenarioState& battle_;
    std::map<std::pair<std::int32_t, std::int32_t>, HexState> hexes_;
    std::optional<Tallies> tallies_;
    std::optional<std::size_t> eliminated_; // the list's length
    std::optional<ZoneList> illumination_;
    std::optional<SupportList> support_;
    std::optional<ReinforcementList> reinforcements_;
    std::optional<ReleaseList> releases_;
    std::optional<ArrivedGroupList> arrived_[2];
};
