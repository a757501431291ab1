#pragma once
// Which numbered variants of each kind of sound exist on disk, counted once at start, and
// which background sound sets "sounds.dat" marks continuous. A count n means variants 0 to
// n-1 exist: counting stops at the first number whose file is missing.

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

class SoundCatalogue {
public:
    static constexpr int WeaponClasses = 60;
    static constexpr int MovementClasses = 50;
    static constexpr int BackgroundSets = 10;
    static constexpr int Nations = 40;

    using FileExists = std::function<bool(const std::string& path)>;

    // Counts through the file look-up (so "Assault0.wav" counts for "assault0.wav") and
    // reads "sounds.dat" from the working folder.
    SoundCatalogue(const std::string& soundsFolder, const std::string& backgroundFolder);
    // The same through the given file test and marks file.
    SoundCatalogue(const std::string& soundsFolder, const std::string& backgroundFolder,
                   const FileExists& exists, const std::string& marksFile,
                   const std::string& specialAttackName = "");

    std::int32_t WeaponCount(int k) const;
    std::int32_t MovementCount(int k) const;
    // The set's count for 0 to 9, the generic count for any other set.
    std::int32_t BackgroundCount(int set) const;
    std::int32_t GenericBackgroundCount() const { return genericBackground_; }
    bool IsContinuousSet(int set) const;
    std::int32_t RallyCount(int nation) const;
    std::int32_t AssaultCount() const { return assault_; }
    std::int32_t MineCount() const { return mine_; }
    std::int32_t ImpactCount() const { return impact_; }
    std::int32_t IncomingCount() const { return incoming_; }
    std::int32_t ChargeCount() const { return charge_; }

    // Reads the continuous marks of "sounds.dat": line n beginning with '+' marks set n.
    static std::array<bool, BackgroundSets> ReadContinuousMarks(std::istream& in);

private:
    std::array<std::int32_t, WeaponClasses> weapon_{};
    std::array<std::int32_t, MovementClasses> movement_{};
    std::int32_t assault_ = 0;
    std::int32_t mine_ = 0;
    std::int32_t impact_ = 0;
    std::int32_t incoming_ = 0;
    std::int32_t charge_ = 0;
    std::int32_t genericBackground_ = 0;
    std::array<std::int32_t, BackgroundSets> setBackground_{};
    std::array<bool, BackgroundSets> continuous_{};
    std::array<std::int32_t, Nations> rally_{};
};
