#pragma once
// What the computer opponent's step loop asks of a window: redraw hexes, animate fire, play
// sounds, show results and messages, pause, broadcast each change to the other players,
// and re-arm the step timer. The game's frame implements it; tests implement it with a
// recorder. Every operation has an empty default, so a view overrides what it shows.

#include <cstdint>
#include <vector>

#include "common/HexPos.h"
#include "common/String.h"

class UnitNode;

// The sounds the step loop asks for.
enum class AiSound : std::int32_t {
    kAirborne, // "Airborne.wav": parachute arrivals are pending
    kMovement, // the moved units' movement sound
    kCharge,   // the charge cry
    kAssault,  // the assault cue
    kRally,    // a nation's rally sound
    kImpact,   // a vehicle destroyed, a glider crashed on landing
    kCrash,    // a landing lost every unit
    kMine,     // the mine cue
};

// One change that other machines must see, in the order the loop announces them.
struct AiChange {
    enum class Kind : std::int32_t {
        kHexStack,      // a hex's whole stack
        kMove,          // units moved from one hex to the next
        kObjective,     // a hex's objective after a move
        kCharge,        // a berserk charge at a hex
        kAssault,       // an assault (or an arrival into an enemy hex) with its text
        kMoveSound,     // the movement sound at a hex
        kRally,         // a rally at a hex, with the nation
        kFire,          // units of one hex fire at another
        kFireResult,    // the result of that fire
        kFireEffect,    // an off-board mission or impact arrives at a hex
        kSupportResult, // the result of one support impact, with its radius
        kMineExplosion, // mines struck at a hex, with the loss text
        kHexView,       // a hex's state after a landing
        kPlacement,     // an arrived group was placed, with its position among the groups
    };

    Kind kind = Kind::kHexStack;
    HexPos from;
    HexPos to;
    String text;
    std::vector<int> positions;
    std::int32_t value = 0; // nation, radius, tunnel flag, weapon index, group: by kind
    // A fire effect's support unit and load index, and whether it is the mission's arrival
    // (else one impact).
    const UnitNode* unit = nullptr;
    std::int32_t load = 0;
    bool arrival = false;
};

class AiStepView {
public:
    virtual ~AiStepView() = default;

    // ---- The map ------------------------------------------------------------------------
    virtual void RedrawHex(const HexPos&) {}
    // A hex and its neighbourhood, for hexes whose counters spread over the neighbours.
    virtual void RedrawHexAround(const HexPos& h) { RedrawHex(h); }
    virtual void RedrawHexesWithin(const HexPos& h, std::int32_t) { RedrawHex(h); }
    virtual void RedrawMap() {}
    // Turns the map's shading off when a shade mode is on (a fire left its target hex with
    // no combat units).
    virtual void ResetShading() {}
    // Selects the hex in the unit panel and scrolls to it.
    virtual void SelectHex(const HexPos&) {}
    // Selects units of a hex (1-based positions).
    virtual void SelectUnits(const HexPos& h, const int*, int) { SelectHex(h); }
    virtual void CentreOn(const HexPos&) {}
    virtual void RefreshPanels() {}

    // ---- Animations, texts and sounds -------------------------------------------------
    virtual void AnimateFire(const HexPos&, const HexPos&, const int*, int) {}
    // A support mission arrives with the weapon and load (indexes) it will fire.
    virtual void ShowSupportArrival(const UnitNode*, std::int32_t, std::int32_t, const HexPos&) {}
    virtual void ShowImpact(const UnitNode*, std::int32_t, std::int32_t, const HexPos&) {}
    // A result text floating over a hex; an empty text at (-1, -1) takes it away.
    virtual void ShowText(const HexPos&, const String&) {}
    // The sounds, panel and redraws of a fire's result: the firer's hex (none for an
    // off-board support impact) and the target's area within the radius.
    virtual void ShowFireResult(const HexPos&, const HexPos&, std::int32_t) {}
    virtual void PlaySound(AiSound, const HexPos&, std::int32_t) {}
    virtual void PlayMovementSound(const HexPos&, const int*, int, bool) {}
    // The message line (refusals).
    virtual void ShowMessage(const String&) {}
    virtual void Pause(std::int32_t) {}
    virtual void SetAnimationDelays(std::int32_t, std::int32_t) {}

    // ---- The session --------------------------------------------------------------------
    virtual void Broadcast(const AiChange&) {}
    virtual void SetModified() {}
    // The frame's end of phase: the phase advances and the next one begins.
    virtual void AdvancePhase() {}
    virtual void ArmTimer(std::int32_t) {}
    virtual void KillTimer() {}
};
