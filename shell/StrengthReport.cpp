/*
 * Turns unit counts the caller has already gathered into a nested tree of text rows for one side.
 * Tree picks the side's top formations and Insert walks down from them depth first, taking each
 * row's label from Text; an empty label cuts off the whole branch. The rows keep plain pointers to
 * the nodes, so the tree must not outlive the battle.
 */
#include "shell/StrengthReport.h"

#include "common/FormationNode.h"
#include "common/GameTables.h"

namespace StrengthReport {

namespace {

void Insert(const OobNode& node, const ScenarioState::StrengthCounts& counts,
            std::vector<Item>& into) {
    if (node.IsUnit())
        return;
    std::string text = Text(node, ScenarioState::StrengthOf(counts, &node));
    if (text.empty())
        return;
    Item item{std::move(text), node.Level(), &node, {}};
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node))
        for (const auto& child : formation->Children())
            if (child)
                Insert(*child, counts, item.children);
    into.push_back(std::move(item));
}

} // namespace

std::string Text(const OobNode& node, const ScenarioState::StrengthRow& counts) {
    std::string parts;
    // Counts of 2, 0, 1 and 0 give two parts with one comma between them.
    for (std::int32_t kind = 0; kind < 4; ++kind) {
        const std::int32_t n = counts[static_cast<std::size_t>(kind)];
        if (n <= 0)
            continue;
        if (!parts.empty())
            parts += ", ";
        parts += std::to_string(n) + " " + UnitKindName(n, kind);
    }
    if (parts.empty())
        return {};
    return node.Name().str() + " (" + parts + ")";
}

std::vector<Item> Tree(const ScenarioState& battle, std::int32_t side,
                       const ScenarioState::StrengthCounts& counts) {
    std::vector<Item> items;
    if (battle.IsHiddenByFog(side))
        return items;
    for (const auto& top : battle.oob.TopNodes())
        if (top && NationSide(top->Nation()) == side)
            Insert(*top, counts, items);
    return items;
}

} // namespace StrengthReport
