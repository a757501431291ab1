#pragma once
// The roster of a network session: the players of each side in order, the first being the
// side's commander, with the organisations each commands. A player id stands on at most one
// side; the first player of an empty side receives every organisation of the side. Who
// commands a unit is the player holding the deepest organisation that contains it.
//
// Organisations are held by id (PlayerRecord), so the roster points into no order of
// battle: a read of the battle replaces the tree and leaves the roster as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/PlayerRecord.h"

class ScenarioState;
struct PlacedUnit;

class SidePlayerLists {
public:
    // The longest player name kept, in bytes.
    static constexpr std::size_t kMaxName = 79;

    std::vector<PlayerRecord>& Side(std::int32_t side) { return sides_[side & 1]; }
    const std::vector<PlayerRecord>& Side(std::int32_t side) const { return sides_[side & 1]; }

    void Clear();
    // Adds a player at the end of a side, first taking its id off both sides. The name is
    // cleaned of control characters and cut to kMaxName bytes. Returns the new record.
    PlayerRecord& AddPlayer(const std::string& name, std::int32_t side, std::uint32_t id,
                            const ScenarioState& battle);
    // Takes the id off both sides; false when it was on neither.
    bool RemovePlayer(std::uint32_t id);
    // The side the id plays on; -1 when on neither.
    std::int32_t SideOf(std::uint32_t id) const;
    const PlayerRecord* Find(std::uint32_t id) const;
    // The id of a side's commander; none for an empty side.
    std::optional<std::uint32_t> Commander(std::int32_t side) const;
    bool IsCommander(std::uint32_t id, std::int32_t side) const { return Commander(side) == id; }

    // Moves the n-th record of a side (1-based, 0 the last) to the front; false when there
    // is no such record.
    bool MovePlayerToFront(std::int32_t n, std::int32_t side);
    // Replaces the organisations (ids) of the id's records on the side.
    void SetPlayerOrgs(std::uint32_t id, std::int32_t side, const std::vector<std::int32_t>& orgs);
    // The record at a row of a side holds the organisation (its id) after it was taken from
    // its holder; row -1 (or past the end) gives it to the last record. False for an empty
    // side.
    bool AssignOrg(std::int32_t side, std::int32_t row, std::int32_t orgId);
    // The first record of the side holding the organisation loses it; its row, or -1.
    std::int32_t DeassignOrg(std::int32_t side, std::int32_t orgId);
    // The first record of the side receives all its organisations, every other none.
    void ResetOrgAssignments(std::int32_t side, const ScenarioState& battle);
    void MarkReady(std::uint32_t id, std::int32_t side);
    void ClearReady(std::int32_t side);
    // Exchanges the two sides' lists.
    void Swap() { std::swap(sides_[0], sides_[1]); }

    // The organisations of a side: the ids of the top formations of the order of battle
    // whose nation belongs to it, in order.
    static std::vector<std::int32_t> SideOrgs(const ScenarioState& battle, std::int32_t side);
    // The id of the player who commands a unit; none when no organisation held contains it.
    std::optional<std::uint32_t> CommandingPlayer(const PlacedUnit& unit) const;
    // Every selected unit (1-based stack positions) of the hex whose side is the side of the
    // hex's owner is commanded by the player; units of the other side are not tested.
    bool CanCommandUnits(std::uint32_t player, const ScenarioState& battle, const int* positions,
                         int count, std::int32_t x, std::int32_t y) const;
    // Some unit of the hex of its owner's side is commanded by the player.
    bool CanCommandHex(std::uint32_t player, const ScenarioState& battle, std::int32_t x,
                       std::int32_t y) const;

private:
    std::vector<PlayerRecord> sides_[2];
};
