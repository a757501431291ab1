#pragma once
// The choice of a wave file for each event of the game, the movement sound's hold and the
// background music's hold and restart, and the effects that read the battle: the movement
// sound of a unit, a fire's sounds and animation, the mine, assault and charge cues and a
// support mission's cue with its pauses. Each kind of effect draws its variant from its own
// generator, seeded from the seed source on first use, never from the battle's. What is
// drawn and how long the program waits are the host's.

#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/PlacedUnit.h"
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

class OobNode;

class SoundEffects {
public:
    static constexpr int HoldTimer = 8;     // ends the background music's hold
    static constexpr int MovementTimer = 9; // forgets the held movement class
    static constexpr unsigned HoldMs = 30000;
    static constexpr unsigned MovementHoldMs = 4000;
    static constexpr int FlameMineClass = 30;
    static constexpr unsigned ImpactPauseMs = 2000;  // a support impact without explosions
    static constexpr unsigned ArrivalPauseMs = 4000; // a support mission's arrival
    // PlayMineCue's direction read from the movement trail (GameEffects::kEntryHexside).
    static constexpr int EntryHexside = -1;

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
    void PlayClassSounds(const std::vector<int>& classes, bool weapon);

    // The effects that read the battle (the host's; nothing without one). x, y name a hex;
    // positions are 1-based places in the hex's stack.
    // The charge cry next to a berserk unit, the assault sound, the hex's explosion.
    void PlayAssaultCue(int x, int y);
    // The mine's sound, then, when the hex may show its contents, the explosion on the
    // direction's hexside: a single hexside, EntryHexside for the side the moved units came
    // in by (the centre when the trail shows none), anything else the centre.
    void PlayMineCue(int x, int y, int direction);
    // The hexside of (x, y) through which the movement trail enters it; NoDirection when no
    // neighbour's trail leads into it.
    HexsideSet TrailEntryHexside(int x, int y) const;
    // Centres the map on the hex (unless already in view), then the charge cry.
    void ShowChargeAt(int x, int y, const std::string& specialAttackName);
    // The movement sound of the unit that stands for the moving selection.
    void PlayMoveSoundFor(int x, int y, const std::vector<int>& positions, bool tunnel);
    // The movement sound of the unit at that stack position, or of that unit, in (x, y).
    void PlayMovementSoundAt(int x, int y, int position, bool tunnel);
    void PlayMovementSound(int x, int y, const UnitStack::Node* unit, bool tunnel);
    // What decides the movement sound of the unit in (x, y).
    Mover MoverOf(int x, int y, const UnitStack::Node* unit, bool tunnel);
    // The weapon (or explosion) sounds of the selected units that may fire at the target.
    void PlayFireSounds(const std::vector<int>& positions, HexPos from, HexPos at, bool weapon);
    // A fire: the weapon sounds, the tracer, the explosion sounds, the explosions.
    void AnimateFire(const std::vector<int>& positions, HexPos from, HexPos at);
    // The cue of a support mission of the unit type's weapon m and load n at (x, y): its
    // impact (arrival false) or its arrival, with their pauses.
    void ShowSupportMission(const OobNode* unitType, int weapon, int load, int x, int y,
                            bool arrival);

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
