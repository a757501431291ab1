/*
 * Turns small numbers into fixed names, letters and values, with a fallback for numbers out of
 * range. The nation functions share one table indexed by nation number, and NationIndex searches
 * it the other way, from keyword to number. Side names and the side-swap flag live in the current
 * program settings and are looked up at each call, so answers follow a change of settings at once.
 */
#include "common/GameTables.h"

#include <cstring>
#include <sstream>

#include "common/ProgramSettings.h"

namespace {

// The keyword is the single word matched when reading, so it has no spaces; the name may differ
// from it, as in "North-Korean" and "North Korean".
struct Nation {
    const char* keyword;
    const char* name;
    std::int8_t side;        // with the side-swap flag clear
    std::int8_t swappedSide; // with it set
    // Nations may share a number: American and Italian-Allied both have 15.
    std::int8_t artNation;
};

// A row's position is its nation number: German is 0, Russian 5, Russian-Guards 20. Inserting or
// moving a row renumbers those after it and breaks the literals in ChargeNation. The swap flag
// changes the side of four rows: Russian, Russian-Guards, Chinese and Turkish.
constexpr Nation kNations[kNationCount] = {
    {"German", "German", 1, 1, 0},
    {"Italian", "Italian", 1, 1, 0},
    {"Rumanian", "Rumanian", 1, 1, 0},
    {"Hungarian", "Hungarian", 1, 1, 3},
    {"Finnish", "Finnish", 1, 1, 0},
    {"Russian", "Russian", 0, 1, 5},
    {"Polish", "Polish", 0, 0, 6},
    {"Norwegian", "Norwegian", 0, 0, 7},
    {"British", "British", 0, 0, 8},
    {"French", "French", 0, 0, 9},
    {"Netherland", "Netherland", 0, 0, 10},
    {"Belgian", "Belgian", 0, 0, 11},
    {"French-Vichy", "French-Vichy", 1, 1, 12},
    {"Greecian", "Greecian", 0, 0, 13},
    {"Yugoslavian", "Yugoslavian", 0, 0, 14},
    {"American", "American", 0, 0, 15},
    {"Italian-Allied", "Italian-Allied", 0, 0, 15},
    {"Romanian-Allied", "Rumanian-Allied", 0, 0, 17},
    {"French-Free", "French-Free", 0, 0, 18},
    {"German-SS", "German-SS", 1, 1, 0},
    {"Russian-Guards", "Russian-Guards", 0, 1, 5},
    {"American-AB", "American-Airborne", 0, 0, 15},
    {"British-AB", "British-Airborne", 0, 0, 22},
    {"Canadian", "Canadian", 0, 0, 8},
    {"American-Marines", "American-Marine", 0, 0, 15},
    {"North-Kalvaroese", "North-Kalvaroese", 1, 1, 25},
    {"Kalvaro-Cong", "Kalvaro-Cong", 1, 1, 26},
    {"South-Kalvaroese", "South-Kalvaroese", 0, 0, 27},
    {"Australian", "Australian", 0, 0, 8},
    {"South-Korean", "South-Korean", 0, 0, 29},
    {"German-AB", "German-FJ", 1, 1, 0},
    {"Somalian", "Somalian", 1, 1, 31},
    {"Afghan", "Afghan", 1, 1, 32},
    {"Japanese", "Japanese", 1, 1, 33},
    {"Turkish", "Turkish", 1, 0, 34},
    {"Austro-Hungarian", "Austro-Hungarian", 1, 1, 0},
    {"North-Korean", "North Korean", 1, 1, 36},
    {"Chinese", "Chinese", 0, 1, 37},
    {"Kalvaro-Minh", "Kalvaro-Minh", 1, 1, 38},
    {"Mujahideen", "Mujahideen", 0, 0, 39},
};

bool InTable(std::int32_t nation) {
    return nation >= 0 && nation < kNationCount;
}

} // namespace

// Anything but 0 or 1 gives -1, so the -1 NationSide returns for no nation stays -1.
std::int32_t OtherSide(std::int32_t side) {
    if (side == 0)
        return 1;
    if (side == 1)
        return 0;
    return -1;
}

void SetSideNames(const char* first, const char* second) {
    ProgramSettings& settings = ProgramSettings::Current();
    settings.sideNames[0].Assign(first);
    settings.sideNames[1].Assign(second);
}

void SideName(String& out, std::int32_t side) {
    if (side == 0 || side == 1)
        out.AssignString(ProgramSettings::Current().sideNames[side]);
    else
        out.Assign("Unknown");
}

std::int32_t NationSide(std::int32_t nation) {
    // Tested before the table check, which would otherwise put no nation on side 1 along with the
    // other numbers outside the table.
    if (nation == kNoNation)
        return -1;
    if (!InTable(nation))
        return 1;
    const Nation& n = kNations[nation];
    return ProgramSettings::Current().sideSwap ? n.swappedSide : n.side;
}

const char* NationKeyword(std::int32_t nation) {
    // "X" is no keyword in the table, so NationIndex turns it back into kNoNation.
    return InTable(nation) ? kNations[nation].keyword : "X";
}

std::int32_t NationIndex(const char* word) {
    if (!word)
        return kNoNation;
    // The match is exact, including case. FormationNode::ReadBlock takes a miss to mean that the
    // word is a node letter, so no keyword may equal one of those letters.
    for (std::int32_t i = 0; i < kNationCount; ++i)
        if (std::strcmp(kNations[i].keyword, word) == 0)
            return i;
    return kNoNation;
}

const char* NationName(std::int32_t nation) {
    return InTable(nation) ? kNations[nation].name : "Unknown";
}

std::int32_t CounterArtNation(std::int32_t nation) {
    return InTable(nation) ? kNations[nation].artNation : kNoNation;
}

std::int32_t ChargeNation(std::int32_t nation) {
    // Russian-Guards (20) counts as Russian (5); other numbers pass through unchecked.
    return nation == 20 ? 5 : nation;
}

const char* QualityLetter(std::int32_t quality) {
    static constexpr const char* kLetters[] = {"X", "F", "E", "D", "C", "B", "A", "A+"};
    return quality >= 0 && quality < 8 ? kLetters[quality] : "?";
}

const char* UnitKindName(std::int32_t count, std::int32_t kind) {
    static constexpr const char* kSingular[] = {"Vehicle", "Man", "Leader", "Weapon"};
    static constexpr const char* kPlural[] = {"Vehicles", "Men", "Leaders", "Weapons"};
    if (kind < 0 || kind > 3)
        return "Unknown";
    // Only a count of exactly 1 is singular, so 0 takes the plural.
    return count == 1 ? kSingular[kind] : kPlural[kind];
}

const char* GroundConditionsName(std::int32_t conditions) {
    static constexpr const char* kNames[] = {"Normal Conditions", "Soft Conditions",
                                             "Mud Conditions", "Snow Conditions",
                                             "Frozen Conditions"};
    // Unlike the other name lookups, an unknown value falls back to the first entry, not to
    // "Unknown".
    return conditions >= 0 && conditions < 5 ? kNames[conditions] : kNames[0];
}

const char* MonthName(std::int32_t month) {
    static constexpr const char* kNames[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    // GameDate::Text passes its month straight in, and a date read from a stream may hold any
    // number.
    return month >= 1 && month <= 12 ? kNames[month - 1] : "Unknown";
}

// Division drops the lower digits: 45 gives "4X", 250 gives "2XX" and 12500 gives "12XXX". Sizes
// up to 9, zero and negatives included, give a bare "X".
String SizeLabel(std::int32_t size) {
    std::ostringstream text;
    if (size <= 9)
        text << "X";
    else if (size < 100)
        text << size / 10 << "X";
    else if (size < 1000)
        text << size / 100 << "XX";
    else
        text << size / 1000 << "XXX";
    return String::StringFromStream(text);
}

// Classes 2 to 6 rise from 0.8 to 0.98; class 1 and numbers beyond the range, above 6 too, get the
// lowest chance, 0.7.
double ReliabilityChance(std::int32_t reliabilityClass) {
    switch (reliabilityClass) {
    case 2:
        return 0.8;
    case 3:
        return 0.85;
    case 4:
        return 0.9;
    case 5:
        return 0.95;
    case 6:
        return 0.98;
    default:
        return 0.7;
    }
}
