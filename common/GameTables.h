#pragma once
// The fixed tables of the game's vocabulary: sides, nations, quality letters, unit kinds,
// ground conditions, months and a few small lookups. The side names and the side-swap
// flag live in ProgramSettings.

#include <cstdint>

#include "common/String.h"

constexpr std::int32_t kNationCount = 40;
constexpr std::int32_t kNoNation = -1;

// 0 -> 1, 1 -> 0, anything else -1.
std::int32_t OtherSide(std::int32_t side);
// Stores the names of side 0 and side 1.
void SetSideNames(const char* first, const char* second);
// The name of side 0 or 1, "Unknown" for any other value.
void SideName(String& out, std::int32_t side);

// The side of a nation under the current side-swap flag; -1 for -1, 1 for any other id
// outside the table.
std::int32_t NationSide(std::int32_t nation);
// The word that order-of-battle and scenario files use; "X" for -1 and any id outside
// the table.
const char* NationKeyword(std::int32_t nation);
// The first nation whose keyword equals the word exactly (case matters); -1 when none.
std::int32_t NationIndex(const char* word);
inline std::int32_t NationIndex(const String& word) {
    return NationIndex(word.c_str());
}
// The name shown to the user; "Unknown" outside 0..39.
const char* NationName(std::int32_t nation);
// The nation whose counter pictures a nation uses; -1 outside the table.
std::int32_t CounterArtNation(std::int32_t nation);
// Guards (20) charge as Russians (5); every other id is itself.
std::int32_t ChargeNation(std::int32_t nation);

// 0 "X", 1 "F" ... 6 "A", 7 "A+"; "?" otherwise.
const char* QualityLetter(std::int32_t quality);
// Kind 0 vehicle, 1 man, 2 leader, 3 weapon; singular exactly when count is 1.
const char* UnitKindName(std::int32_t count, std::int32_t kind);
// 0 normal, 1 soft, 2 mud, 3 snow, 4 frozen; "Normal Conditions" for any other value.
const char* GroundConditionsName(std::int32_t conditions);
// 1 "January" .. 12 "December"; "Unknown" otherwise.
const char* MonthName(std::int32_t month);
// An echelon label from a unit size: "X", "1X", "1XX", "2XXX" ...
String SizeLabel(std::int32_t size);
// The chance that a weapon of a reliability class works.
double ReliabilityChance(std::int32_t reliabilityClass);
