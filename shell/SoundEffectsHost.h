#pragma once
// What the sound effects ask of the game frame: its options, the battle and its background
// set, the streamer, its timers and pauses, and what the map view's animation layer draws.
// The game frame implements it; tests record it.

#include <string>

#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/LoadRecord.h"

class FireCombat;

class SoundEffectsHost {
public:
    virtual ~SoundEffectsHost() = default;
    virtual bool CombatSounds() = 0;
    virtual bool BackgroundSounds() = 0;
    // The fire-animation delay is 0 and the computer controls the side to move.
    virtual bool FastComputerTurn() = 0;
    virtual int BackgroundSet() = 0;
    // Starts the wave file; with a notice the frame hears when it ends. The stream number,
    // 0 when nothing plays.
    virtual int PlaySound(const std::string& path, bool withNotice) = 0;
    virtual void StopSound(int number) = 0;
    virtual void StartTimer(int id, unsigned ms) = 0;
    virtual void KillTimer(int id) = 0;
    // Holds the program for the time, on the replaceable clock.
    virtual void Pause(unsigned ms) = 0;

    // The battle whose units, map and fog the effects read; null while there is none (the
    // effects that need it then do nothing).
    virtual FireCombat* Battle() = 0;
    // The map view's animations: the tracer of a fire (firer's hexside slot, average fire
    // strength, tracer kind 0 ground, 1 from a flying vehicle, 2 at a flying aircraft), the
    // explosions of a load at its target, an explosion on a hexside (HexsideSet's bits; the
    // centre for none) and a hex's own explosion.
    virtual void DrawTracer(const LoadRecord& load, HexPos from, HexPos at, HexsideSet slot,
                            int strength, int tracerKind) = 0;
    virtual void DrawFireResult(const LoadRecord& load, HexPos at) = 0;
    virtual void DrawHexsideExplosion(HexPos hex, HexsideSet direction) = 0;
    virtual void DrawHexExplosion(HexPos hex) = 0;
    // The frame's common operations on the map.
    virtual void RepaintHex(HexPos hex) = 0;
    virtual void CenterOnHex(HexPos hex, bool forceCentre) = 0;
    virtual void SelectHex(HexPos hex) = 0;
    virtual void SelectAndScrollTo(HexPos hex, bool forceCentre) = 0;
};
