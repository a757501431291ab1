/*
 * Probes the sound folders for numbered files in the constructor and keeps only the counts, so
 * files added later go unnoticed. Players of sounds ask for a count, pick a number below it and
 * build the same file name again, which means the name patterns here and there must agree. The
 * count getters that take a class, set or nation check its range before indexing.
 */
#include "shell/SoundCatalogue.h"

#include "common/GameTables.h"
#include "common/String.h"
#include "platform/FileLookup.h"

#include <fstream>

namespace {

// The number of variants 0, 1, 2, ... whose name exists, up to the first gap.
template <typename Exists>
std::int32_t CountVariants(Exists exists) {
    // Files 0, 1 and 3 give a count of 2: the gap at 2 hides number 3.
    std::int32_t n = 0;
    while (exists(n))
        ++n;
    return n;
}

} // namespace

SoundCatalogue::SoundCatalogue(const std::string& soundsFolder, const std::string& backgroundFolder)
    : SoundCatalogue(soundsFolder, backgroundFolder, FileLookup::Exists, "sounds.dat") {}

SoundCatalogue::SoundCatalogue(const std::string& sounds, const std::string& background,
                               const FileExists& exists, const std::string& marksFile,
                               const std::string& specialAttackName) {
    // Variants named folder/prefix<i>suffix.
    auto counted = [&](const std::string& folder, const std::string& prefix,
                       const std::string& suffix = ".wav") {
        return CountVariants(
            [&](int i) { return exists(folder + "/" + prefix + std::to_string(i) + suffix); });
    };
    // Weapon and explosion files share one count, and a number counts when either file exists: for
    // class 5, "5Weapon0.wav" with "5Explosion1.wav" gives 2.
    for (int k = 0; k < WeaponClasses; ++k) {
        const std::string weapon = sounds + "/" + std::to_string(k) + "Weapon";
        const std::string explosion = sounds + "/" + std::to_string(k) + "Explosion";
        weapon_[k] = CountVariants([&](int i) {
            const std::string variant = std::to_string(i) + ".wav";
            return exists(weapon + variant) || exists(explosion + variant);
        });
    }
    for (int k = 0; k < MovementClasses; ++k)
        movement_[k] = counted(sounds, std::to_string(k) + "Movement");
    impact_ = counted(sounds, "Impact");
    assault_ = counted(sounds, "Assault");
    mine_ = counted(sounds, "Mine");
    incoming_ = counted(sounds, "Incoming");
    // Without a special attack name the charge count stays 0; the two-argument constructor passes
    // none.
    if (!specialAttackName.empty())
        charge_ = counted(sounds, specialAttackName);
    genericBackground_ = counted(background, "Background");
    for (int s = 0; s < BackgroundSets; ++s)
        setBackground_[s] = counted(background, std::to_string(s) + "Background");
    // If the look-up finds nothing, the name is tried as given. A file that cannot be opened
    // leaves every set unmarked.
    if (std::ifstream in(FileLookup::Find(marksFile).value_or(marksFile)); in)
        continuous_ = ReadContinuousMarks(in);
    // Rally files lie in a subfolder named by the nation's keyword, as in "<keyword>/Rally0.wav".
    for (int n = 0; n < Nations; ++n)
        rally_[n] = counted(sounds, std::string(NationKeyword(n)) + "/Rally");
}

std::array<bool, SoundCatalogue::BackgroundSets>
SoundCatalogue::ReadContinuousMarks(std::istream& in) {
    std::array<bool, BackgroundSets> marks{};
    String line;
    // Each line advances the set number, blank ones included: "+", an empty line, then "+" mark
    // sets 0 and 2. Lines past the last set are read but ignored.
    for (int n = 0; line.ReadLine(in); ++n)
        if (n < BackgroundSets && !line.IsEmpty() && line.c_str()[0] == '+')
            marks[n] = true;
    return marks;
}

std::int32_t SoundCatalogue::WeaponCount(int k) const {
    return k >= 0 && k < WeaponClasses ? weapon_[k] : 0;
}

std::int32_t SoundCatalogue::MovementCount(int k) const {
    return k >= 0 && k < MovementClasses ? movement_[k] : 0;
}

std::int32_t SoundCatalogue::BackgroundCount(int set) const {
    // An unknown set falls back to the generic count, not to 0 as in the other getters, so a
    // caller must check the set itself before building a name from it.
    return set >= 0 && set < BackgroundSets ? setBackground_[set] : genericBackground_;
}

bool SoundCatalogue::IsContinuousSet(int set) const {
    return set >= 0 && set < BackgroundSets && continuous_[set];
}

std::int32_t SoundCatalogue::RallyCount(int nation) const {
    return nation >= 0 && nation < Nations ? rally_[nation] : 0;
}
