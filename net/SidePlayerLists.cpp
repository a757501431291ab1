/*
 * Keeps two ordered lists of players and derives command from them: the front record is the
 * commander, and the organisation ids in the records decide who may order a unit. AddPlayer,
 * AssignOrg and the other editing methods change the order or the ids, and CommandingPlayer works
 * out the answer afresh on each call, so nothing has to be updated after an edit. CanCommandUnits
 * and CanCommandHex both rest on it.
 */
#include "net/SidePlayerLists.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/ScenarioState.h"
#include "net/RemoteMessage.h"

void SidePlayerLists::Clear() {
    sides_[0].clear();
    sides_[1].clear();
}

PlayerRecord& SidePlayerLists::AddPlayer(const std::string& name, std::int32_t side,
                                         std::uint32_t id, const ScenarioState& battle) {
    // Comes before the test for an empty list, so a side's only player who is added again counts
    // as its first and receives all organisations. The old record's organisations and flags are
    // not carried over.
    RemovePlayer(id);
    auto& list = Side(side);
    PlayerRecord r;
    r.id = id;
    r.name = CleanText(name, kMaxName);
    if (list.empty())
        r.orgs = SideOrgs(battle, side);
    list.push_back(std::move(r));
    // The reference points into the vector, so it holds only until that side's list is next
    // changed.
    return list.back();
}

bool SidePlayerLists::RemovePlayer(std::uint32_t id) {
    bool removed = false;
    for (auto& list : sides_) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.id == id; });
        if (it != list.end()) {
            // The record's organisations go with it; no other record takes them over here.
            list.erase(it);
            removed = true;
        }
    }
    return removed;
}

std::int32_t SidePlayerLists::SideOf(std::uint32_t id) const {
    for (std::int32_t side = 0; side < 2; ++side)
        for (const auto& r : sides_[side])
            if (r.id == id)
                return side;
    return -1;
}

const PlayerRecord* SidePlayerLists::Find(std::uint32_t id) const {
    for (const auto& list : sides_)
        for (const auto& r : list)
            if (r.id == id)
                return &r;
    return nullptr;
}

std::optional<std::uint32_t> SidePlayerLists::Commander(std::int32_t side) const {
    const auto& list = Side(side);
    if (list.empty())
        return std::nullopt;
    // An empty side gives no value, which equals no id, so IsCommander is false there for
    // everyone.
    return list.front().id;
}

bool SidePlayerLists::MovePlayerToFront(std::int32_t n, std::int32_t side) {
    auto& list = Side(side);
    if (n < 0 || list.empty() || n > static_cast<std::int32_t>(list.size()))
        return false;
    const std::size_t index = n == 0 ? list.size() - 1 : static_cast<std::size_t>(n - 1);
    // Rotating the range that ends at the chosen record keeps the others in order: for A B C D, n
    // = 3 gives index 2 and C A B D, while n = 0 gives index 3 and D A B C. Organisations stay
    // with their records, so a new commander gains none by moving.
    std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(index),
                list.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    return true;
}

void SidePlayerLists::SetPlayerOrgs(std::uint32_t id, std::int32_t side,
                                    const std::vector<std::int32_t>& orgs) {
    // Other records are not searched for these ids, so two players can hold the same organisation
    // afterwards; CommandingPlayer settles such a tie.
    for (auto& r : Side(side))
        if (r.id == id)
            r.orgs = orgs;
}

bool SidePlayerLists::AssignOrg(std::int32_t side, std::int32_t row, std::int32_t orgId) {
    auto& list = Side(side);
    if (list.empty())
        return false;
    // Runs only once the side is known to have a record, so an organisation is not taken away
    // without a new holder. If the chosen row already held it, the id just moves to the end of
    // that row's list.
    DeassignOrg(side, orgId);
    const std::size_t index = row < 0 || row >= static_cast<std::int32_t>(list.size())
                                  ? list.size() - 1
                                  : static_cast<std::size_t>(row);
    list[index].orgs.push_back(orgId);
    return true;
}

std::int32_t SidePlayerLists::DeassignOrg(std::int32_t side, std::int32_t orgId) {
    auto& list = Side(side);
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& orgs = list[i].orgs;
        const auto it = std::find(orgs.begin(), orgs.end(), orgId);
        if (it != orgs.end()) {
            orgs.erase(it);
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void SidePlayerLists::ResetOrgAssignments(std::int32_t side, const ScenarioState& battle) {
    auto& list = Side(side);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].orgs = i == 0 ? SideOrgs(battle, side) : std::vector<std::int32_t>();
}

void SidePlayerLists::MarkReady(std::uint32_t id, std::int32_t side) {
    for (auto& r : Side(side))
        if (r.id == id) {
            r.flags |= PlayerRecord::kReady;
            return;
        }
}

void SidePlayerLists::ClearReady(std::int32_t side) {
    // Clears the ready bit alone and leaves the other flags as they are.
    for (auto& r : Side(side))
        r.flags &= ~PlayerRecord::kReady;
}

std::vector<std::int32_t> SidePlayerLists::SideOrgs(const ScenarioState& battle,
                                                    std::int32_t side) {
    std::vector<std::int32_t> out;
    for (const auto& node : battle.oob.TopNodes())
        if (NationSide(node->Nation()) == side)
            out.push_back(node->Id());
    return out;
}

std::optional<std::uint32_t> SidePlayerLists::CommandingPlayer(const PlacedUnit& unit) const {
    if (!unit.type)
        return std::nullopt;
    const std::int32_t side = NationSide(unit.type->Nation());
    // Needed before Side(), which masks its argument: -1 & 1 is 1, so a unit of neither side would
    // be looked up among the players of side 1.
    if (side < 0)
        return std::nullopt;
    // The nearer a record's organisation lies to the unit, the deeper it is; of two records
    // holding the same one the later wins.
    int best = -1;
    std::optional<std::uint32_t> player;
    for (const auto& r : Side(side)) {
        const int steps = r.StepsToNearestOrg(unit.type);
        // A negative count means the record has no claim. With steps of 2, 1 and 1 for three
        // records, the third player commands the unit.
        if (steps >= 0 && (best < 0 || steps <= best)) {
            best = steps;
            player = r.id;
        }
    }
    return player;
}

bool SidePlayerLists::CanCommandUnits(std::uint32_t player, const ScenarioState& battle,
                                      const int* positions, int count, std::int32_t x,
                                      std::int32_t y) const {
    if (!battle.OnMap(x, y))
        return false;
    const std::int32_t owner = battle.HexOwnerSide(x, y);
    const UnitStack& stack = battle.StackAt(x, y);
    for (int i = 0; i < count; ++i) {
        const auto* node = ScenarioState::NodeAt(stack, positions[i]);
        // Skipped positions do not count against the player, so an empty selection, or one with
        // only units of the other side, returns true.
        if (!node || !node->value.type || NationSide(node->value.type->Nation()) != owner)
            continue;
        // A unit that nobody commands gives no value, which differs from every id, so it refuses
        // the whole selection.
        if (CommandingPlayer(node->value) != player)
            return false;
    }
    return true;
}

bool SidePlayerLists::CanCommandHex(std::uint32_t player, const ScenarioState& battle,
                                    std::int32_t x, std::int32_t y) const {
    if (!battle.OnMap(x, y))
        return false;
    const std::int32_t owner = battle.HexOwnerSide(x, y);
    // One matching unit is enough here, and a hex without any gives false, unlike the empty
    // selection in CanCommandUnits.
    for (const PlacedUnit& u : battle.StackAt(x, y))
        if (u.type && NationSide(u.type->Nation()) == owner && CommandingPlayer(u) == player)
            return true;
    return false;
}
