#pragma once
// The text of the Weapon Data report (Help > Weapon Data): every load, weapon and vehicle
// of the unit database with its values and its flags as letters, tab-aligned, lines ended
// with carriage return and line feed. Window-free: the column fixes that depend on how wide
// a name is drawn take the dialog's text-width function and its tab stops' spacing.
//
// The names of a table take as many tab stops as its widest name needs (loads one at
// least, weapons and vehicles two), and each row gets the tabs that bring its numbers to
// that column: a name wider than a tab stop does not push its row's numbers under the next
// heading. With names narrower than two stops of 120 pixels this is the tab of narrow names
// that the report has always had.

#include <functional>
#include <string>

class UnitDatabase;

class WeaponReport {
public:
    // The width in pixels of a text in the report's font.
    using TextWidth = std::function<int(const std::string&)>;
    // The spacing of the tab stops the report was drawn for: names narrower than it get one
    // more tab.
    static constexpr int kNarrowName = 120;

    // tabWidth: the pixels from one tab stop to the next in the report's control.
    static std::string Build(const UnitDatabase& database, const TextWidth& width,
                             int tabWidth = kNarrowName);
};
