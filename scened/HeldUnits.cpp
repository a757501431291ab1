/*
 * Collects the units placed in stacks, reinforcements and support entries into a set, and lists
 * the order-of-battle units outside it. The constructor first settles how nodes are recognised, by
 * an id table or by a sorted pointer list, and only then adds the held ones, because Add works
 * differently in the two cases. contains follows the same choice, and AvailableUnits filters the
 * walked unit list through it.
 */
#include "scened/HeldUnits.h"

#include <algorithm>

#include "common/FormationNode.h"
#include "common/ScenarioState.h"

namespace {

// Formations are descended into but not passed to f; a node that is neither a unit nor a formation
// is skipped.
template <class F>
void ForEachUnit(const OobNodeList& nodes, const F& f) {
    for (const std::unique_ptr<OobNode>& node : nodes) {
        if (node->IsUnit())
            f(node.get());
        else if (const auto* formation = dynamic_cast<const FormationNode*>(node.get()))
            ForEachUnit(formation->Children(), f);
    }
}

// Ids up to this many times the number of nodes (and a little) get a table.
constexpr std::int64_t kIdSlack = 4;

} // namespace

HeldUnitSet::HeldUnitSet(const ScenarioState& scenario) {
    // The id table, filled in the same walk that lists the units, while the ids are dense
    // and unique.
    bool valid = true;
    ForEachUnit(scenario.oob.TopNodes(), [&](const OobNode* n) {
        units_.push_back(n);
        if (!valid)
            return;
        const std::int32_t id = n->Id();
        if (id < 0) {
            valid = false;
            return;
        }
        const auto slot = static_cast<std::size_t>(id);
        if (slot >= byId_.size()) {
            // The limit grows with the units walked so far: at the 10th unit it is 4 * 10 + 1024 =
            // 1064, so an id of 1064 that needs the table to grow ends it, while 1063 still fits.
            if (static_cast<std::int64_t>(slot) >=
                kIdSlack * static_cast<std::int64_t>(units_.size()) + 1024) {
                valid = false;
                return;
            }
            byId_.resize(std::max(slot + 1, byId_.size() * 2), nullptr);
        }
        // A filled slot means a repeated id, which ends the table; the walk still goes on, so that
        // units_ gets the rest.
        valid = !byId_[slot];
        byId_[slot] = n;
    });
    indexed_ = valid;
    if (indexed_)
        held_.assign(byId_.size(), 0);
    else
        byId_.clear();

    for (std::int32_t x = 0; x < scenario.Width(); ++x)
        for (std::int32_t y = 0; y < scenario.Height(); ++y)
            for (const PlacedUnit& u : scenario.StackAt(x, y))
                Add(u.type);
    for (const ReinforcementEntry& r : scenario.reinforcements)
        for (const PlacedUnit& u : r.group.units)
            Add(u.type);
    for (const SupportEntry& e : scenario.support)
        Add(e.type);
    // Without the table Add appends repeats too. contains needs the list sorted for its binary
    // search, and size needs it distinct.
    if (!indexed_) {
        std::sort(nodes_.begin(), nodes_.end());
        nodes_.erase(std::unique(nodes_.begin(), nodes_.end()), nodes_.end());
    }
}

void HeldUnitSet::Add(const OobNode* node) {
    if (!node)
        return;
    if (!indexed_) {
        nodes_.push_back(node);
        return;
    }
    const std::int32_t id = node->Id();
    if (id < 0 || static_cast<std::size_t>(id) >= byId_.size() ||
        byId_[static_cast<std::size_t>(id)] != node)
        return; // not a unit of this order of battle
    std::uint8_t& held = held_[static_cast<std::size_t>(id)];
    if (!held) {
        held = 1;
        nodes_.push_back(node);
    }
}

bool HeldUnitSet::contains(const OobNode* node) const {
    if (!node)
        return false;
    if (!indexed_)
        return std::binary_search(nodes_.begin(), nodes_.end(), node);
    // The slot must hold this very node: another node that merely shares the id is not in the set.
    const std::int32_t id = node->Id();
    return id >= 0 && static_cast<std::size_t>(id) < byId_.size() &&
           byId_[static_cast<std::size_t>(id)] == node && held_[static_cast<std::size_t>(id)];
}

HeldUnitSet HeldUnits(const ScenarioState& scenario) {
    return HeldUnitSet(scenario);
}

std::vector<const OobNode*> AvailableUnits(const ScenarioState& scenario) {
    const HeldUnitSet held(scenario);
    std::vector<const OobNode*> out;
    for (const OobNode* n : held.OobUnits())
        if (!held.contains(n))
            out.push_back(n);
    return out;
}
