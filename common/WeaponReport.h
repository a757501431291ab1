#pragma once
// The text of the Weapon Data report (Help > Weapon Data): every load, weapon and vehicle
// of the unit database with its values and its flags as letters, tab-aligned, lines ended
// with carriage return and line feed. Window-free: the column fixes that depend on how wide
// a name is drawn take the dialog's text-width function.

#include <functional>
#include <string>

class UnitDatabase;

class WeaponReport {
public:
    // The width in pixels of a text in the report's font.
    using TextWidth = std::function<int(const std::string&)>;
    // Names narrower than this get one more tab.
    static constexpr int kNarrowName = 120;

    static std::string Build(const UnitDatabase& database, const TextWidth& width);
};
