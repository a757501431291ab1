#pragma once
// The catalogue of the unit portraits of "Info/Units.bmp": for each picture the nation it
// belongs to and its picture set (a letter 'a'..'z', or '@' for the default set), and per
// nation an alternate nation whose pictures it may borrow for listed sets. The unit dialog
// steps through the pictures that fit a unit; the Picture command and the organisation
// dialog give units random fitting pictures.
//
// "Info/Units.dat": one picture a line, its nation number followed at once by an optional
// letter ("26a"). "Info/UnitsAlt.dat": "nation alternate letters" lines ("25 26 a").

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "common/Random.h"
#include "common/String.h"

struct UnitPictureEntry {
    std::int32_t nation = -1; // any value read is kept
    char letter = '@';        // 'a'..'z' a picture set, '@' the default set
};

class UnitPictureCatalog {
public:
    static constexpr char kDefaultSet = '@';
    static constexpr int kNations = 40;
    // Portraits are tiles of this size in rows of five.
    static constexpr int kTileWidth = 108;
    static constexpr int kTileHeight = 94;
    static constexpr int kColumns = 5;

    UnitPictureCatalog();

    // Reads "Info/Units.dat" and then "Info/UnitsAlt.dat" of the folder; a missing file
    // leaves its part empty.
    void Load(const std::string& folder);
    // The two files' readers: entries are appended, the alternates replaced.
    void ReadEntries(std::istream& in);
    void ReadAlternates(std::istream& in);

    // Whether a picture of entry nation e may serve a unit of nation u asking for the set.
    bool Matches(std::int32_t e, std::int32_t u, char letter) const;
    // Matches, and the entry is of that very set.
    bool Fits(const UnitPictureEntry& entry, std::int32_t u, char letter) const;
    bool Fits(int index, std::int32_t u, char letter) const;
    // A random fitting picture, never the one the previous call chose (across nations
    // too); -1 when none qualifies. The result becomes the previous pick.
    int ChooseRandomPicture(std::int32_t nation, char letter);

    // The entry of a picture (-1 the last one); nothing outside the catalogue.
    std::optional<UnitPictureEntry> Entry(int n) const;
    // The set of a picture: its entry's letter, the default set when it has no entry.
    char LetterOf(int picture) const;
    int Size() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }

    std::int32_t Alternate(std::int32_t nation) const;
    const String& AlternateLetters(std::int32_t nation) const;
    int PreviousPick() const { return previous_; }

private:
    std::vector<UnitPictureEntry> entries_;
    std::int32_t alternate_[kNations];
    String alternateLetters_[kNations];
    int previous_ = -1;
    RandomHolder random_; // seeded from the seed source when the catalogue is made
};
