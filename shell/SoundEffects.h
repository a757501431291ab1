#pragma once
// The choice of a wave file for each event of the game, the movement sound's hold and the
// background music's hold and restart. Each kind of effect draws its variant from its own
// generator, seeded from the seed source on first use, never from the battle's.

#include "common/Random.h"
#include "shell/SoundCatalogue.h"
#include "shell/SoundEffectsHost.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The folder, a '\' unless the folder is empty or already ends with one, then the name.
std::string JoinPath(const std::string& folder, const std::string& name);

class SoundEffects {
public:
    static constexpr int HoldTimer = 8;     // ends the background music's hold
    static constexpr int MovementTimer = 9; // forgets the held movement class
    static constexpr unsigned HoldMs = 30000;
    static constexpr unsigned MovementHoldMs = 4000;
    static constexpr int FlameMineClass = 30;

    // What decides a unit's movement sound.
    struct Mover {
        bool hasVehicle = false;
        int vehicleClass = 0; // the vehicle's movement-sound class
        std::uint32_t vehicleFlags = 0;
        bool statusBit1 = false; // the unit's status bit 1
        int terrain = 0;         // the terrain code of its hex
        bool snowGear = false;
        bool tunnel = false;
        bool bridgeHex = false;
    };

    SoundEffects(const SoundCatalogue& catalogue, SoundEffectsHost& host, std::string soundsFolder,
                 std::string backgroundFolder);

    int PlayEffect(const std::string& name);
    void PlayAssaultSound();
    void PlayRallySound(int nation);
    // The flame-mine weapon sound on a flame-mine hex, else the mine sound.
    void PlayMineSound(bool flameMineHex);
    void PlayChargeCry(const std::string& specialAttackName);
    void PlayImpactSound();
    void PlayHitSound();
    void PlayCrashSound();
    void PlayAirborneSound();
    void PlayIncomingSound();
    int PlayMovementClass(int movementClass);
    void StopMovementSound();
    // The movement sound's class for the mover.
    static int MovementClassOf(const Mover& mover);
    void PlayMovementSound(const Mover& mover);
    // A random "%dWeapon%d.wav" or "%dExplosion%d.wav" of the class; none without variants.
    std::optional<std::string> ClassSoundName(int soundClass, bool weapon);
    bool PlayClassSound(int soundClass, bool weapon);
    // The sound classes of the firing units' loads in order (-1: that unit does not fire):
    // each class once, at most four sounds.
    void PlayFireSounds(const std::vector<int>& classes, bool weapon);

    void HoldBackground();
    void PlayBackgroundMusic();
    void PlayBackgroundTrack(const std::string& name);
    void StopBackgroundMusic();
    // Timer 8: the hold ends and a track starts unless one plays. Timer 9: the held movement
    // class is forgotten.
    void OnTimer(int id);
    // The background track's notice: the next track, unless the music is held.
    void OnBackgroundEnded();

    bool HoldPending() const { return holdPending_; }
    bool BackgroundPlaying() const { return backgroundPlaying_; }
    int BackgroundStream() const { return backgroundStream_; }
    int HeldMovementClass() const { return heldMovementClass_; }

private:
    enum Kind {
        Assault,
        Rally,
        Mine,
        Charge,
        Impact,
        Incoming,
        Movement,
        ClassSound,
        Background,
        Kinds
    };
    // A variant number below count from the kind's own generator.
    int Pick(Kind kind, int count);

    const SoundCatalogue& catalogue_;
    SoundEffectsHost& host_;
    std::string soundsFolder_;
    std::string backgroundFolder_;
    std::array<std::unique_ptr<Random>, Kinds> random_;
    int movementStream_ = 0;
    int heldMovementClass_ = -1;
    int backgroundStream_ = 0;
    bool backgroundPlaying_ = false;
    bool holdPending_ = false;
};
