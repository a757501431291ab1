/*
 * Turns a running battle into the figures of a PlayReport. Broadcast gathers what a step
 * announces: fires and assaults are tallied at once, while moves and touched hexes wait for
 * AfterStep, which compares the units in those hexes with their remembered state. Losses are
 * counted separately, before each phase advance and once more when the caller asks after the last
 * step. The battle must already be started when the recorder is built, because the starting map is
 * the baseline for later comparisons.
 */
#include "tools/selfplay/PlayRecorder.h"

#include <vector>

#include "common/GameTables.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

// Formations enter the report only here, so one whose units all arrive later gets no entry and its
// moves are not dated.
PlayRecorder::PlayRecorder(AiControl& battle, PlayReport& report)
    : battle_(battle), report_(report) {
    for (std::int32_t x = 0; x < battle_.Width(); ++x) {
        for (std::int32_t y = 0; y < battle_.Height(); ++y) {
            const UnitStack& s = battle_.StackAt(x, y);
            for (const UnitStack::Node* n = s.Head(); n; n = n->next) {
                const PlacedUnit& u = n->value;
                if (!u.type || IsWeapon(u))
                    continue;
                seen_[u.type] = Seen{HexPos(x, y), battle_.IsRider(n)};
                if (const OobNode* f = u.type->Parent()) {
                    PlayReport::Formation& entry = report_.formations[f->Id()];
                    entry.name = f->Name().str();
                    entry.side = NationSide(NationOf(u));
                }
            }
        }
    }
}

// Finds the tally for the current turn, adding rows of two sides until it exists: on turn 3 with
// no rows yet, three are added and the last is returned. A turn below 1 counts as turn 1.
SideTally& PlayRecorder::Tally(std::int32_t side) {
    const std::int32_t turn = battle_.turn.turn < 1 ? 1 : battle_.turn.turn;
    while (static_cast<std::int32_t>(report_.turns.size()) < turn)
        report_.turns.emplace_back(2);
    return report_.turns[turn - 1][side == 1 ? 1 : 0];
}

// Hexes off the map are dropped because WalkStack looks up the stack of each one kept. The set
// holds a hex once however often it is announced.
void PlayRecorder::Touch(const HexPos& h) {
    if (battle_.OnMap(h))
        touched_.insert({h.x, h.y});
}

void PlayRecorder::Broadcast(const AiChange& c) {
    Touch(c.from);
    Touch(c.to);
    switch (c.kind) {
    case AiChange::Kind::kMove:
        // The side is noted at the announcement, so AfterStep books the hexes to the side that was
        // moving then.
        stepSide_ = battle_.SideToMove();
        ++stepHexes_;
        break;
    case AiChange::Kind::kFire:
        // The hex's owner is used rather than the side to move, so opportunity fire goes to the
        // side that fired.
        Tally(battle_.HexOwnerSide(c.from.x, c.from.y)).fires++;
        break;
    case AiChange::Kind::kAssault:
        Tally(battle_.SideToMove()).assaults++;
        break;
    default:
        break;
    }
}

// Losses come first because Tally uses the battle's current turn, which the advance may change.
// Once the battle refuses to advance, no new phase is begun.
void PlayRecorder::AdvancePhase() {
    CountLosses();
    if (!battle_.AdvancePhase()) {
        ended_ = true;
        return;
    }
    String text;
    std::vector<std::int32_t> arrived, released;
    HexList redraw;
    battle_.BeginPhase(text, arrived, released, redraw);
}

void PlayRecorder::WalkStack(const HexPos& h) {
    const UnitStack& s = battle_.StackAt(h.x, h.y);
    for (const UnitStack::Node* n = s.Head(); n; n = n->next) {
        const PlacedUnit& u = n->value;
        if (!u.type || IsWeapon(u))
            continue;
        const bool riding = battle_.IsRider(n);
        const std::int32_t side = NationSide(NationOf(u));
        const auto it = seen_.find(u.type);
        if (it == seen_.end()) {
            // A reinforcement placed on the map: from now on it is followed like the rest.
            seen_[u.type] = Seen{h, riding};
            continue;
        }
        Seen& seen = it->second;
        // Only the change from riding to not riding counts; a unit that stays aboard or climbs in
        // adds nothing.
        if (seen.riding && !riding)
            Tally(side).unloads++;
        // Positions are compared once per step, so a helicopter that crosses four hexes in one
        // step adds one flight.
        if (!(seen.hex == h)) {
            if (u.IsFlying())
                Tally(side).flights++;
            if (const OobNode* f = u.type->Parent()) {
                const auto entry = report_.formations.find(f->Id());
                if (entry != report_.formations.end() && entry->second.firstMoveTurn == 0)
                    entry->second.firstMoveTurn = battle_.turn.turn;
            }
        }
        seen = Seen{h, riding};
    }
}

// Three moves announced in one step give one move action and three hexes. Both ends of a move were
// touched, so a moved unit is found in its new hex.
void PlayRecorder::AfterStep() {
    if (stepHexes_ > 0) {
        SideTally& t = Tally(stepSide_);
        t.moveActions++;
        t.hexes += stepHexes_;
    }
    stepHexes_ = 0;
    for (const auto& [x, y] : touched_)
        WalkStack(HexPos(x, y));
    touched_.clear();
}

// Destroyed units can still stand on the map, so both the eliminated list and the stacks are
// searched.
void PlayRecorder::CountLosses() {
    std::vector<const PlacedUnit*> gone;
    for (const PlacedUnit& u : battle_.eliminated)
        gone.push_back(&u);
    for (std::int32_t x = 0; x < battle_.Width(); ++x)
        for (std::int32_t y = 0; y < battle_.Height(); ++y)
            for (const PlacedUnit& u : battle_.StackAt(x, y))
                if (u.HasStatus(UnitStatus::kDestroyed))
                    gone.push_back(&u);
    for (const PlacedUnit* u : gone) {
        // The whole list is read again at each call; a failed insert means the unit was counted
        // earlier, which keeps it in the turn where it was first found.
        if (!u->type || IsWeapon(*u) || !lost_.insert(u->type).second)
            continue;
        Tally(NationSide(NationOf(*u))).unitsLost++;
    }
}
