#pragma once
// The order-of-battle units a scenario holds already, gathered in one walk: every unit
// record of every hex's stack (carried units included), every unit of every scheduled
// reinforcement and the type of every support entry. The palette offers the others.

#include <cstdint>
#include <vector>

class OobNode;
class ScenarioState;

// The held nodes, each once. The palette asks it once for every unit of the order of
// battle, so a node is looked up by its id in a table over the order of battle's ids;
// an order of battle whose ids are sparse or repeated is searched in a sorted list instead.
class HeldUnitSet {
public:
    explicit HeldUnitSet(const ScenarioState& scenario);
    bool contains(const OobNode* node) const;
    std::size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }
    // Every unit of the order of battle, depth first (walked for the table anyway).
    const std::vector<const OobNode*>& OobUnits() const { return units_; }

private:
    void Add(const OobNode* node);

    std::vector<const OobNode*> nodes_; // distinct; sorted when there is no id table
    std::vector<const OobNode*> units_;
    std::vector<const OobNode*> byId_; // the order of battle's node of each id
    std::vector<std::uint8_t> held_;   // by id
    bool indexed_ = false;
};

HeldUnitSet HeldUnits(const ScenarioState& scenario);

// The units of the order of battle that the scenario does not hold, in the order of the
// order of battle (depth first).
std::vector<const OobNode*> AvailableUnits(const ScenarioState& scenario);
