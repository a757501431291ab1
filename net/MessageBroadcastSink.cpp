/*
 * Turns events of the battle into command messages and hands each one to transmit_. The messages
 * are composed from the battle as it stands at the call, so a method that reports a result must be
 * called after the result has been applied. Larger events are sent as a fixed series: the stacks
 * of the hexes concerned, then tallies, losses and the text, with the shared steps in
 * BroadcastArea, SendEliminatedUnits and SendResultText.
 */
#include "net/MessageBroadcastSink.h"

#include <sstream>

#include "ai/AiControl.h"
#include "common/HexGeometry.h"
#include "common/HexsideSet.h"
#include "net/MessageTexts.h"

using namespace MessageTexts;

MessageBroadcastSink::MessageBroadcastSink(AiControl& battle, TransmitFn transmit)
    : battle_(battle), transmit_(std::move(transmit)) {}

void MessageBroadcastSink::BroadcastMove(const HexPos& from, const HexPos& to) {
    transmit_(Move(battle_, from, to));
}

void MessageBroadcastSink::BroadcastMoveSound(const HexPos& hex, const std::vector<int>& positions,
                                              bool flag1, bool flag2) {
    // With no positions given the message carries position 0. Otherwise one unit is picked to
    // stand for the group, and if none is found nothing is sent.
    std::int32_t position = 0;
    if (!positions.empty()) {
        const auto* unit = battle_.RepresentativeUnit(hex.x, hex.y, positions.data(),
                                                      static_cast<int>(positions.size()), false);
        if (!unit)
            return;
        position = ScenarioState::PositionOf(battle_.StackAt(hex.x, hex.y), unit);
    }
    transmit_(Numbers('B', {hex.x, hex.y, position, flag1 ? 1 : 0, flag2 ? 1 : 0}));
}

void MessageBroadcastSink::BroadcastHexView(const HexPos& hex) {
    transmit_(HexState('o', battle_, hex));
}

void MessageBroadcastSink::BroadcastHexStack(const HexPos& hex) {
    transmit_(HexState('g', battle_, hex));
}

void MessageBroadcastSink::BroadcastHexStacks(const std::vector<HexPos>& hexes) {
    // Carries a hex state like 'g', but the host accepts 'h' only from the commander of the side
    // to move, whereas 'g' may come from any player of that side. The two are therefore not
    // interchangeable.
    for (const HexPos& h : hexes)
        transmit_(HexState('h', battle_, h));
}

void MessageBroadcastSink::BroadcastObjective(const HexPos& hex) {
    if (battle_.objectives.At(hex.x, hex.y).kind == ObjectiveKind::kNone)
        return;
    transmit_(Objective(battle_, hex));
}

void MessageBroadcastSink::BroadcastMineExplosion(const HexPos& hex) {
    transmit_(Numbers('l', {hex.x, hex.y}));
    // CommandRights::IsChange does not count 'l' as a change of the battle; the hex state sent
    // after it is what carries the new stack.
    BroadcastHexStack(hex);
}

void MessageBroadcastSink::BroadcastFire(const std::vector<int>& positions, const HexPos& firer,
                                         const HexPos& target) {
    // The stack goes out ahead of the fire, so that the positions in the fire message refer to a
    // stack the receiver already has.
    BroadcastHexStack(firer);
    transmit_(Fire(positions, firer, target));
}

void MessageBroadcastSink::BroadcastArea(const HexPos& hex, std::int32_t radius) {
    if (radius <= 0) {
        BroadcastHexStack(hex);
        return;
    }
    std::int32_t x0, x1, y0, y1;
    battle_.map.ClampedBox(hex.x, hex.y, radius, x0, x1, y0, y1);
    // The box also takes in hexes beyond the radius, which the distance test leaves out. With
    // radius 1 away from the map's edge, the hex and its six neighbours are sent.
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t y = y0; y <= y1; ++y)
            if (HexDistance(hex.x, hex.y, x, y) <= radius)
                BroadcastHexStack({x, y});
}

void MessageBroadcastSink::SendEliminatedUnits() {
    // Walks the whole list at each call, but the status bit lets a unit through only once: if two
    // are listed and one was reported earlier, one message goes out. The loop needs the reference,
    // since a mark set on a copy would be lost and the unit sent again next time. The bit is set
    // before the message is composed from the unit.
    for (PlacedUnit& unit : battle_.eliminated) {
        if (unit.status & UnitStatus::kReported)
            continue;
        unit.status |= UnitStatus::kReported;
        transmit_(Eliminated(unit));
    }
}

void MessageBroadcastSink::SendIlluminationZone(const HexPos& hex) {
    // Sends the first zone of the side to move that is centred on the hex, and nothing when there
    // is none, as after a fire that lit nothing.
    for (const IlluminationZone& z : battle_.illumination)
        if (z.side == battle_.turn.side && z.centre == hex) {
            transmit_(Numbers('E', {z.side, z.centre.x, z.centre.y, z.radius}));
            return;
        }
}

void MessageBroadcastSink::SendResultText(const HexPos& hex, const String& text) {
    // A message never holds '|' (the log's end mark) nor a line break inside a text.
    std::string clean = text.str();
    for (char& c : clean)
        if (c == '|' || c == '\n' || c == '\r')
            c = ' ';
    transmit_(WithText('F', {hex.x, hex.y}, clean));
}

void MessageBroadcastSink::BroadcastFireResult(const HexPos& firer, const HexPos& target,
                                               std::int32_t radius, const String& text) {
    // The firing hex is sent again because the fire may have changed the firers too, such as their
    // facing or load. The stacks come before the eliminated units, so a loss shows in its hex
    // before the unit is listed.
    BroadcastHexStack(firer);
    BroadcastArea(target, radius);
    transmit_(Tallies(battle_));
    SendEliminatedUnits();
    BroadcastCombatSounds();
    SendResultText(target, text);
    SendIlluminationZone(target);
}

void MessageBroadcastSink::BroadcastSupportResult(const HexPos& hex, std::int32_t radius,
                                                  const String& text) {
    BroadcastArea(hex, radius);
    transmit_(Tallies(battle_));
    SendEliminatedUnits();
    BroadcastCombatSounds();
    SendResultText(hex, text);
}

void MessageBroadcastSink::BroadcastAssault(const HexPos& hex, const String& text) {
    transmit_(Numbers('a', {hex.x, hex.y}));
    BroadcastHexStack(hex);
    // Defenders may yield to a neighbouring hex, so the surroundings are sent along with the
    // assaulted hex; otherwise a unit would vanish from one stack without turning up in another.
    // Sides that lead off the map are skipped.
    for (HexsideSet d : {HexsideSet::N, HexsideSet::NE, HexsideSet::SE, HexsideSet::S,
                         HexsideSet::SW, HexsideSet::NW}) {
        std::int32_t nx = 0, ny = 0;
        if (battle_.map.Neighbour(d, hex.x, hex.y, nx, ny))
            BroadcastHexStack({nx, ny});
    }
    transmit_(Tallies(battle_));
    SendEliminatedUnits();
    SendResultText(hex, text);
}

void MessageBroadcastSink::BroadcastPlacement(std::int32_t group) {
    transmit_(Numbers('r', {group}));
    transmit_(Tallies(battle_));
    SendEliminatedUnits();
}

void MessageBroadcastSink::BroadcastReinforcements(const std::vector<std::int32_t>& entries) {
    // Each entry gets a message of its own, so an empty list sends nothing.
    for (std::int32_t n : entries)
        transmit_(Numbers('i', {n}));
}

void MessageBroadcastSink::BroadcastWithdrawals(const std::vector<std::int32_t>& entries) {
    for (std::int32_t n : entries)
        transmit_(Numbers('w', {n}));
}

void MessageBroadcastSink::BroadcastCombatSounds() {
    transmit_(Numbers('C', {battle_.ImpactFlag() ? 1 : 0, battle_.HitFlag() ? 1 : 0}));
}

void MessageBroadcastSink::BroadcastCharge(const HexPos& hex) {
    transmit_(Numbers('D', {hex.x, hex.y}));
}

void MessageBroadcastSink::BroadcastRally(const HexPos& hex, std::int32_t nation) {
    transmit_(Numbers('J', {hex.x, hex.y, nation}));
    // What the rally changed in the hex, so that every machine moves its units as they are.
    BroadcastHexStack(hex);
}

void MessageBroadcastSink::BroadcastFireEffect(const UnitNode* unit, std::int32_t weapon,
                                               std::int32_t load, const HexPos& target,
                                               bool arrival) {
    // Without a unit there is no id to send, and the effect is dropped. The type goes out as its
    // id because a pointer means nothing on another machine.
    if (!unit)
        return;
    transmit_(Numbers('m', {unit->Id(), weapon, load, target.x, target.y, arrival ? 1 : 0}));
}

void MessageBroadcastSink::BroadcastAdvancePhase() {
    // While replaying, the end of a phase is not passed to transmit_; the other methods here do
    // not test the flag.
    if (!replaying_)
        transmit_("p");
}
