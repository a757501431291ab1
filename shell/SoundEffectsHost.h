#pragma once
// What the sound effects ask of the game frame: its options, the battle's background set,
// the streamer, its timers and pauses. The game frame implements it; tests record it.

#include <string>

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
    virtual void Pause(unsigned ms) = 0;
};
