#include "shell/SoundEffects.h"

#include "common/GameTables.h"

#include <algorithm>

namespace {

constexpr int Water = 1;
constexpr int Shallow = 19;
constexpr std::uint32_t Amphibious = 0x4;
constexpr std::uint32_t Boat = 0x8;
constexpr std::uint32_t StatusSound = 0x100;
constexpr std::uint32_t Floats = 0x800;

std::string Numbered(const std::string& prefix, int i) {
    return prefix + std::to_string(i) + ".wav";
}

} // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '\\')
        return folder + name;
    return folder + '\\' + name;
}

SoundEffects::SoundEffects(const SoundCatalogue& catalogue, SoundEffectsHost& host,
                           std::string soundsFolder, std::string backgroundFolder)
    : catalogue_(catalogue), host_(host), soundsFolder_(std::move(soundsFolder)),
      backgroundFolder_(std::move(backgroundFolder)) {}

int SoundEffects::Pick(Kind kind, int count) {
    auto& random = random_[kind];
    if (!random)
        random = std::make_unique<Random>(); // seeded from the seed source
    return std::clamp(static_cast<int>(random->Next() * count), 0, std::max(count - 1, 0));
}

int SoundEffects::PlayEffect(const std::string& name) {
    if (!host_.CombatSounds())
        return 0;
    HoldBackground();
    if (host_.FastComputerTurn())
        return 0;
    return host_.PlaySound(JoinPath(soundsFolder_, name), false);
}

void SoundEffects::StopMovementSound() {
    if (movementStream_ != 0)
        host_.StopSound(movementStream_);
    movementStream_ = 0;
}

void SoundEffects::PlayAssaultSound() {
    if (const int n = catalogue_.AssaultCount(); n > 0) {
        StopMovementSound();
        PlayEffect(Numbered("assault", Pick(Assault, n)));
    }
}

void SoundEffects::PlayRallySound(int nation) {
    if (const int n = catalogue_.RallyCount(nation); n > 0)
        PlayEffect(Numbered(std::string(NationKeyword(nation)) + "/Rally", Pick(Rally, n)));
}

void SoundEffects::PlayMineSound(bool flameMineHex) {
    if (flameMineHex) {
        if (const int n = catalogue_.WeaponCount(FlameMineClass); n > 0)
            PlayEffect(Numbered(std::to_string(FlameMineClass) + "Weapon", Pick(Mine, n)));
        return;
    }
    const int n = catalogue_.MineCount();
    PlayEffect(n > 0 ? Numbered("Mine", Pick(Mine, n)) : "Mine.wav");
}

void SoundEffects::PlayChargeCry(const std::string& specialAttackName) {
    if (const int n = catalogue_.ChargeCount(); n > 0 && !specialAttackName.empty())
        PlayEffect(Numbered(specialAttackName, Pick(Charge, n)));
}

void SoundEffects::PlayImpactSound() {
    if (const int n = catalogue_.ImpactCount(); n > 0) {
        StopMovementSound();
        PlayEffect(Numbered("Impact", Pick(Impact, n)));
    }
}

void SoundEffects::PlayHitSound() {
    StopMovementSound();
    PlayEffect("Hit.wav");
}

void SoundEffects::PlayCrashSound() {
    PlayEffect("Crash.wav");
}

void SoundEffects::PlayAirborneSound() {
    PlayEffect("Airborne.wav");
}

void SoundEffects::PlayIncomingSound() {
    if (const int n = catalogue_.IncomingCount(); n > 0)
        PlayEffect(Numbered("Incoming", Pick(Incoming, n)));
}

int SoundEffects::PlayMovementClass(int movementClass) {
    const int n = catalogue_.MovementCount(movementClass);
    if (n <= 0)
        return 0;
    return PlayEffect(Numbered(std::to_string(movementClass) + "Movement", Pick(Movement, n)));
}

int SoundEffects::MovementClassOf(const Mover& m) {
    const std::uint32_t flags = m.hasVehicle ? m.vehicleFlags : 0;
    int b = m.hasVehicle ? m.vehicleClass : 0;
    if ((flags & StatusSound) && m.statusBit1)
        b = 22;
    if ((m.terrain == Water || m.terrain == Shallow) && (flags & Amphibious))
        b = (flags & Boat) ? 17 : 7;
    if (m.terrain == Water && (flags & Floats))
        b = 7;
    int d = m.snowGear ? 24 : m.tunnel ? 19 : b;
    if (m.terrain == Shallow && !m.hasVehicle && !m.bridgeHex)
        d = 17;
    return d;
}

void SoundEffects::PlayMovementSound(const Mover& mover) {
    const int d = MovementClassOf(mover);
    if (d == heldMovementClass_)
        return;
    heldMovementClass_ = d;
    host_.StartTimer(MovementTimer, MovementHoldMs);
    movementStream_ = PlayMovementClass(d);
}

std::optional<std::string> SoundEffects::ClassSoundName(int soundClass, bool weapon) {
    const int n = catalogue_.WeaponCount(soundClass);
    if (n <= 0)
        return std::nullopt;
    return Numbered(std::to_string(soundClass) + (weapon ? "Weapon" : "Explosion"),
                    Pick(ClassSound, n));
}

bool SoundEffects::PlayClassSound(int soundClass, bool weapon) {
    const auto name = ClassSoundName(soundClass, weapon);
    return name && PlayEffect(*name) != 0;
}

void SoundEffects::PlayFireSounds(const std::vector<int>& classes, bool weapon) {
    std::vector<int> played;
    for (int soundClass : classes) {
        if (soundClass < 0 || std::find(played.begin(), played.end(), soundClass) != played.end())
            continue;
        PlayClassSound(soundClass, weapon);
        played.push_back(soundClass);
        if (played.size() == 4)
            break;
    }
}

void SoundEffects::HoldBackground() {
    if (host_.BackgroundSounds() && !catalogue_.IsContinuousSet(host_.BackgroundSet())) {
        holdPending_ = true;
        host_.StartTimer(HoldTimer, HoldMs);
    }
}

void SoundEffects::PlayBackgroundMusic() {
    const int set = host_.BackgroundSet();
    const bool ownSet = set >= 0 && set < SoundCatalogue::BackgroundSets;
    // A set outside 0 to 9 counts the generic tracks, so it plays them.
    if (const int n = catalogue_.BackgroundCount(set); n > 0 && ownSet)
        PlayBackgroundTrack(Numbered(std::to_string(set) + "Background", Pick(Background, n)));
    else if (const int g = catalogue_.GenericBackgroundCount(); g > 0)
        PlayBackgroundTrack(Numbered("Background", Pick(Background, g)));
}

void SoundEffects::PlayBackgroundTrack(const std::string& name) {
    if (!host_.BackgroundSounds())
        return;
    const std::string path = JoinPath(backgroundFolder_, name);
    if (backgroundStream_ != 0)
        host_.StopSound(backgroundStream_);
    backgroundStream_ = host_.PlaySound(path, true);
    backgroundPlaying_ = backgroundStream_ != 0;
}

void SoundEffects::StopBackgroundMusic() {
    host_.KillTimer(HoldTimer);
    // The hold dies with its timer, so that the music restarted later goes on.
    holdPending_ = false;
    if (backgroundStream_ != 0)
        host_.StopSound(backgroundStream_);
    backgroundStream_ = 0;
    backgroundPlaying_ = false;
}

void SoundEffects::OnTimer(int id) {
    if (id == HoldTimer) {
        host_.KillTimer(HoldTimer);
        holdPending_ = false;
        if (!backgroundPlaying_)
            PlayBackgroundMusic();
    } else if (id == MovementTimer) {
        host_.KillTimer(MovementTimer);
        heldMovementClass_ = -1;
    }
}

void SoundEffects::OnBackgroundEnded() {
    backgroundPlaying_ = false;
    backgroundStream_ = 0;
    if (!holdPending_)
        PlayBackgroundMusic();
}
