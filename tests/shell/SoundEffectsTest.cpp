/*
 * Checks which sound files SoundCatalogue counts and which of them SoundEffects then asks its host
 * to play. CatalogueOf builds a catalogue from a list of file names, and the recording host keeps
 * the sounds played, streams stopped and timers set for the tests to compare. Timers and the end
 * of a music track are reported by calling OnTimer and OnBackgroundEnded directly, so no test
 * waits for real time. The host's settings, such as the music set and the combat switch, are
 * changed between calls to show their effect.
 */
#include "shell/SoundEffects.h"

#include "common/SeedSource.h"
#include "tests/shell/RecordingSoundHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using RecordingHost = RecordingSoundHost;

class SoundEffectsTest : public ::testing::Test {
protected:
    // A fixed sequence of seeds makes the choice among sound variants the same on each run.
    ScopedSeedProvider seeds_{ScopedSeedProvider::Counting(7)};
    RecordingHost host_;
};

} // namespace

TEST(SoundCatalogueTest, CountsUpToTheFirstGap) {
    const auto c =
        CatalogueOf({"S/5Movement0.wav", "S/5Movement1.wav", "S/5Movement3.wav", "S/3Weapon0.wav",
                     "S/3Explosion1.wav", "S/Mine0.wav", "S/GE/Rally0.wav", "B/Background0.wav",
                     "B/1Background0.wav", "B/1Background1.wav"});
    // Variants 0 and 1 are there and 2 is missing, so counting stops and variant 3 is not reached.
    EXPECT_EQ(c.MovementCount(5), 2);
    // Weapon and explosion files of a class share one count: 3Weapon0 provides variant 0,
    // 3Explosion1 provides variant 1, and neither kind has variant 2.
    EXPECT_EQ(c.WeaponCount(3), 2);
    EXPECT_EQ(c.WeaponCount(60), 0);
    EXPECT_EQ(c.MovementCount(-1), 0);
    EXPECT_EQ(c.MineCount(), 1);
    EXPECT_EQ(c.BackgroundCount(1), 2);
    // A set within the range does not fall back on the generic file: 0Background0.wav is missing,
    // so the count is 0.
    EXPECT_EQ(c.BackgroundCount(0), 0);
    EXPECT_EQ(c.BackgroundCount(12), 1); // the generic count
    EXPECT_EQ(c.ChargeCount(), 0);
}

TEST(SoundCatalogueTest, SoundsDatMarksContinuousSets) {
    // A plus sign at the start of a line marks the set with that line's index, counted from 0.
    const auto c = CatalogueOf({}, "Quiet\n+Battle\n");
    EXPECT_FALSE(c.IsContinuousSet(0));
    EXPECT_TRUE(c.IsContinuousSet(1));
    EXPECT_FALSE(c.IsContinuousSet(10));
    std::istringstream many("+a\n+b\n+c\n+d\n+e\n+f\n+g\n+h\n+i\n+j\n+k\n");
    const auto marks = SoundCatalogue::ReadContinuousMarks(many);
    // Eleven marked lines are read, but there are marks for ten sets only.
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 10);
    // With a list file that cannot be opened no set is continuous.
    const SoundCatalogue none(
        "S", "B", [](const std::string&) { return false; }, "/no/such/sounds.dat");
    EXPECT_FALSE(none.IsContinuousSet(1));
}

TEST_F(SoundEffectsTest, MinesWithoutNumberedFilesPlayMineWav) {
    const auto c = CatalogueOf({"S/30Weapon0.wav"});
    SoundEffects fx(c, host_, "Media", "Media");
    // The flag picks the sound: false plays the mine file, true the weapon sound of class 30.
    fx.PlayMineSound(false);
    fx.PlayMineSound(true);
    EXPECT_EQ(host_.played, (std::vector<std::string>{"Media\\Mine.wav", "Media\\30Weapon0.wav"}));
    // JoinPath puts a backslash between the parts, except after an empty directory or one that
    // already ends in a backslash.
    EXPECT_EQ(JoinPath("", "a.wav"), "a.wav");
    EXPECT_EQ(JoinPath("M\\", "a.wav"), "M\\a.wav");
}

TEST_F(SoundEffectsTest, AnExplosionChoiceOfAMissingFileNamesItAnyway) {
    const auto c = CatalogueOf({"S/3Weapon0.wav", "S/3Explosion1.wav"});
    SoundEffects fx(c, host_, "S", "B");
    std::set<std::string> names;
    // Forty draws give both variants ample chance to turn up. 3Explosion0.wav is among the names
    // although only 3Weapon0.wav exists, because the shared count covers variant 0.
    for (int i = 0; i < 40; ++i)
        names.insert(*fx.ClassSoundName(3, false));
    EXPECT_EQ(names, (std::set<std::string>{"3Explosion0.wav", "3Explosion1.wav"}));
    // A class without files has a count of 0 and so gives no name at all.
    EXPECT_FALSE(fx.ClassSoundName(4, true).has_value());
}

TEST_F(SoundEffectsTest, MovesOfOneClassWithinTheHoldPlayOnce) {
    const auto c = CatalogueOf({"S/0Movement0.wav", "S/7Movement0.wav"});
    SoundEffects fx(c, host_, "S", "B");
    SoundEffects::Mover foot;
    fx.PlayMovementSound(foot);
    // Swallowed, as the class is the same and its hold has not run out.
    fx.PlayMovementSound(foot);
    EXPECT_EQ(host_.played.size(), 1u);
    SoundEffects::Mover boat;
    boat.hasVehicle = true;
    boat.vehicleFlags = 0x4;
    boat.terrain = 1;
    // A different class is not held back by the one before it.
    fx.PlayMovementSound(boat);
    EXPECT_EQ(host_.played.back(), "S\\7Movement0.wav");
    // The timer ends the hold, so the same boat is heard again.
    fx.OnTimer(SoundEffects::MovementTimer);
    fx.PlayMovementSound(boat);
    EXPECT_EQ(host_.played.size(), 3u);
    // An assault stops the movement sound.
    fx.PlayHitSound();
    // Streams are numbered in the order they were played, so 3 is the second boat sound, the
    // latest movement.
    EXPECT_EQ(host_.stopped, std::vector<int>{3});
}

TEST(SoundEffectsMoverTest, MovementClassesFollowTheUnitAndItsHex) {
    using M = SoundEffects::Mover;
    struct Case {
        M mover;
        int expected;
    };
    // A vehicle sounds as its own class, here 4, unless its flags and hex say otherwise: 0x800 on
    // terrain 1 gives 7. Without a vehicle the class depends on the hex and the last three
    // switches. With the first two set 24 wins over 19, and the last one turns the 17 of terrain
    // 19 back into 0.
    const std::vector<Case> cases = {
        {{true, 4, 0, false, 0, false, false, false}, 4},
        {{true, 4, 0x100, true, 0, false, false, false}, 22},
        {{true, 4, 0x4 | 0x8, false, 19, false, false, false}, 17},
        {{true, 4, 0x800, false, 1, false, false, false}, 7},
        {{false, 0, 0, false, 0, true, true, false}, 24},
        {{false, 0, 0, false, 0, false, true, false}, 19},
        {{false, 0, 0, false, 19, false, false, false}, 17},
        {{false, 0, 0, false, 19, false, false, true}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(SoundEffects::MovementClassOf(cases[i].mover), cases[i].expected) << i;
}

TEST_F(SoundEffectsTest, SixLoadClassesPlayFourSounds) {
    std::set<std::string> files;
    for (int k = 1; k <= 6; ++k)
        files.insert("S/" + std::to_string(k) + "Weapon0.wav");
    const auto c = CatalogueOf(files);
    SoundEffects fx(c, host_, "S", "B");
    // The second 1 and the -1 are passed over, and after four different classes the list is cut,
    // so 5 and 6 stay silent.
    fx.PlayClassSounds({1, 1, -1, 2, 3, 4, 5, 6}, true);
    EXPECT_EQ(host_.played, (std::vector<std::string>{"S\\1Weapon0.wav", "S\\2Weapon0.wav",
                                                      "S\\3Weapon0.wav", "S\\4Weapon0.wav"}));
}

TEST_F(SoundEffectsTest, EffectsHoldTheMusicUnlessItsSetIsContinuous) {
    const auto c =
        CatalogueOf({"S/Hit.wav", "B/0Background0.wav", "B/1Background0.wav"}, "Quiet\n+Battle\n");
    SoundEffects fx(c, host_, "S", "B");
    fx.PlayBackgroundMusic();
    ASSERT_EQ(host_.played, std::vector<std::string>{"B\\0Background0.wav"});
    fx.PlayHitSound();
    // Set 0 has no plus sign in the list, so an effect puts the music on hold, for 30 seconds by
    // the timer below.
    EXPECT_TRUE(fx.HoldPending());
    EXPECT_EQ(host_.timers.back(), (std::pair<int, unsigned>{8, 30000}));
    fx.OnBackgroundEnded(); // held: no next track
    // The track and the hit sound; the ended track has added nothing.
    EXPECT_EQ(host_.played.size(), 2u);
    fx.OnTimer(SoundEffects::HoldTimer); // the hold ends and the music restarts
    EXPECT_EQ(host_.played.size(), 3u);
    EXPECT_FALSE(fx.HoldPending());

    // Set 1 is marked continuous, so the same effect neither holds the music nor starts a timer.
    host_.set = 1;
    host_.timers.clear();
    fx.PlayHitSound();
    EXPECT_FALSE(fx.HoldPending());
    EXPECT_TRUE(host_.timers.empty());
}

TEST_F(SoundEffectsTest, ASetOutsideTheTenPlaysTheGenericTracks) {
    const auto c = CatalogueOf({"B/Background0.wav"});
    SoundEffects fx(c, host_, "S", "B");
    // Sets run from 0 to 9, so 12 takes the file without a number in front.
    host_.set = 12;
    fx.PlayBackgroundMusic();
    EXPECT_EQ(host_.played, std::vector<std::string>{"B\\Background0.wav"});
    fx.StopBackgroundMusic();
    // The track was the first sound played and therefore has stream number 1.
    EXPECT_EQ(host_.stopped, std::vector<int>{1});
    EXPECT_FALSE(fx.BackgroundPlaying());
}

TEST_F(SoundEffectsTest, CombatSoundsOffPlaysNothingAndNeverHolds) {
    const auto c = CatalogueOf({"S/Hit.wav", "S/Assault0.wav", "S/Impact0.wav"});
    SoundEffects fx(c, host_, "S", "B");
    host_.combat = false;
    fx.PlayHitSound();
    fx.PlayAssaultSound();
    fx.PlayImpactSound();
    // The files for the three effects are in the catalogue, so the silence comes from the switch
    // alone.
    EXPECT_TRUE(host_.played.empty());
    EXPECT_FALSE(fx.HoldPending());
    host_.combat = true;
    host_.fast = true; // the computer's fast turn: held, but silent
    fx.PlayAssaultSound();
    EXPECT_TRUE(host_.played.empty());
    EXPECT_TRUE(fx.HoldPending());
    // At normal speed the same call is heard, although the hold from the silent one is still
    // pending.
    host_.fast = false;
    fx.PlayAssaultSound();
    EXPECT_EQ(host_.played, std::vector<std::string>{"S\\assault0.wav"});
}
