#include "common/WeaponReport.h"

#include <cstdint>
#include <sstream>
#include <utility>

#include "common/UnitDatabase.h"

namespace {

constexpr const char* kEnd = "\r\n";

using FlagLetters = std::pair<std::uint32_t, const char*>;

const FlagLetters kLoadFlags[] = {{1, "I"},     {4, "L"},    {0x20, "S"}, {2, "G"},
                                  {8, "V"},     {0x10, "C"}, {0x80, "D"}, {0x40, "E"},
                                  {0x100, "T"}, {0x400, "R"}};
const FlagLetters kWeaponFlags[] = {
    {1, "I"},      {2, "S"},      {4, "V"},       {8, "T"},       {0x1000, "F"}, {0x10, "U"},
    {0x40, "R"},   {0x80, "L"},   {0x100, "A"},   {0x200, "G"},   {0x400, "D"},  {0x800, "P"},
    {0x2000, "C"}, {0x4000, "X"}, {0x20000, "M"}, {0x40000, "K"}, {0x80000, "E"}};
const FlagLetters kVehicleFlags[] = {
    {1, "T"},     {0x8000, "O"}, {0x100, "G"},  {0x200, "P"},  {2, "H"},      {4, "A"},
    {0x800, "D"}, {0x1000, "I"}, {8, "N"},      {0x10, "R"},   {0x20, "C"},   {0x40, "V"},
    {0x80, "L"},  {0x400, "B"},  {0x2000, "S"}, {0x4000, "F"}, {0x10000, "E"}};

template <std::size_t N>
std::string Letters(std::uint32_t flags, const FlagLetters (&table)[N]) {
    std::string text;
    for (const auto& [bit, letter] : table)
        if (flags & bit)
            text += letter;
    return text;
}

// The vehicle names whose column the width alone would set wrong.
bool NoWidthTab(const std::string& text) {
    for (const char* name : {"    CH-21 Shawnee", "    CH-47 w/Ladder", "    2-1/2 Ton Truck",
                             "    Tango Boat ATC", "    M-3 w/75mm AT", "    H-19 Chickasaw"})
        if (text == name)
            return true;
    return false;
}

bool ExtraTab(const std::string& text) {
    return text == "    Schwimmwagen" || text == "    Flammpanzer III";
}

} // namespace

std::string WeaponReport::Build(const UnitDatabase& db, const TextWidth& width) {
    std::ostringstream out;
    out << "Load Data" << kEnd << "    Name\t"
        << "Lethality\t"
        << "Penetration\t"
        << "Eff Range\t"
        << "Min Range\t"
        << "Exp Radius\t"
        << "Exp Length\t"
        << "Reliability\t"
        << "Flags" << kEnd;
    for (const LoadRecord& l : db.Loads()) {
        out << "    " << l.name.str();
        for (std::int32_t v : {l.lethality, l.penetration, l.effectiveRange, l.minimumRange,
                               l.explosionRadius, l.explosionLength})
            out << "\t    " << v;
        out << "\t    " << ReliabilityLetter(l.reliability) << "\t" << Letters(l.flags, kLoadFlags)
            << kEnd;
    }
    out << "Flags: I=Indirect Fire, L=Illumination, S=Smoke, G=Ground Targets Only, V=Vehicle "
           "Targets Only, C=Increased Against Vehicles, D=Demolition, E=Clearing,"
        << kEnd << "        T=Light, R=Infrared" << kEnd << kEnd;

    out << "Weapon Data" << kEnd << "    Name\t\t"
        << "Assault\t"
        << "Reliability\t"
        << "Crew\t"
        << "Flags\t"
        << "Loads" << kEnd;
    for (const WeaponRecord& w : db.Weapons()) {
        const std::string name = "    " + w.name.str();
        out << name << "\t";
        if (width(name) < kNarrowName)
            out << "\t";
        out << "    " << w.assault << "\t"
            << "    " << ReliabilityLetter(w.reliability) << "\t"
            << "    " << w.crew << "\t" << Letters(w.flags, kWeaponFlags) << "\t";
        const char* separator = "";
        for (const LoadRecord& l : w.loads) {
            out << separator << l.name.str();
            separator = ", ";
        }
        out << kEnd;
    }
    out << "Flags: I=Indirect Fire, S=Sniper, V=On Vehicle, T=Towed Gun, F=Fixed Gun, U=Single "
           "Use, R=Radio, L=In-Line, A=Air Targets Only, G=Guided Missile,"
        << kEnd
        << "        D=Ladder, P=Rope, C=Detection, X=Suicide, M=Motivator, K=Skis, E=Remote "
           "Control"
        << kEnd << kEnd;

    out << "Vehicle Data" << kEnd << "    Name\t\t"
        << "Armor\t"
        << "Crew\t"
        << "Speed\t"
        << "Capacity\t"
        << "Stacking\t"
        << "Reliability\t"
        << "Flags\t"
        << "Weapons" << kEnd;
    for (const VehicleRecord& v : db.Vehicles()) {
        const std::string name = "    " + v.name.str();
        out << name << "\t";
        if (width(name) < kNarrowName && !NoWidthTab(name))
            out << "\t";
        if (ExtraTab(name))
            out << "\t";
        for (std::int32_t value : {v.armor, v.crew, v.speed, v.capacity, v.stacking})
            out << "    " << value << "\t";
        out << "    " << ReliabilityLetter(v.reliability) << "\t" << Letters(v.flags, kVehicleFlags)
            << "\t";
        const char* separator = "";
        for (const WeaponRecord& w : v.weapons) {
            out << separator << w.name.str();
            separator = ", ";
        }
        out << kEnd;
    }
    out << "Flags: T=Tracked, O=Horse, G=Glider, P=Parachute, H=Helicopter, A=Amphibious, "
           "D=Diving, N=Naval, R=Aircraft, C=Can Tow/Carry Artillery, V=Hovercraft, L=Can "
           "Carry Vehicles, B=Has Blade"
        << kEnd << "        I= Bridge, S=Sled, F=Direct Fire, E=Remote Control" << kEnd;
    return out.str();
}
