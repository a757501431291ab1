/*
 * Maps game events to wave files and drives the host that plays, draws and waits. Most cues ask
 * the catalogue for a variant count, pick a number and go through PlayEffect, which also holds the
 * background music. Two timers carry state between calls: one ends the music's hold, the other
 * lets a movement class sound again. The host must pass both timers to OnTimer and a track's end
 * to OnBackgroundEnded, or the music and the movement sounds stall. Stream number 0 stands for no
 * stream throughout.
 */
#include "shell/SoundEffects.h"

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/UnitNode.h"
#include "rules/FireCombat.h"

#include <algorithm>

namespace {

constexpr int Water = 1;
constexpr int Shallow = 19;
constexpr std::uint32_t Amphibious = 0x4;
constexpr std::uint32_t Boat = 0x8;
constexpr std::uint32_t StatusSound = 0x100;
// This flag is tested on vehicles, while OwnIncomingSound below has the same value but is tested
// on loads; the two are not interchangeable.
constexpr std::uint32_t Floats = 0x800;
// A support mission's unit type that arrives by air: a helicopter or an aircraft.
constexpr std::uint32_t ArrivesByAir = 0x12;
// A support load whose own weapon sound stands for its incoming fire.
constexpr std::uint32_t OwnIncomingSound = 0x800;

// The unit at a 1-based position of the hex's stack; null for none (0 is no position).
const UnitStack::Node* UnitAt(FireCombat& battle, HexPos hex, int position) {
    return position > 0 ? FireCombat::NodeAt(battle.StackAt(hex.x, hex.y), position) : nullptr;
}

std::string Numbered(const std::string& prefix, int i) {
    return prefix + std::to_string(i) + ".wav";
}

} // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '\\')
        return folder + name;
    return folder + '\\' + name;
}

// The catalogue and the host are kept by reference, so both must outlive this object.
SoundEffects::SoundEffects(const SoundCatalogue& catalogue, SoundEffectsHost& host,
                           std::string soundsFolder, std::string backgroundFolder)
    : catalogue_(catalogue), host_(host), soundsFolder_(std::move(soundsFolder)),
      backgroundFolder_(std::move(backgroundFolder)) {}

int SoundEffects::Pick(Kind kind, int count) {
    auto& random = random_[kind];
    // Each kind creates its generator at its first pick, so drawing one kind of sound does not
    // shift the sequence of another.
    if (!random)
        random = std::make_unique<Random>(); // seeded from the seed source
    // With a count of 3, a draw of 0.7 gives 2.1 and so variant 2. The clamp keeps the result
    // within 0 to count - 1 even at the edge, and gives 0 for a count of 0.
    return std::clamp(static_cast<int>(random->Next() * count), 0, std::max(count - 1, 0));
}

int SoundEffects::PlayEffect(const std::string& name) {
    if (!host_.CombatSounds())
        return 0;
    // The hold comes before the fast-turn test, so during a fast computer turn the music is held
    // even though no effect is played. With combat sounds off, neither happens.
    HoldBackground();
    if (host_.FastComputerTurn())
        return 0;
    return host_.PlaySound(JoinPath(soundsFolder_, name), false);
}

void SoundEffects::StopMovementSound() {
    if (movementStream_ != 0)
        host_.StopSound(movementStream_);
    // Clearing the number keeps a second call from stopping a stream that is no longer ours.
    movementStream_ = 0;
}

void SoundEffects::PlayAssaultSound() {
    // Without assault variants nothing happens at all, and a running movement sound goes on. The
    // impact sound follows the same rule.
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
        // A flame mine without variants of its weapon class stays silent; it does not fall back to
        // the ordinary mine sound.
        if (const int n = catalogue_.WeaponCount(FlameMineClass); n > 0)
            PlayEffect(Numbered(std::to_string(FlameMineClass) + "Weapon", Pick(Mine, n)));
        return;
    }
    const int n = catalogue_.MineCount();
    // With no numbered variants the plain "Mine.wav" is asked for, so an ordinary mine always
    // makes a request.
    PlayEffect(n > 0 ? Numbered("Mine", Pick(Mine, n)) : "Mine.wav");
}

void SoundEffects::PlayChargeCry(const std::string& specialAttackName) {
    // The count was taken for the name given to the catalogue, so the name passed here must be the
    // same one for the numbers to match files.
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
    // The hit sound has one fixed file and no count to test, so the movement sound stops in every
    // case, even with combat sounds off.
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
    // The stream a later stop of the movement sound ends.
    movementStream_ =
        n > 0 ? PlayEffect(Numbered(std::to_string(movementClass) + "Movement", Pick(Movement, n)))
              : 0;
    return movementStream_;
}

// Later rules override earlier ones, so their order matters. A vehicle of class 5 with Amphibious
// and Boat gets 17 on water, but 7 if it also has Floats.
int SoundEffects::MovementClassOf(const Mover& m) {
    const std::uint32_t flags = m.hasVehicle ? m.vehicleFlags : 0;
    int b = m.hasVehicle ? m.vehicleClass : 0;
    // This replaces the vehicle's own class, but the water rules below may still replace it in
    // turn.
    if ((flags & StatusSound) && m.statusBit1)
        b = 22;
    if ((m.terrain == Water || m.terrain == Shallow) && (flags & Amphibious))
        b = (flags & Boat) ? 17 : 7;
    if (m.terrain == Water && (flags & Floats))
        b = 7;
    // Snow gear beats a tunnel, and both beat the class found from the vehicle.
    int d = m.snowGear ? 24 : m.tunnel ? 19 : b;
    // Wading on foot comes last and so overrides even snow gear; a bridge in the hex cancels it.
    if (m.terrain == Shallow && !m.hasVehicle && !m.bridgeHex)
        d = 17;
    return d;
}

void SoundEffects::PlayMovementSound(const Mover& mover) {
    const int d = MovementClassOf(mover);
    // A repeated class is ignored while held, which keeps a unit moving hex by hex from restarting
    // its sound at each step. Only the latest class is held: 5, 7, 5 in quick succession asks for
    // three sounds, while 5, 5, 7 asks for two.
    if (d == heldMovementClass_)
        return;
    // The class is held even if it has no variants or sounds are off.
    heldMovementClass_ = d;
    host_.StartTimer(MovementTimer, MovementHoldMs);
    PlayMovementClass(d);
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
    // True only if a stream really started, so muted sounds and a class without variants both give
    // false. ShowSupportMission relies on this to choose its fallback.
    return name && PlayEffect(*name) != 0;
}

// The classes 3, -1, 3, 7 ask for 3 and then 7. A class is recorded whether or not its sound
// started, so silent classes also use up the limit of four.
void SoundEffects::PlayClassSounds(const std::vector<int>& classes, bool weapon) {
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
    // A hold does not stop the track being played; it only keeps the next one from starting. Each
    // further effect starts the timer again. Continuous sets are exempt, so their tracks follow
    // one another through combat.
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
    // The old stream is stopped first so that two tracks never overlap under one stored number.
    if (backgroundStream_ != 0)
        host_.StopSound(backgroundStream_);
    backgroundStream_ = host_.PlaySound(path, true);
    // If the track could not start, the music counts as not playing, and the next end of a hold
    // tries again.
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
        // Killing the timer in its own handler makes it fire once per hold.
        host_.KillTimer(HoldTimer);
        holdPending_ = false;
        // A track that outlasted the hold is left alone; its own end then brings the next one, as
        // no hold is pending any more.
        if (!backgroundPlaying_)
            PlayBackgroundMusic();
    } else if (id == MovementTimer) {
        host_.KillTimer(MovementTimer);
        // With -1 no class is held, so the next movement sounds even if it is of the same class as
        // before.
        heldMovementClass_ = -1;
    }
}

void SoundEffects::OnBackgroundEnded() {
    backgroundPlaying_ = false;
    // The stream has ended by itself, so its number is dropped without a stop. If a hold is
    // pending, no track starts here and OnTimer does it later.
    backgroundStream_ = 0;
    if (!holdPending_)
        PlayBackgroundMusic();
}

// ---- Effects that read the battle ----------------------------------------------------------

void SoundEffects::PlayAssaultCue(int x, int y) {
    FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(x, y))
        return;
    if (battle->AdjacentBerserk(x, y))
        PlayChargeCry("");
    PlayAssaultSound();
    host_.DrawHexExplosion({x, y});
}

HexsideSet SoundEffects::TrailEntryHexside(int x, int y) const {
    const FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(x, y))
        return HexsideSet::NoDirection;
    // The first matching hexside wins when several neighbours' trails lead here. The trail value
    // is one more than the hexside's index: a neighbour whose mark is 1 plus the index of the side
    // opposite to d points back at this hex.
    for (HexsideSet d = HexsideSet::N; d.IsSingleDirection(); d.Next()) {
        std::int32_t nx = 0, ny = 0;
        if (!battle->map.Neighbour(d, x, y, nx, ny) || !battle->map.Contains(nx, ny))
            continue;
        // The trail marks the way units left a hex: the neighbour's mark points back at
        // (x, y) when they came from it.
        if (battle->MovedDirection(nx, ny) == 1 + d.Opposite().IndexOf())
            return d;
    }
    return HexsideSet::NoDirection;
}

void SoundEffects::PlayMineCue(int x, int y, int direction) {
    FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(x, y))
        return;
    // The sound is asked for before the visibility test: a mine can be heard in a hex whose
    // contents may not be shown, and only the drawing is withheld.
    PlayMineSound(battle->HexHasFeature(x, y, HexFeature::kFlameMine));
    if (!battle->MayShowHexContents(x, y))
        return;
    HexsideSet side = HexsideSet::NoDirection;
    if (direction == EntryHexside)
        side = TrailEntryHexside(x, y);
    else if (HexsideSet(direction).IsSingleDirection())
        side = direction;
    host_.DrawHexsideExplosion({x, y}, side);
}

void SoundEffects::ShowChargeAt(int x, int y, const std::string& specialAttackName) {
    host_.CenterOnHex({x, y}, false);
    PlayChargeCry(specialAttackName);
}

SoundEffects::Mover SoundEffects::MoverOf(int x, int y, const UnitStack::Node* unit, bool tunnel) {
    // On bad input this default is returned, and MovementClassOf turns it into class 0, a class
    // like any other. Callers must therefore test the battle, unit and hex themselves if they want
    // silence, as the overload below does.
    Mover m;
    FireCombat* battle = host_.Battle();
    if (!battle || !unit || !battle->map.Contains(x, y))
        return m;
    const VehicleRecord* v = unit->value.type ? unit->value.type->VehicleRecord() : nullptr;
    m.hasVehicle = v != nullptr;
    m.vehicleClass = v ? v->movementSound : 0;
    m.vehicleFlags = v ? v->flags : 0;
    m.statusBit1 = unit->value.HasStatus(UnitStatus::kOnGround);
    m.terrain = battle->map.TerrainAt(x, y);
    m.snowGear = battle->HasSnowGear(unit);
    m.tunnel = tunnel;
    m.bridgeHex = battle->map.IsBridgeHex(x, y);
    return m;
}

void SoundEffects::PlayMovementSound(int x, int y, const UnitStack::Node* unit, bool tunnel) {
    FireCombat* battle = host_.Battle();
    if (battle && unit && battle->map.Contains(x, y))
        PlayMovementSound(MoverOf(x, y, unit, tunnel));
}

void SoundEffects::PlayMovementSoundAt(int x, int y, int position, bool tunnel) {
    FireCombat* battle = host_.Battle();
    // A position with no unit yields null, which the called overload ignores.
    if (battle && battle->map.Contains(x, y))
        PlayMovementSound(x, y, UnitAt(*battle, {x, y}, position), tunnel);
}

void SoundEffects::PlayMoveSoundFor(int x, int y, const std::vector<int>& positions, bool tunnel) {
    FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(x, y))
        return;
    const int count = static_cast<int>(positions.size());
    PlayMovementSound(x, y, battle->RepresentativeUnit(x, y, positions.data(), count, false),
                      tunnel);
}

void SoundEffects::PlayFireSounds(const std::vector<int>& positions, HexPos from, HexPos at,
                                  bool weapon) {
    FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(from.x, from.y))
        return;
    std::vector<int> classes;
    for (int position : positions) {
        const UnitStack::Node* unit = UnitAt(*battle, from, position);
        const LoadRecord* load = unit ? FireCombat::CurrentLoad(unit) : nullptr;
        // A unit that has no load or cannot fire at the target adds -1, which PlayClassSounds
        // skips, so the list keeps one entry per selected position.
        if (!load || !battle->WeaponCanFireAt(unit, from.x, from.y, at.x, at.y))
            classes.push_back(-1);
        else
            classes.push_back(weapon ? load->fireSound : load->explosionSound);
    }
    PlayClassSounds(classes, weapon);
}

// One pass over the units chooses a single load to draw for the whole group; the sounds still come
// from every unit able to fire. The weapon sounds precede the tracer and the explosion sounds
// precede the fire result, so each sound is asked for just before its picture.
void SoundEffects::AnimateFire(const std::vector<int>& positions, HexPos from, HexPos at) {
    FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(from.x, from.y) || !battle->map.Contains(at.x, at.y))
        return;
    int tracerKind = battle->HexHasFlyingAircraft(at.x, at.y) ? 2 : 0;
    const LoadRecord* shown = nullptr;
    HexsideSet slot = HexsideSet::NoDirection;
    for (int position : positions) {
        const UnitStack::Node* unit = UnitAt(*battle, from, position);
        if (!unit)
            continue;
        const LoadRecord* load = FireCombat::CurrentLoad(unit);
        // The slot is read before the firing test, so it is the last unit found that sets it, even
        // one that cannot fire.
        slot = battle->OwnerSlot(unit);
        if (!load || !battle->WeaponCanFireAt(unit, from.x, from.y, at.x, at.y))
            continue;
        // A load with explosions to show wins over one without; among equals the first.
        const bool keep = shown && (shown->explosionPicture != -1 || load->explosionPicture == -1);
        // With explosion pictures -1, 5 and 7 in that order, the load with 5 replaces the first
        // and the one with 7 does not replace it.
        if (!keep)
            shown = load;
        // One firing unit aboard a flying vehicle is enough, and this value replaces the 2 set for
        // aircraft at the target.
        if (FireCombat::IsAboardFlyingVehicle(unit))
            tracerKind = 1;
    }
    host_.RepaintHex(from);
    const int strength = battle->AverageFireStrength(
        positions.data(), static_cast<int>(positions.size()), from.x, from.y, at.x, at.y);
    PlayFireSounds(positions, from, at, true);
    // If no unit could fire, shown is still null and nothing is drawn; both sound calls then see
    // only -1 and stay silent too.
    if (shown)
        host_.DrawTracer(*shown, from, at, slot, strength, tracerKind);
    PlayFireSounds(positions, from, at, false);
    if (shown)
        host_.DrawFireResult(*shown, at);
}

void SoundEffects::ShowSupportMission(const OobNode* unitType, int weapon, int load, int x, int y,
                                      bool arrival) {
    FireCombat* battle = host_.Battle();
    if (!battle || !battle->map.Contains(x, y))
        return;
    // An unknown weapon or load ends the cue before any sound, selection or pause.
    const LoadRecord* l = FireCombat::LoadOfWeapon(unitType, weapon, load);
    if (!l)
        return;
    if (!arrival) {
        if (!FireCombat::WeaponOfType(unitType, weapon))
            return;
        host_.SelectHex({x, y});
        // The weapon sound stands in when no explosion sound started.
        if (!PlayClassSound(l->explosionSound, false))
            PlayClassSound(l->fireSound, true);
        // Without an explosion picture there is nothing to draw, so a pause gives the player time
        // to see the selected hex.
        if (l->explosionPicture == -1)
            host_.Pause(ImpactPauseMs);
        else
            host_.DrawFireResult(*l, {x, y});
        return;
    }
    const UnitNode* unit = unitType ? unitType->AsUnit() : nullptr;
    const VehicleRecord* v = unit ? unit->VehicleRecord() : nullptr;
    // The class is played directly, past the movement hold, so two missions in quick succession
    // both ask for their sound.
    if (v && v->HasFlag(ArrivesByAir))
        PlayMovementClass(v->movementSound);
    else if (!(l->HasFlag(OwnIncomingSound) && PlayClassSound(l->fireSound, true)))
        PlayIncomingSound();
    host_.SelectAndScrollTo({x, y}, false);
    host_.Pause(ArrivalPauseMs);
}
