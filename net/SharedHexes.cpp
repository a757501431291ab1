/*
 * Finds changed hexes by writing each hex as a text and comparing it with the text stored earlier.
 * Snapshot sets the map size and stores every text, Note renews a single one, and Changed compares
 * without storing, so a difference is reported again until one of the other two takes it in.
 */
#include "net/SharedHexes.h"

#include <sstream>

#include "common/ScenarioState.h"

std::string SharedHexes::KeyOf(const ScenarioState& battle, const HexPos& hex) {
    std::ostringstream out;
    for (const PlacedUnit& u : battle.StackAt(hex.x, hex.y)) {
        u.Write(out);
        out << ';';
    }
    const ObjectiveCell& cell = battle.objectives.At(hex.x, hex.y);
    out << cell.owner << ' ' << cell.value << ' ' << battle.features.At(hex.x, hex.y) << ' '
        << battle.smoke.At(hex.x, hex.y);
    return out.str();
}

void SharedHexes::Snapshot(const ScenarioState& battle) {
    width_ = battle.map.Width();
    height_ = battle.map.Height();
    // One text per hex, column by column: with a height of 10, hex (2, 3) is at 2 * 10 + 3 = 23.
    keys_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), {});
    for (std::int32_t x = 0; x < width_; ++x)
        for (std::int32_t y = 0; y < height_; ++y)
            keys_[static_cast<std::size_t>(x * height_ + y)] = KeyOf(battle, HexPos(x, y));
}

void SharedHexes::Note(const ScenarioState& battle, const HexPos& hex) {
    if (battle.map.Width() != width_ || battle.map.Height() != height_ || hex.x < 0 || hex.y < 0 ||
        hex.x >= width_ || hex.y >= height_)
        return;
    keys_[static_cast<std::size_t>(hex.x * height_ + hex.y)] = KeyOf(battle, hex);
}

std::vector<HexPos> SharedHexes::Changed(const ScenarioState& battle) const {
    std::vector<HexPos> changed;
    // On a map of another size the index would not fit the stored texts, so they are not read and
    // every hex counts as changed.
    const bool same = battle.map.Width() == width_ && battle.map.Height() == height_;
    for (std::int32_t x = 0; x < battle.map.Width(); ++x)
        for (std::int32_t y = 0; y < battle.map.Height(); ++y)
            if (!same ||
                keys_[static_cast<std::size_t>(x * height_ + y)] != KeyOf(battle, HexPos(x, y)))
                changed.emplace_back(x, y);
    return changed;
}
