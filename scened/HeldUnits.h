#pragma once
// The order-of-battle units a scenario holds already, gathered in one walk: every unit
// record of every hex's stack (carried units included), every unit of every scheduled
// reinforcement and the type of every support entry. The palette offers the others.

#include <unordered_set>
#include <vector>

class OobNode;
class ScenarioState;

using HeldUnitSet = std::unordered_set<const OobNode*>;

HeldUnitSet HeldUnits(const ScenarioState& scenario);

// The units of the order of battle that the scenario does not hold, in the order of the
// order of battle (depth first).
std::vector<const OobNode*> AvailableUnits(const ScenarioState& scenario);
