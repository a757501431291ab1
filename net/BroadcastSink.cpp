/*
 * Unpacks a change record from the computer opponent into a virtual call, so a derived sink need
 * only override the separate operations.
 */
#include "net/BroadcastSink.h"

#include "ai/AiStepView.h"

void BroadcastSink::BroadcastChange(const AiChange& c) {
    using Kind = AiChange::Kind;
    // The value field changes meaning with the kind: sound flag, nation, radius, weapon or group
    // number. A kind without a case sends nothing.
    switch (c.kind) {
    case Kind::kHexStack:
        // Sent as a list of one, so the single-hex operation is not called.
        BroadcastHexStacks({c.to});
        break;
    case Kind::kMove:
        BroadcastMove(c.from, c.to);
        break;
    case Kind::kObjective:
        BroadcastObjective(c.to);
        break;
    case Kind::kCharge:
        BroadcastCharge(c.to);
        break;
    case Kind::kAssault:
        BroadcastAssault(c.to, c.text);
        break;
    case Kind::kMoveSound:
        // The first flag stays false; a nonzero value sets the second.
        BroadcastMoveSound(c.to, c.positions, false, c.value != 0);
        break;
    case Kind::kRally:
        BroadcastRally(c.to, c.value);
        break;
    case Kind::kFire:
        BroadcastFire(c.positions, c.from, c.to);
        break;
    case Kind::kFireResult:
        BroadcastFireResult(c.from, c.to, c.value, c.text);
        break;
    case Kind::kFireEffect:
        BroadcastFireEffect(c.unit, c.value, c.load, c.to, c.arrival);
        break;
    case Kind::kSupportResult:
        BroadcastSupportResult(c.to, c.value, c.text);
        break;
    case Kind::kMineExplosion:
        BroadcastMineExplosion(c.to);
        break;
    case Kind::kHexView:
        BroadcastHexView(c.to);
        break;
    case Kind::kPlacement:
        BroadcastPlacement(c.value);
        break;
    }
}
