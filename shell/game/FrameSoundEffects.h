#pragma once
// The game frame's sounds and effects: what the frame and its layers call, played through
// the frame's sound streamer and drawn by its map view's animation layer. The choice of
// each file, the holds, what a fire or a cue shows and the pauses are the sound effects';
// this class answers what they ask of the frame (its options, the battle, the streamer, the
// frame's timers, the map's animations and common operations, and a pause on the
// replaceable clock). The background track's end comes back through the frame's completion
// notice.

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
    void PlayAssaultCue(int x, int y) override { sounds_.PlayAssaultCue(x, y); }
    void PlayMineCue(int x, int y, int direction) override { sounds_.PlayMineCue(x, y, direction); }
    // This game has no special-attack name: the charge has no cry.
    void ShowChargeAt(int x, int y) override { sounds_.ShowChargeAt(x, y, ""); }
    void PlayMoveSoundFor(int x, int y, const std::vector<int>& positions, bool tunnel) override {
        sounds_.PlayMoveSoundFor(x, y, positions, tunnel);
    }
    void PlayMovementSound(int x, int y, int position, bool tunnel) override {
        sounds_.PlayMovementSoundAt(x, y, position, tunnel);
    }
    void PlayFireSounds(const std::vector<int>& positions, HexPos from, HexPos at,
                        bool weapon) override {
        sounds_.PlayFireSounds(positions, from, at, weapon);
    }
    void AnimateFire(const std::vector<int>& positions, HexPos from, HexPos at) override {
        sounds_.AnimateFire(positions, from, at);
    }
    // The unit type is named by its id in the battle's order of battle.
    void ShowSupportMission(int unitType, int weapon, int load, int x, int y,
                            bool arrival) override;
    std::string SoundPath(const std::string& name) override;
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
    FireCombat* Battle() override;
    void DrawTracer(const LoadRecord& load, HexPos from, HexPos at, HexsideSet slot, int strength,
                    int tracerKind) override;
    void DrawFireResult(const LoadRecord& load, HexPos at) override;
    void DrawHexsideExplosion(HexPos hex, HexsideSet direction) override;
    void DrawHexExplosion(HexPos hex) override;
    void RepaintHex(HexPos hex) override;
    void CenterOnHex(HexPos hex, bool forceCentre) override;
    void SelectHex(HexPos hex) override;
    void SelectAndScrollTo(HexPos hex, bool forceCentre) override;

    SoundEffects& Sounds() { return sounds_; }

private:
    // Draws what the map view and the panel gathered so far, before a pause or an animation.
    void ShowGathered();

    GameFrame& frame_;
    SoundStreamer& streamer_;
    std::string soundsFolder_;
    SoundEffects sounds_;
};
