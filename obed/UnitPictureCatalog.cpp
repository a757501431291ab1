/*
 * Reads the portrait entries and the nations' alternates from two text files and answers which
 * pictures suit a nation and set. Load runs both readers; lookups by nation then pass through
 * Matches, which compares nations, and Fits, which also demands the same letter.
 * ChooseRandomPicture changes state as it answers: its result is what the next call leaves out.
 */
#include "obed/UnitPictureCatalog.h"

#include <fstream>

UnitPictureCatalog::UnitPictureCatalog() {
    for (std::int32_t& a : alternate_)
        a = -1;
}

void UnitPictureCatalog::Load(const std::string& folder) {
    const std::string base = folder.empty() ? std::string() : folder + "/";
    std::ifstream entries(base + "Info/Units.dat");
    if (entries)
        ReadEntries(entries);
    std::ifstream alternates(base + "Info/UnitsAlt.dat");
    if (alternates)
        ReadAlternates(alternates);
}

void UnitPictureCatalog::ReadEntries(std::istream& in) {
    while (in.good()) {
        std::int32_t nation = 0;
        in >> nation;
        // The character straight after the number decides the set: "26a" gives nation 26 with set
        // 'a', while "26" and a line feed gives nation 26 with the default set.
        const int c = in.get();
        if (!in.good())
            break;
        const char letter = (c >= 'a' && c <= 'z') ? static_cast<char>(c) : kDefaultSet;
        entries_.push_back({nation, letter});
    }
}

void UnitPictureCatalog::ReadAlternates(std::istream& in) {
    for (std::int32_t& a : alternate_)
        a = -1;
    while (in.good()) {
        std::int32_t nation = 0, alternate = 0;
        in >> nation >> alternate;
        String letters;
        letters.ReadLine(in);
        // Only a line the stream is still good after counts: like the pictures' file, a
        // last line without its line feed ends the reading.
        if (!in.good())
            break;
        if (nation >= 0 && nation < kNations && alternate >= 0 && alternate < kNations) {
            alternate_[nation] = alternate;
            alternateLetters_[nation] = letters;
        }
    }
}

std::int32_t UnitPictureCatalog::Alternate(std::int32_t nation) const {
    return nation >= 0 && nation < kNations ? alternate_[nation] : -1;
}

const String& UnitPictureCatalog::AlternateLetters(std::int32_t nation) const {
    static const String none;
    return nation >= 0 && nation < kNations ? alternateLetters_[nation] : none;
}

bool UnitPictureCatalog::Matches(std::int32_t e, std::int32_t u, char letter) const {
    if (u == -1 || e == -1)
        return false;
    if (e == u)
        return true;
    // Borrowing runs one way. After "25 26 a", a unit of nation 25 may use entries of 26 for set
    // 'a' or the default set, but a unit of 26 gets nothing from 25 by that line.
    if (Alternate(u) != e || e == -1)
        return false;
    return letter == kDefaultSet || AlternateLetters(u).str().find(letter) != std::string::npos;
}

bool UnitPictureCatalog::Fits(const UnitPictureEntry& entry, std::int32_t u, char letter) const {
    return Matches(entry.nation, u, letter) && entry.letter == letter;
}

bool UnitPictureCatalog::Fits(int index, std::int32_t u, char letter) const {
    return index >= 0 && index < Size() && Fits(entries_[index], u, letter);
}

int UnitPictureCatalog::ChooseRandomPicture(std::int32_t nation, char letter) {
    int chosen = -1;
    random_.Restart();
    for (int i = 0; i < Size(); ++i)
        if (i != previous_ && Fits(entries_[i], nation, letter) && random_.Choose())
            chosen = i;
    // Stored even when it is -1, so a sole fitting picture that was just chosen is passed over
    // once and can be chosen again on the call after.
    previous_ = chosen;
    return chosen;
}

std::optional<UnitPictureEntry> UnitPictureCatalog::Entry(int n) const {
    if (n == -1)
        n = Size() - 1;
    if (n < 0 || n >= Size())
        return std::nullopt;
    return entries_[n];
}

char UnitPictureCatalog::LetterOf(int picture) const {
    const std::optional<UnitPictureEntry> e = Entry(picture);
    return e ? e->letter : kDefaultSet;
}
