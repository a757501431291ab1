/*
 * Checks the generated sounds in two ways. The first test makes a set in memory twice, compares
 * the encoded bytes and opens each wave with the game's reader. The second looks at the run folder
 * the build filled and asks, through the sound catalogue, whether the classes named by the demo's
 * unit database have their sounds there.
 */
#include "tools/mediagen/SoundSet.h"

#include "common/UnitDatabase.h"
#include "shell/SoundCatalogue.h"
#include "shell/WaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

const std::string RunDir = std::string(KV_BUILD_DIR) + "/run";

// Fixed needs, so the first test depends on neither the database nor the run folder.
mediagen::SoundNeeds DemoNeeds() {
    mediagen::SoundNeeds needs;
    needs.weaponClasses = {1, 2, 3};
    needs.explosionClasses = {0, 1, 2};
    needs.movementClasses = {1, 4};
    needs.backgroundSets = 2;
    return needs;
}

} // namespace

TEST(SoundSetTest, EveryWaveReadsBackAndTwoRunsGiveTheSameBytes) {
    const auto first = mediagen::MakeSoundSet(DemoNeeds());
    const auto second = mediagen::MakeSoundSet(DemoNeeds());
    ASSERT_EQ(first.size(), second.size());
    bool eightBit = false, mono = false, stereo = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto bytes = mediagen::EncodeWave(first[i]);
        ASSERT_EQ(bytes, mediagen::EncodeWave(second[i])) << first[i].path;
        WaveFile wave;
        ASSERT_EQ(wave.OpenStream(std::make_unique<std::istringstream>(
                      std::string(bytes.begin(), bytes.end()))),
                  WaveFile::Ok)
            << first[i].path;
        EXPECT_TRUE(wave.Format().IsPlayablePcm()) << first[i].path;
        // Nothing has been read yet, so what is left is the whole data in bytes. An entry of
        // samples covers all channels: 1000 entries in 16-bit stereo make 1000 * 2 * 2 = 4000
        // bytes.
        EXPECT_EQ(wave.DataLeft(),
                  first[i].samples.size() * first[i].channels * (first[i].bits / 8))
            << first[i].path;
        EXPECT_GT(first[i].samples.size(), 1000u) << first[i].path;
        eightBit |= first[i].bits == 8;
        mono |= first[i].channels == 1;
        stereo |= first[i].channels == 2;
    }
    // Shows that the checks above met these formats and did not pass on a set of one kind only.
    EXPECT_TRUE(eightBit && mono && stereo);
}

TEST(SoundSetTest, TheRunFolderHoldsASoundForEveryClassOfTheDemoDatabase) {
    UnitDatabase database;
    database.ReadFiles(RunDir);
    const SoundCatalogue catalogue(
        RunDir + "/Media", RunDir + "/Media",
        [](const std::string& p) { return std::filesystem::exists(p); }, RunDir + "/sounds.dat");
    for (const LoadRecord& load : database.Loads()) {
        // A load whose class is zero or less is not checked for that sound; the vehicles below
        // have no such exception.
        if (load.fireSound > 0) {
            EXPECT_GE(catalogue.WeaponCount(load.fireSound), 2) << load.name.c_str();
        }
        if (load.explosionSound > 0) {
            // The class number leads the file name, so class 2 needs "2Explosion0.wav".
            EXPECT_TRUE(std::filesystem::exists(
                RunDir + "/Media/" + std::to_string(load.explosionSound) + "Explosion0.wav"))
                << load.name.c_str();
        }
    }
    for (const VehicleRecord& vehicle : database.Vehicles())
        EXPECT_GE(catalogue.MovementCount(vehicle.movementSound), 2) << vehicle.name.c_str();
    // These movement classes must have sounds whether or not a vehicle of the database uses them.
    for (int k : {0, 7, 17, 19, 22, 24})
        EXPECT_GE(catalogue.MovementCount(k), 2) << k;
    EXPECT_GE(catalogue.WeaponCount(30), 2);
    EXPECT_GE(catalogue.BackgroundCount(1), 2); // the demo's set
    EXPECT_TRUE(catalogue.IsContinuousSet(1));
    EXPECT_GE(catalogue.AssaultCount(), 2);
    EXPECT_GE(catalogue.MineCount(), 1);
    EXPECT_GE(catalogue.ImpactCount(), 1);
    EXPECT_GE(catalogue.IncomingCount(), 1);
    EXPECT_GE(catalogue.RallyCount(0), 1);
    // An exact zero, unlike the minimums around it: adding a charge sound to the run folder means
    // changing this line.
    EXPECT_EQ(catalogue.ChargeCount(), 0);
    for (const char* name : {"Mine.wav", "Hit.wav", "Crash.wav", "Airborne.wav", "cover.wav",
                             "avictory.wav", "xvictory.wav", "nvictory.wav"})
        EXPECT_TRUE(std::filesystem::exists(RunDir + "/Media/" + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(RunDir + "/demo.wav"));
}
