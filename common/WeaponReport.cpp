/*
 * Builds the weapon report as one string in three sections, loads, weapons and vehicles, each with
 * a heading row, a row per record and a legend of flag letters. Build first measures the names of
 * all three tables, since a column's width must be final before its heading row uses it, then
 * writes the sections in turn. NameColumn turns pixel widths into tab counts, and Letters turns
 * flag bits into text. The legends are plain text apart from the flag tables, so a changed letter
 * has to be changed in both.
 */
#include "common/WeaponReport.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>

#include "common/UnitDatabase.h"

namespace {

constexpr const char* kEnd = "\r\n";

using FlagLetters = std::pair<std::uint32_t, const char*>;

// The entries' order, not the bits' value, sets the order of the letters in a row: load flags of 6
// (4 and 2) give "LG", because the entry for 4 stands before the one for 2.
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

// Bits without an entry in the table are passed over, and flags of 0 give an empty string, so the
// column stays blank while its tabs are still written.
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

// These rows get one tab on top of what their measured width gives.
bool ExtraTab(const std::string& text) {
    return text == "    Schwimmwagen" || text == "    Flammpanzer III";
}

// The name column of one table: how many tab stops it spans, so that every name of it ends
// before the column's end, and the tabs that bring a name's row there.
class NameColumn {
public:
    // A tabWidth below 1 counts as 1, so that StopAfter never divides by zero.
    NameColumn(const WeaponReport::TextWidth& width, int tabWidth, int leastStops)
        : width_(width), tab_(std::max(1, tabWidth)), stops_(leastStops) {}
    // Only ever widens the column; it has to run for each name before the first Tabs call, or rows
    // written early would aim at a nearer stop than later ones.
    void Fit(const std::string& text) { stops_ = std::max(stops_, StopAfter(text)); }
    // The tabs after the text; at least one.
    int Tabs(const std::string& text) const { return std::max(1, stops_ - StopAfter(text) + 1); }
    // With a tab of 120 and two stops, a name 80 pixels wide gets 2 tabs and one 130 wide gets 1;
    // at exactly 120 the next tab already leads to the second stop, so it gets 1 as well.
    std::string TabsAfter(const std::string& text) const { return std::string(Tabs(text), '\t'); }

private:
    // The stop that a tab after the text reaches (1 the first).
    int StopAfter(const std::string& text) const { return width_(text) / tab_ + 1; }

    // Held by reference, so the function has to outlive the column; in Build it is the caller's
    // argument.
    const WeaponReport::TextWidth& width_;
    int tab_;
    int stops_;
};

} // namespace

std::string WeaponReport::Build(const UnitDatabase& db, const TextWidth& width, int tabWidth) {
    NameColumn loadNames(width, tabWidth, 1), weaponNames(width, tabWidth, 2),
        vehicleNames(width, tabWidth, 2);
    for (const LoadRecord& l : db.Loads())
        loadNames.Fit("    " + l.name.str());
    for (const WeaponRecord& w : db.Weapons())
        weaponNames.Fit("    " + w.name.str());
    for (const VehicleRecord& v : db.Vehicles())
        vehicleNames.Fit("    " + v.name.str());

    std::ostringstream out;
    out << "Load Data" << kEnd << "    Name" << loadNames.TabsAfter("    Name") << "Lethality\t"
        << "Penetration\t"
        << "Eff Range\t"
        << "Min Range\t"
        << "Exp Radius\t"
        << "Exp Length\t"
        << "Reliability\t"
        << "Flags" << kEnd;
    for (const LoadRecord& l : db.Loads()) {
        const std::string name = "    " + l.name.str();
        // The name's tabs less the one that goes before each number.
        out << name << std::string(loadNames.Tabs(name) - 1, '\t');
        // Follows the order of the headings above; a value added to one needs its place in the
        // other.
        for (std::int32_t v : {l.lethality, l.penetration, l.effectiveRange, l.minimumRange,
                               l.explosionRadius, l.explosionLength})
            out << "\t    " << v;
        out << "\t    " << ReliabilityLetter(l.reliability) << "\t" << Letters(l.flags, kLoadFlags)
            << kEnd;
    }
    out << "Flags: I=Indirect Fire, L=Illumination, S=Smoke, G=Ground Targets Only, V=Vehicle "
           "Targets Only, C=Increased Against Vehicles, D=Demolition, E=Clearing,"
        << kEnd << "        T=Light, R=Infrared" << kEnd << kEnd;

    out << "Weapon Data" << kEnd << "    Name" << weaponNames.TabsAfter("    Name") << "Assault\t"
        << "Reliability\t"
        << "Crew\t"
        << "Flags\t"
        << "Loads" << kEnd;
    for (const WeaponRecord& w : db.Weapons()) {
        const std::string name = "    " + w.name.str();
        out << name << weaponNames.TabsAfter(name);
        out << "    " << w.assault << "\t"
            << "    " << ReliabilityLetter(w.reliability) << "\t"
            << "    " << w.crew << "\t" << Letters(w.flags, kWeaponFlags) << "\t";
        // Empty before the first load, so commas stand only between names; a weapon without loads
        // ends its row after the flags' tab.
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

    out << "Vehicle Data" << kEnd << "    Name" << vehicleNames.TabsAfter("    Name") << "Armor\t"
        << "Crew\t"
        << "Speed\t"
        << "Capacity\t"
        << "Stacking\t"
        << "Reliability\t"
        << "Flags\t"
        << "Weapons" << kEnd;
    for (const VehicleRecord& v : db.Vehicles()) {
        const std::string name = "    " + v.name.str();
        int tabs = vehicleNames.Tabs(name);
        // The correction never takes the last tab, which would join the name to the first number.
        if (tabs > 1 && NoWidthTab(name))
            --tabs;
        if (ExtraTab(name))
            ++tabs;
        out << name << std::string(tabs, '\t');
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
