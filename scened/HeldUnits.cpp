#include "scened/HeldUnits.h"

#include "common/FormationNode.h"
#include "common/ScenarioState.h"

HeldUnitSet HeldUnits(const ScenarioState& scenario) {
    HeldUnitSet held;
    for (std::int32_t x = 0; x < scenario.Width(); ++x)
        for (std::int32_t y = 0; y < scenario.Height(); ++y)
            for (const PlacedUnit& u : scenario.StackAt(x, y))
                held.insert(u.type);
    for (const ReinforcementEntry& r : scenario.reinforcements)
        for (const PlacedUnit& u : r.group.units)
            held.insert(u.type);
    for (const SupportEntry& e : scenario.support)
        held.insert(e.type);
    held.erase(nullptr);
    return held;
}

namespace {
void CollectAvailable(const OobNodeList& nodes, const HeldUnitSet& held,
                      std::vector<const OobNode*>& out) {
    for (const std::unique_ptr<OobNode>& node : nodes) {
        if (node->IsUnit()) {
            if (!held.contains(node.get()))
                out.push_back(node.get());
        } else if (const auto* formation = dynamic_cast<const FormationNode*>(node.get())) {
            CollectAvailable(formation->Children(), held, out);
        }
    }
}
} // namespace

std::vector<const OobNode*> AvailableUnits(const ScenarioState& scenario) {
    std::vector<const OobNode*> out;
    CollectAvailable(scenario.oob.TopNodes(), HeldUnits(scenario), out);
    return out;
}
