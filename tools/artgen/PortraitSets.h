#pragma once
// The portraits of the men's sheets (squads and leaders): ten per nation of the art set in
// the order of Nations.h, then Kalvaro-Cong's alternate set a in a second uniform. The
// order-of-battle editor's picture catalogue ("Info/Units.dat") lists the same table.

#include <string>

namespace artgen {

constexpr int kDefaultPortraits = 50;
constexpr int kAlternatePortraits = 10;
constexpr int kPortraits = kDefaultPortraits + kAlternatePortraits;

struct PortraitSet {
    int artNation; // index into kNations
    int uniform;   // the uniform drawn: the art nation's, or 5 for the alternate set
    int nation;    // the game's nation number
    char letter;   // the picture set: '@' default, 'a'.. an alternate
};

PortraitSet PortraitOf(int picture);
// The text of "Info/Units.dat": each portrait's nation, followed by its letter when the
// portrait belongs to an alternate set.
std::string UnitsCatalogText();

} // namespace artgen
