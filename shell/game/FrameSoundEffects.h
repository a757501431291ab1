#pragma once
// The game frame's sounds: the effects the frame and its layers call, played through the
// frame's sound streamer. The choice of each file, the holds and the pauses are the sound
// effects'; this class answers what they ask of the frame (its options, the battle's
// background set, the streamer, the frame's timers and a pause) and carries the effects
// that need only a sound. The background track's end comes back through the frame's
// completion notice.

#include <string>
#include <vector>

#include "shell/GameEffects.h"
#include "shell/SoundEffects.h"
#include "shell/SoundEffectsHost.h"

class GameFrame;
class SoundCatalogue;
class SoundStreamer;

class FrameSoundEffects : public GameEffects, public SoundEffectsHost {
public:
    // The frame, the streamer and the catalogue must outlive the effects.
    FrameSoundEffects(GameFrame& frame, SoundStreamer& streamer, const SoundCatalogue& catalogue,
                      const std::string& soundsFolder, const std::string& backgroundFolder);

    // The effects the frame calls.
    int PlayEffect(const std::string& name) override { return sounds_.PlayEffect(name); }
    void PlayAssaultSound() override { sounds_.PlayAssaultSound(); }
    void PlayRallySound(int nation) override { sounds_.PlayRallySound(nation); }
    void PlayMineSound() override { sounds_.PlayMineSound(false); }
    // This game has no special-attack name: the cry has no variants.
    void PlayChargeCry() override { sounds_.PlayChargeCry(""); }
    void PlayImpactSound() override { sounds_.PlayImpactSound(); }
    void PlayHitSound() override { sounds_.PlayHitSound(); }
    void PlayCrashSound() override { sounds_.PlayCrashSound(); }
    void PlayAirborneSound() override { sounds_.PlayAirborneSound(); }
    void PlayIncomingSound() override { sounds_.PlayIncomingSound(); }
    int PlayMovementClass(int soundClass) override { return sounds_.PlayMovementClass(soundClass); }
    bool PlayClassSound(int soundClass, bool weapon) override {
        return sounds_.PlayClassSound(soundClass, weapon);
    }
    std::string ClassSoundName(int soundClass, bool weapon) override {
        return sounds_.ClassSoundName(soundClass, weapon).value_or(std::string());
    }
    void PlayBackgroundMusic() override { sounds_.PlayBackgroundMusic(); }
    void PlayBackgroundTrack(const std::string& name) override {
        sounds_.PlayBackgroundTrack(name);
    }
    void StopBackgroundMusic() override { sounds_.StopBackgroundMusic(); }
    void HoldBackground() override { sounds_.HoldBackground(); }

    // What the sound effects ask of the frame.
    bool CombatSounds() override;
    bool BackgroundSounds() override;
    bool FastComputerTurn() override;
    int BackgroundSet() override;
    int PlaySound(const std::string& path, bool withNotice) override;
    void StopSound(int number) override;
    void StartTimer(int id, unsigned ms) override;
    void KillTimer(int id) override;
    void Pause(unsigned ms) override;

    SoundEffects& Sounds() { return sounds_; }

private:
    GameFrame& frame_;
    SoundStreamer& streamer_;
    SoundEffects sounds_;
};
