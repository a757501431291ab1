// The sound effects that read the battle, on a small battle with a recorder under a fixed
// seed: a fire's sounds and animation, the movement sound of a selection, the mine, assault
// and charge cues, and a support mission's cue with its pauses.

#include "common/HexFeature.h"
#include "shell/SoundEffects.h"
#include "tests/rules/BattleScript.h"
#include "tests/shell/RecordingSoundHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using battle_script::kAmerican;
using battle_script::kGerman;
using Log = std::vector<std::string>;

// Six guns whose loads have the weapon-sound classes 1 to 6 and the explosion classes 11 to
// 16; only gun 3's load shows explosions. Every class has one variant on disk.
class SoundEffectsBattleTest : public battle_script::Fixture {
protected:
    SoundEffectsBattleTest() {
        for (int k = 1; k <= 6; ++k) {
            LoadRecord load;
            load.lethality = 10;
            load.effectiveRange = 6;
            load.fireSound = k;
            load.explosionSound = 10 + k;
            load.explosionPicture = k == 3 ? 2 : -1;
            WeaponRecord& r = gunRecord[k - 1];
            r.crew = 1;
            r.name = "Gun";
            r.loads.Append(load);
            gun[k - 1] = MakeWeapon(kAmerican, r);
        }
        heliRecord.crew = 2;
        heliRecord.flags = VehicleFlags::kHelicopter;
        heliRecord.movementSound = 5;
        heliRecord.name = "Helicopter";
        heli = MakeVehicle(kAmerican, heliRecord);
        truckRecord.movementSound = 3;
        truck[0] = MakeVehicle(kAmerican, truckRecord);
        host.battle = &b;
    }

    std::set<std::string> AllClasses() const {
        std::set<std::string> files = {"S/Hit.wav",        "S/Assault0.wav",   "S/Incoming0.wav",
                                       "S/30Weapon0.wav",  "S/0Movement0.wav", "S/3Movement0.wav",
                                       "S/5Movement0.wav", "S/19Movement0.wav"};
        for (int k = 1; k <= 6; ++k) {
            files.insert("S/" + std::to_string(k) + "Weapon0.wav");
            files.insert("S/" + std::to_string(10 + k) + "Explosion0.wav");
        }
        return files;
    }
    // The log from the first entry on; the log is then emptied.
    Log TakeLog() { return std::exchange(host.log, {}); }

    std::array<WeaponRecord, 6> gunRecord;
    std::array<std::unique_ptr<WeaponNode>, 6> gun;
    VehicleRecord heliRecord;
    std::unique_ptr<VehicleNode> heli;
    RecordingSoundHost host;
    SoundCatalogue catalogue = CatalogueOf(AllClasses());
    SoundEffects fx{catalogue, host, "S", "B"};
};

TEST_F(SoundEffectsBattleTest, AFireOfSixClassesPlaysFourOfEachAndShowsTheLoadWithExplosions) {
    // Two squads each manning three guns; positions 2-4 and 6-8 are the guns.
    Place(2, 5, squad[0].get());
    for (int k = 0; k < 3; ++k)
        Place(2, 5, gun[k].get());
    Place(2, 5, squad[0].get());
    for (int k = 3; k < 6; ++k)
        Place(2, 5, gun[k].get());
    Place(2, 3, squad[1].get());
    fx.AnimateFire({2, 3, 4, 6, 7, 8}, {2, 5}, {2, 3});
    EXPECT_EQ(TakeLog(), (Log{"repaint 2,5", "play S\\1Weapon0.wav", "play S\\2Weapon0.wav",
                              "play S\\3Weapon0.wav", "play S\\4Weapon0.wav",
                              "tracer 3 2,5->2,3 slot 32 kind 0", "play S\\11Explosion0.wav",
                              "play S\\12Explosion0.wav", "play S\\13Explosion0.wav",
                              "play S\\14Explosion0.wav", "explosions 3 2,3"}));
    EXPECT_GT(host.lastStrength, 0);

    // Without a load that shows explosions the first firing load is shown; a unit that is
    // no weapon is passed over.
    fx.AnimateFire({1, 2}, {2, 5}, {2, 3});
    EXPECT_EQ(TakeLog(),
              (Log{"repaint 2,5", "play S\\1Weapon0.wav", "tracer 1 2,5->2,3 slot 1 kind 0",
                   "play S\\11Explosion0.wav", "explosions 1 2,3"}));
    fx.AnimateFire({2}, {2, 5}, {9, 9});
    EXPECT_TRUE(TakeLog().empty()); // a target off the map: nothing at all
}

TEST_F(SoundEffectsBattleTest, AFireFromOrAtAFlyingAircraftPicksItsTracerKind) {
    // A door gun on a flying helicopter.
    WeaponRecord doorGunRecord = gunRecord[0];
    doorGunRecord.flags = WeaponFlags::kOnVehicle;
    const auto doorGun = MakeWeapon(kAmerican, doorGunRecord);
    Place(2, 5, heli.get()); // flying: not on the ground
    Place(2, 5, doorGun.get());
    Place(2, 3, squad[1].get());
    fx.AnimateFire({2}, {2, 5}, {2, 3});
    const Log fromAir = TakeLog();
    ASSERT_EQ(fromAir.size(), 5u);
    EXPECT_EQ(fromAir[2], "tracer 1 2,5->2,3 slot 1 kind 1");

    b.StackAt(2, 5).Clear();
    Place(2, 5, squad[0].get());
    Place(2, 5, gun[0].get());
    auto enemyHeli = MakeVehicle(kGerman, heliRecord);
    Place(2, 3, enemyHeli.get());
    fx.AnimateFire({2}, {2, 5}, {2, 3});
    const Log atAir = TakeLog();
    const auto tracer = std::find_if(
        atAir.begin(), atAir.end(), [](const std::string& e) { return e.rfind("tracer", 0) == 0; });
    ASSERT_NE(tracer, atAir.end());
    EXPECT_EQ(*tracer, "tracer 1 2,5->2,3 slot 1 kind 2");
}

TEST_F(SoundEffectsBattleTest, FireSoundsAloneSkipUnitsThatMayNotFire) {
    Place(2, 5, squad[0].get());
    Place(2, 5, gun[0].get());
    Place(2, 5, gun[1].get());
    Place(2, 2, squad[1].get());
    fx.PlayFireSounds({1, 2, 3, 9}, {2, 5}, {2, 2}, true);
    EXPECT_EQ(host.played, (std::vector<std::string>{"S\\1Weapon0.wav", "S\\2Weapon0.wav"}));
}

TEST_F(SoundEffectsBattleTest, TheMineCueSoundsThenExplodesOnTheEntryHexside) {
    b.SetHexFeature(4, 4, HexFeature::kFlameMine);
    Place(2, 4, squad[0].get());
    Place(4, 4, squad[0].get());
    Place(6, 6, squad[0].get());
    b.RecordMove(2, 5, 2, 4); // the units came into (2, 4) from its south
    fx.PlayMineCue(2, 4, SoundEffects::EntryHexside);
    fx.PlayMineCue(4, 4, HexsideSet::NE);
    fx.PlayMineCue(6, 6, SoundEffects::EntryHexside); // no trail leads in: the centre
    fx.PlayMineCue(6, 6, HexsideSet::NoDirection);
    EXPECT_EQ(TakeLog(),
              (Log{"play S\\Mine.wav", "hexside explosion 2,4 8", "play S\\30Weapon0.wav",
                   "hexside explosion 4,4 2", "play S\\Mine.wav", "hexside explosion 6,6 64",
                   "play S\\Mine.wav", "hexside explosion 6,6 64"}));
    EXPECT_EQ(fx.TrailEntryHexside(2, 4).Value(), HexsideSet::S);

    // An empty hex under fog: the sound, but nothing shown. Off the map: nothing.
    b.fog[0] = b.fog[1] = true;
    fx.PlayMineCue(5, 1, HexsideSet::N);
    fx.PlayMineCue(-1, 3, HexsideSet::N);
    EXPECT_EQ(TakeLog(), (Log{"play S\\Mine.wav"}));
}

TEST_F(SoundEffectsBattleTest, TheAssaultCueStopsTheMovementSoundAndExplodesTheHex) {
    Place(3, 3, squad[0].get());
    fx.PlayMoveSoundFor(3, 3, {1}, false); // the movement sound, stream 1
    Place(3, 4, squad[1].get(), -1, UnitStatus::kBerserk | UnitStatus::kAssaulting);
    TakeLog();
    // A berserk neighbour asks for the charge cry, which this game does not have.
    fx.PlayAssaultCue(3, 3);
    EXPECT_EQ(TakeLog(), (Log{"stop 1", "play S\\assault0.wav", "hex explosion 3,3"}));
    fx.ShowChargeAt(3, 4, "");
    EXPECT_EQ(TakeLog(), (Log{"centre 3,4"}));
}

TEST_F(SoundEffectsBattleTest, AMovingSelectionSoundsAsItsVehicleOnceWithinTheHold) {
    Place(3, 3, squad[0].get());
    Place(3, 3, truck[0].get());
    Place(3, 3, leader[0].get());
    // The squad is the first candidate; the truck after it stands for the selection.
    fx.PlayMoveSoundFor(3, 3, {1, 2, 3}, false);
    fx.PlayMoveSoundFor(3, 3, {2}, false); // the same class within 4 seconds
    EXPECT_EQ(host.played, (std::vector<std::string>{"S\\3Movement0.wav"}));
    EXPECT_EQ(std::count(host.timers.begin(), host.timers.end(),
                         std::pair<int, unsigned>{SoundEffects::MovementTimer, 4000}),
              1);
    // Another class at once: the squad through a tunnel; by its stack position as well.
    fx.PlayMoveSoundFor(3, 3, {1}, true);
    fx.PlayMovementSoundAt(3, 3, 1, false);
    fx.PlayMovementSoundAt(3, 3, 9, false); // no unit there: nothing
    fx.PlayMoveSoundFor(3, 3, {3}, false);  // a leader alone stands for nothing
    EXPECT_EQ(host.played, (std::vector<std::string>{"S\\3Movement0.wav", "S\\19Movement0.wav",
                                                     "S\\0Movement0.wav"}));
}

TEST_F(SoundEffectsBattleTest, ASupportMissionShowsItsStagesWithTheirPauses) {
    // Gun 3's load shows explosions, gun 1's does not; the helicopter's mounted weapon is
    // gun 1's record.
    heliRecord.weapons.Append(gunRecord[0]);
    auto supportHeli = MakeVehicle(kAmerican, heliRecord);
    struct Case {
        const OobNode* type;
        int weapon, load;
        bool arrival;
        Log expected;
    };
    const std::vector<Case> cases = {
        // The impact: the explosion sound, then the explosions, no pause.
        {gun[2].get(), 0, 0, false, {"select 4,4", "play S\\13Explosion0.wav", "explosions 3 4,4"}},
        // A load without explosions pauses instead.
        {gun[0].get(), 0, 0, false, {"select 4,4", "play S\\11Explosion0.wav", "pause 2000"}},
        // The arrival of fire: the incoming sound, then the map scrolls and waits.
        {gun[0].get(), 0, 0, true, {"play S\\Incoming0.wav", "scroll 4,4", "pause 4000"}},
        // An aircraft arrives with its engine's sound.
        {supportHeli.get(), 0, 0, true, {"play S\\5Movement0.wav", "scroll 4,4", "pause 4000"}},
        // No such load, or no type: nothing.
        {squad[0].get(), 0, 0, false, {}},
        {nullptr, 0, 0, true, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        fx.ShowSupportMission(c.type, c.weapon, c.load, 4, 4, c.arrival);
        EXPECT_EQ(TakeLog(), c.expected) << i;
    }

    // A load flagged for its own incoming sound plays its weapon sound when it has one.
    gunRecord[1].loads.Head()->value.flags |= 0x800;
    fx.ShowSupportMission(gun[1].get(), 0, 0, 4, 4, true);
    EXPECT_EQ(TakeLog(), (Log{"play S\\2Weapon0.wav", "scroll 4,4", "pause 4000"}));
    // Off the map nothing shows and nothing waits.
    fx.ShowSupportMission(gun[0].get(), 0, 0, 40, 4, true);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(SoundEffectsBattleTest, WithCombatSoundsOffTheCuesShowButPlayNothing) {
    host.combat = false;
    Place(3, 3, squad[0].get());
    fx.PlayMineCue(3, 3, HexsideSet::N);
    fx.ShowSupportMission(gun[0].get(), 0, 0, 3, 3, true);
    EXPECT_EQ(TakeLog(), (Log{"hexside explosion 3,3 1", "scroll 3,3", "pause 4000"}));
    EXPECT_FALSE(fx.HoldPending());
}

TEST(SoundEffectsNoBattleTest, EffectsThatReadTheBattleDoNothingWithoutOne) {
    RecordingSoundHost host;
    const SoundCatalogue catalogue = CatalogueOf({"S/Mine.wav", "S/Assault0.wav"});
    SoundEffects fx(catalogue, host, "S", "B");
    fx.PlayMineCue(1, 1, HexsideSet::N);
    fx.PlayAssaultCue(1, 1);
    fx.AnimateFire({1}, {1, 1}, {2, 2});
    fx.PlayMoveSoundFor(1, 1, {1}, false);
    fx.ShowSupportMission(nullptr, 0, 0, 1, 1, true);
    EXPECT_TRUE(host.log.empty());
}

} // namespace
