/*
 * Keeps the parts of a battle that messages are about to change, so that those changes can be
 * undone together. Keep must see each message before it is applied, because it copies the battle
 * as it stands at that moment. The first copy of each part wins, so a run of messages goes back to
 * the state before the first of them. Restore puts back just the parts that were kept and then
 * forgets them, while Clear forgets them and leaves the battle as it is.
 */
#include "net/BattleRollback.h"

#include "net/RemoteMessage.h"

BattleRollback::Tallies BattleRollback::TalliesOf(const ScenarioState& b) {
    Tallies t;
    for (int i = 0; i < 8; ++i) {
        t.lossCounts[i] = b.lossCounts[i];
        t.lossPoints[i] = b.lossPoints[i];
    }
    for (int s = 0; s < 2; ++s) {
        t.smokeAllowance[s] = b.smokeAllowance[s];
        t.illuminationAllowance[s] = b.illuminationAllowance[s];
    }
    t.berserkLeft = b.berserkLeft;
    return t;
}

void BattleRollback::KeepHex(const HexPos& h) {
    if (!battle_.OnMap(h))
        return;
    const auto key = std::make_pair(h.x, h.y);
    // A second message on the same hex must not replace the first copy, which alone holds the
    // state before the run.
    if (hexes_.count(key))
        return;
    HexState& s = hexes_[key];
    s.units = battle_.StackAt(h.x, h.y);
    s.sighting[0] = battle_.SightingAt(0, h.x, h.y);
    s.sighting[1] = battle_.SightingAt(1, h.x, h.y);
    s.objective = battle_.objectives.At(h.x, h.y);
    s.features = battle_.features.At(h.x, h.y);
    s.smoke = battle_.smoke.At(h.x, h.y);
}

void BattleRollback::Keep(const RemoteMessage& m) {
    switch (m.op) {
    case 'g':
    case 'h':
    case 'o':
    case 'a':
    case 'b':
        KeepHex({m.Int(0), m.Int(1)});
        break;
    case 'x':
        KeepHex({m.Int(0), m.Int(1)});
        KeepHex({m.Int(2), m.Int(3)});
        break;
    case 'f': {
        // The hex follows a list of variable length: with a first value of 2, its x and y are
        // arguments 5 and 6.
        const std::size_t n = static_cast<std::size_t>(m.values.at(0));
        KeepHex({m.Int(3 + n), m.Int(4 + n)});
        break;
    }
    case 'v':
        if (!tallies_)
            tallies_ = TalliesOf(battle_);
        break;
    case 'G':
        // The count is enough here as long as the list only grows at its tail until Restore.
        if (!eliminated_)
            eliminated_ = battle_.eliminated.Count();
        break;
    case 'E':
        if (!illumination_)
            illumination_ = battle_.illumination;
        break;
    case 'm':
    case 'S':
        if (!support_)
            support_ = battle_.support;
        break;
    case 'i':
        if (!reinforcements_)
            reinforcements_ = battle_.reinforcements;
        // Shared with 'r', so each side is checked by itself and whichever message comes first
        // makes the copy.
        for (int s = 0; s < 2; ++s)
            if (!arrived_[s])
                arrived_[s] = battle_.ArrivedGroups(s);
        break;
    case 'r':
        for (int s = 0; s < 2; ++s)
            if (!arrived_[s])
                arrived_[s] = battle_.ArrivedGroups(s);
        break;
    case 'w':
        if (!releases_)
            releases_ = battle_.releases;
        break;
    }
}

void BattleRollback::Restore() {
    for (auto& [key, s] : hexes_) {
        const auto [x, y] = key;
        // After the swap the changed stack sits in the saved entry, and goes when Clear empties
        // the map.
        battle_.StackAt(x, y).Swap(s.units);
        battle_.SightingAt(0, x, y) = s.sighting[0];
        battle_.SightingAt(1, x, y) = s.sighting[1];
        battle_.objectives.At(x, y) = s.objective;
        battle_.features.At(x, y) = s.features;
        battle_.smoke.At(x, y) = s.smoke;
    }
    if (tallies_) {
        for (int i = 0; i < 8; ++i) {
            battle_.lossCounts[i] = tallies_->lossCounts[i];
            battle_.lossPoints[i] = tallies_->lossPoints[i];
        }
        for (int s = 0; s < 2; ++s) {
            battle_.smokeAllowance[s] = tallies_->smokeAllowance[s];
            battle_.illuminationAllowance[s] = tallies_->illuminationAllowance[s];
        }
        battle_.berserkLeft = tallies_->berserkLeft;
    }
    // With 4 kept and 6 now in the list, the last two are removed.
    if (eliminated_)
        while (battle_.eliminated.Count() > *eliminated_)
            battle_.eliminated.Remove(battle_.eliminated.Tail());
    if (illumination_)
        battle_.illumination = std::move(*illumination_);
    if (support_)
        battle_.support = std::move(*support_);
    if (reinforcements_)
        battle_.reinforcements = std::move(*reinforcements_);
    if (releases_)
        battle_.releases = std::move(*releases_);
    for (int s = 0; s < 2; ++s)
        if (arrived_[s])
            battle_.ArrivedGroups(s) = std::move(*arrived_[s]);
    // A moved-from optional still counts as set, so without this the next Keep would skip its
    // copy.
    Clear();
}

void BattleRollback::Clear() {
    hexes_.clear();
    tallies_.reset();
    eliminated_.reset();
    illumination_.reset();
    support_.reset();
    reinforcements_.reset();
    releases_.reset();
    for (auto& a : arrived_)
        a.reset();
}
