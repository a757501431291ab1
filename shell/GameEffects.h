#pragma once
// The game frame's sounds and effects, one operation per effect of the game (fire,
// explosion, impact, movement, assault, mines, rally, charge, aircraft, incoming fire,
// background music). The frame calls these and nothing else for its sounds; this base is
// silent and does nothing, so the game plays without a sound device. The sound and media
// code installs a derived object that plays them.
//
// x is a hex's column, y its row; stack positions are the battle's (from 1).

#include <string>
#include <vector>

#include "common/HexPos.h"

class GameEffects {
public:
    // PlayMineCue's direction: a single hexside (HexsideSet's bits) places the explosion on
    // that hexside; kEntryHexside asks for the hexside the moved units entered the hex by,
    // read from the movement trail (the centre when the trail shows none); anything else
    // (HexsideSet::NoDirection: a received mine explosion, a landing) the hex's centre.
    static constexpr int kEntryHexside = -1;

    virtual ~GameEffects() = default;

    // The wave file `name` of the sounds folder; the stream number, 0 when nothing plays.
    virtual int PlayEffect(const std::string& /*name*/) { return 0; }
    virtual void PlayAssaultCue(int /*x*/, int /*y*/) {}
    virtual void PlayAssaultSound() {}
    virtual void PlayRallySound(int /*nation*/) {}
    virtual void PlayMineCue(int /*x*/, int /*y*/, int /*direction*/) {}
    virtual void PlayMineSound() {}
    virtual void ShowChargeAt(int /*x*/, int /*y*/) {}
    virtual void PlayChargeCry() {}
    virtual void PlayImpactSound() {}
    virtual void PlayHitSound() {}
    virtual void PlayCrashSound() {}
    virtual void PlayAirborneSound() {}
    virtual void PlayIncomingSound() {}
    virtual void PlayMoveSoundFor(int /*x*/, int /*y*/, const std::vector<int>& /*positions*/,
                                  bool /*tunnel*/) {}
    virtual void PlayMovementSound(int /*x*/, int /*y*/, int /*position*/, bool /*tunnel*/) {}
    // The stream number, 0 when nothing plays.
    virtual int PlayMovementClass(int /*soundClass*/) { return 0; }
    // True when a stream started.
    virtual bool PlayClassSound(int /*soundClass*/, bool /*weapon*/) { return false; }
    // The file name of a variant of the class; empty without variants.
    virtual std::string ClassSoundName(int /*soundClass*/, bool /*weapon*/) { return {}; }
    virtual void PlayFireSounds(const std::vector<int>& /*positions*/, HexPos /*from*/,
                                HexPos /*at*/, bool /*weapon*/) {}
    virtual void AnimateFire(const std::vector<int>& /*positions*/, HexPos /*from*/,
                             HexPos /*at*/) {}
    virtual void ShowSupportMission(int /*unitType*/, int /*weapon*/, int /*load*/, int /*x*/,
                                    int /*y*/, bool /*arrival*/) {}
    virtual void PlayBackgroundMusic() {}
    virtual void PlayBackgroundTrack(const std::string& /*name*/) {}
    virtual void StopBackgroundMusic() {}
    virtual void HoldBackground() {}
    // The path of the wave file `name` of the sounds folder, for a sound that a window
    // plays itself (the victory picture's song); empty while nothing may play, so that the
    // picture falls back on its display time.
    virtual std::string SoundPath(const std::string& /*name*/) { return {}; }
};
